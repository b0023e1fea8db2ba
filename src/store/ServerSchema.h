#pragma once

#include "store/ServerAddress.h"
#include "store/Tables.h"

#include <QString>

typedef struct pg_conn PGconn;

// The program's 23 tables on the practice's server: the same names, columns and column order as the
// files, codes, date numbers and line orders as 64-bit numbers, every other column a text compared
// byte by byte as the files compare them, and a last column numbering the rows in the order they were
// written (the order the files keep among equal keys).

// The advisory lock a workstation holds while it makes the 23 tables in an empty database (or a transfer
// fills it): any number, the same for every workstation, that no table's own lock uses.
constexpr int ServerTablesMadeLock = 1000;

// "CREATE TABLE …" of one table on the server.
QString serverCreateTableStatement(const TableDefinition &definition);

// What the connected database holds (Ready, Empty or NotOurs), and why it is not ours in `reason`.
ServerState inspectServerDatabase(PGconn *connection, QString *reason);

// Makes the 23 tables and their indexes in an empty database, in one transaction; a workstation that
// made them a moment before is waited for and its tables taken. Empty when done, else the server's words.
QString createServerTables(PGconn *connection);

// True when the value can go into the column on the server as it is: any text in a text column; in a
// code, date number or line order column a whole number, or nothing (stored as null, read back empty).
bool fitsServerColumn(const QString &column, const QString &value);

// Why a row read from a file cannot go into its table on the server (old installations may hold a text
// code such as "A7"), in French; empty when every value fits.
QString serverRowProblem(const TableDefinition &definition, const QStringList &row);
