#pragma once

#include "ui/CompactRows.h"

#include <QByteArray>
#include <QList>
#include <QString>

class StoredAccountReader;

// A patient's account kept beside its lists: each line's date number and stored amounts, and the rows the
// lists show (date, designation, due, paid, running balance). A saved or deleted line changes the rows from
// its place on, its balance run again from there and only as far as it differs, without reading the
// account again.
class AccountLedger {
public:
    // The rows to put in place of `count` rows from `first` on.
    struct Change {
        int first = 0;
        int count = 0;
        CompactRows rows;
    };

    AccountLedger();
    ~AccountLedger();

    // Reads the patient's lines in date order, in one statement, and runs the balance once.
    void read(const QString &patientCode);

    const CompactRows &rows() const { return m_rows; }
    int size() const { return int(m_lines.size()); }

    // After a line of that date was saved or deleted: the store's lines of that day take the place of the
    // ones kept, and the change of the rows is returned. A date that is no day changes nothing.
    Change dayChanged(const QString &patientCode, const QString &date);

private:
    struct Line {
        qint64 dateNumber = 0;
        QByteArray debit;
        QByteArray credit;
    };

    // The running sums before line `line`: from the nearest kept state before it.
    StoredAccountReader accountBefore(int line);

    QList<Line> m_lines;
    CompactRows m_rows;
    // The running sums before every `CheckpointLines`-th line, as far as they are still true: a change on a
    // late day runs the balance from the nearest of them rather than from the account's first line.
    QList<StoredAccountReader> m_checkpoints;
};
