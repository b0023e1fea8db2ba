#pragma once

#include "common/FieldRules.h"
#include "store/Connection.h"

#include <QString>
#include <QStringList>
#include <optional>

// What the dated acts of the record (examinations, prescriptions, analyses, radiology) share.

inline const QString WrongActDateMessage = WrongDateMessage;

// How a save ended: written, refused with the sentence the user is to be shown, or refused by the
// store (which has reported the engine's error already). The window shows the refusal.
struct SaveOutcome {
    enum Status { Saved, Refused, StoreFailed };

    // Implicit, so that `return SaveOutcome::Saved;` reads as it says.
    SaveOutcome(Status result) : status(result) {}
    static SaveOutcome refusedWith(const QString &sentence) {
        SaveOutcome outcome(Refused);
        outcome.refusal = sentence;
        return outcome;
    }
    friend bool operator==(const SaveOutcome &outcome, Status status) { return outcome.status == status; }

    Status status;
    QString refusal;
};

// The date number stored beside an act's date, or nothing when the rule refuses the date (by
// default: not a valid act date).
using DateRule = bool (*)(const QString &date);
std::optional<QString> actDateNumber(const QString &date, DateRule rule = nullptr);

// The dates of a patient's acts for a date chooser: each date once, in the order the query gives
// them (by date number). The query takes the patient code as its one value; dateEx is column 1.
// A query grouping by dateEx, ordered by each date's smallest date number, gives the same dates from
// the (patient, date) index without reading every line.
QStringList actDates(Connection &connection, const QString &sql, const QString &patientCode);
