#pragma once

#include "common/Amounts.h"
#include "store/Connection.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <string>

// Where a stored `fReg` row keeps each value.
namespace AccountColumn {
constexpr int Date = 1;
constexpr int DateNumber = 2;
constexpr int Designation = 3;
constexpr int Debit = 4;
constexpr int Credit = 5;
} // namespace AccountColumn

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

// Account lines read one by one from their stored texts in UTF-8: the sums, and each line's amounts as a list
// shows them, without a text made for each (a list of thousands of lines fills fastest so).
class StoredAccountReader {
public:
    // Takes one line's stored amounts into the sums; due(), paid() and balance() show them.
    void take(QByteArrayView debit, QByteArrayView credit);
    QByteArrayView due() const { return view(m_due); }
    QByteArrayView paid() const { return view(m_paid); }
    // The balance after the line taken last.
    QByteArrayView balance() const { return view(m_balanceText); }
    // The sums so far (no rows).
    AccountLines sums() const;

private:
    static QByteArrayView view(const std::string &text) { return QByteArrayView(text.data(), qsizetype(text.size())); }

    // A sum kept in 64 bits while it fits, what does not fit carried into the exact sum: the exact sum's
    // divisions are then left out of nearly every line.
    struct RunningSum {
        qint64 part = 0;
        void add(qint64 cents, CentsSum &exact);
        void subtract(qint64 cents, CentsSum &exact);
    };

    AccountLines m_lines;
    RunningSum m_balanceRun;
    RunningSum m_dueRun;
    RunningSum m_paidRun;
    qint64 m_balance = 0;
    bool m_balanceFits = true;
    std::string m_due;
    std::string m_paid;
    std::string m_balanceText;
};

// An amount in whole cents as a list shows it ("1 500.00").
QString shownCents(qint64 cents);
QString shownCents(const CentsSum &cents);
QString shownStoredAmount(const QString &stored);

// The line that closes an account's lines: the totals due and paid and the last balance.
inline const QString TotalsLabel = QStringLiteral("               T O T A U X ... ");
QStringList accountTotalsRow(const AccountLines &lines);
