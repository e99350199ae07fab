/*
 * Wraps the standard Qt input widgets, label and button as components whose properties can be
 * loaded from a definition. Setters mostly write straight to the widget and getters read it back,
 * while the memo and combo box also keep a string list of their own. During loading (csLoading)
 * events and measuring are held back where order matters, and each Loaded override calls the base
 * first and then applies what was waiting. Check box and label resize themselves through
 * AdjustBounds whenever caption, font or AutoSize changes.
 */
#include "StdCtrls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "ComponentClasses.h"
#include "QtText.h"
#include "PropHelpers.h"

namespace {

const TTypeData& ScrollStyleType() {
    // Built on the first call; the reference stays valid for the program's life, so property
    // entries can point to it.
    static const TTypeData type{"TScrollStyle", {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"}};
    return type;
}

const TTypeData& ComboBoxStyleType() {
    static const TTypeData type{"TComboBoxStyle",
                                {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed",
                                 "csOwnerDrawVariable"}};
    return type;
}

// The text's lines, split at CR LF, LF or CR.
void SplitInto(TStringList& list, const std::string& text) { list.SetText(text); }

}  // namespace

// TMemo

TMemo::TMemo(TComponent* owner) : TControl(owner, new QPlainTextEdit) {
    Edit()->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QObject::connect(Edit(), &QPlainTextEdit::textChanged, [this] {
        // setPlainText emits textChanged as well; updating_ mutes that, because LinesChanged
        // raises OnChange itself.
        if (!updating_ && !InState(csLoading) && OnChange) OnChange(this);
    });
}

QPlainTextEdit* TMemo::Edit() const { return static_cast<QPlainTextEdit*>(Widget()); }

const TStringList& TMemo::Lines() const {
    // While loading, lines_ holds the truth; afterwards the editor does, and lines_ is refilled
    // from it on each call. The returned reference is that shared list, so a later call overwrites
    // what an earlier caller still holds.
    if (!InState(csLoading) && Widget()) {
        const QStringList lines = Edit()->toPlainText().split(QChar('\n'));
        lines_.Clear();
        // Splitting an empty text yields one empty string, so without this test an empty memo
        // would report one line instead of none.
        if (!Edit()->toPlainText().isEmpty())
            for (const QString& line : lines) lines_.Add(FromQString(line));
    }
    return lines_;
}

void TMemo::SetLines(const TStringList& lines) {
    lines_.Assign(lines);
    LinesChanged();
}

void TMemo::SetLine(int index, const std::string& line) {
    // Fetches the user's edits into lines_ first; otherwise LinesChanged would write an outdated
    // list over them.
    Lines();
    lines_.SetStrings(index, line);
    LinesChanged();
}

void TMemo::LinesChanged() {
    QStringList lines;
    for (int i = 0; i < lines_.Count(); ++i) lines << ToQString(lines_[i]);
    // Held only around setPlainText, so that one change by the program raises OnChange once and
    // later typing is still reported.
    updating_ = true;
    Edit()->setPlainText(lines.join(QChar('\n')));
    updating_ = false;
    if (!InState(csLoading) && OnChange) OnChange(this);
}

std::string TMemo::Text() const {
    std::string text;
    const TStringList& lines = Lines();
    // Every line gets a CR LF, the last one too: the lines "a" and "b" give "a\r\nb\r\n", and an
    // empty memo gives an empty string.
    for (int i = 0; i < lines.Count(); ++i) text += lines[i] + "\r\n";
    return text;
}

void TMemo::SetText(const std::string& text) {
    SplitInto(lines_, text);
    LinesChanged();
}

bool TMemo::ReadOnly() const { return Edit()->isReadOnly(); }
void TMemo::SetReadOnly(bool value) { Edit()->setReadOnly(value); }
// Any wrapping mode counts as true; SetWordWrap itself chooses between wrapping at the widget's
// width and none.
bool TMemo::WordWrap() const { return Edit()->lineWrapMode() != QPlainTextEdit::NoWrap; }
void TMemo::SetWordWrap(bool value) {
    Edit()->setLineWrapMode(value ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMemo::ApplyScrollBars() {
    const bool h = ScrollBars == ssHorizontal || ScrollBars == ssBoth;
    const bool v = ScrollBars == ssVertical || ScrollBars == ssBoth;
    // A direction that ScrollBars does not name still gets its bar when the text overflows; naming
    // it keeps the bar visible permanently.
    Edit()->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    Edit()->setVerticalScrollBarPolicy(v ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

void TMemo::Loaded() {
    TControl::Loaded();
    // ScrollBars is a plain field, so a loaded value takes effect here; code that changes it later
    // has to call ApplyScrollBars.
    ApplyScrollBars();
    LinesChanged();
}

ORB_DEFINE_COMPONENT(TMemo, &TControl::StaticClassInfo()) {
    c.Strings("Lines", &TMemo::Lines, &TMemo::SetLines);
    BooleanProperty(c, "ReadOnly", &TMemo::ReadOnly, &TMemo::SetReadOnly);
    BooleanProperty(c, "WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap);
    c.Enum("ScrollBars", &TMemo::ScrollBars, ScrollStyleType());
    c.Event("OnChange", &TMemo::OnChange);
}

// TEdit

TEdit::TEdit(TComponent* owner) : TControl(owner, new QLineEdit) {
    // textChanged also follows SetText, so outside loading a program's change raises OnChange too,
    // provided the text really differs.
    QObject::connect(Edit(), &QLineEdit::textChanged, [this] {
        if (!InState(csLoading) && OnChange) OnChange(this);
    });
}

QLineEdit* TEdit::Edit() const { return static_cast<QLineEdit*>(Widget()); }
std::string TEdit::Text() const { return FromQString(Edit()->text()); }
void TEdit::SetText(const std::string& value) { Edit()->setText(ToQString(value)); }
bool TEdit::ReadOnly() const { return Edit()->isReadOnly(); }
void TEdit::SetReadOnly(bool value) { Edit()->setReadOnly(value); }
// 32767 is QLineEdit's default limit and stands for "no limit", shown as 0. Setting 0 stores 32767
// and reads back as 0; setting 32767 reads back as 0 as well.
int32_t TEdit::MaxLength() const { return Edit()->maxLength() == 32767 ? 0 : Edit()->maxLength(); }
void TEdit::SetMaxLength(int32_t value) { Edit()->setMaxLength(value > 0 ? value : 32767); }

ORB_DEFINE_COMPONENT(TEdit, &TControl::StaticClassInfo()) {
    c.String("Text", &TEdit::Text, &TEdit::SetText);
    BooleanProperty(c, "ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly);
    IntegerProperty(c, "MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength);
    c.Event("OnChange", &TEdit::OnChange);
}

// TComboBox

TComboBox::TComboBox(TComponent* owner) : TControl(owner, new QComboBox) {
    // activated comes from the user's choice, even of the item already selected; SetItemIndex and
    // SetText therefore raise no OnChange.
    QObject::connect(Box(), &QComboBox::activated, [this](int) {
        if (OnChange) OnChange(this);
    });
}

QComboBox* TComboBox::Box() const { return static_cast<QComboBox*>(Widget()); }

const TStringList& TComboBox::Items() const { return items_; }

void TComboBox::SetItems(const TStringList& items) {
    items_.Assign(items);
    ItemsChanged();
}

void TComboBox::SetItem(int index, const std::string& text) {
    items_.SetStrings(index, text);
    // Changes the one entry in place, which keeps the selection without a rebuild.
    Box()->setItemText(index, ToQString(text));
}

void TComboBox::ItemsChanged() {
    // Saved because clear drops the selection. It is restored by position, not by text: index 4
    // with three new items becomes -1, nothing selected.
    const int index = Box()->currentIndex();
    Box()->clear();
    for (int i = 0; i < items_.Count(); ++i) Box()->addItem(ToQString(items_[i]));
    Box()->setCurrentIndex(index < items_.Count() ? index : -1);
}

int32_t TComboBox::ItemIndex() const {
    // A definition may give the index before the items exist, so it waits in pendingIndex_ until
    // Loaded and is read from there meanwhile.
    return InState(csLoading) ? pendingIndex_ : Box()->currentIndex();
}

void TComboBox::SetItemIndex(int32_t value) {
    // An index outside the list clears the selection.
    if (InState(csLoading)) pendingIndex_ = value;
    else Box()->setCurrentIndex(value >= 0 && value < items_.Count() ? value : -1);
}

std::string TComboBox::Text() const { return FromQString(Box()->currentText()); }

void TComboBox::SetText(const std::string& value) {
    // A text from the list selects its item; another text is accepted only by an editable box and
    // otherwise ignored.
    const int index = items_.IndexOf(value);
    if (index >= 0) Box()->setCurrentIndex(index);
    else if (Box()->isEditable()) Box()->setEditText(ToQString(value));
}

void TComboBox::Loaded() {
    TControl::Loaded();
    Box()->setEditable(Style == csDropDown || Style == csSimple);
    // The items must be in the box before the pending index is applied, since Qt cannot select an
    // entry that is not there.
    ItemsChanged();
    Box()->setCurrentIndex(pendingIndex_);
}

ORB_DEFINE_COMPONENT(TComboBox, &TControl::StaticClassInfo()) {
    c.Enum("Style", &TComboBox::Style, ComboBoxStyleType());
    c.Integer("ItemHeight", &TComboBox::ItemHeight);
    c.Integer("DropDownCount", &TComboBox::DropDownCount);
    c.Strings("Items", &TComboBox::Items, &TComboBox::SetItems);
    IntegerProperty(c, "ItemIndex", &TComboBox::ItemIndex, &TComboBox::SetItemIndex);
    c.String("Text", &TComboBox::Text, &TComboBox::SetText);
    c.Event("OnChange", &TComboBox::OnChange);
}

// TCheckBox

TCheckBox::TCheckBox(TComponent* owner) : TControl(owner, new QCheckBox) {
    // clicked reports presses, not setChecked, so SetChecked raises no OnClick.
    QObject::connect(Box(), &QCheckBox::clicked, [this](bool) {
        if (OnClick) OnClick(this);
    });
    // The automatic size depends on the font, so a new font calls for a new measurement.
    WatchFontChanges(Widget(), [this] { AdjustBounds(); });
}

QCheckBox* TCheckBox::Box() const { return static_cast<QCheckBox*>(Widget()); }
std::string TCheckBox::Caption() const { return FromQString(Box()->text()); }
void TCheckBox::SetCaption(const std::string& value) {
    Box()->setText(ToQString(value));
    AdjustBounds();
}
bool TCheckBox::Checked() const { return Box()->isChecked(); }
void TCheckBox::SetChecked(bool value) { Box()->setChecked(value); }

void TCheckBox::SetAutoSize(bool value) {
    autoSize_ = value;
    AdjustBounds();
}

// The size the style gives a check box around the caption's text.
void TCheckBox::AdjustBounds() {
    // Properties arrive one by one while loading; Loaded measures once when they are all set.
    if (!autoSize_ || InState(csLoading) || !Widget()) return;
    QStyleOptionButton option;
    option.initFrom(Box());
    option.text = Box()->text();
    QStyle* style = Box()->style();
    // TextShowMnemonic leaves the marker out of the measurement: "&Print" takes the width of
    // "Print".
    const QSize text = style->itemTextRect(QFontMetrics(Box()->font()), QRect(),
                                           Qt::TextShowMnemonic, false, option.text).size();
    // The style adds the indicator and its spacing to the bare text size, so the result follows
    // the current look.
    const QSize size = style->sizeFromContents(QStyle::CT_CheckBox, &option, text, Box());
    SetBounds(Left(), Top(), size.width(), size.height());
}

void TCheckBox::Loaded() {
    TControl::Loaded();
    AdjustBounds();
}

ORB_DEFINE_COMPONENT(TCheckBox, &TControl::StaticClassInfo()) {
    c.String("Caption", &TCheckBox::Caption, &TCheckBox::SetCaption);
    BooleanProperty(c, "Checked", &TCheckBox::Checked, &TCheckBox::SetChecked);
    BooleanProperty(c, "AutoSize", &TCheckBox::AutoSize, &TCheckBox::SetAutoSize);
    c.Default(0);
    c.Event("OnClick", &TCheckBox::OnClick);
}

// TLabel

TLabel::TLabel(TComponent* owner) : TControl(owner, new QLabel) {
    WatchFontChanges(Widget(), [this] { AdjustBounds(); });
}

QLabel* TLabel::Label() const { return static_cast<QLabel*>(Widget()); }
std::string TLabel::Caption() const { return FromQString(Label()->text()); }
void TLabel::SetCaption(const std::string& value) {
    // Set before measuring, because AdjustBounds reads the text back from the widget.
    Label()->setText(ToQString(value));
    AdjustBounds();
}

bool TLabel::WordWrap() const { return Label()->wordWrap(); }

void TLabel::SetWordWrap(bool value) {
    Label()->setWordWrap(value);
    AdjustBounds();
}

void TLabel::SetAutoSize(bool value) {
    autoSize_ = value;
    AdjustBounds();
}

// An empty caption measures as one space: the label keeps the height of a line.
void TLabel::AdjustBounds() {
    if (!autoSize_ || InState(csLoading) || !Widget()) return;
    QString text = Label()->text();
    if (text.isEmpty()) text = QStringLiteral(" ");
    const QFontMetrics metrics(Widget()->font());
    if (WordWrap()) {
        // When wrapping, the width is given and only the height follows. The rectangle is
        // practically endless downwards, so the text is broken by width alone.
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, Width(), QWIDGETSIZE_MAX),
                                                   Qt::TextWordWrap | Qt::TextExpandTabs, text);
        SetBounds(Left(), Top(), Width(), wrapped.height());
    } else {
        // Without wrapping both sides follow the text; line breaks in the caption still count, so
        // the width is that of the longest line.
        const QSize size = metrics.size(Qt::TextExpandTabs, text);
        SetBounds(Left(), Top(), size.width(), size.height());
    }
}

void TLabel::Loaded() {
    TControl::Loaded();
    // Catches up on the measurements skipped during loading, now with the final caption, font,
    // width and wrapping.
    AdjustBounds();
}

ORB_DEFINE_COMPONENT(TLabel, &TControl::StaticClassInfo()) {
    c.String("Caption", &TLabel::Caption, &TLabel::SetCaption);
    BooleanProperty(c, "WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap);
    BooleanProperty(c, "AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize);
    c.Default(1);
    c.Boolean("Transparent", &TLabel::Transparent);
}

// TButton

TButton::TButton(TComponent* owner) : TControl(owner, new QPushButton) {
    // Both a user's press and Click end here, since QPushButton::click emits clicked too.
    QObject::connect(Button(), &QPushButton::clicked, [this](bool) {
        if (OnClick) OnClick(this);
    });
}

QPushButton* TButton::Button() const { return static_cast<QPushButton*>(Widget()); }
std::string TButton::Caption() const { return FromQString(Button()->text()); }
void TButton::SetCaption(const std::string& value) { Button()->setText(ToQString(value)); }
bool TButton::Default() const { return Button()->isDefault(); }
void TButton::SetDefault(bool value) { Button()->setDefault(value); }
// Acts like a real press, so a disabled button ignores it and OnClick stays silent.
void TButton::Click() { Button()->click(); }

ORB_DEFINE_COMPONENT(TButton, &TControl::StaticClassInfo()) {
    c.String("Caption", &TButton::Caption, &TButton::SetCaption);
    BooleanProperty(c, "Default", &TButton::Default, &TButton::SetDefault);
    // Cancel and ModalResult are plain fields; unlike Default, setting them changes nothing in the
    // QPushButton.
    c.Boolean("Cancel", &TButton::Cancel);
    c.Integer("ModalResult", &TButton::ModalResult);
    c.Event("OnClick", &TButton::OnClick);
}
