/*
 * Describes native widgets to Qt's accessibility by asking them afresh at each query. Qt calls
 * InterfaceOf with an object; it finds the native object behind the widget and picks an interface
 * class by its kind, or answers null so that Qt looks elsewhere. The interfaces hold no state of
 * their own, so a changed role, caption or check shows at the next query without a new interface.
 */
#include "QtAccessible.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QLabel>
#include <QRegularExpression>

#include "QtNativeWidget.h"

namespace {

// A widget without a native object counts as Default, so callers need no null test and fall back
// to their plain role.
TNativeRole RoleOf(const QWidget* widget) {
    const QtNativeWidget* native = QtNativeWidget::Of(widget);
    return native ? native->AccessibleRole() : TNativeRole::Default;
}

// The shown caption without the '&' of its Alt letter, for a widget the core gave no name.
QString NameOr(const QWidget& widget, QString caption) {
    if (!widget.accessibleName().isEmpty()) return widget.accessibleName();
    // An '&' that another one follows stays, and the last of a pair goes: "&Save" gives "Save",
    // and "A && B" gives "A & B".
    caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return caption;
}

// A window (frame or dialog) or a pane (a plain panel, or a group named by its caption).
class TPaneAccessible : public QAccessibleWidget {
public:
    explicit TPaneAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Pane) {}

    QAccessible::Role role() const override {
        const TNativeRole role = RoleOf(widget());
        const QtNativeWidget* native = QtNativeWidget::Of(widget());
        if (native && native->Kind() == TNativeKind::Window)
            return role == TNativeRole::Dialog ? QAccessible::Dialog : QAccessible::Window;
        return role == TNativeRole::Group ? QAccessible::Grouping : QAccessible::Pane;
    }
};

// A radio button whose group the core keeps (Qt's own exclusivity is off), still one of a set.
class TRadioAccessible : public QAccessibleWidget {
public:
    explicit TRadioAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::RadioButton) {}

    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name) return QAccessibleWidget::text(kind);
        return NameOr(*widget(), Button().text());
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // The base class knows the widget only as a plain QWidget, so the two check flags are
        // added to its enabled, focus and visibility flags.
        state.checkable = true;
        state.checked = Button().isChecked();
        return state;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        // click() sends the same signals as a user's click, so listeners need no separate path for
        // assistive tools.
        if (action == pressAction() && widget()->isEnabled()) Button().click();
        else QAccessibleWidget::doAction(action);
    }

private:
    // The cast is unchecked: it relies on InterfaceOf making this class only for the RadioButton
    // kind, whose widget must be a QAbstractButton.
    QAbstractButton& Button() const { return *static_cast<QAbstractButton*>(widget()); }
};

// Static text, or a link that takes the focus and opens when pressed.
class TLabelAccessible : public QAccessibleWidget {
public:
    explicit TLabelAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::StaticText) {}

    QAccessible::Role role() const override {
        return IsLink() ? QAccessible::Link : QAccessible::StaticText;
    }
    QString text(QAccessible::Text kind) const override {
        if (kind != QAccessible::Name) return QAccessibleWidget::text(kind);
        return NameOr(*widget(), static_cast<QLabel*>(widget())->text());
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = IsLink();
        return state;
    }
    QStringList actionNames() const override {
        // Plain text offers no press; doAction tests IsLink() again, since the role may have
        // changed since the names were read.
        if (!IsLink()) return QAccessibleWidget::actionNames();
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        QtNativeWidget* native = QtNativeWidget::Of(widget());
        // QLabel has no click() to call, so the press is reported straight to the native object's
        // events.
        if (action == pressAction() && IsLink() && native && widget()->isEnabled())
            native->Events().NativeClicked();
        else QAccessibleWidget::doAction(action);
    }

private:
    bool IsLink() const { return RoleOf(widget()) == TNativeRole::Link; }
};

QAccessibleInterface* InterfaceOf(const QString& /*className*/, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    const QtNativeWidget* native = QtNativeWidget::Of(widget);
    // Of may answer with a native object whose main widget is another one; only that main widget
    // gets an interface here.
    if (!native || native->Widget() != widget) return nullptr;
    switch (native->Kind()) {
        case TNativeKind::Window:
        case TNativeKind::Pane: return new TPaneAccessible(widget);
        case TNativeKind::RadioButton: return new TRadioAccessible(widget);
        case TNativeKind::Label: return new TLabelAccessible(widget);
        default: return nullptr;
    }
}

}  // namespace

void InstallAccessibleFactory() { QAccessible::installFactory(InterfaceOf); }
