/*
 * Runs a DatedTable's four statements on the table's own database: listing takes the patient code,
 * select and remove take the patient and the date, and insert takes the patient, date and date
 * number before the document's own columns. replaceDocument hands select, remove and insert to
 * replaceRow together.
 */
#include "acts/DatedDocuments.h"

#include "acts/Acts.h"
#include "store/Store.h"
#include "store/WritePatterns.h"

#include <algorithm>

namespace {

QString text(const char *statement) {
    return QString::fromUtf8(statement);
}

} // namespace

Rows patientDocuments(const DatedTable &table, const QString &patientCode) {
    return db(table.db).query(text(table.listing), {patientCode});
}

QStringList documentDates(const DatedTable &table, const QString &patientCode) {
    return actDates(db(table.db), text(table.listing), patientCode);
}

Rows documentRows(const DatedTable &table, const QString &patientCode, const QString &date) {
    return db(table.db).query(text(table.select), {patientCode, date});
}

std::optional<Row> documentOf(const DatedTable &table, const QString &patientCode, const QString &date) {
    // The predicate accepts every row, so the result is the first row the select returns.
    return db(table.db).findRow(text(table.select), {patientCode, date}, [](const Row &) { return true; });
}

bool replaceDocument(const DatedTable &table, const QString &patientCode, const QString &date,
                     const QString &dateNumber, const QStringList &values) {
    const QStringList key{patientCode, date};
    // The key serves both the select and the remove; the insert gets the key, then the date
    // number, then the values.
    return replaceRow(db(table.db), {text(table.select), key}, {text(table.remove), key},
                      {text(table.insert), QStringList{patientCode, date, dateNumber} + values});
}

Removal deleteDocument(const DatedTable &table, const QString &patientCode, const QString &date) {
    const QStringList key{patientCode, date};
    Connection &connection = db(table.db);
    // Checking first tells a date without a document apart from a removal; a failed update becomes
    // StoreFailed.
    if (!connection.exists(text(table.select), key))
        return Removal::NothingStored;
    return connection.update(text(table.remove), key) ? Removal::Removed : Removal::StoreFailed;
}

bool anyFilled(const QStringList &texts) {
    // A line made only of spaces counts as filled.
    return std::any_of(texts.begin(), texts.end(), [](const QString &line) { return !line.isEmpty(); });
}
