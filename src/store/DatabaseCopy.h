#pragma once

#include "store/Connection.h"
#include "store/Tables.h"

#include <QString>
#include <functional>

// Whole-database copies through SQLite's online backup: a file SQLite holds open is never copied byte by
// byte, and a copy lands completely or not at all. Each function returns an empty text when done, or the
// reason it could not be done, in French.

// Told, as a copy goes on, how many more bytes of the database were copied.
using CopiedBytes = std::function<void(qint64 bytes)>;

// The size of the open connection's database, in bytes.
qint64 databaseSize(Connection &connection);

// Writes the open connection's database into a new owner-only file beside `path`, checks the copy's
// pages, then puts it in place of `path` (an older copy, even read-only, is replaced only once the new
// one is complete and sound).
QString copyDatabaseToFile(Connection &source, const QString &path, const CopiedBytes &copied = {});

// Where the replaced content of a file is kept while a copy writes over it.
enum class CopyJournal {
    OnDisk,   // the rollback journal beside the file: even a crash half way leaves the file whole
    InMemory, // half the writing: a failure still leaves the file whole, a crash does not, so only a caller
              // that keeps a copy of its own to put back after a crash (a restore's safety copy) uses it
};

// Replaces the whole content of the open connection with the database stored in `path`, in one write:
// the live file is fully old or fully new, and the connection goes on with the new content, in the
// program's journal mode, its pages checked. Nothing is written beside `path`.
QString copyFileIntoDatabase(const QString &path, Connection &destination, CopyJournal journal = CopyJournal::OnDisk,
                             const CopiedBytes &copied = {});

// Why the file is no sound copy of a database (empty when it is one): not a database, damaged
// (`PRAGMA quick_check`), or, with a definition, without its table and columns. Nothing is written
// beside the file, not even by the engine.
QString databaseFileProblem(const QString &path, const TableDefinition *definition = nullptr);

// The number of rows of the definition's table in a database file; -1 when it cannot be read.
qint64 tableRowCount(const QString &path, const TableDefinition &definition);

// The folder of the open data files (on the server, this computer's data folder).
QString openDataFolder();
