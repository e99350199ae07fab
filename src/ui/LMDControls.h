#pragma once
// The check group, check box and link label of the component pack.

#include <functional>
#include <string>
#include <vector>

#include "Control.h"
#include "StdCtrls.h"
#include "StringList.h"

// An event that names the item it concerns.
using TItemEvent = std::function<void(TObject* sender, int index)>;

// A captioned list of check boxes whose states are the bits of Value.
class TLMDCheckGroup : public TControl {
    ORB_CLASS_INFO();

public:
    explicit TLMDCheckGroup(TComponent* owner);

    std::string Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    // The item texts; code that changes the list in place calls ItemsChanged afterwards.
    const TStringList& Items() const { return items_; }
    void SetItems(const TStringList& items);
    void SetItem(int index, const std::string& text);
    void ItemsChanged();
    // Bit i is set exactly when item i is checked. Setting it raises no OnChange.
    int32_t Value() const { return value_; }
    void SetValue(int32_t value);
    bool IsChecked(int index) const;
    // Checks or unchecks one item without raising OnChange.
    void SetChecked(int index, bool checked);
    // The box of item Index, as the user clicks it.
    TCheckBox& ItemBox(int index) const;
    int ItemCount() const { return static_cast<int>(boxes_.size()); }

    // The distance of the first item below the caption.
    int32_t ItemOffset = 0;
    // Raised after the user toggles item Index, with Value already updated.
    TItemEvent OnChange;

    std::string AcceleratorCaption() const override { return caption_; }
    void Accelerated() override;

protected:
    void Loaded() override;
    void Paint(INativePainter& painter) override;
    void ArrangeInside() override;
    void FontChanged() override { ArrangeInside(); }
    void ChangeScale(const TScreenScale& scale) override;

private:
    void ShowValue();
    std::string caption_;
    TStringList items_;
    std::vector<TCheckBox*> boxes_;
    int32_t value_ = 0;
};

class TLMDCheckBox : public TCheckBox {
    ORB_CLASS_INFO();

public:
    explicit TLMDCheckBox(TComponent* owner);
};

enum TLMDJumpMode { jmNone, jmInternet, jmFile, jmMail };

// A label that opens its Jump target in the default program when clicked (jmInternet).
class TLMDSimpleLabel : public TLabel {
    ORB_CLASS_INFO();

public:
    explicit TLMDSimpleLabel(TComponent* owner);

    std::string Jump;
    TLMDJumpMode JumpMode = jmNone;
    // What a click does: opens Jump through ShellOpenTarget (ShellOpen.h) when JumpMode is
    // jmInternet.
    void Click();
    // A link shows the pointing hand unless told otherwise.
    TCursor OwnCursor() const override { return crHandPoint; }
    // Whether the label opens something: then it takes the focus, and Enter or Space opens it.
    bool IsLink() const { return JumpMode != jmNone; }
    bool Focusable() const override { return IsLink(); }

protected:
    void NativeClicked() override { Click(); }
};
