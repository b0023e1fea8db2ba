#pragma once

#include <QString>

// The program writes each statement once, in the files' spelling: `?` where a value goes, SQLite's
// ways of ordering and casting. The server's spelling of the same statement, meaning the same, is made
// here and nowhere else:
// - `?` becomes `$1`, `$2`… in order;
// - "Select * from <table>" names the table's own columns (the server's tables end with a row number
//   the program never reads as a cell);
// - a `+` written before a column (SQLite's way to keep an index out of a search) is dropped;
// - `cast(… as integer)` is a 64-bit cast, as SQLite's integers are;
// - a plain read of one table without an order reads the rows in the order they were written;
// - every ordering key puts empty (null) values first when ascending and last when descending, as the
//   files do.
// The translation is cached per statement text.
QString serverStatement(const QString &sql);

// True when the statement writes (insert, update, delete): a value that does not fit its column is then
// refused rather than stored otherwise.
bool writesData(const QString &sql);
