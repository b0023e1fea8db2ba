#pragma once

#include <QString>
#include <QStringList>

// Copies the installation medium's folder into the installation folder. The files of the data folder that
// already exist at the destination are the practice's records: they are kept as they are.
namespace Install {

// One file or folder of the source, by its path relative to the source folder.
struct CopyEntry {
    QString relativePath;
    bool isFolder = false;
    bool keep = false;   // an existing data file: left as it is
    qint64 newBytes = 0; // the space the copy takes while it is written
};

// Every entry of the source and its sub-folders, parents before their contents.
QList<CopyEntry> planCopy(const QString &source, const QString &destination);

// True when the destination is the source folder or lies inside it, links followed: such a copy would
// overwrite the medium's own files with themselves.
bool overlapsSource(const QString &source, const QString &destination);

// The space the planned copy needs on the destination's disk. A file that replaces an earlier one counts in
// full: the new copy is written beside the old one before it takes its name.
qint64 bytesNeeded(const QList<CopyEntry> &plan);

// The free space of the disk that holds the destination, or of its nearest existing parent folder.
qint64 bytesAvailable(const QString &destination);

struct CopyResult {
    QString failedPath; // empty when every entry was copied
    bool failedIsFolder = false;
    QString reason;   // the French cause, one sentence
    QStringList kept; // the existing data files left as they were
    bool succeeded() const { return failedPath.isEmpty(); }
    // "La copie du fichier … a échoué : …" or "La création du dossier … a échoué : …".
    QString message() const;
};

// Creates the destination (with its missing parents), copies the plan's folders and files, overwriting
// existing files even when they are read-only, and keeps existing data files. Stops at the first entry that
// cannot be copied.
CopyResult copyFolder(const QString &source, const QString &destination, const QList<CopyEntry> &plan);

// Creates the installation's data folder when missing and leaves it readable by its owner only.
CopyResult protectDataFolder(const QString &destination);

} // namespace Install
