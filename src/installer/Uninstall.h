#pragma once

#include "installer/InstallPaths.h"

#include <QStringList>

// Removes an installation: what the installer put there (the program and everything the medium carries
// beside it), the desktop shortcut, the menu entry and the fonts, never the practice's data folder nor
// anything else the folder holds (backups, the safety copy of a restore).
namespace Install {

// True when the folder holds an installed program.
bool isInstallation(const QString &destination);

struct UninstallResult {
    QString failedPath;         // empty when everything was removed
    QString reason;             // the French cause, one sentence
    QStringList remaining;      // what stays in the installation folder: the data folder, backups
    bool folderRemoved = false; // nothing stayed, so the folder itself went
    bool succeeded() const { return failedPath.isEmpty(); }
};

UninstallResult uninstall(const Places &places, const QString &destination);

// What the user is told afterwards: where the data and backups are, or what could not be removed.
QString uninstallReport(const UninstallResult &result, const QString &destination);

// Why the folder cannot be uninstalled (not an installation, part of the medium); empty when it can.
QString uninstallRefusal(const Places &places, const QString &destination);

} // namespace Install
