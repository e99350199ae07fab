/*
 * Carries out the core's fill and text calls on a QPainter, with colours and fonts turned into
 * Qt's; a fill without a valid colour paints nothing, while text falls back to the palette's
 * window text colour.
 */
#include "QtPainter.h"

#include <QApplication>
#include <QFontMetrics>

#include "Graphics.h"
#include "QtFonts.h"
#include "QtGraphics.h"
#include "QtText.h"

void TQtPainter::FillRect(const TRect& rect, TColor color) {
    const QColor shown = ColorToQColor(color, QPalette::Window);
    if (!shown.isValid()) return;
    painter_.fillRect(QRect(rect.Left, rect.Top, rect.Width, rect.Height), shown);
}

void TQtPainter::DrawText(int32_t left, int32_t top, const std::string& text,
                          const TFontLook& font, TColor color, TColor background) {
    const QString shown = ToQString(text);
    const QFont qfont = QtFontOf(font);
    const QFontMetrics metrics(qfont);
    if (background != clNone) {
        const QColor fill = ColorToQColor(background, QPalette::Window);
        if (fill.isValid())
            painter_.fillRect(QRect(left, top, metrics.horizontalAdvance(shown), metrics.height()),
                              fill);
    }
    QColor pen = ColorToQColor(color, QPalette::WindowText);
    if (!pen.isValid()) pen = QApplication::palette().color(QPalette::WindowText);
    painter_.save();
    painter_.setFont(qfont);
    painter_.setPen(pen);
    // Qt places text by its baseline, while top is the upper edge: top 10 with an ascent of 12
    // draws at 22.
    painter_.drawText(left, top + metrics.ascent(), shown);
    painter_.restore();
}
