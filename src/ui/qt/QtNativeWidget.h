#pragma once
// The native objects of the Qt back end: one QWidget per control, placed only by the core's
// SetBounds (no Qt layouts), reporting what the user did to the control's INativeEvents.

#include <QObject>
#include <QCursor>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "NativeWidget.h"

class QComboBox;

class QtNativeWidget final : public QObject, public INativeWidget {
public:
    QtNativeWidget(TNativeKind kind, INativeEvents& events);
    // Deletes the widget when Qt has not deleted it already.
    ~QtNativeWidget() override;
    QtNativeWidget(const QtNativeWidget&) = delete;
    QtNativeWidget& operator=(const QtNativeWidget&) = delete;

    // The native object Widget belongs to, or none.
    static QtNativeWidget* Of(const QWidget* widget);
    // The widget; none once Qt has deleted it.
    QWidget* Widget() const { return widget_.data(); }
    INativeEvents& Events() const { return events_; }

    TNativeKind Kind() const override { return kind_; }
    void SetParent(INativeWidget* parent) override;
    void SetBounds(const TRect& bounds) override;
    void SetVisible(bool visible) override;
    bool IsShown() const override;
    void SetEnabled(bool enabled) override;
    void SetText(const std::string& text) override;
    std::string Text() const override;
    void SetItems(const std::vector<std::string>& items) override;
    void SetItemIndex(int32_t index) override;
    int32_t ItemIndex() const override;
    void SetChecked(bool checked) override;
    bool Checked() const override;
    // An edit or memo that takes no typing; a combo box that is a list without free text.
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
    void SetFocus() override;
    bool HasFocus() const override;
    void SetWindowStyle(bool fixed, bool dialog, bool frameless, bool toolWindow) override;
    void SetSizeLimits(const TSize& minimum, const TSize& maximum) override;
    void Repaint() override;
    void SetAccessibleText(const std::string& name, const std::string& description) override;
    // A link label takes the focus as an edit does; another label never.
    void SetAccessibleRole(TNativeRole role) override;
    TNativeRole AccessibleRole() const { return role_; }
    // As the label's buddy, which Qt's accessibility reports as labelled by the label.
    void SetLabelFor(INativeWidget& control) override;
    void Close() override;
    uintptr_t Handle() const override;

protected:
    // Tool tips, label clicks, a window's close requests and the user's moves and resizes; an
    // editable list's line edit made as it is first shown.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectSignals();
    void WatchLineEdit(QComboBox& box);
    void SetListEditable(QComboBox& box, bool editable);
    // Gives an editable list the line edit it was made without.
    void MakeListEditable();
    void ApplySizeLimits();
    void SetMemoText(const QString& text);
    QString MemoText() const;
    // Lays out the text a memo was given before its window showed.
    void ShowPendingMemoText();
    void ShowPendingMemoTexts();
    void ReportWindowMoved();
    bool IsWindow() const { return kind_ == TNativeKind::Window; }

    TNativeKind kind_;
    INativeEvents& events_;
    QPointer<QWidget> widget_;
    bool deleting_ = false;
    // Set while the back end changes what the user could change, so no event goes back.
    bool applying_ = false;
    bool closingByCore_ = false;
    bool visible_ = true;
    bool showHint_ = true;
    bool fixed_ = false;
    // An editable list gets its line edit only once shown or edited: most lists are made read-only
    // as their window loads.
    bool editablePending_ = false;
    TRect bounds_;
    TSize minimum_;
    TSize maximum_;
    Qt::FocusPolicy ownFocus_ = Qt::NoFocus;
    bool focusable_ = true;
    TNativeRole role_ = TNativeRole::Default;
    std::optional<QCursor> ownCursor_;
    std::string paneText_;
    // A memo's text from before its window showed, given to its widget once shown.
    std::optional<QString> pendingMemoText_;
    // The colours last applied, so that the same ones are not applied again.
    std::optional<std::pair<TColor, TColor>> colors_;
};

// The widget behind Native, for the back end's tests; none for another back end's object or
// once Qt has deleted it.
QWidget* QtWidgetOf(const INativeWidget* native);
