/*
 * Switches a practice's data between this computer's folder and the server, and records the choice
 * only after the data is in place. toServer uploads first and then writes the choice.
 * toThisComputer downloads into a staging folder, moves the old table files into an aside folder,
 * moves the new ones into the data folder and then writes the choice. When a step fails, the
 * earlier moves are reversed in the opposite order and staging is removed. tableFiles names the
 * files to move, and moveFiles moves a set of them with its own undo.
 */
#include "store/PlaceChange.h"

#include "platform/Files.h"
#include "store/ServerChoice.h"
#include "store/Store.h"
#include "store/Tables.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The files a table leaves in the data folder: the database and, after a crash, its journal.
QStringList tableFiles(const QString &folder) {
    // Only names that exist are listed, so a later move never renames a missing file; a folder
    // with no table files gives an empty list.
    QStringList names;
    const QDir dir(folder);
    for (const TableDefinition &definition : tableDefinitions())
        for (const QString &name :
             {QLatin1String(definition.file) + QString(), QLatin1String(definition.file) + QStringLiteral("-journal")})
            if (QFileInfo::exists(dir.filePath(name)))
                names << name;
    return names;
}

// Moves the named files from one folder to the other; on the first failure the ones moved go back.
QString moveFiles(const QStringList &names, const QString &from, const QString &to) {
    QStringList moved;
    for (const QString &name : names) {
        // QFile::rename does not overwrite, so a name already present in `to` stops the move and
        // undoes it.
        if (!QFile::rename(QDir(from).filePath(name), QDir(to).filePath(name))) {
            for (const QString &back : std::as_const(moved))
                QFile::rename(QDir(to).filePath(back), QDir(from).filePath(back));
            return QStringLiteral("Le fichier %1 ne peut pas être déplacé du dossier %2 vers le dossier %3.")
                .arg(name, QDir::toNativeSeparators(from), QDir::toNativeSeparators(to));
        }
        moved << name;
    }
    return {};
}

QString asideFolder(const QString &workingFolder, const QDateTime &moment) {
    const QString base = QDir(workingFolder)
                             .filePath(QStringLiteral("data avant retour du serveur ") +
                                       moment.toString(QStringLiteral("yyyy-MM-dd HH'h'mm")));
    QString folder = base;
    // A second return within the same minute gets " (2)", then " (3)", so an earlier aside folder
    // is never reused.
    for (int n = 2; QFileInfo::exists(folder); ++n)
        folder = QStringLiteral("%1 (%2)").arg(base).arg(n);
    return folder;
}

} // namespace

namespace PlaceChange {

QString toServer(const QString &workingFolder, const ServerAddress &address, const DataTransfer::Progress &progress) {
    // The upload runs first, so a failure there leaves the choice untouched.
    if (const QString error = DataTransfer::filesToEmptyServer(dataFolderOf(workingFolder), address, progress);
        !error.isEmpty())
        return error;
    if (const QString error = ServerChoice::write(workingFolder, {ServerChoice::Place::PracticeServer, address});
        !error.isEmpty())
        return QStringLiteral("Les données ont été copiées sur le serveur, mais le choix du serveur n'a pas pu être "
                              "enregistré : %1\nVireska reste sur les données de cet ordinateur.")
            .arg(error);
    return {};
}

Outcome toThisComputer(const QString &workingFolder, const ServerAddress &address, const QDateTime &moment,
                       const DataTransfer::Progress &progress) {
    const QString data = dataFolderOf(workingFolder);
    const QString staging = QDir(workingFolder).filePath(QStringLiteral("data.retour-en-cours"));
    QDir(staging).removeRecursively(); // what a transfer cut short left
    if (!Files::makeOwnerOnlyFolder(data) || !Files::makeOwnerOnlyFolder(staging))
        return {QStringLiteral("Le dossier %1 ne peut pas être créé.").arg(QDir::toNativeSeparators(staging))};
    const auto failed = [&staging](const QString &error) {
        QDir(staging).removeRecursively();
        return Outcome{error + QStringLiteral("\nLes données de cet ordinateur et le choix du serveur sont restés "
                                              "comme avant.")};
    };
    if (const QString error = DataTransfer::serverToFiles(address, staging, progress); !error.isEmpty())
        return failed(error);

    const QStringList previous = tableFiles(data);
    QString aside;
    // With no table files there is nothing to keep: `aside` stays empty and is returned that way
    // in keptAside.
    if (!previous.isEmpty()) {
        aside = asideFolder(workingFolder, moment);
        if (!Files::makeOwnerOnlyFolder(aside))
            return failed(QStringLiteral("Le dossier %1 ne peut pas être créé.").arg(QDir::toNativeSeparators(aside)));
        if (const QString error = moveFiles(previous, data, aside); !error.isEmpty()) {
            // rmdir removes only an empty folder; moveFiles has already brought back what it
            // moved.
            QDir().rmdir(aside);
            return failed(error);
        }
    }
    const auto putBack = [&] {
        moveFiles(previous, aside, data);
        QDir().rmdir(aside);
    };
    const QStringList arrived = tableFiles(staging);
    // The old files are out before the new ones arrive, so no name clashes in the data folder.
    if (const QString error = moveFiles(arrived, staging, data); !error.isEmpty()) {
        putBack();
        return failed(error);
    }
    // An empty choice means this computer. If it cannot be recorded, the new files go back to
    // staging before the old ones return, which undoes the moves in reverse order.
    if (const QString error = ServerChoice::write(workingFolder, {}); !error.isEmpty()) {
        moveFiles(arrived, data, staging);
        putBack();
        return failed(QStringLiteral("Le choix de cet ordinateur n'a pas pu être enregistré : ") + error);
    }
    // Staging is discarded only once the choice is recorded.
    QDir(staging).removeRecursively();
    return {{}, aside};
}

} // namespace PlaceChange
