#pragma once
// The base of every visual component: a TComponent that holds one Qt widget and places it in
// the widget of the control that encloses it in the form's definition.

#include <QCursor>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Component.h"
#include "ControlLayout.h"
#include "Graphics.h"
#include "SizeConstraints.h"

// A font description; applied to the control's widget when it changes.
class TFont : public TPersistent {
    ORB_CLASS_INFO();

public:
    std::string Name = "MS Sans Serif";
    int32_t Height = -11;  // negative: character height in pixels
    TColor Color = clWindowText;
    int32_t Charset = DEFAULT_CHARSET;
    uint32_t Style = 0;  // TFontStyle bits
};

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
const TTypeData& FontStylesTypeInfo();

// Sides a control keeps its distance to while its parent is resized (ControlLayout.h).
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
const TTypeData& AnchorsTypeInfo();

// The side of its parent's client area a control is placed against, or all of what is left.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
const TTypeData& AlignTypeInfo();

class TControl : public TComponent {
    ORB_CLASS_INFO();

public:
    // Takes ownership of Widget: the control deletes it when it is destroyed. Qt deletes it first
    // when the widget it was placed in goes before the control; the control lets go of it as soon
    // as that deletion starts (Widget() is none from then on), so the widget is deleted once in
    // either order, also when the control is destroyed while Qt is deleting its widget.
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
    // Moves and sizes the widget within its size limits. Outside loading, the bounds become the
    // control's new anchor rule and an aligned control has its parent realigned.
    virtual void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);
    TAlign Align() const { return align_; }
    void SetAlign(TAlign value);
    TSizeConstraints* Constraints() const { return constraints_.get(); }
    const TAnchorRule& AnchorRule() const { return anchorRule_; }
    // The part of the client widget that aligned controls share.
    virtual QRect AlignRect() const;
    // Places the enclosed controls again (AlignControls).
    void Realign();
    bool Enabled() const;
    void SetEnabled(bool value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& value);
    TFont* Font() const { return font_.get(); }
    void ApplyFont();

    uint32_t Anchors = (1u << akLeft) | (1u << akTop);
    bool ParentFont = true;
    int32_t TabOrder = 0;

    // Whether the hint shows as a tool tip: with ParentShowHint the enclosing control's setting,
    // otherwise the control's own; setting it clears ParentShowHint.
    bool ShowHint() const;
    void SetShowHint(bool value);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool value) { parentShowHint_ = value; }
    // Without a tab stop the widget takes the focus only when clicked.
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool value);
    // The background colour; until set, the widget's own (clWindow for text areas, clBtnFace
    // otherwise). Setting it clears ParentColor; with ParentColor the enclosing control's
    // colour is shown.
    TColor Color() const;
    void SetColor(TColor value);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool value);
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor value);
    // The enclosing control within the same window, or none.
    TControl* ParentControl() const;

    void SetParentComponent(TComponent* parent) override;

protected:
    void Loaded() override;
    // Gives the widget the limits of Constraints.
    virtual void ApplySizeLimits();

private:
    TColor ShownColor() const;
    // Paints the background in the shown colour, and that of enclosed controls with ParentColor.
    void ApplyColor();
    void ApplyTabStop();
    void RealignParent();
    void RecordAnchorRule();

    QPointer<QWidget> widget_;
    TAlign align_ = alNone;
    TAnchorRule anchorRule_;
    std::unique_ptr<TSizeConstraints> constraints_ = std::make_unique<TSizeConstraints>();
    std::string hint_;
    bool visible_ = true;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    bool tabStop_ = true;
    Qt::FocusPolicy ownFocus_ = Qt::NoFocus;  // the widget's focus policy with a tab stop
    std::optional<TColor> color_;
    bool parentColor_ = false;
    TCursor cursor_ = crDefault;
    // The widget's own cursor (none: its parent's), kept when Cursor first replaces it.
    bool cursorReplaced_ = false;
    std::optional<QCursor> ownCursor_;
    std::unique_ptr<TFont> font_ = std::make_unique<TFont>();
};
