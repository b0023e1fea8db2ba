#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The practice's agenda: the appointments of every patient over some days, with each patient's name and
// telephone, read by date number so that a day is a range of the fRv index on datenum.

struct AgendaEntry {
    QString patientCode;
    QString date; // JJ/MM/AAAA, as stored
    qint64 dateNumber = -1;
    QString hour; // as typed, free text
    QString name; // the patient's name, or a text saying the patient is no longer in the patient table
    QString reason;
    QString telephone;
    bool patientKnown = true;
};

// The name shown for an appointment whose patient is no longer in the patient table.
QString unknownPatientName(const QString &patientCode);

// The minutes after midnight an hour typed as 10H30, 10H, 10:30, 10.30, 10 H 30 or 10 stands for;
// nothing for any other text (an empty hour, "MATIN").
std::optional<int> hourMinutes(const QString &hour);

// True when two typed hours name the same time: the same minutes, or, for hours that name no time, the
// same text. An empty hour names no slot and matches nothing.
bool sameHour(const QString &first, const QString &second);

// The appointments of every patient from `first` to `last`, both included, by day, then by hour (hours
// that name no time after the others, by their text, and empty hours last), then by name. Days without a
// date number (before 1970, after 19/01/2038) hold none.
QList<AgendaEntry> agendaEntries(const QDate &first, const QDate &last);

// The Monday of the week of `day`.
QDate weekStart(const QDate &day);

// The name of another patient than `patientCode` booked on the day of that date number at the same hour;
// nothing when the slot is free or the hour empty.
std::optional<QString> slotTakenBy(const QString &patientCode, const QString &dateNumber, const QString &hour);
