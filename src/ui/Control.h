#pragma once
// The base of every visual component: a TComponent that holds one Qt widget and places it in
// the widget of the control that encloses it in the form's definition.

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

#include "Component.h"

// A font description; applied to the control's widget when it changes.
class TFont : public TPersistent {
    ORB_CLASS_INFO();

public:
    std::string Name = "MS Sans Serif";
    int32_t Height = -11;  // negative: character height in pixels
    int32_t Color = 0;
    int32_t Charset = 1;
    uint32_t Style = 0;  // TFontStyle bits
};

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
const TTypeData& FontStylesTypeInfo();

// Sides a control keeps its distance to; kept for the definitions, not used for layout.
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
const TTypeData& AnchorsTypeInfo();

class TControl : public TComponent {
    ORB_CLASS_INFO();

public:
    // Takes ownership of Widget (deleted here unless an enclosing widget deleted it first).
    TControl(TComponent* owner, QWidget* widget);
    ~TControl() override;

    QWidget* Widget() const { return widget_.data(); }
    // Where enclosed controls are placed; the widget itself unless a subclass says otherwise.
    virtual QWidget* ClientWidget() const { return Widget(); }

    int32_t Left() const;
    void SetLeft(int32_t value);
    int32_t Top() const;
    void SetTop(int32_t value);
    int32_t Width() const;
    void SetWidth(int32_t value);
    int32_t Height() const;
    void SetHeight(int32_t value);
    bool Enabled() const;
    void SetEnabled(bool value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& value);
    TFont* Font() const { return font_.get(); }
    void ApplyFont();

    uint32_t Anchors = (1u << akLeft) | (1u << akTop);
    bool ShowHint = false;
    bool ParentFont = true;
    int32_t TabOrder = 0;
    bool TabStop = true;
    int32_t Color = 0;

    void SetParentComponent(TComponent* parent) override;

protected:
    void Loaded() override;

private:
    QPointer<QWidget> widget_;
    std::string hint_;
    bool visible_ = true;
    std::unique_ptr<TFont> font_ = std::make_unique<TFont>();
};
