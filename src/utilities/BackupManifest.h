#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

// A backup folder carries a small text file beside its databases: when it was made, by which version of
// the program, and each file's name, size, row count (databases) and SHA-256. A restore checks the
// folder against it, so a backup cut short or mixed with another is never taken for a whole one. While a
// backup is being written the file says so, and lists nothing.
namespace BackupManifest {

inline constexpr const char *FileName = "Vireska-sauvegarde.txt";

bool isManifest(const QString &fileName);

// Marks the folder as a backup being written. Empty when done, otherwise the reason.
QString markUnderWay(const QString &folder);

// What the manifest says of one file.
struct FileFacts {
    qint64 size = 0;
    qint64 rows = -1; // a database of the folder itself only
    QByteArray sha256;
};

// Reads one file of the folder back as the manifest describes it (`relative` with '/'); false when it
// cannot be read. Safe on any thread.
bool readFacts(const QString &folder, const QString &relative, FileFacts &facts);

// Describes every file of the folder (sub-folders included), as it now lies on the disk, and marks the
// backup complete; `known` holds files already read back since they were last written, by relative path.
// Empty when done, otherwise the reason (a file that cannot be read back among them).
QString write(const QString &folder, const QDateTime &made, const QHash<QString, FileFacts> &known = {});

// True when the folder holds a manifest.
bool isPresent(const QString &folder);

// Why the folder does not match its manifest: a backup still under way or cut short, a file missing,
// changed, or not listed (a database that another backup left there). Empty when it matches, and for a
// folder without a manifest (an older backup, a plain copy of a data folder).
QString mismatch(const QString &folder);

} // namespace BackupManifest
