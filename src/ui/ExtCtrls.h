#pragma once
// Panel, bevel and radio group.

#include <string>

#include "Control.h"
#include "StringList.h"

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
    // The client area less the border width and one pixel for each bevel.
    TRect AlignRect() const override;

protected:
    void Paint(INativePainter& painter) override;
    void ChangeScale(const TScreenScale& scale) override;

private:
    std::string caption_;
    int32_t borderWidth_ = 0;
};

class TBevel : public TControl {
    ORB_CLASS_INFO();

public:
    explicit TBevel(TComponent* owner);

    // Read each time the bevel paints; code that changes them repaints it.
    TBevelShape Shape = bsBox;
    TBevelStyle Style = bsLowered;

protected:
    void Loaded() override;
    void Paint(INativePainter& painter) override;
};

class TRadioGroup;

// One button of a radio group, owned by the group and made for one of its items.
class TGroupButton : public TControl {
    ORB_CLASS_INFO();

public:
    explicit TGroupButton(TComponent* owner);

    std::string Caption() const;
    void SetCaption(const std::string& value);
    bool Checked() const;
    void SetChecked(bool value);
    TRadioGroup* Group() const;
    // An arrow key: chooses the next (or previous) item of the group, or this one while none
    // is chosen, focuses it and raises the group's OnClick.
    void ChooseNeighbour(bool forward);
    bool IsTabStop() const override;
    std::string AcceleratorCaption() const override { return caption_; }
    void Accelerated() override;

protected:
    void NativeClicked() override;

private:
    std::string caption_;
};

class TRadioGroup : public TControl {
    ORB_CLASS_INFO();

public:
    explicit TRadioGroup(TComponent* owner);
    ~TRadioGroup() override;

    std::string Caption() const { return caption_; }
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
    int ButtonCount() const { return ComponentCount(); }
    // Checks item Index as the user does and raises OnClick.
    void ChooseItem(int index);
    std::string AcceleratorCaption() const override { return caption_; }
    void Accelerated() override;

    // Raised after the user checks an item, with ItemIndex already updated.
    TNotifyEvent OnClick;

protected:
    void Loaded() override;
    void Paint(INativePainter& painter) override;
    void ArrangeInside() override;
    void FontChanged() override { ArrangeInside(); }

private:
    void Rebuild();
    std::string caption_;
    TStringList items_;
    int32_t itemIndex_ = -1;
    int32_t columns_ = 1;
};

// The frame and caption of a group box: an etched line round the control from half the
// caption's height, the caption over it at the left.
void PaintGroupFrame(INativePainter& painter, const TControl& group, const std::string& caption);
// The height of one line of text in Control's font.
int32_t CaptionHeight(const TControl& control);
