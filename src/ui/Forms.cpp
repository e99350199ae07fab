#include "Forms.h"

#include <algorithm>
#include <cctype>

#include "Accessibility.h"
#include "Application.h"
#include "ComponentClasses.h"
#include "DefinitionReader.h"
#include "ExtCtrls.h"
#include "FlagScope.h"
#include "FocusOrder.h"
#include "LMDControls.h"
#include "MainWindow.h"
#include "NativeApplication.h"
#include "PropHelpers.h"
#include "StdCtrls.h"

namespace {

const TTypeData& PositionType() {
    static const TTypeData type{"TPosition",
                                {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
                                 "poScreenCenter", "poDesktopCenter", "poMainFormCenter",
                                 "poOwnerFormCenter"}};
    return type;
}

const TTypeData& FormBorderStyleType() {
    static const TTypeData type{"TFormBorderStyle",
                                {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow",
                                 "bsSizeToolWin"}};
    return type;
}

// The letter Alt acts on in Caption: the one after a single '&', upper case; 0 without one.
char MarkedLetter(const std::string& caption) {
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
    }
    return 0;
}

void CollectAll(const TControl& parent, std::vector<TControl*>& out) {
    for (TControl* child : parent.Controls()) {
        out.push_back(child);
        CollectAll(*child, out);
    }
}

}  // namespace

TCustomForm::TCustomForm(TComponent* owner) : TControl(owner, TNativeKind::Window) {
    // A window has a font of its own, which its controls take unless they have their own.
    ParentFont = false;
    ApplyWindowStyle();
}

void TCustomForm::SetCaption(const std::string& value) {
    caption_ = value;
    Native()->SetText(value);
}

TFrameMetrics TCustomForm::Frame() const {
    const bool sizable = borderStyle_ == bsSizeable || borderStyle_ == bsSizeToolWin;
    const bool tool = borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin;
    return NativeApp().FrameMetrics(sizable, tool, borderStyle_ == bsNone);
}

TSize TCustomForm::ClientSize() const {
    const TFrameMetrics frame = Frame();
    return {std::max(Width() - frame.Left - frame.Right, 0),
            std::max(Height() - frame.Top - frame.Bottom, 0)};
}

int32_t TCustomForm::ClientWidth() const {
    return InState(csLoading) && loadedClientWidth_ ? *loadedClientWidth_ : ClientSize().Width;
}

int32_t TCustomForm::ClientHeight() const {
    return InState(csLoading) && loadedClientHeight_ ? *loadedClientHeight_ : ClientSize().Height;
}

void TCustomForm::SetClientWidth(int32_t value) {
    if (InState(csLoading)) loadedClientWidth_ = value;
    const TFrameMetrics frame = Frame();
    SetBounds(Left(), Top(), value + frame.Left + frame.Right, Height());
}

void TCustomForm::SetClientHeight(int32_t value) {
    if (InState(csLoading)) loadedClientHeight_ = value;
    const TFrameMetrics frame = Frame();
    SetBounds(Left(), Top(), Width(), value + frame.Top + frame.Bottom);
}

void TCustomForm::ApplyBounds() {
    if (InState(csLoading)) return;
    const TFrameMetrics frame = Frame();
    const TSize client = ClientSize();
    Native()->SetBounds({Left() + frame.Left, Top() + frame.Top, client.Width, client.Height});
}

void TCustomForm::SetBorderStyle(TFormBorderStyle value) {
    borderStyle_ = value;
    ApplyWindowStyle();
    ApplySizeLimits();
    // The outer size stays; the client area is what the new frame leaves.
    ApplyBounds();
    if (!InState(csLoading)) Realign();
}

void TCustomForm::ApplyWindowStyle() {
    const bool dialog = borderStyle_ == bsDialog || borderStyle_ == bsToolWindow ||
                        borderStyle_ == bsSizeToolWin;
    Native()->SetWindowStyle(FixedSize(), dialog, borderStyle_ == bsNone,
                             borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin);
}

bool TCustomForm::FixedSize() const {
    return borderStyle_ != bsSizeable && borderStyle_ != bsSizeToolWin;
}

// The back end keeps the user's resizing within the limits, given for the client area.
void TCustomForm::ApplySizeLimits() {
    const TFrameMetrics frame = Frame();
    const int32_t dx = frame.Left + frame.Right, dy = frame.Top + frame.Bottom;
    auto client = [](int32_t outer, int32_t d) { return outer > 0 ? std::max(outer - d, 0) : 0; };
    const TSizeConstraints& limits = *Constraints();
    Native()->SetSizeLimits({client(limits.MinWidth(), dx), client(limits.MinHeight(), dy)},
                            {client(limits.MaxWidth(), dx), client(limits.MaxHeight(), dy)});
}

// A client size the definition gives is scaled as it stands. An outer size was designed with the
// frame at the designed resolution, which grows with the screen's as the client area does: the
// outer size scales as a whole.
void TCustomForm::ChangeScale(const TScreenScale& scale) {
    ScaleFontAndLimits(scale);
    if (loadedClientWidth_) loadedClientWidth_ = scale.Length(*loadedClientWidth_);
    if (loadedClientHeight_) loadedClientHeight_ = scale.Length(*loadedClientHeight_);
    PlaceAt({Left(), Top(), scale.Length(Width()), scale.Length(Height())});
    ScaleEnclosed(scale);
}

void TCustomForm::Loaded() {
    // Everything the definition laid out, at the screen's resolution, before any control takes
    // its anchor rule.
    const TScreenScale scale{NativeApp().ScreenPixelsPerInch(), PixelsPerInch};
    if (scale.Changes()) {
        scale_ = scale;
        ChangeScale(scale);
    }
    // The definition's client size, now that the border style is known.
    const TFrameMetrics frame = Frame();
    if (loadedClientWidth_) SetBounds(Left(), Top(), *loadedClientWidth_ + frame.Left + frame.Right, Height());
    if (loadedClientHeight_) SetBounds(Left(), Top(), Width(), *loadedClientHeight_ + frame.Top + frame.Bottom);
    loadedClientWidth_.reset();
    loadedClientHeight_.reset();
    ApplySizeLimits();
    TControl::Loaded();
}

// Centred windows are placed by their outer size, kept inside the desktop's top left corner.
void TCustomForm::ApplyPosition() {
    TRect area;
    switch (Position) {
        case poDefault:
        case poDefaultPosOnly:
        case poDesigned:
        case poDefaultSizeOnly: return;
        case poScreenCenter: area = NativeApp().ScreenRect(); break;
        case poDesktopCenter: area = NativeApp().DesktopRect(); break;
        case poMainFormCenter:
        case poOwnerFormCenter: {
            auto* centre = Application() ? dynamic_cast<TCustomForm*>(Application()->MainForm())
                                          : nullptr;
            if (Position == poOwnerFormCenter)
                if (auto* owner = dynamic_cast<TCustomForm*>(Owner())) centre = owner;
            area = centre && centre != this ? centre->BoundsRect() : NativeApp().ScreenRect();
            break;
        }
    }
    if (area.Width <= 0 || area.Height <= 0) return;
    const TRect desktop = NativeApp().DesktopRect();
    SetBounds(std::max(area.Left + (area.Width - Width()) / 2, desktop.Left),
              std::max(area.Top + (area.Height - Height()) / 2, desktop.Top), Width(), Height());
}

void TCustomForm::SetActiveControl(TControl* control) {
    activeControl_ = control;
    if (control && Showing() && control->CanFocus()) control->SetFocus();
}

void TCustomForm::Show() {
    const bool appearing = !windowShown_;
    if (appearing) {
        ApplyPosition();
        windowShown_ = true;
    }
    if (Application() && Application()->MainForm() == this) SetMainWindowHandle(Native()->Handle());
    if (shown_) {
        if (appearing) Native()->SetVisible(true);
        // Texts translated since the window was last shown name their controls anew.
        ApplyAccessibleTexts(*this);
        return;
    }
    shown_ = true;
    // The window appears with what OnShow sets, each text laid out once, not once more for its
    // first frame; unless OnShow closed it.
    RaiseFirstOnShow();
    if (appearing && windowShown_) Native()->SetVisible(true);
    // After OnShow, which may enable and disable controls. A group named as the active control
    // gives the focus to its item that Tab stops at.
    if (activeControl_ && activeControl_->CanFocus()) activeControl_->SetFocus();
    else if (!activeControl_ || !FocusFirstIn(*activeControl_)) FocusFirstIn(*this);
}

// The texts OnShow sets (placeholders filled, captions deciphered) name the controls once, before
// the focus makes a screen reader speak.
void TCustomForm::RaiseFirstOnShow() {
    try {
        TFlagScope holding(namingHeld_);
        if (OnShow) OnShow(this);
    } catch (...) {
        ApplyAccessibleTexts(*this);
        throw;
    }
    ApplyAccessibleTexts(*this);
}

void TCustomForm::NameControls() {
    if (!namingHeld_) ApplyAccessibleTexts(*this);
}

void TCustomForm::Close() {
    windowShown_ = false;
    Native()->Close();
    if (Application() && Application()->MainForm() == this) Application()->Terminate();
}

void TCustomForm::NativeWindowMoved(const TRect& client) {
    const TFrameMetrics frame = Frame();
    PlaceAt({client.Left - frame.Left, client.Top - frame.Top,
             client.Width + frame.Left + frame.Right, client.Height + frame.Top + frame.Bottom});
}

bool TCustomForm::NativeCloseQuery() {
    windowShown_ = false;
    if (Application() && Application()->MainForm() == this) Application()->Terminate();
    return true;
}

bool TCustomForm::FocusFirstIn(TControl& container) {
    const std::vector<TControl*> stops = FocusOrder(container, true);
    if (stops.empty()) return false;
    stops.front()->SetFocus();
    return true;
}

void TCustomForm::SelectNext(TControl* from, bool forward) {
    // From where From stands in the sequence, also when it can no longer take the focus itself.
    const std::vector<TControl*> all = TabSequence(*this);
    if (all.empty()) return;
    const auto count = static_cast<int>(all.size());
    const auto found = std::find(all.begin(), all.end(), from);
    int index = found == all.end() ? (forward ? -1 : count) : static_cast<int>(found - all.begin());
    for (int step = 0; step < count; ++step) {
        index = ((forward ? index + 1 : index - 1) % count + count) % count;
        TControl* control = all[static_cast<size_t>(index)];
        if (control->CanFocus() && control->IsTabStop()) {
            control->SetFocus();
            return;
        }
    }
}

TButton* TCustomForm::FindButton(bool cancel) const {
    std::vector<TControl*> all;
    CollectAll(*this, all);
    for (TControl* control : all)
        if (auto* button = dynamic_cast<TButton*>(control))
            if ((cancel ? button->Cancel : button->Default()) && button->CanFocus()) return button;
    return nullptr;
}

bool TCustomForm::Accelerate(char letter) {
    std::vector<TControl*> all;
    CollectAll(*this, all);
    for (TControl* control : all) {
        if (!control->Showing() || MarkedLetter(control->AcceleratorCaption()) != letter) continue;
        bool enabled = true;
        for (const TControl* c = control; c; c = c->ParentControl()) enabled = enabled && c->Enabled();
        if (!enabled) continue;
        control->Accelerated();
        return true;
    }
    return false;
}

bool TCustomForm::DialogKey(TControl& from, const TKeyPress& key) {
    if (from.WantsKey(key)) return false;
    switch (key.Key) {
        case TKey::Tab: SelectNext(&from, !key.Shift); return true;
        case TKey::Space:
        case TKey::Enter: {
            if (key.Alt) return false;
            if (auto* link = dynamic_cast<TLMDSimpleLabel*>(&from); link && link->IsLink()) {
                link->Click();
                return true;
            }
            if (key.Key == TKey::Space) return false;
            if (auto* button = dynamic_cast<TButton*>(&from)) {
                button->Click();
                return true;
            }
            TButton* button = FindButton(false);
            if (!button) return false;
            button->Click();
            return true;
        }
        case TKey::Escape: {
            TButton* button = FindButton(true);
            if (!button) return false;
            button->Click();
            return true;
        }
        case TKey::Up:
        case TKey::Down:
        case TKey::Left:
        case TKey::Right: {
            auto* button = dynamic_cast<TGroupButton*>(&from);
            if (!button) return false;
            button->ChooseNeighbour(key.Key == TKey::Down || key.Key == TKey::Right);
            return true;
        }
        case TKey::Letter: return key.Alt && !key.Ctrl && Accelerate(key.Letter);
        default: return false;
    }
}

// OnDestroy is raised before the base class takes its own step. The flag is set first, so a
// repeated call passes straight on to the base.
void TCustomForm::BeforeDestruction() {
    if (!destroyFired_) {
        destroyFired_ = true;
        if (OnDestroy) OnDestroy(this);
    }
    TControl::BeforeDestruction();
}

// activeControl_ is a plain pointer, dropped here so that a later Show does not focus a removed
// control.
void TCustomForm::Notification(TComponent* component, TOperation operation) {
    if (operation == opRemove && component == activeControl_) activeControl_ = nullptr;
    TControl::Notification(component, operation);
}

void TCustomForm::CreateFromDefinition(std::string_view definition) {
    ReadComponentDefinition(*this, definition);
    ApplyFont();
    if (OnCreate) OnCreate(this);
}

TForm::TForm(TComponent* owner) : TCustomForm(owner) {}

// BorderStyle is written through its setter and changes the window's flags at once, while Position
// is a bare field read at the next Show. The defaults given here repeat the fields' initial values
// and have to change along with them.
ORB_DEFINE_COMPONENT(TCustomForm, &TControl::StaticClassInfo()) {
    c.String("Caption", &TCustomForm::Caption, &TCustomForm::SetCaption);
    IntegerProperty(c, "ClientWidth", &TCustomForm::ClientWidth, &TCustomForm::SetClientWidth);
    IntegerProperty(c, "ClientHeight", &TCustomForm::ClientHeight, &TCustomForm::SetClientHeight);
    EnumProperty(c, "BorderStyle", &TCustomForm::BorderStyle, &TCustomForm::SetBorderStyle,
                 FormBorderStyleType(), bsSizeable);
    c.Enum("Position", &TCustomForm::Position, PositionType(), poDesigned);
    c.Object("ActiveControl", &TCustomForm::ActiveControl, TControl::StaticClassInfo(),
             &TCustomForm::SetActiveControl);
    c.Integer("PixelsPerInch", &TCustomForm::PixelsPerInch);
    c.Integer("TextHeight", &TCustomForm::TextHeight);
    c.Boolean("OldCreateOrder", &TCustomForm::OldCreateOrder);
    c.Event("OnCreate", &TCustomForm::OnCreate);
    c.Event("OnShow", &TCustomForm::OnShow);
    c.Event("OnDestroy", &TCustomForm::OnDestroy);
}

ORB_DEFINE_COMPONENT(TForm, &TCustomForm::StaticClassInfo()) {}
