#pragma once
// The base of every visual component: a TComponent with its place in the enclosing control,
// its settings as values, and one native object of the back end that shows them.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Component.h"
#include "ControlLayout.h"
#include "Graphics.h"
#include "NativeWidget.h"
#include "ScreenScale.h"
#include "SizeConstraints.h"

class TCustomForm;

// A font description; a control shows its own or, with ParentFont, its parent's.
class TFont : public TPersistent {
    ORB_CLASS_INFO();

public:
    std::string Name = "MS Sans Serif";
    int32_t Height = -11;  // negative: character height in pixels
    TColor Color = clWindowText;
    int32_t Charset = DEFAULT_CHARSET;
    uint32_t Style = 0;  // TFontStyle bits

    // The font as the back end shows it.
    TFontLook Look() const;
};

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
const TTypeData& FontStylesTypeInfo();

// Sides a control keeps its distance to while its parent is resized (ControlLayout.h).
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
const TTypeData& AnchorsTypeInfo();

// The side of its parent's client area a control is placed against, or all of what is left.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
const TTypeData& AlignTypeInfo();

class TControl : public TComponent, protected INativeEvents {
    ORB_CLASS_INFO();

public:
    // Makes the control's native object of Kind through the process's back end.
    TControl(TComponent* owner, TNativeKind kind);
    ~TControl() override;

    INativeWidget* Native() const { return native_.get(); }
    TNativeKind Kind() const { return kind_; }

    int32_t Left() const { return bounds_.Left; }
    void SetLeft(int32_t value) { SetBounds(value, Top(), Width(), Height()); }
    int32_t Top() const { return bounds_.Top; }
    void SetTop(int32_t value) { SetBounds(Left(), value, Width(), Height()); }
    int32_t Width() const { return bounds_.Width; }
    void SetWidth(int32_t value) { SetBounds(Left(), Top(), value, Height()); }
    int32_t Height() const { return bounds_.Height; }
    void SetHeight(int32_t value) { SetBounds(Left(), Top(), Width(), value); }
    TRect BoundsRect() const { return bounds_; }
    // Moves and sizes the control within its size limits. Outside loading, the bounds become the
    // control's new anchor rule and an aligned control has its parent realigned.
    virtual void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);
    // Moves and sizes within the size limits without recording an anchor rule (placement by
    // the layout).
    void PlaceAt(const TRect& bounds);
    // The area enclosed controls are placed in, from the control's top left corner.
    virtual TSize ClientSize() const { return {Width(), Height()}; }
    // The part of the client area that aligned controls share.
    virtual TRect AlignRect() const;
    TAlign Align() const { return align_; }
    void SetAlign(TAlign value);
    TSizeConstraints* Constraints() const { return constraints_.get(); }
    const TAnchorRule& AnchorRule() const { return anchorRule_; }
    // Places the enclosed controls again (AlignControls).
    void Realign();

    // The control's own setting; the control works only when its parents are enabled too.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    // Visible with every enclosing control, inside a shown window.
    virtual bool Showing() const;
    // Showing and enabled along with every enclosing control.
    bool CanFocus() const;
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& value);
    TFont* Font() const { return font_.get(); }
    // The font shown: the control's own, or with ParentFont the parent's.
    const TFont& ShownFont() const;
    // Shows the font on this control and the enclosed ones that take their parent's.
    void ApplyFont();

    uint32_t Anchors = (1u << akLeft) | (1u << akTop);
    bool ParentFont = true;
    // The control's place in its parent's tab order; equal places keep declaration order.
    int32_t TabOrder = 0;

    // Whether the hint shows as a tool tip: with ParentShowHint the enclosing control's setting,
    // otherwise the control's own; setting it clears ParentShowHint.
    bool ShowHint() const;
    void SetShowHint(bool value);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool value);
    // Whether Tab stops at the control; without a tab stop the control takes the focus only
    // when clicked.
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool value);
    // Whether the control can take the focus at all (edits, lists, buttons and boxes can).
    virtual bool Focusable() const;
    // Whether Tab stops here: TabStop, or for a radio button the group's choice.
    virtual bool IsTabStop() const { return TabStop(); }
    // Whether the control takes Key itself instead of the window (a memo that wants tabs).
    virtual bool WantsKey(const TKeyPress& /*key*/) const { return false; }
    // The caption whose '&' marks the letter that Alt with it acts on; none by default.
    virtual std::string AcceleratorCaption() const { return {}; }
    // What Alt with the marked letter does: focuses the control; buttons and boxes press.
    virtual void Accelerated() { SetFocus(); }
    // The background colour; until set, clWindow for text areas and clBtnFace otherwise.
    // Setting it clears ParentColor; with ParentColor the enclosing control's colour is shown.
    TColor Color() const;
    void SetColor(TColor value);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool value);
    // The colour the background shows in.
    TColor ShownColor() const;
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor value);
    // The cursor shown while Cursor is crDefault: the control kind's own.
    virtual TCursor OwnCursor() const { return crDefault; }
    // The enclosing control within the same window, or none.
    TControl* ParentControl() const { return parent_; }
    // The enclosed controls in the order they joined.
    const std::vector<TControl*>& Controls() const { return controls_; }
    // The window the control is in (the control itself for a window), or none.
    TCustomForm* Form() const;
    // A designed length of what the control places or draws by itself (margins, its own
    // buttons) at the screen's pixels per inch, as its window's definition was scaled.
    int32_t Scaled(int32_t designed) const;

    void SetFocus();
    bool Focused() const;

    void SetParentComponent(TComponent* parent) override;

protected:
    void Loaded() override;
    // Gives the native object the limits of Constraints where it enforces them itself.
    virtual void ApplySizeLimits() {}
    // Draws a pane's own look.
    virtual void Paint(INativePainter& /*painter*/) {}
    // The shown font changed: controls that follow their text size themselves.
    virtual void FontChanged() {}
    // Places what the control draws inside itself (group items, the assistant's buttons).
    virtual void ArrangeInside() {}
    // Scales what the definition gave in designed pixels (bounds by their edges, the font's
    // height, the size limits), then the enclosed controls; while loading only.
    virtual void ChangeScale(const TScreenScale& scale);
    // The font's height and the size limits at Scale.
    void ScaleFontAndLimits(const TScreenScale& scale);
    void ScaleEnclosed(const TScreenScale& scale);
    // Pushes bounds to the native object: its place inside the parent's client area.
    virtual void ApplyBounds();
    // The size a control takes within its Constraints.
    TSize Constrained(int32_t width, int32_t height) const;
    // A caption or hint changed in a shown window: what a screen reader says is decided anew.
    void TextsChanged();
    // The colours shown, pushed again to this control and enclosed ones with ParentColor.
    void ApplyColors();
    void ApplyHints();

    bool NativeKey(const TKeyPress& key) override;
    void NativePaint(INativePainter& painter) override { Paint(painter); }
    void NativeDestroyed() override;

private:
    void RealignParent();
    void RecordAnchorRule();
    void FocusElsewhere();
    // Gives the native object Font unless it shows that font already.
    void ShowFont(const TFontLook& font);
    void AddControl(TControl& control);
    void RemoveControl(TControl& control);

    TNativeKind kind_;
    std::unique_ptr<INativeWidget> native_;
    TControl* parent_ = nullptr;
    std::vector<TControl*> controls_;
    TRect bounds_;
    TAlign align_ = alNone;
    TAnchorRule anchorRule_;
    std::unique_ptr<TSizeConstraints> constraints_ = std::make_unique<TSizeConstraints>();
    std::string hint_;
    bool enabled_ = true;
    bool visible_ = true;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    bool tabStop_ = true;
    std::optional<TColor> color_;
    bool parentColor_ = false;
    TCursor cursor_ = crDefault;
    std::unique_ptr<TFont> font_ = std::make_unique<TFont>();
    std::optional<TFontLook> shownFont_;
};
