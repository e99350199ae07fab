// Lays out both programs' windows from their stored definitions through the back end it is built
// with and prints, for every control, its place in its window's client area as the back end's
// native objects hold it: at the designed size, then with the window 100 x 80 pixels larger.
// One line each: WINDOW STATE NAME KIND LEFT TOP WIDTH HEIGHT, KIND "text" for a control whose
// size follows its measured text (labels and check boxes fitting their caption, a check group's
// items, stacked by their measured height), else "fixed". Controls without a name of their own
// (the assistant's buttons, group items) are named after their parent and their place in it.

#include <cstdio>
#include <string>

#include "Application.h"
#include "BugNoteApp.h"
#include "Forms.h"
#include "LayoutPlace.h"
#include "NativeApplication.h"
#include "LMDControls.h"
#include "StdCtrls.h"
#include "ufMainBugNote.h"
#include "ufMainSetupSel.h"

namespace {

bool SizedByText(const TControl& control) {
    if (const auto* label = dynamic_cast<const TLabel*>(&control)) return label->AutoSize();
    if (const auto* box = dynamic_cast<const TCheckBox*>(&control))
        return box->AutoSize() || dynamic_cast<const TLMDCheckGroup*>(control.ParentControl());
    return false;
}

void Print(const TCustomForm& form, const char* state, const std::string& name, const char* kind,
           const TRect& r) {
    std::printf("%s %s %s %s %d %d %d %d\n", form.Name().c_str(), state, name.c_str(), kind,
                r.Left, r.Top, r.Width, r.Height);
}

void PrintEnclosed(const TCustomForm& form, const TControl& parent, const std::string& parentName,
                   const char* state) {
    int index = 0;
    for (const TControl* control : parent.Controls()) {
        const std::string name = control->Name().empty()
                                     ? parentName + "/" + std::to_string(index)
                                     : control->Name();
        ++index;
        Print(form, state, name, SizedByText(*control) ? "text" : "fixed",
              NativePlaceInWindow(*control->Native(), *form.Native()));
        PrintEnclosed(form, *control, name, state);
    }
}

void PrintLayout(TCustomForm& form) {
    form.Show();
    NativeApp().ProcessEvents();
    for (const char* state : {"designed", "resized"}) {
        if (std::string(state) == "resized") {
            form.SetBounds(form.Left(), form.Top(), form.Width() + 100, form.Height() + 80);
            NativeApp().ProcessEvents();
        }
        Print(form, state, "client", "fixed", NativePlaceInWindow(*form.Native(), *form.Native()));
        PrintEnclosed(form, form, form.Name(), state);
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    InitBugNoteUnits();
    TNativeApplicationScope backEnd(MakeNativeApplication(argc, argv));
    TApplication application;
    PrintLayout(CreateBugNoteForms(application));
    PrintLayout(application.CreateForm<TfrmMain>());
    return 0;
}
