#pragma once

#include <QByteArrayView>

class CompactRows;
class StoredAccountReader;
class StoredRow;

// An account line as every list shows it: date, designation, amount due, amount paid and the balance after it.
void appendAccountRow(CompactRows &rows, const StoredAccountReader &account, QByteArrayView date,
                      QByteArrayView designation);

// A stored `fReg` row taken into the account's sums, then shown as its line.
void takeAccountRow(CompactRows &rows, StoredAccountReader &account, const StoredRow &row);
