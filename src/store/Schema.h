#pragma once

#include "store/Tables.h"

#include <QString>

class Connection;

// The table and indexes the program keeps in each file.

// True for the columns kept as whole numbers, in the files as on the server: codes, date numbers and line
// orders (any letter case); every other column is text.
bool isNumericColumn(const QString &column);

// "CREATE TABLE IF NOT EXISTS …" with the declared types: codes, date numbers and line orders INTEGER,
// so they compare and sort as numbers; every other column TEXT.
QString createTableStatement(const TableDefinition &definition);

// "CREATE INDEX IF NOT EXISTS …" on the given columns (comma separated).
QString createIndexStatement(const TableDefinition &definition, const QString &columns);

// True when the file's table declares the program's types, column by column (a file made by an earlier
// installation may declare none, or declare its codes as text).
bool hasDeclaredTypes(Connection &connection, const TableDefinition &definition);

// Gives a file known to hold our table (or none) what the program needs, in one transaction: the table,
// with the program's declared types (a table declared otherwise is copied once into one declared so,
// every value kept), and its indexes. False when it could not be done; the file is then as it was.
bool prepareTable(Connection &connection, const TableDefinition &definition);
