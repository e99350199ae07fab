#include "QtWidgetClasses.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "NativeWidget.h"
#include "QtPainter.h"

void TQtPane::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    TQtPainter drawing(painter);
    events_.NativePaint(drawing);
}

void TQtLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus()) return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // Also before the first key: the link that a page begins on shows that it has the focus.
    option.state |= QStyle::State_KeyboardFocusChange;
    option.backgroundColor = palette().color(backgroundRole());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}
