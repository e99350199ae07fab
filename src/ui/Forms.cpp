/*
 * Builds top-level windows from stored definitions and decides their frame, size limits, place and
 * first focus. A concrete form's constructor ends in CreateFromDefinition, which fills the
 * properties registered at the end and raises OnCreate; Show then places the window, sets the
 * focus and raises OnShow. Border style and size belong together: SetBorderStyle and SetBounds
 * both renew the size limits when they are done. The flags shown_ and destroyFired_ hold OnShow
 * and OnDestroy to one call per form.
 */
#include "Forms.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "Application.h"
#include "ComponentClasses.h"
#include "QtText.h"
#include "DefinitionReader.h"
#include "MainWindow.h"
#include "PropHelpers.h"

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

// With CustomizeWindowHint Qt shows just the title bar parts that are named, so bsSingle has a
// minimise button but no maximise button. bsSizeable names none and keeps the window system's
// usual frame. Resizing by the user is governed by ApplySizeLimits, which is why both tool window
// styles can share their flags.
Qt::WindowFlags WindowFlagsOf(TFormBorderStyle style) {
    const Qt::WindowFlags framed = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    switch (style) {
        case bsNone: return Qt::Window | Qt::FramelessWindowHint;
        case bsSingle: return Qt::Window | framed | Qt::WindowMinimizeButtonHint;
        case bsDialog: return Qt::Dialog | framed;
        case bsToolWindow:
        case bsSizeToolWin: return Qt::Tool | framed;
        case bsSizeable: break;
    }
    return Qt::Window;
}

// The primary screen, or with Desktop the whole desktop of all screens; empty without screens.
QRect ScreenRect(bool desktop) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    return desktop ? screen->virtualGeometry() : screen->geometry();
}

}  // namespace

TCustomForm::TCustomForm(TComponent* owner) : TControl(owner, new QWidget) {
    Widget()->setWindowFlag(Qt::Window);
    // A window has a font of its own, applied when loading completes and before its controls
    // complete theirs, so that they measure and place themselves in it.
    ParentFont = false;
}

std::string TCustomForm::Caption() const { return FromQString(Widget()->windowTitle()); }
void TCustomForm::SetCaption(const std::string& value) { Widget()->setWindowTitle(ToQString(value)); }
int32_t TCustomForm::ClientWidth() const { return Widget()->width(); }
void TCustomForm::SetClientWidth(int32_t value) { SetBounds(Left(), Top(), value, Height()); }
int32_t TCustomForm::ClientHeight() const { return Widget()->height(); }
void TCustomForm::SetClientHeight(int32_t value) { SetBounds(Left(), Top(), Width(), value); }

void TCustomForm::SetBorderStyle(TFormBorderStyle value) {
    borderStyle_ = value;
    // Qt hides a widget when its window flags are set, so the visibility is noted first and
    // restored at the end.
    const bool visible = Widget()->isVisible();
    Widget()->setWindowFlags(WindowFlagsOf(value));
    ApplySizeLimits();
    if (visible) Widget()->show();
}

bool TCustomForm::FixedSize() const {
    return borderStyle_ != bsSizeable && borderStyle_ != bsSizeToolWin;
}

// Qt clamps a resize to the widget's limits, and a fixed window has both limits at its present
// size. Widened from 300 to 400 it would stay at 300, so the limits are opened first and closed
// again around the new size.
void TCustomForm::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
    if (FixedSize()) {
        Widget()->setMinimumSize(0, 0);
        Widget()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    TControl::SetBounds(left, top, width, height);
    if (FixedSize()) ApplySizeLimits();
}

void TCustomForm::ApplySizeLimits() {
    if (FixedSize()) Widget()->setFixedSize(Widget()->size());
    else TControl::ApplySizeLimits();
}

// Centred windows are placed by their frames, kept inside the desktop's top left corner.
void TCustomForm::ApplyPosition() {
    QWidget& window = *Widget();
    QRect area;
    switch (Position) {
        case poDefault:
        // Qt marks a window as moved once it has been given a position; clearing the mark leaves
        // the placing to the window system.
        case poDefaultPosOnly: window.setAttribute(Qt::WA_Moved, false); return;
        case poScreenCenter: area = ScreenRect(false); break;
        case poDesktopCenter: area = ScreenRect(true); break;
        case poMainFormCenter:
        case poOwnerFormCenter: {
            auto* centre = Application() ? dynamic_cast<TCustomForm*>(Application()->MainForm())
                                          : nullptr;
            // The main form is the fallback for an owner that is not a form. With no form to
            // centre on, or when that form is this one, the primary screen is used.
            if (Position == poOwnerFormCenter)
                if (auto* owner = dynamic_cast<TCustomForm*>(Owner())) centre = owner;
            area = centre && centre != this ? centre->Widget()->frameGeometry() : ScreenRect(false);
            break;
        }
        case poDesigned:
        case poDefaultSizeOnly: return;
    }
    if (area.isEmpty()) return;
    const QSize frame = window.windowHandle()
                            ? window.size().grownBy(window.windowHandle()->frameMargins())
                            : window.size();
    const QRect desktop = ScreenRect(true);
    // In an area 1920 wide starting at 0, a frame 816 wide goes to (1920 - 816) / 2 = 552. A frame
    // 2000 wide would go to -40, which max raises to the desktop's edge at 0.
    window.move(std::max(area.x() + (area.width() - frame.width()) / 2, desktop.x()),
                std::max(area.y() + (area.height() - frame.height()) / 2, desktop.y()));
}

// On a hidden window the control is just remembered, for the first Show to focus. Null clears the
// choice and leaves the focus where it is.
void TCustomForm::SetActiveControl(TControl* control) {
    activeControl_ = control;
    if (control && control->Widget() && Widget()->isVisible()) control->Widget()->setFocus();
}

void TCustomForm::Show() {
    const bool placing = !Widget()->isVisible();
    if (placing) ApplyPosition();
    Widget()->show();
    // Once more now that the window system has told the frame's size.
    if (placing) ApplyPosition();
    if (Application() && Application()->MainForm() == this) SetMainWindowHandle(Widget()->winId());
    if (shown_) return;
    // Set before the handler runs, so that a Show called from OnShow does not raise the event
    // again.
    shown_ = true;
    if (activeControl_ && activeControl_->Widget()) activeControl_->Widget()->setFocus();
    if (OnShow) OnShow(this);
}

void TCustomForm::Close() { Widget()->close(); }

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
