/*
 * Wraps Qt widgets as a check group, a check box and a link label, and registers their properties.
 * The group keeps its texts in items_ and its states in value_. ItemsChanged builds the boxes from
 * the texts and ShowValue copies the bits into them, while a user's click travels back from the
 * box to value_ and then to OnChange. The label hears its clicks through an event filter and hands
 * them to Click.
 */
#include "LMDControls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "ComponentClasses.h"
#include "QtText.h"
#include "PropHelpers.h"
#include "ShellOpen.h"

namespace {

const TTypeData& JumpModeType() {
    // Built on the first call and kept for the program's life; the names stand in the order of
    // TLMDJumpMode, whose values count from 0.
    static const TTypeData type{"TLMDJumpMode", {"jmNone", "jmInternet", "jmFile", "jmMail"}};
    return type;
}

// Forwards mouse clicks to the label's component.
class TClickFilter : public QObject {
public:
    explicit TClickFilter(TLMDSimpleLabel& label) : label_(label) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            label_.Click();
        // The base answer lets the event go on to the label, so watching a click does not consume
        // it.
        return QObject::eventFilter(watched, event);
    }

private:
    TLMDSimpleLabel& label_;
};

}  // namespace

// TLMDCheckGroup

TLMDCheckGroup::TLMDCheckGroup(TComponent* owner) : TControl(owner, new QGroupBox) {
    // A layout created with the box as parent becomes its layout, which ItemsChanged fetches again
    // through Box()->layout().
    new QVBoxLayout(Box());
}

QGroupBox* TLMDCheckGroup::Box() const { return static_cast<QGroupBox*>(Widget()); }
std::string TLMDCheckGroup::Caption() const { return FromQString(Box()->title()); }
void TLMDCheckGroup::SetCaption(const std::string& value) { Box()->setTitle(ToQString(value)); }

void TLMDCheckGroup::SetItems(const TStringList& items) {
    items_.Assign(items);
    ItemsChanged();
}

void TLMDCheckGroup::SetItem(int index, const std::string& text) {
    items_.SetStrings(index, text);
    // The box may not exist yet when the list grew in place and ItemsChanged has not run.
    if (index < static_cast<int>(boxes_.size())) boxes_[static_cast<size_t>(index)]->setText(ToQString(text));
}

void TLMDCheckGroup::ItemsChanged() {
    // Deleting a box also takes it out of the layout and ends its connection; pointers handed out
    // by ItemBox dangle from here on.
    for (QCheckBox* box : boxes_) delete box;
    boxes_.clear();
    auto* layout = static_cast<QVBoxLayout*>(Box()->layout());
    layout->setContentsMargins(ItemOffset, layout->contentsMargins().top(), 0, 0);
    for (int i = 0; i < items_.Count(); ++i) {
        auto* box = new QCheckBox(ToQString(items_[i]));
        layout->addWidget(box);
        // clicked is emitted for user presses but not for setChecked, so ShowValue cannot raise
        // OnChange. With value_ 5 (items 0 and 2), checking item 1 gives 7, and unchecking item 2
        // then gives 3.
        QObject::connect(box, &QCheckBox::clicked, [this, i](bool checked) {
            value_ = checked ? value_ | (1 << i) : value_ & ~(1 << i);
            if (OnChange) OnChange(this, i);
        });
        boxes_.push_back(box);
    }
    layout->addStretch(1);
    ShowValue();
}

void TLMDCheckGroup::ShowValue() {
    for (size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->setChecked((value_ >> i) & 1);
}

void TLMDCheckGroup::SetValue(int32_t value) {
    // Kept even while no boxes exist; ItemsChanged shows it once they are built.
    value_ = value;
    ShowValue();
}

bool TLMDCheckGroup::IsChecked(int index) const { return (value_ >> index) & 1; }

void TLMDCheckGroup::SetChecked(int index, bool checked) {
    SetValue(checked ? value_ | (1 << index) : value_ & ~(1 << index));
}

QCheckBox* TLMDCheckGroup::ItemBox(int index) const { return boxes_.at(static_cast<size_t>(index)); }

void TLMDCheckGroup::Loaded() {
    TControl::Loaded();
    // ItemOffset is a plain field, so its loaded value reaches the margins only through this
    // rebuild.
    ItemsChanged();
}

ORB_DEFINE_COMPONENT(TLMDCheckGroup, &TControl::StaticClassInfo()) {
    c.String("Caption", &TLMDCheckGroup::Caption, &TLMDCheckGroup::SetCaption);
    c.Integer("ItemOffset", &TLMDCheckGroup::ItemOffset);
    c.Strings("Items", &TLMDCheckGroup::Items, &TLMDCheckGroup::SetItems);
    IntegerProperty(c, "Value", &TLMDCheckGroup::Value, &TLMDCheckGroup::SetValue);
    c.Event("OnChange", &TLMDCheckGroup::OnChange);
}

// TLMDCheckBox

TLMDCheckBox::TLMDCheckBox(TComponent* owner) : TCheckBox(owner) {}

ORB_DEFINE_COMPONENT(TLMDCheckBox, &TCheckBox::StaticClassInfo()) {}

// TLMDSimpleLabel

TLMDSimpleLabel::TLMDSimpleLabel(TComponent* owner) : TLabel(owner) {
    auto* filter = new TClickFilter(*this);
    // The label's widget owns the filter and deletes it.
    filter->setParent(Widget());
    Widget()->installEventFilter(filter);
    Widget()->setCursor(Qt::PointingHandCursor);
}

void TLMDSimpleLabel::Click() {
    if (JumpMode == jmInternet && !Jump.empty()) ShellOpenTarget(Jump);
}

ORB_DEFINE_COMPONENT(TLMDSimpleLabel, &TLabel::StaticClassInfo()) {
    c.String("Jump", &TLMDSimpleLabel::Jump);
    c.Enum("JumpMode", &TLMDSimpleLabel::JumpMode, JumpModeType());
}
