/*
 * Paints the page operations through a QPainter, each returning at once when the painter is not
 * active. Text cells are placed by their top-left corner: the first overload measures the
 * painter's font on its device and hands over to the second, which fills the cell's box and draws
 * the text one ascent lower, on its baseline.
 */
#include "print/PainterDrawing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>

namespace PainterDrawing {

void text(QPainter &painter, int x, int y, const QString &text, const QColor &color, const QColor &background) {
    if (!painter.isActive())
        return;
    // Measured against the painter's device, so widths and heights are in that device's pixels
    // rather than the screen's.
    const QFontMetricsF metrics(painter.font(), painter.device());
    PainterDrawing::text(painter, metrics, metrics.ascent(), x, y, text, color, background);
}

void text(QPainter &painter, const QFontMetricsF &metrics, qreal ascent, int x, int y, const QString &text,
          const QColor &color, const QColor &background) {
    if (!painter.isActive())
        return;
    // A see-through cell has no box to fill (and nothing to measure for it).
    if (background.alpha() != 0)
        painter.fillRect(QRectF(x, y, metrics.horizontalAdvance(text), metrics.height()), background);
    painter.setPen(color);
    painter.drawText(QPointF(x, y + ascent), text);
}

void line(QPainter &painter, int x1, int y1, int x2, int y2, const QColor &color) {
    if (!painter.isActive())
        return;
    // A fresh one-pixel pen, so a rule never takes the width of a pen set by an earlier call.
    painter.setPen(QPen(color, 1));
    painter.drawLine(x1, y1, x2, y2);
}

void picture(QPainter &painter, int x, int y, int width, int height, const QPixmap &picture) {
    if (!painter.isActive() || picture.isNull() || width <= 0 || height <= 0)
        return;
    painter.drawPixmap(QRect(x, y, width, height), picture);
}

} // namespace PainterDrawing
