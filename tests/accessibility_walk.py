"""What a screen reader gets from a running window program, read through the accessibility bus.

Started by accessibility_runs.sh with the program already starting. Checks the accessible tree
(every control a user can focus has a name and the role its kind should have) and walks the
windows with the keyboard only, comparing the focus announcements, in order, with what a user
should hear. Every wait is bounded.
"""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

WAIT = 20.0


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def pump(done, seconds=WAIT):
    """Dispatches bus events until Done answers true; false when the time ran out first."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while not done():
        if time.monotonic() > end:
            return False
        if not context.iteration(False):
            time.sleep(0.01)
    return True


def said(accessible):
    """What a screen reader says of an object: its role and its name, or the name of the label
    it is labelled by."""
    name = accessible.name
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY and relation.getNTargets():
            name = relation.getTarget(0).name
    return f"{accessible.getRoleName()}: {name}"


def named_groups(accessible):
    """The names of the named panels that enclose Accessible, outermost first."""
    names = []
    parent = accessible.parent
    while parent is not None and parent.getRoleName() not in ("frame", "dialog", "application"):
        if parent.getRoleName() == "panel" and parent.name:
            names.insert(0, parent.name)
        parent = parent.parent
    return names


class Announcements:
    """What a screen reader announces as the events come: each focus move with the named groups
    it enters, and a check or a new name of the object that has the focus (a name told twice is
    said once)."""

    def __init__(self):
        self.heard = []
        self.focus = None
        self.focus_name = None
        pyatspi.Registry.registerEventListener(self.focused, "object:state-changed:focused")
        pyatspi.Registry.registerEventListener(self.renamed, "object:property-change:accessible-name")
        pyatspi.Registry.registerEventListener(self.checked, "object:state-changed:checked")

    def focused(self, event):
        if not event.detail1:
            return
        # The named groups the focus enters (a new page, a group of options), outermost first.
        before = named_groups(self.focus) if self.focus is not None else []
        self.heard.extend(f"panel: {name}" for name in named_groups(event.source)
                          if name not in before)
        self.focus = event.source
        self.focus_name = event.source.name
        self.heard.append(said(event.source))

    def checked(self, event):
        if event.detail1 and event.source == self.focus:
            self.heard.append(f"checked: {event.source.name}")

    def renamed(self, event):
        if event.source == self.focus and event.any_data != self.focus_name:
            self.focus_name = event.any_data
            self.heard.append(f"renamed: {event.any_data}")


def give_keyboard_to(title):
    """Gives the X window named Title the keyboard focus once it shows."""
    end = time.monotonic() + WAIT
    while time.monotonic() < end:
        search = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                                capture_output=True, text=True, check=False)
        if search.stdout.split():
            subprocess.run(["xdotool", "windowfocus", "--sync", search.stdout.split()[0]],
                           check=True, timeout=WAIT)
            return
        time.sleep(0.1)
    fail(f'no window "{title}" within {WAIT:.0f} s')


def window_of(title):
    """The program's window named Title, once it shows with a focused control."""
    give_keyboard_to(title)
    found = []

    def shown():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            for window in app or []:
                if window is not None and window.name == title and focused_in(window):
                    found.append(window)
                    return True
        return False

    if not pump(shown):
        fail(f'no window "{title}" with a focused control on the accessibility bus')
    return found[0]


def descendants(accessible):
    for child in accessible:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def focused_in(window):
    for accessible in descendants(window):
        if accessible.getState().contains(pyatspi.STATE_FOCUSED):
            return accessible
    return None


# The roles a control of each kind is given; the parts Qt adds inside a control (a list's items,
# a memo's scroll bars) are passed by.
CONTROL_ROLES = {"push button", "check box", "radio button", "text", "combo box", "link"}
CONTAINER_ROLES = {"panel", "filler", "scroll bar", "list", "list item", "label"}


def check_tree(window, expected_window_role, named_panels, controls):
    """The window's role, its named groups, and every control a user can focus, in tree order,
    with its role and name."""
    problems = []
    if window.getRoleName() != expected_window_role:
        problems.append(f"the window is a {window.getRoleName()}, not a {expected_window_role}")
    panels = set()
    focusable = []
    for accessible in descendants(window):
        role = accessible.getRoleName()
        state = accessible.getState()
        if role == "panel" and accessible.name:
            panels.add(accessible.name)
        if role not in CONTROL_ROLES | CONTAINER_ROLES:
            problems.append(f"unexpected role {said(accessible)}")
        if role not in CONTROL_ROLES or not state.contains(pyatspi.STATE_FOCUSABLE):
            continue
        focusable.append(said(accessible))
        if said(accessible).endswith(": "):
            # A read-only text without a label of its own is read out by its content.
            if role != "text" or state.contains(pyatspi.STATE_EDITABLE):
                problems.append(f"a focusable {role} without a name")
            elif accessible.queryText().characterCount == 0:
                problems.append("an unnamed read-only text without content")
    for name in named_panels:
        if name not in panels:
            problems.append(f'no group named "{name}"')
    if focusable != controls:
        problems.append(f"the focusable controls are {focusable}, not {controls}")
    if problems:
        fail("the accessible tree:\n  " + "\n  ".join(problems))


def opened_targets():
    with open(os.environ["OPENED_LOG"], encoding="utf-8") as log:
        return log.read().splitlines()


class Walk:
    def __init__(self, window):
        self.window = window
        self.announcements = Announcements()

    def start(self, expected):
        """The first announcement: the control focused when the window showed."""
        first = focused_in(self.window)
        self.announcements.focus = first
        self.announcements.focus_name = first.name
        if said(first) != expected:
            fail(f"the window opened with the focus on {said(first)}, not {expected}")

    def keys(self, keys, expected, comment):
        """Presses Keys and checks the announcements that follow, in order."""
        heard = self.announcements.heard
        heard.clear()
        subprocess.run(["xdotool", "key", "--delay", "100"] + keys.split(), check=True)
        pump(lambda: len(heard) >= len(expected))
        # A round trip to the program, then a moment for anything it said besides.
        self.window.getState()
        pump(lambda: False, 0.3)
        if heard != expected:
            fail(f"{comment}: heard {heard}, expected {expected}")

    def type_text(self, text):
        subprocess.run(["xdotool", "type", "--delay", "20", text], check=True)


# The wizard's controls in tree order, its assistant's buttons with the caption Next has on
# page PAGE. A page's controls are made when it is first shown, so the tree holds the pages shown
# so far; the hidden Help button never joins it.
def wizard_controls(pages, page):
    controls = ["push button: Save", "push button: Prior",
                "push button: Send" if page == 4 else "push button: Next", "push button: Cancel",
                # page 1: the links, and the introduction read by its content
                "link: orbanel.example", "link: /support", "text: "]
    if pages >= 2:
        controls += [
            "check box: Orbanel version and configuration", "check box: Database version",
            "check box: System version and configuration",
            "check box: Processor and amount of memory", "check box: Internet connection type",
            "check box: Locale and keyboard settings", "check box: Hide personal details"]
    if pages >= 3:
        controls += [
            "text: Report identifier", "text: Report title", "text: Description",
            "combo box: Report type", "check box: Error is repeatable",
            "check box: Error occurs on several computers",
            "check box: Yes, I've included part of\napplication's log"]
    if pages >= 4:
        # page 4: the notes read by their content; the kept copy's line stays hidden until sent
        controls += ["text: ", "text: Report", "check box: Use MAPI"]
    return controls


def wizard():
    window = window_of("Orbanel - send bug report / suggestion")
    check_tree(window, "frame", [], wizard_controls(1, 1))
    walk = Walk(window)
    walk.start("link: orbanel.example")
    walk.keys("Return", [], "page 1, Enter on the first link")
    if not pump(lambda: len(opened_targets()) == 1):
        fail("Enter on the link opened nothing")
    walk.keys("Tab", ["link: /support"], "page 1, Tab to the second link")
    walk.keys("space", [], "page 1, Space on the link")
    if not pump(lambda: len(opened_targets()) == 2):
        fail("Space on the link opened nothing")
    walk.keys("Tab", ["push button: Next"], "page 1, Tab to Next")
    walk.keys("Return",
              ["panel: If you want to send a bug report the description of your environment can "
               "be helpful.", "panel: Environment domains which will be reported",
               "check box: Orbanel version and configuration"], "page 2 shown")
    walk.keys("Tab Tab Tab Tab Tab Tab",
              ["check box: Database version", "check box: System version and configuration",
               "check box: Processor and amount of memory", "check box: Internet connection type",
               "check box: Locale and keyboard settings", "check box: Hide personal details"],
              "page 2, Tab through the domains")
    walk.keys("Tab Tab", ["push button: Prior", "push button: Next"], "page 2, Tab to Next")
    walk.keys("Return", ["panel: Report identifier", "text: Report title"], "page 3 shown")
    walk.type_text("Crash on start")
    walk.keys("Tab", ["combo box: Report type"], "page 3, Tab to the report type")
    walk.keys("Tab", ["text: Description"], "page 3, Tab to the description")
    walk.type_text("It crashes at once")
    walk.keys("Tab Tab Tab",
              ["check box: Error is repeatable", "check box: Error occurs on several computers",
               "check box: Yes, I've included part of\napplication's log"],
              "page 3, Tab through the flags")
    walk.keys("Tab Tab", ["push button: Prior", "push button: Next"], "page 3, Tab to Next")
    walk.keys("Return", ["panel: Report", "text: "], "page 4 shown")
    check_tree(window, "frame", ["Environment domains which will be reported"],
               wizard_controls(4, 4))
    walk.keys("shift+Tab shift+Tab", ["push button: Cancel", "push button: Send"],
              "page 4, back to Send")
    walk.keys("Return", ["push button: Close"], "sent: Send is disabled, Cancel became Close")
    if not pump(lambda: any("mailto:" in target for target in opened_targets())):
        fail("the mail program was not started")


def setup():
    window = window_of("Orbanel Setup")
    check_tree(window, "dialog", ["Please select install option"],
               ["radio button: Install Orbanel Server", "radio button: Install Orbanel Client",
                "radio button: Browse setup files", "push button: Run", "push button: Cancel"])
    walk = Walk(window)
    walk.start("radio button: Install Orbanel Server")
    walk.keys("Down", ["checked: Install Orbanel Server"], "Down with none chosen")
    walk.keys("Down", ["radio button: Install Orbanel Client", "checked: Install Orbanel Client"],
              "Down to the second option")
    walk.keys("Up", ["radio button: Install Orbanel Server", "checked: Install Orbanel Server"],
              "Up back to the first option")
    walk.keys("Tab Tab", ["push button: Run", "push button: Cancel"], "Tab to Run and Cancel")
    walk.keys("shift+Tab", ["push button: Run"], "back to Run")
    walk.keys("Return", [], "Enter on Run")
    if not pump(lambda: any("OrbServInstall_1_2_EN.exe" in t for t in opened_targets())):
        fail("Run started no installer")


def main():
    {"wizard": wizard, "setup": setup}[sys.argv[1]]()
    print(f"the {sys.argv[1]} is announced as a screen reader user expects")


main()
