#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// A text laid out in a table column: the lines it takes and the font they are drawn in.
struct ColumnText {
    QFont font;
    QStringList lines;
};

// The font at `scale` of its size, never below one pixel (or one point for a font sized in points).
QFont scaledFont(const QFont &font, double scale);

// The font, or the same face as much smaller as it takes (down to `smallestScale` of its size) for the text to
// fit `width` pixels; the smallest it may be when even that is too wide.
QFont fontToFit(const QFont &font, const QString &text, int width, double smallestScale);

// How far below a text cell's top a text in `smaller` starts so that it sits on the baseline of a text in
// `font` drawn at that top: printed smaller, a cell still reads on its row's line.
int baselineDrop(const QFont &font, const QFont &smaller);

// Fits a text into a column `width` pixels wide without losing any of it. A text that fits stays as it is;
// one that fits on one line in a font no smaller than `smallestScale` of the given one is printed that much
// smaller; a longer one wraps at its spaces, in a font small enough for its widest word (within the same
// limit), a word still too wide being cut where it reaches the column's end.
ColumnText fitToColumn(const QString &text, const QFont &font, int width, double smallestScale);
