#pragma once
// What the system's accessibility says of the Win32 back end's windows beyond their classes and
// texts, as the core decided it: a label directly before the control it names in the z-order of
// their parent (where the system looks for the name of a control without a caption of its own),
// a named group's caption in a group box in front of its items, the role of panes, dialogs and
// links, and the name and description given to the system's property annotations where it offers
// them. A link also draws the focus frame while it has the focus.

#include "WinApi.h"

#include <optional>
#include <string>

#include "NativeTypes.h"
#include "WinUiHandles.h"

struct IAccPropServices;

// The system's annotations of windows' accessible properties (IAccPropServices) for the thread,
// with COM started for it; every call does nothing where the system offers none.
class TAccessibleProperties {
public:
    TAccessibleProperties();
    ~TAccessibleProperties();
    TAccessibleProperties(const TAccessibleProperties&) = delete;
    TAccessibleProperties& operator=(const TAccessibleProperties&) = delete;

    // Whether the system took an annotation (Wine offers the service but keeps none).
    bool Annotates() const { return annotates_; }
    // Window's name, description and role (0: the class's own); an empty text is the window's own.
    void Annotate(HWND window, const std::string& name, const std::string& description, long role);
    // Takes the annotations away from Window, which goes.
    void Clear(HWND window);

private:
    bool comStarted_ = false;
    bool annotates_ = false;
    IAccPropServices* services_ = nullptr;
};

// The accessible side of one native object.
class TWin32Accessible {
public:
    TWin32Accessible(TAccessibleProperties& properties, TNativeKind kind)
        : properties_(properties), kind_(kind) {}
    TWin32Accessible(const TWin32Accessible&) = delete;
    TWin32Accessible& operator=(const TWin32Accessible&) = delete;

    void SetText(HWND window, const std::string& name, const std::string& description);
    void SetRole(HWND window, TNativeRole role);
    TNativeRole Role() const { return role_; }
    // Window was made (anew): what was set so far applies to it.
    void Apply(HWND window);
    // The messages of Window this side handles; none when the window's own handling goes on.
    std::optional<LRESULT> Message(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    void ApplyGroupBox(HWND window);
    long SystemRole() const;

    TAccessibleProperties& properties_;
    TNativeKind kind_;
    std::string name_;
    std::string description_;
    TNativeRole role_ = TNativeRole::Default;
    // A named group's group box: a child of the group's pane, destroyed with it, that covers the
    // pane but shows nothing and takes no clicks (the core draws the group's frame).
    win32::TWindowHandle groupBox_;
};

// Places Control directly after Label in the z-order of their parent, so that the label names
// it; nothing for windows of different parents.
void PlaceAfterLabel(HWND label, HWND control);
// Moves the text field Control before the static texts directly before it in z-order unless the
// first of them says Name (the system would name the field by another control's label).
void StepBeforeOtherLabels(HWND control, const std::string& name);
