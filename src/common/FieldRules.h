#pragma once

#include <QDate>
#include <QString>

// Shared rules for the dates, ages, numbers and patient codes the forms take as free text.

// Leading and trailing spaces removed (spaces only: the fields have always been trimmed that way).
QString trimSpaces(const QString &text);

// The leading integer of a text, read as the program has always read it: blanks and tabs skipped, an
// optional "+" or "-", then decimal digits up to the first other character; no digit there reads 0.
// Of a stored amount this is its number of cents; of "12.75" it is 12. Saturates instead of
// overflowing on absurdly long digit runs.
qint64 integerValue(const QString &text);

// Today's local date as JJ/MM/AAAA.
QString todayText();

// The calendar day of a date typed in one go: JJ/MM/AAAA with one-digit day or month allowed
// (5/3/2024), or the eight digits JJMMAAAA without slashes; surrounding spaces ignored. An invalid
// date when the text names no calendar day.
QDate typedDay(const QString &text);

// A calendar day as JJ/MM/AAAA.
QString dateText(const QDate &day);

// The two-digit form of a date text that names a calendar day (" 5/3/2024" gives "05/03/2024"), so
// that one date is always written the same way; any other text is returned as it is.
QString twoDigitDate(const QString &text);

// The message that refuses a date.
inline const QString WrongDateMessage = QStringLiteral("La date est incorrecte! (doit être sous la forme JJ/MM/AAAA)");

// A date typed in a form: day, month and year read from their fixed places (first two characters,
// fourth and fifth, last four) once the date is in its two-digit form, the day must exist in its
// month, the year from 1900 to this year. Short forms such as 5/3/2024 are accepted; the separators
// are not looked at.
bool checkDate(const QString &text);

// The date of an act: check date, and the date must also have a date number, so every stored act
// sorts and falls into the journals' periods (15-03-2024 passes check date but has no number).
bool checkActDate(const QString &text);

// The same for appointments, which may be booked in a later year as long as the date has a date
// number (up to 19/01/2038).
bool checkAppointmentDate(const QString &text);

// Seconds from 01/01/1970 to the date, counted on the calendar without time zones (days × 86400);
// -1 when the text is no typed day (see typedDay), is not a real date or lies outside 01/01/1970 to
// 19/01/2038. Surrounding spaces are ignored, as check date ignores them.
qint64 dateNumber(const QString &text);
// The same for a calendar day.
qint64 dateNumber(const QDate &date);
QString dateNumberText(const QString &text);

// A history entry (medical, surgical, family) may go back to birth: any real date from 01/01/1900 to
// today. Its date number counts the same way, negative before 1970 (31/12/1969 is -86400), so the
// entries sort by date among the others; -1 stays for a text that is no such date (no day number is
// -1, every one being a multiple of 86400).
bool checkHistoryDate(const QString &text);
qint64 historyDateNumber(const QString &text);

struct AgeResult {
    bool valid = false;
    QString age;  // whole years from one year old on, whole months before
    QString unit; // "ans" or "mois"
};

// The age on `today` (JJ/MM/AAAA) of someone born on `birthDate`; not valid when the birth date
// fails check date on that day, is not a calendar day, or comes after today.
AgeResult ageFrom(const QString &birthDate, const QString &today);

// A number field: spaces ignored, an optional leading "-", digits with at most one "," or ".".
bool checkNumber(const QString &text);
