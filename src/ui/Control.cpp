/*
 * Connects components read from a stored definition to Qt widgets: a property set on a control is
 * kept in a member, passed on to its widget, or both. While csLoading is set, setters such as
 * SetAlign, SetTabStop and SetColor only store the value; Loaded then applies font, colour, tab
 * stop and alignment, and records the anchor rule last. Enclosing controls are found through the
 * chain of Qt parents, which ShowHint and ShownColor climb for inherited settings. The widget can
 * go while its control lives on, so methods that use it test the pointer first.
 */
#include "Control.h"

#include <QEvent>
#include <QFont>
#include <QLayout>
#include <algorithm>
#include <functional>
#include <utility>

#include "ComponentClasses.h"
#include "QtText.h"
#include "PropHelpers.h"

const TTypeData& AnchorKindTypeInfo() {
    // A local static is built on the first call, so other static tables may refer to it whatever
    // the order in which source files are initialised. The names follow the order of TAnchorKind.
    static const TTypeData type{"TAnchorKind", {"akLeft", "akTop", "akRight", "akBottom"}};
    return type;
}

const TTypeData& AnchorsTypeInfo() {
    // A set has no names of its own and points to its element type, whose values are bit
    // positions: the default anchors akLeft and akTop are 1 + 2 = 3.
    static const TTypeData type{"TAnchors", {}, false, &AnchorKindTypeInfo()};
    return type;
}

const TTypeData& AlignTypeInfo() {
    static const TTypeData type{"TAlign",
                                {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"}};
    return type;
}

namespace {

// Keeps the hint of a control whose ShowHint is off from showing as a tool tip. The widget keeps
// the hint as its tool tip text all the same.
class THintFilter : public QObject {
public:
    explicit THintFilter(TControl& control) : control_(control) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The setting is asked for at each event, so a change to this control or to one it
        // inherits from takes effect without any update here.
        if (event->type() != QEvent::ToolTip || control_.ShowHint())
            return QObject::eventFilter(watched, event);
        // Qt offers a tool tip event that was not handled to the parent widget next. Accepting it
        // and returning true together end that; otherwise the tip of an enclosing widget could
        // show instead.
        event->accept();
        return true;
    }

private:
    TControl& control_;
};

// A child object of a control's widget. A widget deletes its children while it is itself being
// deleted, whoever deletes it, so Gone runs as soon as that deletion is under way; a QPointer
// reads the widget as alive until it has finished.
class TWidgetWatch : public QObject {
public:
    // The widget as QObject parent owns the watch, so nothing else has to delete it.
    TWidgetWatch(QWidget* widget, std::function<void()> gone)
        : QObject(widget), gone_(std::move(gone)) {}
    ~TWidgetWatch() override { gone_(); }

private:
    std::function<void()> gone_;
};

}  // namespace

const TTypeData& FontStylesTypeInfo() {
    // The order fixes the bits that ApplyFont tests: fsUnderline at index 2 is 1 << 2 = 4.
    static const TTypeData style{"TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}};
    static const TTypeData type{"TFontStyles", {}, false, &style};
    return type;
}

ORB_DEFINE_CLASS(TFont, &TPersistentClassInfo()) {
    // The defaults given for Charset and Color equal the initial values in TFont; Height, Name and
    // Style are registered without one.
    c.Integer("Charset", &TFont::Charset, DEFAULT_CHARSET, &CharsetTypeInfo());
    c.Integer("Color", &TFont::Color, clWindowText, &ColorTypeInfo());
    c.Integer("Height", &TFont::Height);
    c.String("Name", &TFont::Name);
    c.Set("Style", &TFont::Style, FontStylesTypeInfo());
}

TControl::TControl(TComponent* owner, QWidget* widget) : TComponent(owner), widget_(widget) {
    BindControlWidget(widget, this);
    if (widget) {
        new TWidgetWatch(widget, [this] { widget_ = nullptr; });
        // Kept before any tab stop setting can change it, so that ApplyTabStop can restore it
        // later.
        ownFocus_ = widget->focusPolicy();
        auto* hints = new THintFilter(*this);
        // The filter refers to this control but belongs to the widget, so it goes when the widget
        // is deleted.
        hints->setParent(widget);
        widget->installEventFilter(hints);
    }
    // The call is virtual, so a later change of the limits reaches a subclass's override. The
    // constraints belong to this control, so the captured pointer does not outlive it through
    // them.
    constraints_->OnChange = [this] { ApplySizeLimits(); };
}

TControl::~TControl() {
    QWidget* widget = widget_.data();
    if (!widget) return;
    // Unbound first, so that a lookup made while the widget is being deleted does not lead to a
    // half destroyed control.
    BindControlWidget(widget, nullptr);
    // The watch runs inside this deletion and sets widget_ to null, which is possible because the
    // members still exist in the destructor body.
    delete widget;
}

int32_t TControl::Left() const { return widget_ ? widget_->x() : 0; }
// The single setters pass through the virtual SetBounds with the other three values as the widget
// has them now, so a subclass's override sees these changes too.
void TControl::SetLeft(int32_t value) { SetBounds(value, Top(), Width(), Height()); }
int32_t TControl::Top() const { return widget_ ? widget_->y() : 0; }
void TControl::SetTop(int32_t value) { SetBounds(Left(), value, Width(), Height()); }
int32_t TControl::Width() const { return widget_ ? widget_->width() : 0; }
void TControl::SetWidth(int32_t value) { SetBounds(Left(), Top(), value, Height()); }
int32_t TControl::Height() const { return widget_ ? widget_->height() : 0; }
void TControl::SetHeight(int32_t value) { SetBounds(Left(), Top(), Width(), value); }

void TControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
    if (!widget_) return;
    widget_->move(left, top);
    // Negative sizes become 0, and QWidget::resize then keeps to the widget's own limits: with a
    // minimum width of 50, a width of -5 becomes 0 and ends as 50.
    widget_->resize(std::max(width, 0), std::max(height, 0));
    if (InState(csLoading)) return;
    RecordAnchorRule();
    if (align_ != alNone) RealignParent();
}

void TControl::SetAlign(TAlign value) {
    align_ = value;
    // Runs for alNone as well, since a control that leaves the alignment frees space its siblings
    // may take.
    if (!InState(csLoading)) RealignParent();
}

QRect TControl::AlignRect() const { return ClientWidget() ? ClientWidget()->rect() : QRect(); }

// A client widget placed by the control's own Qt layout takes its place first, also while no
// window is shown yet.
void TControl::Realign() {
    if (widget_ && ClientWidget() != widget_ && widget_->layout()) {
        widget_->ensurePolished();  // the style's sizes, as the shown window will have them
        // Without this, AlignRect could still report the client widget's size from before the
        // layout ran.
        widget_->layout()->activate();
    }
    AlignControls(*this);
}

void TControl::RealignParent() {
    if (widget_)
        if (TControl* parent = ControlOfClient(widget_->parentWidget())) parent->Realign();
}

// Taken when loading completes, not while the definition sets the bounds one by one.
void TControl::RecordAnchorRule() {
    // A window, or a widget not yet placed, has no parent area to keep distances to, so the former
    // rule stays.
    if (!widget_ || widget_->isWindow() || !widget_->parentWidget()) return;
    // The distances to the sides follow from this pair: a control at x 10 and 80 wide in a parent
    // 200 wide is 200 - 90 = 110 from the right side.
    anchorRule_ = {widget_->geometry(), widget_->parentWidget()->size(), true};
}

void TControl::ApplySizeLimits() {
    if (widget_) constraints_->ApplyTo(*widget_);
}

// This is the effective state, not the last value set: Qt also reports a widget as disabled while
// one that encloses it is disabled. Without a widget the answer is false.
bool TControl::Enabled() const { return widget_ && widget_->isEnabled(); }
void TControl::SetEnabled(bool value) { if (widget_) widget_->setEnabled(value); }

void TControl::SetVisible(bool value) {
    visible_ = value;
    // Showing a widget without a parent would open it as a window of its own. The value waits in
    // visible_ until SetParentComponent applies it.
    if (widget_ && widget_->parentWidget()) widget_->setVisible(value);
    if (align_ != alNone && !InState(csLoading)) RealignParent();
}

void TControl::SetHint(const std::string& value) {
    hint_ = value;
    if (widget_) widget_->setToolTip(ToQString(value));
}

// The fields of TFont are plain members, so a change made after loading reaches the widget only
// when this is called. Loaded calls it when ParentFont is off.
void TControl::ApplyFont() {
    if (!widget_) return;
    QFont font(ToQString(font_->Name));
    // The sign is dropped and 0 falls back to 11, because Qt needs a pixel size above zero: -13
    // and 13 both give 13.
    font.setPixelSize(font_->Height < 0 ? -font_->Height : (font_->Height ? font_->Height : 11));
    // The masks are the TFontStyle values as bits, so a Style of 5 is bold and underlined.
    font.setBold(font_->Style & 1u);
    font.setItalic(font_->Style & 2u);
    font.setUnderline(font_->Style & 4u);
    font.setStrikeOut(font_->Style & 8u);
    widget_->setFont(font);
    ApplyTextColor(*widget_, font_->Color);
}

TControl* TControl::ParentControl() const {
    if (!widget_ || widget_->isWindow()) return nullptr;
    for (QWidget* w = widget_->parentWidget(); w; w = w->parentWidget()) {
        if (TControl* control = ControlOfWidget(w)) return control;
        // Tested after the lookup, so the window's own control still counts as enclosing. Widgets
        // beyond it belong to another window.
        if (w->isWindow()) break;
    }
    return nullptr;
}

bool TControl::ShowHint() const {
    // Climbs while ParentShowHint is on. The first control that has it off, or has no enclosing
    // control, decides with its own setting.
    if (parentShowHint_)
        if (TControl* parent = ParentControl()) return parent->ShowHint();
    return showHint_;
}

void TControl::SetShowHint(bool value) {
    showHint_ = value;
    parentShowHint_ = false;
}

void TControl::SetTabStop(bool value) {
    tabStop_ = value;
    if (!InState(csLoading)) ApplyTabStop();
}

void TControl::ApplyTabStop() {
    if (!widget_) return;
    const bool clickable = (ownFocus_ & Qt::ClickFocus) != 0;
    // Only click focus survives without a tab stop: a widget with Qt::StrongFocus drops to
    // ClickFocus, and one with only TabFocus drops to NoFocus.
    widget_->setFocusPolicy(tabStop_ ? ownFocus_ : clickable ? Qt::ClickFocus : Qt::NoFocus);
}

TColor TControl::Color() const {
    if (color_) return *color_;
    return widget_ && BackgroundRoleOf(*widget_) == QPalette::Base ? clWindow : clBtnFace;
}

void TControl::SetColor(TColor value) {
    color_ = value;
    parentColor_ = false;
    if (!InState(csLoading)) ApplyColor();
}

void TControl::SetParentColor(bool value) {
    parentColor_ = value;
    if (!InState(csLoading)) ApplyColor();
}

TColor TControl::ShownColor() const {
    // Resolved anew at each call, up to the first control without ParentColor; one with no
    // enclosing control falls back to its own colour.
    if (parentColor_)
        if (TControl* parent = ParentControl()) return parent->ShownColor();
    return Color();
}

void TControl::ApplyColor() {
    if (!widget_) return;
    // With neither a colour set nor ParentColor, the widget keeps the background it has.
    if (color_ || parentColor_) ApplyBackgroundColor(*widget_, ShownColor());
    for (QWidget* child : widget_->findChildren<QWidget*>()) {
        TControl* control = ControlOfWidget(child);
        // findChildren returns descendants at all depths, so this keeps to directly enclosed
        // controls. Deeper ones are reached through the recursion, which stops at a control
        // without ParentColor.
        if (control && control->parentColor_ && control->ParentControl() == this)
            control->ApplyColor();
    }
}

void TControl::SetCursor(TCursor value) {
    cursor_ = value;
    if (!widget_) return;
    if (!cursorReplaced_) {
        // Done once, because on a later call the widget's cursor may be one that was set here.
        cursorReplaced_ = true;
        // Without this attribute, cursor() returns the one inherited from the parent, which must
        // not be kept as the widget's own.
        if (widget_->testAttribute(Qt::WA_SetCursor)) ownCursor_ = widget_->cursor();
    }
    // A value without a shape brings back the widget's own cursor, or clears it so that the
    // parent's shows again.
    if (auto shape = CursorShapeOf(value)) widget_->setCursor(*shape);
    else if (ownCursor_) widget_->setCursor(*ownCursor_);
    else widget_->unsetCursor();
}

void TControl::SetParentComponent(TComponent* parent) {
    auto* control = dynamic_cast<TControl*>(parent);
    // A parent that is not a control, or has no client widget, leaves the widget where it is.
    if (!control || !widget_ || !control->ClientWidget()) return;
    // QWidget::setParent moves the widget to the origin of its new parent, so the bounds read
    // earlier are kept and set again.
    const QRect geometry = widget_->geometry();
    widget_->setParent(control->ClientWidget());
    widget_->setGeometry(geometry);
    // Changing the parent also hides a widget, so the stored visibility is applied here, including
    // one set before there was a parent.
    widget_->setVisible(visible_);
    WatchClientResizes(*control);
}

void TControl::Loaded() {
    TComponent::Loaded();
    // Only settings that differ from what the widget already has are applied; with TabStop on, for
    // instance, it still has its own focus policy.
    if (!ParentFont) ApplyFont();
    if (color_ || parentColor_) ApplyColor();
    if (!tabStop_) ApplyTabStop();
    // An aligned control takes its place before the controls it encloses record their rules.
    if (align_ != alNone) RealignParent();
    // Comes after the alignment so that the rule holds the bounds the control ended up with.
    RecordAnchorRule();
}

ORB_DEFINE_CLASS(TControl, &TComponent::StaticClassInfo()) {
    IntegerProperty(c, "Left", &TControl::Left, &TControl::SetLeft);
    IntegerProperty(c, "Top", &TControl::Top, &TControl::SetTop);
    IntegerProperty(c, "Width", &TControl::Width, &TControl::SetWidth);
    IntegerProperty(c, "Height", &TControl::Height, &TControl::SetHeight);
    BooleanProperty(c, "Enabled", &TControl::Enabled, &TControl::SetEnabled);
    BooleanProperty(c, "Visible", &TControl::Visible, &TControl::SetVisible);
    c.String("Hint", &TControl::Hint, &TControl::SetHint);
    c.Object("Font", &TControl::Font, TFont::StaticClassInfo());
    EnumProperty(c, "Align", &TControl::Align, &TControl::SetAlign, AlignTypeInfo(), alNone);
    c.Set("Anchors", &TControl::Anchors, AnchorsTypeInfo());
    c.Object("Constraints", &TControl::Constraints, TSizeConstraints::StaticClassInfo());
    BooleanProperty(c, "ShowHint", &TControl::ShowHint, &TControl::SetShowHint);
    BooleanProperty(c, "ParentShowHint", &TControl::ParentShowHint, &TControl::SetParentShowHint);
    // Belongs to ParentShowHint, the property registered just before, and agrees with the initial
    // value of parentShowHint_. Another property put in between would take this default.
    c.Default(1);
    c.Boolean("ParentFont", &TControl::ParentFont);
    c.Integer("TabOrder", &TControl::TabOrder);
    BooleanProperty(c, "TabStop", &TControl::TabStop, &TControl::SetTabStop);
    IntegerProperty(c, "Color", &TControl::Color, &TControl::SetColor, ColorTypeInfo());
    BooleanProperty(c, "ParentColor", &TControl::ParentColor, &TControl::SetParentColor);
    IntegerProperty(c, "Cursor", &TControl::Cursor, &TControl::SetCursor, CursorTypeInfo());
    // Belongs to Cursor in the same way, so it has to stay directly behind it.
    c.Default(crDefault);
}
