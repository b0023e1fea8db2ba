/*
 * Turns account lines into list rows; takeAccountRow first adds a stored row's debit and credit to
 * the running account, so the balance shown is the one after that row.
 */
#include "ui/AccountRows.h"

#include "acts/AccountLines.h"
#include "ui/CompactRows.h"

void appendAccountRow(CompactRows &rows, const StoredAccountReader &account, QByteArrayView date,
                      QByteArrayView designation) {
    rows.appendRow({date, designation, account.due(), account.paid(), account.balance()});
}

void takeAccountRow(CompactRows &rows, StoredAccountReader &account, const StoredRow &row) {
    account.take(row.text(AccountColumn::Debit), row.text(AccountColumn::Credit));
    appendAccountRow(rows, account, row.text(AccountColumn::Date), row.text(AccountColumn::Designation));
}
