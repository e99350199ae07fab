#include "ExtCtrls.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ComponentClasses.h"
#include "Cp1252.h"
#include "PropHelpers.h"

namespace {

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

QFrame::Shadow ShadowOf(TBevelCut cut) {
    return cut == bvLowered ? QFrame::Sunken : cut == bvRaised ? QFrame::Raised : QFrame::Plain;
}

}  // namespace

// TPanel

TPanel::TPanel(TComponent* owner) : TControl(owner, new QFrame), caption_(new QLabel(Widget())) {
    caption_->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(Widget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption_);
    static_cast<QFrame*>(Widget())->setFrameStyle(QFrame::Panel | QFrame::Raised);
}

std::string TPanel::Caption() const { return FromQString(caption_->text()); }
void TPanel::SetCaption(const std::string& value) { caption_->setText(ToQString(value)); }

void TPanel::Loaded() {
    TControl::Loaded();
    auto* frame = static_cast<QFrame*>(Widget());
    frame->setFrameStyle(BevelOuter == bvNone ? QFrame::NoFrame
                                              : QFrame::Panel | ShadowOf(BevelOuter));
    caption_->lower();
}

ORB_DEFINE_COMPONENT(TPanel, &TControl::StaticClassInfo()) {
    c.String("Caption", &TPanel::Caption, &TPanel::SetCaption);
    c.Enum("BevelOuter", &TPanel::BevelOuter, BevelCutType());
    c.Enum("BevelInner", &TPanel::BevelInner, BevelCutType());
}

// TBevel

TBevel::TBevel(TComponent* owner) : TControl(owner, new QFrame) {}

void TBevel::Loaded() {
    TControl::Loaded();
    auto* frame = static_cast<QFrame*>(Widget());
    const int shadow = Style == bsRaised ? QFrame::Raised : QFrame::Sunken;
    switch (Shape) {
        case bsTopLine:
        case bsBottomLine: frame->setFrameStyle(QFrame::HLine | shadow); break;
        case bsLeftLine:
        case bsRightLine: frame->setFrameStyle(QFrame::VLine | shadow); break;
        case bsSpacer: frame->setFrameStyle(QFrame::NoFrame); break;
        default: frame->setFrameStyle(QFrame::Box | shadow); break;
    }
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
    new QGridLayout(Box());
    QObject::connect(group_.get(), &QButtonGroup::idClicked, [this](int id) {
        itemIndex_ = id;
        if (OnClick) OnClick(this);
    });
}

TRadioGroup::~TRadioGroup() { DestroyComponents(); }

QGroupBox* TRadioGroup::Box() const { return static_cast<QGroupBox*>(Widget()); }
std::string TRadioGroup::Caption() const { return FromQString(Box()->title()); }
void TRadioGroup::SetCaption(const std::string& value) { Box()->setTitle(ToQString(value)); }

void TRadioGroup::SetItems(const TStringList& items) {
    items_.Assign(items);
    ItemsChanged();
}

void TRadioGroup::ItemsChanged() {
    if (!InState(csLoading)) Rebuild();
}

void TRadioGroup::SetItemIndex(int32_t value) {
    if (InState(csLoading)) {
        itemIndex_ = value;
        return;
    }
    itemIndex_ = value >= 0 && value < items_.Count() ? value : -1;
    if (ComponentCount() != items_.Count()) return;
    group_->setExclusive(false);
    for (int i = 0; i < ComponentCount(); ++i) Buttons(i).SetChecked(i == itemIndex_);
    group_->setExclusive(true);
}

void TRadioGroup::SetColumns(int32_t value) {
    columns_ = value < 1 ? 1 : value;
    ItemsChanged();
}

TGroupButton& TRadioGroup::Buttons(int index) const {
    return dynamic_cast<TGroupButton&>(*Components(index));
}

void TRadioGroup::Rebuild() {
    DestroyComponents();
    auto* layout = static_cast<QGridLayout*>(Box()->layout());
    const int rows = (items_.Count() + columns_ - 1) / columns_;
    for (int i = 0; i < items_.Count(); ++i) {
        TGroupButton& button = CreateComponent<TGroupButton>(*this);
        button.SetCaption(items_[i]);
        layout->addWidget(button.Widget(), rows ? i % rows : 0, rows ? i / rows : 0);
        group_->addButton(button.Button(), i);
    }
    SetItemIndex(itemIndex_);
}

void TRadioGroup::Loaded() {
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
