#pragma once

#include <QString>
#include <functional>

// Copies of the data folder's plain files, in both directions.

// Files that belong to the running program and its live databases only (the lock that keeps a second
// program out, the record of files closed cleanly, the engine's journals, a copy cut short): a copy of them elsewhere
// is meaningless, and a journal put back beside a restored database would be replayed into it.
bool isLiveOnlyFile(const QString &name);

// Told, as a copy goes on, how many more bytes were copied.
using CopiedFileBytes = std::function<void(qint64 bytes)>;

// Copies one file whole: written beside `to`, flushed to the disk, then put in its place (even over a
// read-only file), owner-only. Empty when done, otherwise a French sentence naming the file and the cause.
QString copyOneFile(const QString &from, const QString &to, const CopiedFileBytes &copied = {});

// Copies every file and sub-folder of `source` into `destination`, except live-only files and the
// top-level names `leaveOut` accepts. Missing folders are created owner-only, each file lands whole and
// owner-only, and a file of the same name is replaced even when it is read-only; files of the destination
// that the source does not have stay. Empty when every file was copied, otherwise a sentence naming the
// file that was not.
QString copyFolderFiles(const QString &source, const QString &destination,
                        const std::function<bool(const QString &name)> &leaveOut, const CopiedFileBytes &copied = {});

// The bytes copyFolderFiles() would copy.
qint64 folderFilesSize(const QString &source, const std::function<bool(const QString &name)> &leaveOut);
