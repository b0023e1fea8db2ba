/*
 * Copies a folder tree file by file, and measures it beforehand. copyFolderFiles walks the entries
 * in name order and skips live-only names, plus the names leaveOut accepts at the top level only.
 * It recurses into sub-folders with no filter and hands each plain file to copyOneFile, which
 * leaves the work to Files::copyWholeFile. The first failure stops the walk, and its sentence is
 * returned. folderFilesSize makes the same walk with the same skips, so its total counts exactly
 * the files copyFolderFiles copies.
 */
#include "utilities/FolderCopy.h"

#include "platform/Files.h"
#include "platform/SystemErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString copyFailure(const QString &file, const QString &reason) {
    return QStringLiteral("La copie du fichier %1 a échoué : %2").arg(QDir::toNativeSeparators(file), reason);
}

// Hidden and System entries are listed too, so dot-files are not lost. NoDotAndDotDot keeps the
// walk out of the folder itself and its parent, and sorting by name fixes the copy order.
QFileInfoList entriesOf(const QString &folder) {
    return QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                      QDir::Name);
}

} // namespace

bool isLiveOnlyFile(const QString &name) {
    // The match is case-insensitive, so "patients.db-wal" and "PATIENTS.DB-WAL" are both skipped.
    for (const char *ending : {".lock", ".checked", "-journal", "-wal", "-shm", ".tmp", ".en-cours", ".precedente"})
        if (name.endsWith(QLatin1String(ending), Qt::CaseInsensitive))
            return true;
    return false;
}

QString copyOneFile(const QString &from, const QString &to, const CopiedFileBytes &copied) {
    if (const Files::CopyFailure failure =
            Files::copyWholeFile(from, to, QStringLiteral(".tmp"), Files::CopyRights::OwnerOnly, copied))
        return copyFailure(failure.onSource ? from : to, SystemErrors::text(failure.error));
    return {};
}

QString copyFolderFiles(const QString &source, const QString &destination,
                        const std::function<bool(const QString &name)> &leaveOut, const CopiedFileBytes &copied) {
    // An empty path given to QDir would mean the current directory.
    if (source.isEmpty() || destination.isEmpty())
        return QStringLiteral("La copie est impossible sans dossier source et dossier de destination.");
    if (!Files::makeOwnerOnlyFolder(destination))
        return QStringLiteral("Le dossier %1 ne peut pas être créé.").arg(QDir::toNativeSeparators(destination));
    const QDir to(destination);
    for (const QFileInfo &entry : entriesOf(source)) {
        const QString name = entry.fileName();
        if (isLiveOnlyFile(name) || (leaveOut && leaveOut(name)))
            continue;
        // Sub-folders get no leaveOut, so the filter only ever applies to top-level names.
        const QString error = entry.isDir() ? copyFolderFiles(entry.filePath(), to.filePath(name), {}, copied)
                                            : copyOneFile(entry.filePath(), to.filePath(name), copied);
        if (!error.isEmpty())
            return error;
    }
    return {};
}

qint64 folderFilesSize(const QString &source, const std::function<bool(const QString &name)> &leaveOut) {
    qint64 size = 0;
    for (const QFileInfo &entry : entriesOf(source)) {
        if (isLiveOnlyFile(entry.fileName()) || (leaveOut && leaveOut(entry.fileName())))
            continue;
        // Sub-folders recurse with no filter, the same way copyFolderFiles recurses.
        size += entry.isDir() ? folderFilesSize(entry.filePath(), {}) : entry.size();
    }
    return size;
}
