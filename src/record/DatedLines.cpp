/*
 * Reads, saves, renews and deletes the dated lines of one form kind. Every statement, database and
 * sentence comes from the DatedLineKind, so one body of code serves each kind. Reads go through
 * readLines, which takes the designation and second text from fixed column positions of each row.
 * saveDatedLine checks the date and texts, writes inside a transaction, then adds both texts to
 * their reference lists. renewDatedLines holds its own transaction on the same connection around a
 * loop of saveDatedLine calls, and commits only after the loop.
 */
#include "record/DatedLines.h"

#include "store/ReferenceLists.h"
#include "store/Store.h"
#include "store/WritePatterns.h"

#include <QSet>

namespace {

// Every kind's line queries must place the designation and the second text at these two positions.
// readLines reads no other column.
constexpr int DesignationColumn = 4;
constexpr int SecondColumn = 5;

// The kinds hold their statements and sentences as UTF-8 C strings, and each one is turned into a
// QString where it is used.
QString text(const char *statement) {
    return QString::fromUtf8(statement);
}

QList<DatedLine> readLines(const DatedLineKind &kind, const char *query, const QString &patientCode,
                           const QString &date) {
    QList<DatedLine> lines;
    // Both line queries are bound to the patient code and then the date, so each kind's query must
    // take exactly those two parameters in that order.
    db(kind.db).forEachRow(text(query), {patientCode, date}, [&lines](const Row &row) {
        lines.append({row.value(DesignationColumn), row.value(SecondColumn)});
    });
    return lines;
}

bool addToReference(const ReferenceList &list, const QString &value) {
    // For a list with a kind, the insert binds the kind before the value. The lookup that decides
    // whether to insert is always bound to the value alone.
    const QStringList insertValues = list.kind ? QStringList{text(list.kind), value} : QStringList{value};
    return insertIfMissing(db(list.db), {text(list.lookup), {value}}, {text(list.insert), insertValues});
}

} // namespace

QStringList datedLineDates(const DatedLineKind &kind, const QString &patientCode) {
    return actDates(db(kind.db), text(kind.datesQuery), patientCode);
}

QList<DatedLine> actLines(const DatedLineKind &kind, const QString &patientCode, const QString &date) {
    return readLines(kind, kind.actLinesQuery, patientCode, date);
}

QList<DatedLine> chosenDateLines(const DatedLineKind &kind, const QString &patientCode, const QString &date) {
    return readLines(kind, kind.chosenDateQuery, patientCode, date);
}

CompactRows referenceSuggestions(const ReferenceList &list, const QString &typed) {
    // A keystroke may offer hundreds of entries: they go into the list as the engine's text, with no
    // text object made for each.
    QList<SuggestionSource> sources{{list.db, text(list.suggestions)}};
    if (list.alsoSuggestions)
        sources.append({list.alsoDb, text(list.alsoSuggestions)});
    CompactRows rows;
    forEachSuggestion(sources, typed, [&rows](QByteArrayView entry) { rows.appendRow({entry}); });
    return rows;
}

SaveOutcome saveDatedLine(const DatedLineKind &kind, const QString &patientCode, const QString &date,
                          const DatedLine &line) {
    // The checks run in a fixed order: date, then designation, then the second text. The second
    // text is checked only when the kind has a sentence for its absence, so a kind without one
    // accepts an empty second text.
    const std::optional<QString> number = actDateNumber(date);
    if (!number)
        return SaveOutcome::refusedWith(WrongActDateMessage);
    if (line.designation.isEmpty())
        return SaveOutcome::refusedWith(text(kind.missingFirst));
    if (kind.missingSecond && line.second.isEmpty())
        return SaveOutcome::refusedWith(text(kind.missingSecond));
    const QString &dateNumber = *number;
    Connection &lines = db(kind.db);

    // The order value places a new line after the act's last one, so an act reads back in the
    // order it was written; an updated line keeps its place. It is read inside the transaction that
    // writes the line, so no other writer can take the same place in between.
    Transaction transaction(lines);
    if (!transaction.isOpen())
        return SaveOutcome::StoreFailed;
    bool ok = false;
    // For example, if lastOrder returns 3 for the act, a new line gets order 4. The value is
    // computed on every save but only the insert statement uses it.
    const qint64 order = lines.queryInteger(text(kind.lastOrder), {patientCode, date}, &ok) + 1;
    if (!ok)
        return SaveOutcome::StoreFailed;
    // Patient, date and designation identify a line, so saving a designation the act already holds
    // updates that line instead of adding a second one.
    const QStringList key{patientCode, date, line.designation};
    // Both forms end with the key as the update's where parameters. Only kinds with
    // updateChangesDesignation also rewrite the designation column.
    const QStringList updateValues = kind.updateChangesDesignation
                                         ? QStringList{dateNumber, line.designation, line.second} + key
                                         : QStringList{dateNumber, line.second} + key;
    const bool written =
        updateOrInsert(lines, {text(kind.lineExists), key}, {text(kind.updateLine), updateValues},
                       {text(kind.insertLine),
                        {patientCode, date, dateNumber, QString::number(order), line.designation, line.second}});
    // A failed write or commit returns here, before the reference lists, so they gain nothing from
    // a save that was not kept.
    if (!written || !transaction.commit())
        return SaveOutcome::StoreFailed;

    // Each saved text joins its reference list once; the empty result of an analysis is one entry.
    addToReference(kind.first, line.designation);
    // The results of both reference insertions are not checked, so the outcome stays Saved
    // whatever they return.
    addToReference(kind.second, line.second);
    return SaveOutcome::Saved;
}

Renewal renewDatedLines(const DatedLineKind &kind, const QString &patientCode, const QString &date) {
    Renewal renewal{SaveOutcome::Saved, {}, {}, {}};
    const std::optional<QString> number = actDateNumber(date);
    if (!number) {
        renewal.outcome = SaveOutcome::refusedWith(WrongActDateMessage);
        return renewal;
    }
    Connection &lines = db(kind.db);
    Transaction transaction(lines);
    if (!transaction.isOpen()) {
        renewal.outcome = SaveOutcome::StoreFailed;
        return renewal;
    }
    bool ok = false;
    // The query is bound to the date number, not the date text. Its first cell is the earlier
    // act's date text, which is then used to read that act's lines.
    const Rows latest = lines.query(text(kind.latestEarlierDate), {patientCode, *number}, &ok);
    if (!ok) {
        renewal.outcome = SaveOutcome::StoreFailed;
        return renewal;
    }
    // No row, or a row without cells, means the patient has no act before this date.
    if (latest.isEmpty() || latest.first().isEmpty()) {
        renewal.outcome = SaveOutcome::refusedWith(text(kind.noEarlierAct).arg(date));
        return renewal;
    }
    renewal.fromDate = latest.first().first();

    // The set starts with today's designations and grows with each copied line. So a designation
    // already present, or one met twice in the earlier rows, is saved only once.
    QSet<QString> held;
    for (const DatedLine &line : actLines(kind, patientCode, date))
        held.insert(line.designation);
    QStringList leftOut;
    for (const DatedLine &line : chosenDateLines(kind, patientCode, renewal.fromDate)) {
        // What was written today stands: the earlier line does not replace it.
        if (held.contains(line.designation))
            continue;
        const SaveOutcome saved =
            saveDatedLine(kind, patientCode, date, {line.designation, kind.renewsSecond ? line.second : QString()});
        // A store failure stops the loop, returns before the commit and empties the list of added
        // lines.
        if (saved == SaveOutcome::StoreFailed) {
            renewal.outcome = SaveOutcome::StoreFailed;
            renewal.added.clear();
            return renewal;
        }
        // A refused line is named with its refusal sentence and skipped, and the remaining lines
        // are still copied.
        if (saved == SaveOutcome::Refused) {
            leftOut << QStringLiteral("« %1 » (%2)").arg(line.designation, saved.refusal);
            continue;
        }
        held.insert(line.designation);
        renewal.added << line.designation;
    }
    // A failed commit also empties the added list, so the caller never reports lines that were not
    // kept.
    if (!transaction.commit()) {
        renewal.outcome = SaveOutcome::StoreFailed;
        renewal.added.clear();
        return renewal;
    }
    // A left-out line takes precedence. For example, with three earlier lines, two already held
    // and one refused, the notice names that one line. With nothing left out and nothing added,
    // the notice says the act was already renewed. Otherwise the notice stays empty.
    if (!leftOut.isEmpty())
        renewal.notice = text(kind.notRenewed).arg(renewal.fromDate, leftOut.join(QLatin1Char('\n')));
    else if (renewal.added.isEmpty())
        renewal.notice = text(kind.renewedAlready).arg(renewal.fromDate);
    return renewal;
}

bool deleteDatedLine(const DatedLineKind &kind, const QString &patientCode, const QString &date,
                     const QString &designation) {
    return db(kind.db).update(text(kind.deleteLine), {patientCode, date, designation});
}
