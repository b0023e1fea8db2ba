#pragma once

#include "common/Amounts.h"
#include "store/Connection.h"

#include <QList>
#include <QString>
#include <QStringList>

// A patient's account lines as every list shows them (payments window, record section, credits
// journal): date, designation, amount due, amount paid and the running balance, the amounts grouped
// by thousands. Sums are whole cents that never overflow.
struct AccountLines {
    QList<QStringList> rows;
    CentsSum balance;
    CentsSum totalDue;
    CentsSum totalPaid;
};

// Stored `fReg` rows, oldest first; the balance runs from the first of them.
AccountLines accountLinesFrom(const Rows &stored);

// Takes one stored line's amounts into the sums, its row left to the caller: the amount due, the amount
// paid and the balance after it, as a list shows them.
QStringList takeAccountAmounts(AccountLines &lines, const QString &debit, const QString &credit);

// An amount in whole cents as a list shows it ("1 500.00").
QString shownCents(qint64 cents);
QString shownCents(const CentsSum &cents);
QString shownStoredAmount(const QString &stored);

// The line that closes an account's lines: the totals due and paid and the last balance.
inline const QString TotalsLabel = QStringLiteral("               T O T A U X ... ");
QStringList accountTotalsRow(const AccountLines &lines);
