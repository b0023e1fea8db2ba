#pragma once

#include "acts/Acts.h"
#include "record/DatedLineKinds.h"
#include "ui/CompactRows.h"

#include <QList>
#include <QString>
#include <QStringList>

// The lines of one act of a dated-line form, as stored and shown.
struct DatedLine {
    QString designation;
    QString second;
    bool operator==(const DatedLine &other) const = default;
};

// The dates of the patient's acts, each once, oldest first.
QStringList datedLineDates(const DatedLineKind &kind, const QString &patientCode);

// The lines of the act of that date in the order they were entered: as shown at opening and after
// each change, and as shown when the date is chosen in the chooser.
QList<DatedLine> actLines(const DatedLineKind &kind, const QString &patientCode, const QString &date);
QList<DatedLine> chosenDateLines(const DatedLineKind &kind, const QString &patientCode, const QString &date);

// The entries of the field's reference list (and of the list offered with it) that begin with the
// typed text (case counts), each once, in alphabetical order, one cell a row as the suggestion list
// shows them.
CompactRows referenceSuggestions(const ReferenceList &list, const QString &typed);

// Saves a line of the act of that date: a designation the act already holds gets the new second
// text, a new one is added after the act's last line. Both texts then join their reference lists.
// A wrong date or a missing text is refused with its sentence and nothing is written.
SaveOutcome saveDatedLine(const DatedLineKind &kind, const QString &patientCode, const QString &date,
                          const DatedLine &line);

// How a renewal ended: the writing's outcome (refused with its sentence for a wrong act date or when
// the patient has no earlier act), the date renewed from, the designations added in their order, and
// a sentence the user is still to read (empty when the lines simply appeared).
struct Renewal {
    SaveOutcome outcome;
    QString fromDate;
    QStringList added;
    QString notice;
};

// Copies the lines of the patient's latest act dated before `date` into the act of `date`, in their
// order, each saved as a typed line is. A designation the act already holds keeps its line as it is;
// a line the form would refuse (an old line without posology) is left out and named in the notice.
// The renewal lands whole or not at all.
Renewal renewDatedLines(const DatedLineKind &kind, const QString &patientCode, const QString &date);

// Deletes the act's line of that designation, if there is one.
bool deleteDatedLine(const DatedLineKind &kind, const QString &patientCode, const QString &date,
                     const QString &designation);
