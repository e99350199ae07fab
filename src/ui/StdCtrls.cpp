/*
 * Puts the program's side of the standard controls on top of the native widgets. Setters hand
 * values to Native(), and what the user changes there, such as text, a chosen item or a check
 * mark, is read back from the widget rather than from a copy. While csLoading is set, list, index
 * and size work is held back and change events stay silent; the Loaded overrides then apply what
 * was gathered. Widgets report the user's actions through the Native... methods, which raise the
 * events, while changes made by code raise theirs in the setters, where there are any. The
 * ORB_DEFINE_COMPONENT blocks at the end of each class bind property names to these members.
 */
#include "StdCtrls.h"

#include <algorithm>
#include <vector>

#include "ComponentClasses.h"
#include "NativeApplication.h"
#include "PropHelpers.h"

namespace {

// The names stand in the order of TScrollStyle's enumerators, so a change to the enum needs the
// same change here.
const TTypeData& ScrollStyleType() {
    static const TTypeData type{"TScrollStyle", {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"}};
    return type;
}

const TTypeData& ComboBoxStyleType() {
    static const TTypeData type{"TComboBoxStyle",
                                {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed",
                                 "csOwnerDrawVariable"}};
    return type;
}

// Text split at CR LF, an empty text giving no lines and a final line break an empty line.
void SplitLines(TStringList& list, const std::string& text) {
    list.Clear();
    if (text.empty()) return;
    size_t start = 0;
    for (;;) {
        // Only the pair CR LF separates lines; a lone CR or LF stays inside its line. "a\r\nb\r\n"
        // gives "a", "b" and "": after the second break start is 6, the length of the text, where
        // substr still validly answers an empty string.
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            list.Add(text.substr(start));
            return;
        }
        list.Add(text.substr(start, end - start));
        start = end + 2;
    }
}

// The reverse of SplitLines, with breaks between lines and none after the last: "a", "b", "" gives
// "a\r\nb\r\n". One case does not come back: a list holding a single empty line joins to an empty
// text, which splits into no lines.
std::string JoinLines(const TStringList& list) {
    std::string text;
    for (int i = 0; i < list.Count(); ++i) {
        if (i) text += "\r\n";
        text += list[i];
    }
    return text;
}

std::vector<std::string> ItemTexts(const TStringList& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.Count(); ++i) items.push_back(list[i]);
    return items;
}

}  // namespace

// TMemo

TMemo::TMemo(TComponent* owner) : TControl(owner, TNativeKind::Memo) {
    // Gives the widget the value wordWrap_ starts with, since the field's initialiser alone does
    // not reach it.
    Native()->SetWordWrap(true);
}

const TStringList& TMemo::Lines() const {
    // The widget holds the truth once loading is over, so the list is rebuilt on each call and
    // picks up what the user typed. The reference answered is to that same list: a later call
    // refills it. While loading, the list itself is the source and must not be overwritten from
    // the widget.
    if (!InState(csLoading)) SplitLines(lines_, Native()->Text());
    return lines_;
}

void TMemo::SetLines(const TStringList& lines) {
    lines_.Assign(lines);
    LinesChanged();
}

void TMemo::SetLine(int index, const std::string& line) {
    // Called for its effect: it refreshes lines_ from the widget, so that writing the whole list
    // back does not undo what the user typed since the last read.
    Lines();
    lines_.SetStrings(index, line);
    LinesChanged();
}

void TMemo::LinesChanged() {
    // During loading the lines are only gathered; Loaded calls this again to show them.
    if (InState(csLoading)) return;
    Native()->SetText(JoinLines(lines_));
    // Raised here because the widget reports only the user's changes through NativeTextChanged.
    if (OnChange) OnChange(this);
}

std::string TMemo::Text() const {
    std::string text;
    const TStringList& lines = Lines();
    // Unlike JoinLines, this ends the last line with a break too: "a", "b" gives "a\r\nb\r\n", and
    // no lines give an empty text.
    for (int i = 0; i < lines.Count(); ++i) text += lines[i] + "\r\n";
    return text;
}

void TMemo::SetText(const std::string& text) {
    lines_.SetText(text);
    LinesChanged();
}

bool TMemo::ReadOnly() const { return readOnly_; }

void TMemo::SetReadOnly(bool value) {
    readOnly_ = value;
    Native()->SetReadOnly(value);
}

bool TMemo::WordWrap() const { return wordWrap_; }

void TMemo::SetWordWrap(bool value) {
    wordWrap_ = value;
    Native()->SetWordWrap(value);
}

bool TMemo::WantsKey(const TKeyPress& key) const {
    // With Ctrl held, Tab and Enter are not claimed, whatever the two options say. Shift is not
    // looked at, so Shift+Tab is claimed as well when WantTabs is set.
    if (key.Key == TKey::Tab) return WantTabs && !key.Ctrl;
    if (key.Key == TKey::Enter) return WantReturns && !key.Ctrl;
    return false;
}

// lines_ is left stale here; Lines refreshes it when it is next asked for.
void TMemo::NativeTextChanged() {
    if (!InState(csLoading) && OnChange) OnChange(this);
}

void TMemo::ApplyScrollBars() {
    Native()->SetScrollBars(ScrollBars == ssHorizontal || ScrollBars == ssBoth,
                            ScrollBars == ssVertical || ScrollBars == ssBoth);
}

void TMemo::Loaded() {
    TControl::Loaded();
    ApplyScrollBars();
    // LinesChanged does nothing while csLoading is set, so this must stay after the base call,
    // when loading is over. It also raises OnChange once for the loaded text.
    LinesChanged();
}

ORB_DEFINE_COMPONENT(TMemo, &TControl::StaticClassInfo()) {
    c.Strings("Lines", &TMemo::Lines, &TMemo::SetLines);
    BooleanProperty(c, "ReadOnly", &TMemo::ReadOnly, &TMemo::SetReadOnly);
    BooleanProperty(c, "WordWrap", &TMemo::WordWrap, &TMemo::SetWordWrap);
    c.Enum("ScrollBars", &TMemo::ScrollBars, ScrollStyleType());
    c.Boolean("WantTabs", &TMemo::WantTabs);
    c.Default(0);
    c.Boolean("WantReturns", &TMemo::WantReturns);
    c.Default(1);
    c.Event("OnChange", &TMemo::OnChange);
}

// TEdit

TEdit::TEdit(TComponent* owner) : TControl(owner, TNativeKind::Edit) {}

std::string TEdit::Text() const { return Native()->Text(); }

void TEdit::SetText(const std::string& value) {
    // Setting the text already shown raises no OnChange, so a handler that writes the same value
    // back does not call itself endlessly.
    if (Native()->Text() == value) return;
    Native()->SetText(value);
    if (!InState(csLoading) && OnChange) OnChange(this);
}

bool TEdit::ReadOnly() const { return readOnly_; }

void TEdit::SetReadOnly(bool value) {
    readOnly_ = value;
    Native()->SetReadOnly(value);
}

int32_t TEdit::MaxLength() const { return maxLength_; }

void TEdit::SetMaxLength(int32_t value) {
    // Negative values become 0, which the widget takes as no limit: -5 is stored and read back as
    // 0.
    maxLength_ = value > 0 ? value : 0;
    Native()->SetMaxLength(maxLength_);
}

void TEdit::NativeTextChanged() {
    if (!InState(csLoading) && OnChange) OnChange(this);
}

ORB_DEFINE_COMPONENT(TEdit, &TControl::StaticClassInfo()) {
    c.String("Text", &TEdit::Text, &TEdit::SetText);
    BooleanProperty(c, "ReadOnly", &TEdit::ReadOnly, &TEdit::SetReadOnly);
    IntegerProperty(c, "MaxLength", &TEdit::MaxLength, &TEdit::SetMaxLength);
    c.Event("OnChange", &TEdit::OnChange);
}

// TComboBox

TComboBox::TComboBox(TComponent* owner) : TControl(owner, TNativeKind::ComboBox) {}

const TStringList& TComboBox::Items() const { return items_; }

void TComboBox::SetItems(const TStringList& items) {
    items_.Assign(items);
    ItemsChanged();
}

void TComboBox::SetItem(int index, const std::string& text) {
    items_.SetStrings(index, text);
    ShowItems();
}

void TComboBox::ItemsChanged() { ShowItems(); }

// Items changed while loading keep no choice: the loaded ItemIndex is chosen when loading ends.
void TComboBox::ShowItems() {
    // The choice is kept by position, not by text, across the replacement of the list. With item 2
    // chosen, a new list of three items keeps index 2, while one of two items leaves nothing
    // chosen; -1 passes the test below and stays -1.
    const int index = InState(csLoading) ? -1 : Native()->ItemIndex();
    Native()->SetItems(ItemTexts(items_));
    Native()->SetItemIndex(index < items_.Count() ? index : -1);
}

int32_t TComboBox::ItemIndex() const {
    return InState(csLoading) ? pendingIndex_ : Native()->ItemIndex();
}

void TComboBox::SetItemIndex(int32_t value) {
    // While loading, the index is stored unchecked, as the items it refers to may not be there
    // yet; Loaded checks it. Afterwards an index outside the list clears the choice. OnChange is
    // not raised either way.
    if (InState(csLoading)) pendingIndex_ = value;
    else Native()->SetItemIndex(value >= 0 && value < items_.Count() ? value : -1);
}

std::string TComboBox::Text() const { return Native()->Text(); }

void TComboBox::SetText(const std::string& value) {
    // A text equal to an item chooses that item in every style. Other text is accepted only by the
    // two styles with free text; in the rest it is ignored and the choice stays.
    const int index = items_.IndexOf(value);
    if (index >= 0) Native()->SetItemIndex(index);
    else if (Style == csDropDown || Style == csSimple) Native()->SetText(value);
}

// The index reported is not needed, since ItemIndex asks the widget.
void TComboBox::NativeItemChosen(int32_t) {
    if (OnChange) OnChange(this);
}

// A drop-down list without free text is the read-only form of the native list.
void TComboBox::Loaded() {
    TControl::Loaded();
    Native()->SetReadOnly(!(Style == csDropDown || Style == csSimple));
    // The items go in before the index that refers to them. Sending the whole list again also
    // shows changes made to it in place during loading. A loaded index of 5 with three items ends
    // as -1.
    Native()->SetItems(ItemTexts(items_));
    Native()->SetItemIndex(pendingIndex_ >= 0 && pendingIndex_ < items_.Count() ? pendingIndex_ : -1);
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

TCheckBox::TCheckBox(TComponent* owner) : TControl(owner, TNativeKind::CheckBox) {}

std::string TCheckBox::Caption() const { return caption_; }

void TCheckBox::SetCaption(const std::string& value) {
    caption_ = value;
    Native()->SetText(value);
    // AdjustBounds measures caption_, so the field has to be set before this call.
    AdjustBounds();
    TextsChanged();
}

bool TCheckBox::Checked() const { return Native()->Checked(); }
void TCheckBox::SetChecked(bool value) { Native()->SetChecked(value); }

void TCheckBox::Toggle() {
    // The state changes first, so an OnClick handler reads the new value from Checked.
    SetChecked(!Checked());
    if (OnClick) OnClick(this);
}

void TCheckBox::Accelerated() {
    // The focus moves before the toggle, so OnClick runs with it already on the box.
    if (CanFocus()) SetFocus();
    Toggle();
}

void TCheckBox::NativeClicked() {
    if (OnClick) OnClick(this);
}

void TCheckBox::SetAutoSize(bool value) {
    autoSize_ = value;
    AdjustBounds();
}

void TCheckBox::AdjustBounds() {
    // Captions and fonts set while loading cause no measuring; Loaded fits the box once at the
    // end.
    if (!autoSize_ || InState(csLoading)) return;
    const TSize size = NativeApp().MeasureCheck(ShownFont().Look(), caption_);
    SetBounds(Left(), Top(), size.Width, size.Height);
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

TLabel::TLabel(TComponent* owner) : TControl(owner, TNativeKind::Label) {}

std::string TLabel::Caption() const { return caption_; }

void TLabel::SetCaption(const std::string& value) {
    caption_ = value;
    Native()->SetText(value);
    AdjustBounds();
    TextsChanged();
}

bool TLabel::WordWrap() const { return wordWrap_; }

void TLabel::SetWordWrap(bool value) {
    wordWrap_ = value;
    Native()->SetWordWrap(value);
    // Turning wrapping off with AutoSize on also changes the width, which then follows the text
    // instead of staying as set.
    AdjustBounds();
}

void TLabel::SetAutoSize(bool value) {
    autoSize_ = value;
    AdjustBounds();
}

// An empty caption measures as one space: the label keeps the height of a line.
void TLabel::AdjustBounds() {
    if (!autoSize_ || InState(csLoading)) return;
    const std::string text = caption_.empty() ? std::string(" ") : caption_;
    const TFontLook font = ShownFont().Look();
    if (wordWrap_) {
        // MeasureText wraps only for a width above 0, so a label of width 0 is measured at 1;
        // passing 0 would measure unwrapped lines. The label's own width is kept and only the
        // height follows the text.
        const TSize wrapped = NativeApp().MeasureText(font, text, std::max(Width(), 1));
        SetBounds(Left(), Top(), Width(), wrapped.Height);
    } else {
        // Width 0 asks for no wrapping: only line breaks in the caption start new lines.
        const TSize size = NativeApp().MeasureText(font, text, 0);
        SetBounds(Left(), Top(), size.Width, size.Height);
    }
}

void TLabel::Accelerated() {
    if (focusControl_ && focusControl_->CanFocus()) focusControl_->SetFocus();
}

void TLabel::Notification(TComponent* component, TOperation operation) {
    // The label does not own focusControl_. Dropping the pointer when that control is removed
    // keeps Accelerated from using a destroyed object.
    if (operation == opRemove && component == focusControl_) focusControl_ = nullptr;
    TControl::Notification(component, operation);
}

void TLabel::Loaded() {
    TControl::Loaded();
    AdjustBounds();
}

ORB_DEFINE_COMPONENT(TLabel, &TControl::StaticClassInfo()) {
    c.String("Caption", &TLabel::Caption, &TLabel::SetCaption);
    BooleanProperty(c, "WordWrap", &TLabel::WordWrap, &TLabel::SetWordWrap);
    BooleanProperty(c, "AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize);
    c.Default(1);
    c.Boolean("Transparent", &TLabel::Transparent);
    c.Object("FocusControl", &TLabel::FocusControl, TControl::StaticClassInfo(),
             &TLabel::SetFocusControl);
}

// TButton

TButton::TButton(TComponent* owner) : TControl(owner, TNativeKind::Button) {}

std::string TButton::Caption() const { return caption_; }

void TButton::SetCaption(const std::string& value) {
    caption_ = value;
    Native()->SetText(value);
    TextsChanged();
}

bool TButton::Default() const { return default_; }

void TButton::SetDefault(bool value) {
    default_ = value;
    // The widget only draws the button as the default one; Default answers from the stored field.
    Native()->SetDefault(value);
}

// A disabled button cannot be pressed.
void TButton::Click() {
    // The user's click, the accelerator and calls from code all come through here, so the Enabled
    // test holds for the three of them.
    if (Enabled() && OnClick) OnClick(this);
}

ORB_DEFINE_COMPONENT(TButton, &TControl::StaticClassInfo()) {
    c.String("Caption", &TButton::Caption, &TButton::SetCaption);
    BooleanProperty(c, "Default", &TButton::Default, &TButton::SetDefault);
    c.Boolean("Cancel", &TButton::Cancel);
    c.Integer("ModalResult", &TButton::ModalResult);
    c.Event("OnClick", &TButton::OnClick);
}
