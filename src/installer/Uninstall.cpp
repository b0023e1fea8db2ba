/*
 * Decides whether a folder may be uninstalled and then removes what was installed there.
 * uninstallRefusal rejects folders inside the medium and folders without the program file.
 * uninstall removes the shortcuts that point to this folder, then the fonts folder unless a
 * shortcut points elsewhere, then each installed entry, stopping at the first failure. Finally it
 * lists what remains and removes the folder only when nothing does. uninstallReport turns the
 * result into the message for the user.
 */
#include "installer/Uninstall.h"

#include "installer/FolderCopy.h"
#include "installer/Shortcut.h"
#include "platform/SystemErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace Install {
namespace {

// What an installation holds beside its data: the entries of the medium's DataFile, and the program and
// icon every installation has even when this medium lacks them.
QStringList installedEntries(const Places &places) {
    // The list is the medium's top-level names plus the program and icon names, taken from paths
    // built on an empty folder. The data folder's name is removed, so it is never deleted, and
    // duplicates are dropped.
    QStringList entries =
        QDir(places.sourceFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    entries << QFileInfo(programFileOf(QString())).fileName() << QFileInfo(iconFileOf(QString())).fileName();
    entries.removeAll(QFileInfo(dataFolderOf(QString())).fileName());
    entries.removeDuplicates();
    return entries;
}

bool removePath(const QString &path, UninstallResult &result) {
    std::error_code error;
    // remove_all deletes recursively and reports through error instead of throwing; a path that
    // does not exist is not an error.
    std::filesystem::remove_all(QFile::encodeName(path).constData(), error);
    if (!error)
        return true;
    result.failedPath = path;
    QString cause = SystemErrors::cause(error.value());
    // The cause is lowercased because it follows " a échoué : " in the report.
    cause[0] = cause[0].toLower();
    result.reason = cause;
    return false;
}

} // namespace

bool isInstallation(const QString &destination) {
    return QFileInfo(programFileOf(destination)).isFile();
}

QString uninstallRefusal(const Places &places, const QString &destination) {
    if (overlapsSource(places.sourceFolder(), destination))
        return QStringLiteral("Le dossier ") + destination +
               QStringLiteral(" fait partie du support d'installation : il ne peut pas être désinstallé.");
    if (!isInstallation(destination))
        return QStringLiteral("Aucune installation de Vireska n'a été trouvée dans le dossier ") + destination +
               QLatin1Char('.');
    return {};
}

UninstallResult uninstall(const Places &places, const QString &destination) {
    UninstallResult result;
    // The shortcuts and fonts are shared by the computer's one installation: they go unless they belong to
    // another folder.
    const QString desktopShortcut = places.desktopFolder + QLatin1Char('/') + shortcutFileName();
    const QString menuShortcut = places.menuFolder + QLatin1Char('/') + shortcutFileName();
    // One shortcut pointing to another folder is enough to keep the fonts, since that installation
    // still uses them.
    bool anotherInstallation = false;
    for (const QString &shortcut : {desktopShortcut, menuShortcut}) {
        if (!QFileInfo::exists(shortcut))
            continue;
        if (!shortcutLeadsTo(shortcut, destination)) {
            anotherInstallation = true;
            continue;
        }
        // The first failure ends the uninstallation with failedPath set, and nothing after it is
        // removed.
        if (!removePath(shortcut, result))
            return result;
    }
    if (!anotherInstallation && !places.fontsFolder.isEmpty() && !removePath(places.fontsFolder, result))
        return result;

    for (const QString &entry : installedEntries(places)) {
        const QString path = destination + QLatin1Char('/') + entry;
        // exists() is false for a symbolic link whose target is gone, so isSymLink lets such a
        // link still be removed.
        if (QFileInfo(path).exists() || QFileInfo(path).isSymLink())
            if (!removePath(path, result))
                return result;
    }
    result.remaining =
        QDir(destination).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    // The folder itself is removed only when the listing is empty; remaining is kept for the
    // report.
    if (result.remaining.isEmpty())
        result.folderRemoved = QDir().rmdir(destination);
    return result;
}

QString uninstallReport(const UninstallResult &result, const QString &destination) {
    if (!result.succeeded())
        return QStringLiteral("La suppression de ") + result.failedPath + QStringLiteral(" a échoué : ") +
               result.reason;
    if (result.remaining.isEmpty())
        return QStringLiteral("Vireska a été désinstallé. Le dossier ") + destination +
               QStringLiteral(" ne contenait aucune donnée ; il a été supprimé.");
    return QStringLiteral("Vireska a été désinstallé. Les données du cabinet et les sauvegardes restent dans le "
                          "dossier ") +
           destination + QStringLiteral(" : ") + result.remaining.join(QStringLiteral(", ")) + QLatin1Char('.');
}

} // namespace Install
