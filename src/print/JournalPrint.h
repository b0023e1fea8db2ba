#pragma once

#include "print/PrintFlow.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class Page;
class PrinterFonts;

// One column of a printed journal: its title, drawn at the column's left boundary plus titleOffset,
// and its cells, drawn at the left boundary plus cellOffset or, for amounts, right-aligned against
// the column's right boundary one character at a time.
struct JournalPrintColumn {
    const char *title;
    double titleOffset;
    double cellOffset;
    bool rightAligned = false;
};

// How a journal prints, in units: the left border and the column boundaries c0..cn, the right border
// R, the boundary the period is drawn at, and the columns.
struct JournalPrintLayout {
    const char *title = nullptr;
    QList<double> boundaries; // c0, c1, ... one per column
    double right = 0;
    int periodBoundary = 0;
    QList<JournalPrintColumn> columns;
};

// The colour of every rule of a printed journal.
inline const QColor JournalRuleColour{87, 192, 239};

// What a printed journal shows: the period and patient name of its header, and its rows cell by cell.
// A document without a period start (one day's list) prints no period.
struct JournalDocument {
    QString periodStart;
    QString periodEnd;
    QString patientName;
    QList<QStringList> rows;
};

// Draws the journal as a framed table under the journals' letterhead, on as many pages as it needs:
// each page repeats the header and closes its frame where it broke. `progress` hears of every finished
// page, in order, with the number of pages known from the start. Returns the number of pages.
int drawJournal(Page &page, const PrinterFonts &fonts, const JournalPrintLayout &layout,
                const JournalDocument &document, const PrintProgress &progress = {});

// The whole print action: an empty journal asks no printer.
PrintOutcome printJournal(const JournalPrintLayout &layout, const JournalDocument &document,
                          const PrintProgress &progress = {});
