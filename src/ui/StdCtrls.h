#pragma once
// The standard controls: memo, edit, drop-down list, check box, label and button.

#include <string>

#include "Control.h"
#include "StringList.h"

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

class TMemo : public TControl {
    ORB_CLASS_INFO();

public:
    explicit TMemo(TComponent* owner);

    // The lines as the widget shows them. A definition fills the list while loading; code that
    // changes the list in place calls LinesChanged afterwards.
    const TStringList& Lines() const;
    void SetLines(const TStringList& lines);
    void SetLine(int index, const std::string& line);
    void LinesChanged();
    std::string Text() const;
    void SetText(const std::string& text);
    bool ReadOnly() const;
    void SetReadOnly(bool value);
    bool WordWrap() const;
    void SetWordWrap(bool value);
    TScrollStyle ScrollBars = ssNone;
    // Tab types a tab character instead of moving the focus; Enter types a line break.
    bool WantTabs = false;
    bool WantReturns = true;
    bool WantsKey(const TKeyPress& key) const override;

    TNotifyEvent OnChange;

protected:
    void Loaded() override;
    void NativeTextChanged() override;

private:
    void ApplyScrollBars();
    mutable TStringList lines_;
    bool readOnly_ = false;
    bool wordWrap_ = true;
};

class TEdit : public TControl {
    ORB_CLASS_INFO();

public:
    explicit TEdit(TComponent* owner);

    std::string Text() const;
    void SetText(const std::string& value);
    bool ReadOnly() const;
    void SetReadOnly(bool value);
    int32_t MaxLength() const;
    void SetMaxLength(int32_t value);

    // Raised whenever the text changes, by the user or by the program.
    TNotifyEvent OnChange;

protected:
    void NativeTextChanged() override;

private:
    bool readOnly_ = false;
    int32_t maxLength_ = 0;
};

class TComboBox : public TControl {
    ORB_CLASS_INFO();

public:
    explicit TComboBox(TComponent* owner);

    // The item texts; code that changes the list in place calls ItemsChanged afterwards.
    const TStringList& Items() const;
    void SetItems(const TStringList& items);
    void SetItem(int index, const std::string& text);
    void ItemsChanged();
    // The selected item, or -1.
    int32_t ItemIndex() const;
    void SetItemIndex(int32_t value);
    std::string Text() const;
    void SetText(const std::string& value);
    TComboBoxStyle Style = csDropDown;
    int32_t ItemHeight = 13;
    int32_t DropDownCount = 8;

    // Raised when the user picks an item.
    TNotifyEvent OnChange;

protected:
    void Loaded() override;
    void NativeItemChosen(int32_t index) override;

private:
    void ShowItems();
    mutable TStringList items_;
    int32_t pendingIndex_ = -1;
};

class TCheckBox : public TControl {
    ORB_CLASS_INFO();

public:
    explicit TCheckBox(TComponent* owner);

    std::string Caption() const;
    void SetCaption(const std::string& value);
    bool Checked() const;
    // Sets the state without raising OnClick.
    void SetChecked(bool value);
    // Toggles the box and raises OnClick, as the user's click does.
    void Toggle();
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    // With AutoSize: fits the box to its caption, every line of it, in the widget's font.
    void AdjustBounds();

    // Raised after the user toggles the box.
    TNotifyEvent OnClick;

    std::string AcceleratorCaption() const override { return caption_; }
    // Focuses and toggles the box as a click does.
    void Accelerated() override;

protected:
    void Loaded() override;
    void FontChanged() override { AdjustBounds(); }
    void NativeClicked() override;

private:
    std::string caption_;
    bool autoSize_ = false;
};

class TLabel : public TControl {
    ORB_CLASS_INFO();

public:
    explicit TLabel(TComponent* owner);

    std::string Caption() const;
    void SetCaption(const std::string& value);
    bool WordWrap() const;
    void SetWordWrap(bool value);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    // With AutoSize: fits the bounds to the caption in the widget's font; a word-wrapped label
    // keeps its width and takes the height of the wrapped text.
    void AdjustBounds();
    bool Transparent = false;
    // The control Alt with the caption's marked letter focuses.
    TControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(TControl* control) { focusControl_ = control; }
    std::string AcceleratorCaption() const override { return caption_; }
    void Accelerated() override;
    void Notification(TComponent* component, TOperation operation) override;

protected:
    void Loaded() override;
    void FontChanged() override { AdjustBounds(); }

private:
    std::string caption_;
    bool wordWrap_ = false;
    bool autoSize_ = true;
    TControl* focusControl_ = nullptr;
};

class TButton : public TControl {
    ORB_CLASS_INFO();

public:
    explicit TButton(TComponent* owner);

    std::string Caption() const;
    void SetCaption(const std::string& value);
    bool Default() const;
    void SetDefault(bool value);
    bool Cancel = false;
    int32_t ModalResult = 0;
    // Presses the button as the user would.
    void Click();

    TNotifyEvent OnClick;

    std::string AcceleratorCaption() const override { return caption_; }
    void Accelerated() override { Click(); }

protected:
    void NativeClicked() override { Click(); }

private:
    std::string caption_;
    bool default_ = false;
};
