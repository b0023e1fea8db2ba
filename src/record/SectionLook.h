#pragma once

#include "acts/Sections.h"
#include "ui/ReportList.h"

#include <QColor>
#include <QList>

// How a section shows in the record window: the colours of its title and list, and the list columns.
struct SectionColours {
    QColor titleBackground;
    QColor listBackground;
};

SectionColours sectionColours(Section section);

// The list columns, whose widths may follow the width C of one grid column.
QList<ListColumn> sectionColumns(Section section, int gridColumnWidth);

// The key that opens the section's window from the record window, as written in its button's tooltip:
// Alt with the keys of the top row, in the grid's order (Alt+1 to Alt+9, Alt+0, Alt+-, Alt+=).
QString sectionKeyText(Section section);

// The place (0 to 11) on the keyboard's top row of a key pressed with Alt, or -1. The physical key decides
// where the platform tells it (keycodes 10 to 21 under X11 and Wayland, scan codes 2 to 13 under Windows), so
// that the keys under the same fingers open the same sections on a French keyboard, whose top row gives
// & é " ' ( - è _ ç à ) =, as on an English one; elsewhere the character does, either keyboard's.
int topRowPlace(quint32 nativeScanCode, int key, const QString &platform);

// The section at that place of the grid, read row by row.
Section sectionAtGridPlace(int place);

// The section button's tooltip: what the section holds, and its key.
QString sectionButtonTooltip(Section section);

// Alignment kind of each column of the section list, as SetColumnAlignment takes it (1 right, 2 centred,
// other left): payments centre the date and right-align the amounts.
QList<int> sectionAlignmentKinds(Section section);

// Colours of the payments list's current balance: the light cyan of the highlight, under the
// section's own purple, which reads on it (white did not: about 1.4 to 1 against 5.5 to 1).
inline const QColor BalanceHighlight{113, 232, 252};
inline const QColor BalanceHighlightText{110, 52, 160};
