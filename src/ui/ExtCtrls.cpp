/*
 * Wraps Qt widgets as controls: a constructor hands a new widget to TControl, and later code casts
 * Widget() back to that same type. While a definition is loading, setters that would trigger
 * layout or rebuilding mostly just store their value, and Loaded then brings the widget in line
 * with the fields. The radio group turns its item list into owned buttons whose ids are the item
 * indexes, so a click reports directly which item was chosen.
 */
#include "ExtCtrls.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ComponentClasses.h"
#include "QtText.h"
#include "PropHelpers.h"

namespace {

// The names must stand in the order of the enumerators, as a value is matched to its name by
// position; the same holds for the two tables below.
const TTypeData& BevelCutType() {
    static const TTypeData type{"TBevelCut", {"bvNone", "bvLowered", "bvRaised", "bvSpace"}};
    return type;
}

const TTypeData& BevelShapeType() {
    static const TTypeData type{"TBevelShape",
                                {"bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine",
                                 "bsRightLine", "bsSpacer"}};
    return type;
}

const TTypeData& BevelStyleType() {
    static const TTypeData type{"TBevelStyle", {"bsLowered", "bsRaised"}};
    return type;
}

// Draws a bevel's shape on its own edges: the shadow colour on the sunken side (top and left of
// a lowered bevel), the highlight colour on the other.
class TBevelWidget : public QWidget {
public:
    void SetBevel(const TBevel* bevel) { bevel_ = bevel; }

protected:
    void paintEvent(QPaintEvent*) override {
        // The pointer is null until SetBevel is called, because the widget is created before the
        // bevel's constructor body runs.
        if (!bevel_ || bevel_->Shape == bsSpacer) return;
        const QColor shadow = palette().color(QPalette::Dark);
        const QColor light = palette().color(QPalette::Light);
        const bool lowered = bevel_->Style == bsLowered;
        const QColor& first = lowered ? shadow : light;
        const QColor& second = lowered ? light : shadow;
        const int w = width(), h = height();
        QPainter painter(this);
        auto row = [&](int y, const QColor& color) { painter.fillRect(0, y, w, 1, color); };
        auto column = [&](int x, const QColor& color) { painter.fillRect(x, 0, 1, h, color); };
        // Top and left side in TopLeft, bottom and right side in BottomRight.
        auto frame = [&](QRect r, const QColor& topLeft, const QColor& bottomRight) {
            painter.fillRect(r.left(), r.top(), r.width(), 1, topLeft);
            painter.fillRect(r.left(), r.top(), 1, r.height(), topLeft);
            // These two strips are painted last, so the top right and bottom left corners take the
            // bottomRight colour.
            painter.fillRect(r.left(), r.bottom(), r.width(), 1, bottomRight);
            painter.fillRect(r.right(), r.top(), 1, r.height(), bottomRight);
        };
        switch (bevel_->Shape) {
            case bsTopLine: row(0, first); row(1, second); break;
            // The pair fills the last two rows: with a height of 20 these are 18 and 19.
            case bsBottomLine: row(h - 2, first); row(h - 1, second); break;
            case bsLeftLine: column(0, first); column(1, second); break;
            case bsRightLine: column(w - 2, first); column(w - 1, second); break;
            case bsBox: frame(rect(), first, second); break;
            case bsFrame:
                // A groove (ridge when raised): two outlines, the second one pixel further in.
                frame(rect().adjusted(1, 1, 0, 0), second, second);
                // In a 10 by 10 widget the inner outline spans 1..9 and this one 0..8. They cross
                // at (8, 1) and (1, 8), where this one, painted later, stays visible.
                frame(rect().adjusted(0, 0, -1, -1), first, first);
                break;
            case bsSpacer: break;
        }
    }

private:
    const TBevel* bevel_ = nullptr;
};

// bvSpace ends up as Plain, and so does bvNone, but TPanel::Loaded handles bvNone before calling
// this.
QFrame::Shadow ShadowOf(TBevelCut cut) {
    return cut == bvLowered ? QFrame::Sunken : cut == bvRaised ? QFrame::Raised : QFrame::Plain;
}

}  // namespace

// TPanel

TPanel::TPanel(TComponent* owner) : TControl(owner, new QFrame), caption_(new QLabel(Widget())) {
    caption_->setAlignment(Qt::AlignCenter);
    // The layout holds just the caption and stretches it over the panel. Enclosed controls are not
    // added to it, since AlignControls sets their geometry directly.
    auto* layout = new QVBoxLayout(Widget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption_);
    static_cast<QFrame*>(Widget())->setFrameStyle(QFrame::Panel | QFrame::Raised);
}

std::string TPanel::Caption() const { return FromQString(caption_->text()); }
void TPanel::SetCaption(const std::string& value) { caption_->setText(ToQString(value)); }

void TPanel::SetBorderWidth(int32_t value) {
    // A negative width would push the align rectangle outside the client widget, so it is stored
    // as 0.
    borderWidth_ = value < 0 ? 0 : value;
    if (!InState(csLoading)) Realign();
}

QRect TPanel::AlignRect() const {
    // Each comparison adds 0 or 1. With a border of 3 and the initial bevels the inset is 3 + 1 +
    // 0 = 4, which turns a base rectangle of 100 by 60 into 92 by 52. bvSpace counts as a bevel
    // too.
    const int inset = borderWidth_ + (BevelOuter != bvNone) + (BevelInner != bvNone);
    return TControl::AlignRect().adjusted(inset, inset, -inset, -inset);
}

void TPanel::Loaded() {
    TControl::Loaded();
    auto* frame = static_cast<QFrame*>(Widget());
    // BevelOuter is a plain field without a setter, so its loaded value reaches the frame here.
    frame->setFrameStyle(BevelOuter == bvNone ? QFrame::NoFrame
                                              : QFrame::Panel | ShadowOf(BevelOuter));
    // The label fills the panel and has to lie beneath the enclosed controls so as not to cover
    // them.
    caption_->lower();
}

ORB_DEFINE_COMPONENT(TPanel, &TControl::StaticClassInfo()) {
    c.String("Caption", &TPanel::Caption, &TPanel::SetCaption);
    c.Enum("BevelOuter", &TPanel::BevelOuter, BevelCutType());
    c.Enum("BevelInner", &TPanel::BevelInner, BevelCutType());
    IntegerProperty(c, "BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth);
    c.Default(0);
}

// TBevel

TBevel::TBevel(TComponent* owner) : TControl(owner, new TBevelWidget) {
    static_cast<TBevelWidget*>(Widget())->SetBevel(this);
}

void TBevel::Loaded() {
    TControl::Loaded();
    // Shape and Style are read during painting, so values that were loaded need a repaint to show.
    Widget()->update();
}

ORB_DEFINE_COMPONENT(TBevel, &TControl::StaticClassInfo()) {
    c.Enum("Shape", &TBevel::Shape, BevelShapeType());
    c.Enum("Style", &TBevel::Style, BevelStyleType());
}

// TGroupButton

TGroupButton::TGroupButton(TComponent* owner) : TControl(owner, new QRadioButton) {}

QRadioButton* TGroupButton::Button() const { return static_cast<QRadioButton*>(Widget()); }
std::string TGroupButton::Caption() const { return FromQString(Button()->text()); }
void TGroupButton::SetCaption(const std::string& value) { Button()->setText(ToQString(value)); }
bool TGroupButton::Checked() const { return Button()->isChecked(); }
void TGroupButton::SetChecked(bool value) { Button()->setChecked(value); }

ORB_DEFINE_COMPONENT(TGroupButton, &TControl::StaticClassInfo()) {
    c.String("Caption", &TGroupButton::Caption, &TGroupButton::SetCaption);
    BooleanProperty(c, "Checked", &TGroupButton::Checked, &TGroupButton::SetChecked);
}

// TRadioGroup

TRadioGroup::TRadioGroup(TComponent* owner)
    : TControl(owner, new QGroupBox), group_(std::make_unique<QButtonGroup>()) {
    // The layout installs itself on the box through its parent argument; Rebuild fetches it again
    // from there.
    new QGridLayout(Box());
    // idClicked comes from clicks and not from setChecked, so changes made by the program raise no
    // OnClick. Clicking the button that is already checked raises it again with the same index.
    QObject::connect(group_.get(), &QButtonGroup::idClicked, [this](int id) {
        itemIndex_ = id;
        if (OnClick) OnClick(this);
    });
}

// Destroys the buttons while group_ still exists; members are destroyed after this body, and the
// base class after them.
TRadioGroup::~TRadioGroup() { DestroyComponents(); }

QGroupBox* TRadioGroup::Box() const { return static_cast<QGroupBox*>(Widget()); }
std::string TRadioGroup::Caption() const { return FromQString(Box()->title()); }
void TRadioGroup::SetCaption(const std::string& value) { Box()->setTitle(ToQString(value)); }

void TRadioGroup::SetItems(const TStringList& items) {
    items_.Assign(items);
    ItemsChanged();
}

void TRadioGroup::ItemsChanged() {
    // Loading skips the rebuild because Loaded does it once, with items and columns both known.
    if (!InState(csLoading)) Rebuild();
}

void TRadioGroup::SetItemIndex(int32_t value) {
    // The items may not have been read yet, so the index is stored unchecked. Rebuild passes it
    // through here again for the range check.
    if (InState(csLoading)) {
        itemIndex_ = value;
        return;
    }
    itemIndex_ = value >= 0 && value < items_.Count() ? value : -1;
    // The list may have been changed in place before ItemsChanged is called. The buttons then do
    // not match the items, and the stored index is applied by the coming Rebuild.
    if (ComponentCount() != items_.Count()) return;
    // An exclusive group refuses to uncheck its checked button, so index -1 could not clear the
    // selection without this.
    group_->setExclusive(false);
    for (int i = 0; i < ComponentCount(); ++i) Buttons(i).SetChecked(i == itemIndex_);
    group_->setExclusive(true);
}

void TRadioGroup::SetColumns(int32_t value) {
    // Rebuild divides by the column count, which therefore must be at least 1.
    columns_ = value < 1 ? 1 : value;
    ItemsChanged();
}

TGroupButton& TRadioGroup::Buttons(int index) const {
    // Relies on the group owning nothing but its buttons, created in item order; a component of
    // another class would make the cast throw std::bad_cast.
    return dynamic_cast<TGroupButton&>(*Components(index));
}

void TRadioGroup::Rebuild() {
    // References obtained from Buttons earlier are invalid after this.
    DestroyComponents();
    auto* layout = static_cast<QGridLayout*>(Box()->layout());
    // Rounds up, and the items run down the columns: 5 items in 2 columns need (5 + 1) / 2 = 3
    // rows, with items 0 to 2 in the first column and 3 and 4 in the second.
    const int rows = (items_.Count() + columns_ - 1) / columns_;
    for (int i = 0; i < items_.Count(); ++i) {
        TGroupButton& button = CreateComponent<TGroupButton>(*this);
        button.SetCaption(items_[i]);
        layout->addWidget(button.Widget(), rows ? i % rows : 0, rows ? i / rows : 0);
        group_->addButton(button.Button(), i);
    }
    // Checks the matching new button, and resets the index to -1 if the new list is too short for
    // it.
    SetItemIndex(itemIndex_);
}

void TRadioGroup::Loaded() {
    // The base call has to come first: as long as csLoading is set, the SetItemIndex call that
    // ends Rebuild would just store the index and check no button.
    TControl::Loaded();
    Rebuild();
}

ORB_DEFINE_COMPONENT(TRadioGroup, &TControl::StaticClassInfo()) {
    c.String("Caption", &TRadioGroup::Caption, &TRadioGroup::SetCaption);
    IntegerProperty(c, "Columns", &TRadioGroup::Columns, &TRadioGroup::SetColumns);
    c.Strings("Items", &TRadioGroup::Items, &TRadioGroup::SetItems);
    IntegerProperty(c, "ItemIndex", &TRadioGroup::ItemIndex, &TRadioGroup::SetItemIndex);
    c.Event("OnClick", &TRadioGroup::OnClick);
}
