/*
 * Reads the agenda from the appointment table and attaches each patient's name and telephone from
 * the patient table. agendaEntries takes a range of date numbers, looks up each distinct patient
 * code once, then orders the entries by day, by where their hour falls, and by name. Typed hours
 * are read as minutes after midnight by hourMinutes, which both the ordering and sameHour use.
 * slotTakenBy reads every appointment of one date number and names the first other patient booked
 * at the same hour.
 */
#include "acts/Agenda.h"

#include "common/FieldRules.h"
#include "store/Store.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The two values are the first and last date numbers, both included; the query's datenum order is
// refined afterwards by comesBefore.
const QString DayRange = QStringLiteral(
    "Select Codepatient,dateEx,datenum,heure,motif from fRv where datenum>=? and datenum<=? order by datenum");
const QString OneDay = QStringLiteral("Select Codepatient,heure from fRv where datenum=?");
const QString PatientByCode = QStringLiteral("Select nom,tel from fpatient where Codepatient=?");

struct PatientContact {
    QString name;
    QString telephone;
    // Stays false when no patient row carries the code; contactOf then sets the name to
    // unknownPatientName and leaves the telephone empty.
    bool known = false;
};

PatientContact contactOf(const QString &patientCode) {
    PatientContact contact;
    db(Db::Dbpatient).forEachStoredRow(PatientByCode, {patientCode}, [&contact](const StoredRow &row) {
        // Should several rows carry the code, only the first is kept.
        if (contact.known)
            return;
        contact = {row.string(0), row.string(1), true};
    });
    if (!contact.known)
        contact.name = unknownPatientName(patientCode);
    return contact;
}

// Codes are stored as numbers; a code typed otherwise still names its patient.
bool samePatient(const QString &first, const QString &second) {
    if (trimSpaces(first) == trimSpaces(second))
        return true;
    bool firstIsNumber = false;
    bool secondIsNumber = false;
    // Example: "007" and "7" differ as texts, but both read as the number 7, so they name one
    // patient.
    const qlonglong firstNumber = first.trimmed().toLongLong(&firstIsNumber);
    const qlonglong secondNumber = second.trimmed().toLongLong(&secondIsNumber);
    return firstIsNumber && secondIsNumber && firstNumber == secondNumber;
}

// Where an appointment stands in its day: timed hours by their time, then hours that name no time by their
// text, then appointments without an hour. The hour is read once for each appointment, not at each comparison.
struct DayPlace {
    qint64 dateNumber = 0;
    int rank = 0; // 0 a time, 1 an hour naming no time, 2 no hour
    int minutes = 0;
};

DayPlace dayPlaceOf(const AgendaEntry &entry) {
    const std::optional<int> time = hourMinutes(entry.hour);
    // Examples: "10H30" gives rank 0 with 630 minutes, "MATIN" gives rank 1, and an hour that
    // trimSpaces leaves empty gives rank 2.
    return {entry.dateNumber, time ? 0 : trimSpaces(entry.hour).isEmpty() ? 2 : 1, time.value_or(0)};
}

using PlacedEntry = std::pair<DayPlace, AgendaEntry>;

bool comesBefore(const PlacedEntry &first, const PlacedEntry &second) {
    const DayPlace &firstPlace = first.first;
    const DayPlace &secondPlace = second.first;
    if (firstPlace.dateNumber != secondPlace.dateNumber)
        return firstPlace.dateNumber < secondPlace.dateNumber;
    if (firstPlace.rank != secondPlace.rank)
        return firstPlace.rank < secondPlace.rank;
    // Two timed hours with the same minutes, such as "10H30" and "10:30", fall through to the name
    // rather than to their texts.
    if (firstPlace.rank == 0 && firstPlace.minutes != secondPlace.minutes)
        return firstPlace.minutes < secondPlace.minutes;
    // Hours that name no time are compared as stored, untrimmed and case-sensitive.
    if (firstPlace.rank != 0 && first.second.hour != second.second.hour)
        return first.second.hour < second.second.hour;
    // Entries equal on every key keep the query's order, because the sort is stable.
    return QString::localeAwareCompare(first.second.name, second.second.name) < 0;
}

} // namespace

QString unknownPatientName(const QString &patientCode) {
    return QStringLiteral("PATIENT N° %1 ABSENT DE LA TABLE").arg(patientCode);
}

std::optional<int> hourMinutes(const QString &hour) {
    // One or two digits, then optionally H, h, a colon or a point followed by optional two-digit
    // minutes, with spaces allowed anywhere: "10 H 30" gives 630, "9.5" does not match, and "25"
    // matches but is refused below.
    static const QRegularExpression time(QStringLiteral("^\\s*(\\d{1,2})\\s*(?:[Hh:.]\\s*(\\d{2})?\\s*)?$"));
    const QRegularExpressionMatch match = time.match(hour);
    if (!match.hasMatch())
        return std::nullopt;
    const int hours = match.captured(1).toInt();
    const int minutes = match.captured(2).isEmpty() ? 0 : match.captured(2).toInt();
    if (hours > 23 || minutes > 59)
        return std::nullopt;
    return hours * 60 + minutes;
}

bool sameHour(const QString &first, const QString &second) {
    const std::optional<int> firstTime = hourMinutes(first);
    const std::optional<int> secondTime = hourMinutes(second);
    // Once either hour names a time, both must name the same minutes: "10H" and "10:00" match,
    // "10H" and "MATIN" do not.
    if (firstTime || secondTime)
        return firstTime == secondTime;
    const QString firstText = trimSpaces(first);
    // An empty first hour matches nothing, not even another empty hour.
    return !firstText.isEmpty() && firstText.compare(trimSpaces(second), Qt::CaseInsensitive) == 0;
}

QList<AgendaEntry> agendaEntries(const QDate &first, const QDate &last) {
    // The range is clamped to the days that have a date number; a negative start, or an end before
    // the start, yields no entries.
    const qint64 from = dateNumber(std::max(first, QDate(1970, 1, 1)));
    const qint64 to = dateNumber(std::min(last, QDate(2038, 1, 19)));
    QList<AgendaEntry> entries;
    if (from < 0 || to < from)
        return entries;
    db(Db::Dbrv).forEachStoredRow(DayRange, {QString::number(from), QString::number(to)},
                                  [&entries](const StoredRow &row) {
                                      AgendaEntry entry;
                                      entry.patientCode = row.string(0);
                                      entry.date = row.string(1);
                                      entry.dateNumber = integerValue(row.string(2));
                                      entry.hour = row.string(3);
                                      entry.reason = row.string(4);
                                      entries << entry;
                                  });
    // Each patient code is looked up once, however many appointments it has in the range.
    QHash<QString, PatientContact> contacts;
    for (AgendaEntry &entry : entries) {
        auto found = contacts.constFind(entry.patientCode);
        if (found == contacts.constEnd())
            found = contacts.insert(entry.patientCode, contactOf(entry.patientCode));
        entry.name = found->name;
        entry.telephone = found->telephone;
        entry.patientKnown = found->known;
    }
    // Each entry is paired with its place, worked out once, then sorted and moved back into the
    // same slots; the pair list holds exactly one pair per entry, so every slot is overwritten.
    std::vector<PlacedEntry> placed;
    placed.reserve(size_t(entries.size()));
    for (AgendaEntry &entry : entries)
        placed.emplace_back(dayPlaceOf(entry), std::move(entry));
    std::stable_sort(placed.begin(), placed.end(), comesBefore);
    for (qsizetype i = 0; i < entries.size(); ++i)
        entries[i] = std::move(placed[size_t(i)].second);
    return entries;
}

QDate weekStart(const QDate &day) {
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Thursday (4) goes back 3 days.
    return day.addDays(1 - day.dayOfWeek());
}

std::optional<QString> slotTakenBy(const QString &patientCode, const QString &dateNumber, const QString &hour) {
    // A blank hour names no slot, so it can never clash with another appointment.
    if (trimSpaces(hour).isEmpty())
        return std::nullopt;
    std::optional<QString> holder;
    db(Db::Dbrv).forEachStoredRow(OneDay, {dateNumber}, [&](const StoredRow &row) {
        // The patient's own appointments are skipped, even under a differently typed code, so
        // booking one's own slot again is no clash; only the first clashing row is kept.
        if (!holder && !samePatient(row.string(0), patientCode) && sameHour(row.string(1), hour))
            holder = row.string(0);
    });
    if (!holder)
        return std::nullopt;
    // A holder missing from the patient table is named by unknownPatientName's text.
    return contactOf(*holder).name;
}
