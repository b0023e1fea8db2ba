#pragma once

#include "acts/ActDatePlaces.h"
#include "acts/Sections.h"
#include "store/Tables.h"
#include "ui/ReportList.h"

#include <QColor>
#include <QList>
#include <QRect>

// A reference list that feeds one field of a dated-line form with suggestions and grows with every
// text saved from that field.
struct ReferenceList {
    Db db{};
    const char *mode = nullptr;        // the suggestion mode while the list serves this field
    const char *suggestions = nullptr; // every entry, sorted; column 0 is the text
    const char *lookup = nullptr;      // one value: the text
    const char *insert = nullptr;      // the text, after the kind when there is one
    const char *kind = nullptr;        // results: "A" (analyses) or "R" (radiology); nullptr elsewhere
    // Another list offered with this one and never written from the form (the medicines table beside
    // the prescribed items): its entries are merged into the suggestions in order, each text once.
    Db alsoDb{};
    const char *alsoSuggestions = nullptr; // sorted as `suggestions`; nullptr: no other list
};

// One act made of dated lines (prescription, analyses, radiology): a designation and a second text
// per line, one line per designation and act. Everything that tells the three forms apart.
struct DatedLineKind {
    Section section{}; // the record list refreshed after each change
    const char *objectName = nullptr;
    const char *windowTitle = nullptr;
    const char *dateTitle = nullptr;
    int dateTitleFont = 0; // screen font number
    QRect frame;
    ActDatePlaces datePlaces;
    const char *firstCaption = nullptr;
    const char *secondCaption = nullptr;
    QList<ListColumn> lineColumns;
    QColor linesText;       // invalid: the default
    QColor linesBackground; // invalid: the default

    // The lines, in one table: column 1 the date, 3 the order value, 4 the designation, 5 the second text.
    Db db{};
    const char *datesQuery = nullptr;      // patient
    const char *actLinesQuery = nullptr;   // patient, date: lines shown at opening and after a change
    const char *chosenDateQuery = nullptr; // patient, date: lines shown when a date is chosen
    const char *lineExists = nullptr;      // patient, date, designation
    const char *updateLine = nullptr;      // see updateChangesDesignation
    bool updateChangesDesignation = false; // values (datenum, designation, second, ...) or (datenum, second, ...)
    const char *insertLine = nullptr;      // patient, date, datenum, order, designation, second
    const char *lastOrder = nullptr;       // patient, date
    const char *deleteLine = nullptr;      // patient, date, designation

    ReferenceList first;
    ReferenceList second;
    const char *missingFirst = nullptr;  // message when the designation is empty
    const char *missingSecond = nullptr; // message when the second text is empty; nullptr: it may be empty

    // Renewal: the lines of the patient's latest act dated before the act date join the act of the act
    // date. nullptr: the form does not renew.
    const char *latestEarlierDate = nullptr; // patient, date number: dateEx of the latest earlier act
    bool renewsSecond = false;               // posologies are renewed; results belong to their own analyses
    const char *renewTip = nullptr;          // the tooltip of the button, naming its key
    const char *noEarlierAct = nullptr;      // %1 the act date
    const char *renewedAlready = nullptr;    // %1 the earlier date: its lines are all in the act already
    const char *notRenewed = nullptr;        // %1 the earlier date, %2 the lines left out, one a line

    bool lineClickClearsSuggestions = false;    // otherwise the suggestion list keeps its rows
    bool secondSuggestionFocusesSecond = false; // a suggestion taken for the second field keeps the focus there

    const char *printTitle = nullptr; // title of the printed band of columns
};

const DatedLineKind &prescriptionKind();
const DatedLineKind &analysesKind();
const DatedLineKind &radiologyKind();
