#pragma once
// A control's native object as the core holds it when the back end makes its objects only as
// they are first shown: until then it keeps what the core set, and makes the back end's object
// with those settings once the control and all its enclosing controls are to be seen (a hidden
// page of an assistant waits until it is turned to). What the core reads back (texts, choices,
// checks, the handle) makes the object at once, so every answer is the back end's own.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NativeApplication.h"

class TDeferredNative final : public INativeWidget {
public:
    TDeferredNative(INativeApplication& application, TNativeKind kind, INativeEvents& events);
    ~TDeferredNative() override;
    TDeferredNative(const TDeferredNative&) = delete;
    TDeferredNative& operator=(const TDeferredNative&) = delete;

    // Whether the back end's object exists yet.
    bool IsMade() const { return made_ != nullptr; }
    const INativeWidget& Made() const override;

    TNativeKind Kind() const override { return kind_; }
    void SetParent(INativeWidget* parent) override;
    void SetBounds(const TRect& bounds) override;
    void SetVisible(bool visible) override;
    bool IsShown() const override { return made_ && made_->IsShown(); }
    void SetEnabled(bool enabled) override;
    void SetText(const std::string& text) override;
    // A memo not made yet answers the text it was given, in CR LF lines as made ones do, and an
    // edit its text when no length limit applies; other objects are made to answer.
    std::string Text() const override;
    void SetItems(const std::vector<std::string>& items) override;
    void SetItemIndex(int32_t index) override;
    // A list not made yet answers the choice it was given among the items it was given, as made
    // ones do, unless it was given a text too; other objects are made to answer.
    int32_t ItemIndex() const override;
    void SetChecked(bool checked) override;
    bool Checked() const override { return Make().Checked(); }
    void SetReadOnly(bool readOnly) override;
    void SetWordWrap(bool wrap) override;
    void SetMaxLength(int32_t length) override;
    void SetScrollBars(bool horizontal, bool vertical) override;
    void SetDefault(bool isDefault) override;
    void SetFont(const TFontLook& font) override;
    void SetColors(TColor background, TColor text) override;
    void SetCursor(int32_t cursor) override;
    void SetHint(const std::string& hint, bool show) override;
    void SetFocusable(bool focusable) override;
    void SetFocus() override { Make().SetFocus(); }
    bool HasFocus() const override { return made_ && made_->HasFocus(); }
    void SetWindowStyle(bool fixed, bool dialog, bool frameless, bool toolWindow) override;
    void SetSizeLimits(const TSize& minimum, const TSize& maximum) override;
    void Repaint() override;
    void SetAccessibleText(const std::string& name, const std::string& description) override;
    void SetAccessibleRole(TNativeRole role) override;
    void SetLabelFor(INativeWidget& control) override;
    void Close() override;
    uintptr_t Handle() const override { return Make().Handle(); }

private:
    // The settings kept until the object is made, one slot each; made, they are given in the
    // order the core last set them.
    enum TSetting {
        sWindowStyle, sSizeLimits, sReadOnly, sWordWrap, sMaxLength, sScrollBars, sDefault,
        sFocusable, sFont, sColors, sCursor, sItems, sItemIndex, sText, sChecked, sEnabled,
        sHint, sAccessibleRole, sAccessibleText, sCount
    };
    using TApply = std::function<void(INativeWidget&)>;

    // Applies Apply now when the object is made, or keeps it for when it is.
    void Keep(TSetting setting, TApply apply);
    // Makes the object (and first every enclosing one) now.
    INativeWidget& Make() const;
    // Makes the object inside its made parent, then the enclosed controls that are to be seen.
    void MakeHere();
    void MakeEnclosed();
    // Gives the made object the settings kept for it: those for screen readers, or the others.
    void Give(bool accessible);
    // Whether controls inside are to be seen once this object is: it is made and visible.
    bool Open() const { return made_ && visible_; }
    bool IsList() const;
    // The names between this and other objects, given where both are made.
    void ApplyLabels();

    INativeApplication& application_;
    TNativeKind kind_;
    INativeEvents& events_;
    std::unique_ptr<INativeWidget> made_;
    TDeferredNative* parent_ = nullptr;
    std::vector<TDeferredNative*> enclosed_;
    std::optional<TRect> bounds_;
    // The text last given while not made.
    std::string text_;
    int32_t itemCount_ = 0;
    int32_t itemIndex_ = -1;
    bool visible_;
    bool visibleSet_ = false;
    std::array<TApply, sCount> kept_;
    std::array<uint32_t, sCount> keptOrder_{};
    uint32_t lastOrder_ = 0;
    TDeferredNative* labelFor_ = nullptr;
    std::vector<TDeferredNative*> labelledBy_;
};
