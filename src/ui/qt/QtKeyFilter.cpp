#include "QtKeyFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "QtNativeWidget.h"

namespace {

std::optional<TKey> KeyOf(int key) {
    switch (key) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab: return TKey::Tab;
        case Qt::Key_Return:
        case Qt::Key_Enter: return TKey::Enter;
        case Qt::Key_Escape: return TKey::Escape;
        case Qt::Key_Space: return TKey::Space;
        case Qt::Key_Left: return TKey::Left;
        case Qt::Key_Right: return TKey::Right;
        case Qt::Key_Up: return TKey::Up;
        case Qt::Key_Down: return TKey::Down;
        default: break;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return TKey::Letter;
    return std::nullopt;
}

// The native object of the widget the key goes to, found from the focused widget up within its
// window; none when Watched is not where the key is delivered first (Qt hands an unused key on
// to the parents), or when the key goes to a window of Qt's own (an open list's pop-up, a
// dialog).
QtNativeWidget* TargetOf(QObject* watched) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return nullptr;
    QWidget* focus = QApplication::focusWidget();
    if (focus ? widget != focus : !widget->isWindow()) return nullptr;
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (QtNativeWidget* native = QtNativeWidget::Of(w)) return native;
        if (w->isWindow()) break;
    }
    return nullptr;
}

}  // namespace

std::optional<TKeyPress> KeyPressOf(const QKeyEvent& event) {
    const std::optional<TKey> key = KeyOf(event.key());
    if (!key) return std::nullopt;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    TKeyPress press;
    press.Key = *key;
    if (*key == TKey::Letter) press.Letter = static_cast<char>('A' + (event.key() - Qt::Key_A));
    press.Shift = (modifiers & Qt::ShiftModifier) || event.key() == Qt::Key_Backtab;
    press.Ctrl = (modifiers & Qt::ControlModifier) != 0;
    press.Alt = (modifiers & Qt::AltModifier) != 0;
    return press;
}

bool TQtKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    const auto& keyEvent = static_cast<const QKeyEvent&>(*event);
    const std::optional<TKeyPress> key = KeyPressOf(keyEvent);
    QtNativeWidget* native = key ? TargetOf(watched) : nullptr;
    if (!native) return QObject::eventFilter(watched, event);
    if (type == QEvent::ShortcutOverride) {
        // Accepted, the override keeps Qt's shortcuts (buttons' mnemonics) from taking the key;
        // it then comes as a key press, the core sees it first, and the widget after, if at all.
        if (key->Key == TKey::Letter && !key->Alt) return false;
        event->accept();
        return true;
    }
    if (!native->Events().NativeKey(*key)) return false;
    event->accept();
    return true;
}
