#pragma once

#include "store/ServerAddress.h"

#include <QString>
#include <functional>

// The practice's 23 tables copied whole between database files and the practice's server, row by row,
// every value bound as it is stored: the same texts, the same numbers, in the order the rows were stored.
// A code, date number or line order stored as empty text is an empty value (NULL) on the server, which
// keeps these three columns as numbers; the program reads both as empty text. Each function returns an
// empty text when done, otherwise the cause in French, and then leaves its destination as it found it.
namespace DataTransfer {

// Told as the rows go: rows copied so far, of all the rows to copy.
using Progress = std::function<void(qint64 done, qint64 total)>;

// Copies the table files of `folder` into the server's database, which must hold no table yet: the 23
// tables and their indexes are made, every row copied and each table's row count checked, all in one
// transaction. A table file the folder lacks gives an empty table.
QString filesToEmptyServer(const QString &folder, const ServerAddress &address, const Progress &progress = {});

// Replaces the rows of each of the server's tables whose file `folder` holds by that file's rows, in one
// transaction (all or nothing), each table's row count checked. Tables the folder lacks keep their rows.
QString filesIntoServer(const QString &folder, const ServerAddress &address, const Progress &progress = {});

// Writes the server's 23 tables into new owner-only files of `folder`, each made with the program's table
// and indexes, all read from one consistent view of the server, each file's row count checked. The folder
// must exist and hold none of the 23 files yet; on failure the files written are removed.
QString serverToFiles(const ServerAddress &address, const QString &folder, const Progress &progress = {});

} // namespace DataTransfer
