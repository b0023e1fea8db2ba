#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

// Backing the practice's data up to a folder and restoring it, while the program keeps its connections
// open. Each database goes through SQLite's online backup, so every file ends fully old or fully new;
// the other files and sub-folders of the data folder are copied as files.

// The data folder the store has open, and the folders kept beside it.
QString dataFolderInUse();
QString defaultBackupFolder(); // "Sauve"

// A folder of its own for the safety copy of one restore, beside the data folder, named after the
// moment ("AvantRestauration 2026-12-13 10h42"); a safety copy is never overwritten.
QString newSafetyCopyFolder(const QDateTime &moment);

// True when the folder holds a file whose name ends in ".db".
bool holdsDatabaseFiles(const QString &folder);

// Told as a backup or a restore goes on: bytes copied so far, of the total.
using CopyProgress = std::function<void(qint64 done, qint64 total)>;

// Why a backup cannot go into the folder (empty when it can): the data folder or a folder inside it.
QString backupDestinationProblem(const QString &destination);

// Copies the data into the folder. The backup is written and checked beside it first, with its
// manifest, and takes the place of what the folder held only once complete: a backup that fails leaves
// the previous one as it was. Empty when done, otherwise a sentence naming the file that failed and why.
QString backUpData(const QString &destination, const CopyProgress &progress = {});

// Why a folder cannot be restored (empty when it can): it holds no ".db" file, one of them is not a
// sound database, lacks its table, is a link, or does not match the backup's manifest; or it is the data
// folder itself. The text names the file and says why.
QString restoreSourceProblem(const QString &source);

struct RestoreOutcome {
    QString error;               // empty when the data is now the backup's
    bool programMustEnd = false; // the data could not be put back as it was: nothing may go on with it
    QString settingsNotice;      // the practice details now in the data folder could not be read
};

// Checks that the disk holds what the restore needs, keeps a safety copy of the current data in a folder
// of its own, then copies the backup into the open databases and the data folder; the databases of the
// data folder that the backup lacks stay as they are. When a file fails, the data is put back as it was;
// when even that fails, the outcome says the program must end, and its next start puts the safety copy
// back.
RestoreOutcome restoreData(const QString &source, const CopyProgress &progress = {});
