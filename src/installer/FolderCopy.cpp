/*
 * Plans and performs the installer's copy of the medium's folder. planCopy lists every source
 * entry, marks existing data files to be kept and counts the bytes of the rest, so the caller can
 * compare bytesNeeded with bytesAvailable first. copyFolder then walks the plan in path order,
 * creating folders and copying files, and stops at the first failure. It reports the failed path
 * and a French cause in a CopyResult. protectDataFolder is a separate step that creates the data
 * folder and restricts its rights.
 */
#include "installer/FolderCopy.h"

#include "installer/InstallPaths.h"
#include "platform/DiskSpace.h"
#include "platform/Files.h"
#include "platform/SystemErrors.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <filesystem>

namespace Install {
namespace {

const QString DataFolderName = QStringLiteral("data");

bool isInDataFolder(const QString &relativePath) {
    // Matches only entries below "data/". The folder itself does not match, and only files are
    // tested.
    return relativePath.startsWith(DataFolderName + QLatin1Char('/'));
}

// Owner and user rights only; no group or other rights are granted.
constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner | QFileDevice::ReadUser | QFileDevice::WriteUser |
                                               QFileDevice::ExeUser;

// The system's cause as the end of a French sentence: "… a échoué : le disque est plein."
QString causeOf(int errorNumber) {
    QString cause = SystemErrors::cause(errorNumber);
    // An empty cause is returned as it is, without indexing its first character.
    if (!cause.isEmpty())
        cause[0] = cause[0].toLower();
    return cause;
}

QString folderCauseOf(int errorNumber) {
    // Rights errors get advice, and a name taken by a file gets its own sentence; any other error
    // gets the system's cause.
    if (errorNumber == EACCES || errorNumber == EPERM)
        return QStringLiteral("droits insuffisants pour créer ce dossier à cet endroit (choisissez un dossier à "
                              "vous, par exemple dans votre dossier personnel).");
    if (errorNumber == EEXIST || errorNumber == ENOTDIR)
        return QStringLiteral("un fichier porte déjà ce nom.");
    return causeOf(errorNumber);
}

QByteArray systemPath(const QString &path) {
    return QFile::encodeName(path);
}

bool makeFolder(const QString &path, QString &reason) {
    // A folder that already exists is accepted without any call to the file system.
    if (QFileInfo(path).isDir())
        return true;
    std::error_code error;
    std::filesystem::create_directories(systemPath(path).constData(), error);
    // Without a reported error, a path that is still not a folder is treated as EEXIST, so the
    // message says a file has that name.
    if (error || !QFileInfo(path).isDir()) {
        reason = folderCauseOf(error ? error.value() : EEXIST);
        return false;
    }
    return true;
}

// The new file is written in full beside the old one and then takes its name, so a copy that fails (a full
// disk) leaves the earlier installation's file as it was. A read-only old file is replaced all the same. The
// causes are the system's, in French: the file beside is the installer's own business and is never named.
bool copyFile(const QString &from, const QString &to, QString &reason) {
    // A folder in the file's place is refused before anything is written.
    if (QFileInfo(to).isDir()) {
        reason = QStringLiteral("un dossier porte déjà ce nom.");
        return false;
    }
    const Files::CopyFailure failure =
        Files::copyWholeFile(from, to, QStringLiteral(".setup-part"), Files::CopyRights::SourceForOwner);
    if (!failure)
        return true;
    // Source failures keep the system cause's capital, because it starts a new sentence after the
    // full stop.
    reason = failure.onSource ? QStringLiteral("le support d'installation ne peut pas être lu. ") +
                                    SystemErrors::cause(failure.error)
                              : causeOf(failure.error);
    return false;
}

} // namespace

QString CopyResult::message() const {
    return (failedIsFolder ? QStringLiteral("La création du dossier ") : QStringLiteral("La copie du fichier ")) +
           failedPath + QStringLiteral(" a échoué : ") + reason;
}

QList<CopyEntry> planCopy(const QString &source, const QString &destination) {
    QList<CopyEntry> plan;
    const QDir sourceFolder(source);
    // Hidden and system entries are included, so dot files are copied too; the "." and ".."
    // entries are not.
    QDirIterator entries(source, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        CopyEntry step;
        step.relativePath = sourceFolder.relativeFilePath(entry.filePath());
        step.isFolder = entry.isDir();
        if (!step.isFolder) {
            // Only files already present under data/ at the destination are kept. Folders are
            // never kept, and makeFolder accepts an existing one.
            step.keep = isInDataFolder(step.relativePath) &&
                        QFileInfo::exists(destination + QLatin1Char('/') + step.relativePath);
            // Kept files need no space and count zero bytes.
            if (!step.keep)
                step.newBytes = entry.size();
        }
        plan.append(step);
    }
    // Sorting by path puts every folder before its contents.
    std::sort(plan.begin(), plan.end(),
              [](const CopyEntry &a, const CopyEntry &b) { return a.relativePath < b.relativePath; });
    return plan;
}

bool overlapsSource(const QString &source, const QString &destination) {
    return Files::isSameOrInside(destination, source);
}

qint64 bytesNeeded(const QList<CopyEntry> &plan) {
    qint64 total = 0;
    for (const CopyEntry &entry : plan)
        total += entry.newBytes;
    return total;
}

qint64 bytesAvailable(const QString &destination) {
    return DiskSpace::available(destination);
}

CopyResult copyFolder(const QString &source, const QString &destination, const QList<CopyEntry> &plan) {
    CopyResult result;
    // The destination is made first; its failure is reported as a folder failure.
    if (!makeFolder(destination, result.reason)) {
        result.failedPath = destination;
        result.failedIsFolder = true;
        return result;
    }
    for (const CopyEntry &entry : plan) {
        const QString target = destination + QLatin1Char('/') + entry.relativePath;
        if (entry.keep) {
            // Kept files are listed for the caller and left untouched.
            result.kept.append(entry.relativePath);
            continue;
        }
        const bool copied = entry.isFolder
                                ? makeFolder(target, result.reason)
                                : copyFile(source + QLatin1Char('/') + entry.relativePath, target, result.reason);
        // Entries copied before the failure stay in place; the rest of the plan is not tried.
        if (!copied) {
            result.failedPath = target;
            result.failedIsFolder = entry.isFolder;
            return result;
        }
    }
    // failedPath is still empty here, so succeeded() is true.
    return result;
}

CopyResult protectDataFolder(const QString &destination) {
    CopyResult result;
    const QString data = dataFolderOf(destination);
    // An existing data folder is accepted as it is.
    if (!makeFolder(data, result.reason)) {
        result.failedPath = data;
        result.failedIsFolder = true;
        return result;
    }
    // The practice's records are for the practice's user alone.
    if (!QFile::setPermissions(data, OwnerOnly)) {
        result.failedPath = data;
        result.failedIsFolder = true;
        // The folder exists but its rights failed; the reason is set here because makeFolder gave
        // none.
        result.reason = QStringLiteral("ses droits d'accès n'ont pas pu être réservés à son propriétaire.");
    }
    return result;
}

} // namespace Install
