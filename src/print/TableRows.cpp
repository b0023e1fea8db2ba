#include "print/TableRows.h"

#include "print/ColumnFit.h"
#include "print/Page.h"
#include "print/Units.h"

#include <algorithm>

bool startNewPageWhenFull(Page &page, int &y, const std::function<void(int y)> &closeFrame,
                          const std::function<int()> &drawHeader) {
    if (y < page.height() - PageBottomMargin)
        return false;
    if (closeFrame)
        closeFrame(y);
    page.newPage();
    if (drawHeader)
        y = drawHeader();
    return true;
}

void drawRightAligned(Page &page, int columnStart, int columnEnd, int y, const QString &text, const QColor &color,
                      const QColor &background) {
    const Units units(page);
    const int step = units.x(0.16);
    const int lastOffset = units.x(0.18);
    // How far left of the column's end the first character stands, and how far it may.
    const qsizetype steps = std::max<qsizetype>(0, text.size() - 1);
    const double reach = lastOffset + double(steps) * step;
    const int room = columnEnd - columnStart - 1;
    if (reach <= room) {
        int x = columnEnd - lastOffset;
        for (qsizetype i = text.size() - 1; i >= 0; --i) {
            page.drawText(x, y, QString(text[i]), color, background);
            x -= step;
        }
        return;
    }
    // Every character keeps its own even step, all of them scaled with the font: the amount reads the same.
    const double scale = room > 0 ? room / reach : 0.0;
    const QFont font = page.font();
    const QFont smaller = scaledFont(font, scale);
    page.setFont(smaller);
    const int baselineY = y + baselineDrop(font, smaller);
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const double offset = lastOffset + double(text.size() - 1 - i) * step;
        page.drawText(columnEnd - roundHalfEven(offset * scale), baselineY, QString(text[i]), color, background);
    }
    page.setFont(font);
}
