/*
 * Turns an act's date into the date number stored beside it when the date passes the given rule,
 * or checkActDate when none is given, and lists a patient's act dates once each.
 */
#include "acts/Acts.h"

#include "common/FieldRules.h"

#include <QSet>

std::optional<QString> actDateNumber(const QString &date, DateRule rule) {
    if (!(rule ? rule : checkActDate)(date))
        return std::nullopt;
    return dateNumberText(date);
}

QStringList actDates(Connection &connection, const QString &sql, const QString &patientCode) {
    QStringList dates;
    QSet<QString> listed;
    // Only the date is read from each row.
    connection.forEachStoredRow(sql, {patientCode}, [&](const StoredRow &row) {
        const QString date = row.string(1);
        // A date met again on a later row keeps its first place.
        if (!listed.contains(date)) {
            listed.insert(date);
            dates << date;
        }
    });
    return dates;
}
