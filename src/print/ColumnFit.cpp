/*
 * Shrinks or wraps text so that it stays inside a table column. fitToColumn tries one line in a
 * font made smaller by fontToFit, and falls back to wrapping in a font sized for the widest word.
 */
#include "print/ColumnFit.h"

#include "print/TextWrap.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

// A pixel size is floored to a whole pixel, never below 1; a point size stays fractional, never
// below 1.0.
QFont scaledFont(const QFont &font, double scale) {
    QFont scaled = font;
    if (font.pixelSize() > 0)
        scaled.setPixelSize(std::max(1, int(std::floor(font.pixelSize() * scale))));
    else
        scaled.setPointSizeF(std::max(1.0, font.pointSizeF() * scale));
    return scaled;
}

int baselineDrop(const QFont &font, const QFont &smaller) {
    // Rounded to whole pixels, and positive when `smaller` has the smaller ascent.
    return int(std::lround(QFontMetricsF(font).ascent() - QFontMetricsF(smaller).ascent()));
}

// For a 30-pixel font, a 150-pixel text and a 100-pixel width at scale 0.7, the proportional size
// is floor(30 × 100 / 150) = 20. That is below the 21-pixel smallest size, so 21 is kept even if
// the text is still too wide.
QFont fontToFit(const QFont &font, const QString &text, int width, double smallestScale) {
    const int textWidth = printedWidth(font, text);
    if (textWidth <= width)
        return font;
    const QFont smallest = scaledFont(font, smallestScale);
    // A font sized in points is scaled proportionally in one step, with no measuring loop.
    if (font.pixelSize() <= 0)
        return scaledFont(font, std::max(smallestScale, double(width) / textWidth));
    // Text widths do not follow the size exactly (sizes are whole pixels): from the proportional size, one
    // pixel smaller at a time until the text fits.
    int size = std::max(smallest.pixelSize(), int(std::floor(font.pixelSize() * double(width) / textWidth)));
    QFont fitted = font;
    fitted.setPixelSize(size);
    while (size > smallest.pixelSize() && printedWidth(fitted, text) > width)
        fitted.setPixelSize(--size);
    return fitted;
}

ColumnText fitToColumn(const QString &text, const QFont &font, int width, double smallestScale) {
    const QFont oneLine = fontToFit(font, text, width, smallestScale);
    if (printedWidth(oneLine, text) <= width)
        return {oneLine, {text}};
    // The widest word is judged in the unscaled font, so the wrapped font is small enough for
    // every word within the scale limit.
    QString widestWord;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts))
        if (printedWidth(font, word) > printedWidth(font, widestWord))
            widestWord = word;
    const QFont wrapped = fontToFit(font, widestWord, width, smallestScale);
    return {wrapped, wrapToWidth(text, wrapped, width, width)};
}
