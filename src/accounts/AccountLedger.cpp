/*
 * Keeps a patient's account lines in memory beside the rows the lists show, so that a save or
 * delete on one day patches the rows instead of reading the account again. read loads every line
 * in date-number order and records the running sums every CheckpointLines lines. dayChanged
 * reloads one day from the store, reruns the balance from the state accountBefore gives, and
 * returns the rows to replace. m_lines, m_rows and m_checkpoints share line indexes and must
 * change together.
 */
#include "accounts/AccountLedger.h"

#include "acts/AccountLines.h"
#include "acts/Acts.h"
#include "common/FieldRules.h"
#include "store/Store.h"
#include "ui/AccountRows.h"

#include <algorithm>

namespace {

constexpr int BalanceCell = 4;
constexpr int CheckpointLines = 256;

const QString AccountOfPatient = QStringLiteral("Select * from fReg where codepatient=? order by datenum");
const QString AccountOfDay = QStringLiteral("Select * from fReg where codepatient=? and datenum=? order by rowid");

} // namespace

AccountLedger::AccountLedger() = default;
AccountLedger::~AccountLedger() = default;

void AccountLedger::read(const QString &patientCode) {
    m_lines.clear();
    m_rows.clear();
    m_checkpoints.clear();
    StoredAccountReader account;
    db(Db::DbReg).forEachStoredRow(AccountOfPatient, {patientCode}, [&](const StoredRow &row) {
        if (m_lines.size() % CheckpointLines == 0)
            m_checkpoints.append(account);
        takeAccountRow(m_rows, account, row);
        m_lines.append({row.text(AccountColumn::DateNumber).toLongLong(), row.text(AccountColumn::Debit).toByteArray(),
                        row.text(AccountColumn::Credit).toByteArray()});
    });
}

AccountLedger::Change AccountLedger::dayChanged(const QString &patientCode, const QString &date) {
    // The same conversion savePaymentLine uses for the datenum it stores, so the number found here
    // matches the stored lines.
    const std::optional<QString> number = actDateNumber(twoDigitDate(date));
    if (!number)
        return {size(), 0, {}};
    const qint64 day = number->toLongLong();
    const auto byDate = [](const Line &line, qint64 dateNumber) { return line.dateNumber < dateNumber; };
    // The binary search needs m_lines in date-number order, which read's statement and the
    // in-place replacement below keep.
    const int first = int(std::lower_bound(m_lines.cbegin(), m_lines.cend(), day, byDate) - m_lines.cbegin());
    int dayLines = first;
    while (dayLines < size() && m_lines[dayLines].dateNumber == day)
        ++dayLines;
    dayLines -= first;

    QList<Line> stored;
    CompactRows storedRows; // date and designation of the day's lines as stored now
    db(Db::DbReg).forEachStoredRow(AccountOfDay, {patientCode, *number}, [&](const StoredRow &row) {
        stored.append(
            {day, row.text(AccountColumn::Debit).toByteArray(), row.text(AccountColumn::Credit).toByteArray()});
        storedRows.appendRow({row.text(AccountColumn::Date), row.text(AccountColumn::Designation)});
    });
    // A day without lines before or after is no change at all.
    if (dayLines == 0 && stored.isEmpty())
        return {first, 0, {}};

    StoredAccountReader account = accountBefore(first);
    Change change{first, dayLines, {}};
    for (int i = 0; i < stored.size(); ++i) {
        account.take(stored[i].debit, stored[i].credit);
        appendAccountRow(change.rows, account, storedRows.cell(i, 0).toUtf8(), storedRows.cell(i, 1).toUtf8());
    }
    // The lines after the day change only by their balance, and only until it is the same as before.
    for (int old = first + dayLines; old < size(); ++old) {
        account.take(m_lines[old].debit, m_lines[old].credit);
        const QByteArray balance = account.balance().toByteArray();
        // Once the balance matches the old one, every later balance matches too, so the remaining
        // rows stay as they are.
        if (m_rows.cell(old, BalanceCell).toUtf8() == balance)
            break;
        appendAccountRow(change.rows, account, m_rows.cell(old, 0).toUtf8(), m_rows.cell(old, 1).toUtf8());
        ++change.count;
    }
    m_lines.remove(first, dayLines);
    m_lines.insert(first, stored.size(), Line{});
    std::copy(stored.cbegin(), stored.cend(), m_lines.begin() + first);
    // count now covers the day's old lines plus the later rows rerun, and rows holds their
    // replacements, so m_rows stays aligned with m_lines.
    m_rows.replaceRows(change.first, change.count, change.rows);
    // The sums before later lines may have changed with the day.
    m_checkpoints.resize(std::min<qsizetype>(m_checkpoints.size(), first / CheckpointLines + 1));
    return change;
}

StoredAccountReader AccountLedger::accountBefore(int line) {
    if (m_checkpoints.isEmpty())
        m_checkpoints.append(StoredAccountReader());
    // Kept states from the last true one up to the line are made on the way.
    const int nearest = std::min(int(m_checkpoints.size()) - 1, line / CheckpointLines);
    StoredAccountReader account = m_checkpoints.at(nearest);
    for (int i = nearest * CheckpointLines; i < line; ++i) {
        account.take(m_lines[i].debit, m_lines[i].credit);
        if ((i + 1) % CheckpointLines == 0 && (i + 1) / CheckpointLines == m_checkpoints.size())
            m_checkpoints.append(account);
    }
    return account;
}
