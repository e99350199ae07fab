#pragma once
// Panel, bevel and radio group.

#include <string>

#include "Control.h"
#include "StringList.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QRadioButton;

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };

class TPanel : public TControl {
    ORB_CLASS_INFO();

public:
    explicit TPanel(TComponent* owner);

    std::string Caption() const;
    void SetCaption(const std::string& value);
    TBevelCut BevelOuter = bvRaised;
    TBevelCut BevelInner = bvNone;
    // The margin kept free of aligned controls inside the bevels.
    int32_t BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int32_t value);
    // The client widget less the border width and one pixel for each bevel.
    QRect AlignRect() const override;

protected:
    void Loaded() override;

private:
    QLabel* caption_;
    int32_t borderWidth_ = 0;
};

class TBevel : public TControl {
    ORB_CLASS_INFO();

public:
    explicit TBevel(TComponent* owner);

    // Read each time the widget paints; code that changes them updates the widget.
    TBevelShape Shape = bsBox;
    TBevelStyle Style = bsLowered;

protected:
    void Loaded() override;
};

// One button of a radio group, owned by the group and made for one of its items.
class TGroupButton : public TControl {
    ORB_CLASS_INFO();

public:
    explicit TGroupButton(TComponent* owner);

    std::string Caption() const;
    void SetCaption(const std::string& value);
    bool Checked() const;
    void SetChecked(bool value);
    QRadioButton* Button() const;
};

class TRadioGroup : public TControl {
    ORB_CLASS_INFO();

public:
    explicit TRadioGroup(TComponent* owner);
    ~TRadioGroup() override;

    std::string Caption() const;
    void SetCaption(const std::string& value);
    // The item texts, one button each; code that changes the list in place calls ItemsChanged.
    const TStringList& Items() const { return items_; }
    void SetItems(const TStringList& items);
    void ItemsChanged();
    // The checked item, or -1. Setting it raises no OnClick.
    int32_t ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int32_t value);
    int32_t Columns() const { return columns_; }
    void SetColumns(int32_t value);
    // The button of item Index.
    TGroupButton& Buttons(int index) const;

    // Raised after the user checks an item, with ItemIndex already updated.
    TNotifyEvent OnClick;

protected:
    void Loaded() override;

private:
    QGroupBox* Box() const;
    void Rebuild();
    TStringList items_;
    int32_t itemIndex_ = -1;
    int32_t columns_ = 1;
    std::unique_ptr<QButtonGroup> group_;
};
