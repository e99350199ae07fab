/*
 * Lets Qt map the widget's corner up through its parents into the window's coordinates.
 */
#include <QWidget>

#include "LayoutPlace.h"
#include "QtNativeWidget.h"

TRect NativePlaceInWindow(const INativeWidget& native, const INativeWidget& window) {
    const QWidget* widget = QtWidgetOf(&native);
    const QWidget* top = QtWidgetOf(&window);
    // mapTo wants an ancestor, so the window itself gets its corner directly.
    const QPoint corner = widget == top ? QPoint(0, 0) : widget->mapTo(top, QPoint(0, 0));
    return {corner.x(), corner.y(), widget->width(), widget->height()};
}
