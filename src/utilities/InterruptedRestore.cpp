/*
 * Keeps a small text mark beside the data folder for as long as a restore runs, and acts on it at
 * start-up. begin writes a heading and a tab-separated line holding the safety copy's absolute
 * path, and end deletes the mark. recover reads that path back. When it names a folder that
 * matches its manifest, recover deletes the database journals in the data folder and copies the
 * safety copy over it. The mark is removed only once the data is whole again, or once the safety
 * copy is found unusable, so a failed putBack leaves the mark for the next start.
 */
#include "utilities/InterruptedRestore.h"

#include "platform/Files.h"
#include "platform/Messages.h"
#include "store/CleanClose.h"
#include "store/Tables.h"
#include "utilities/BackupManifest.h"
#include "utilities/FolderCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QByteArray Heading = "Restauration Vireska en cours";
const QByteArray SafetyCopyLine = "copie de sécurité\t";

// Returns what follows the tab on the first line that starts with the prefix, up to its newline.
// The result is empty when the mark cannot be opened or has no such line, and recover treats that
// as a missing safety copy.
QString safetyCopyOf(const QString &markPath) {
    QFile file(markPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : file.readAll().split('\n'))
        if (line.startsWith(SafetyCopyLine))
            return QString::fromUtf8(line.mid(SafetyCopyLine.size()));
    return {};
}

// The safety copy's files back into the data folder, the program's files not yet open. A database's
// journal left by the cut-short restore would be replayed into the file put back: it goes first.
QString putBack(const QString &safetyCopy, const QString &dataFolder) {
    const QDir data(dataFolder);
    // Only the top-level files whose name has a table definition are taken as databases, and each
    // one's "-journal", "-wal" and "-shm" neighbours in the data folder are removed.
    for (const QFileInfo &file : QDir(safetyCopy).entryInfoList(QDir::Files | QDir::Hidden)) {
        if (!tableDefinitionForFile(file.fileName()))
            continue;
        for (const char *leftover : {"-journal", "-wal", "-shm"})
            if (!Files::removeFile(data.filePath(file.fileName() + QLatin1String(leftover))))
                return QStringLiteral("Le journal du fichier %1 ne peut pas être supprimé.").arg(file.fileName());
    }
    // The manifest stays out of the data folder. Files of the same name are replaced, and
    // data-folder files that the safety copy lacks stay as they are.
    return copyFolderFiles(safetyCopy, dataFolder, BackupManifest::isManifest);
}

} // namespace

namespace InterruptedRestore {

QString markPath(const QString &dataFolder) {
    // The mark goes in the data folder's parent, so a data folder "/x/Donnees" gives
    // "/x/Vireska-restauration.txt".
    return QFileInfo(dataFolder).dir().filePath(QStringLiteral("Vireska-restauration.txt"));
}

QString begin(const QString &dataFolder, const QString &safetyCopy) {
    // An absolute path keeps the mark valid whatever the working folder is at the next start.
    const QByteArray text = Heading + '\n' + SafetyCopyLine + QFileInfo(safetyCopy).absoluteFilePath().toUtf8() + '\n';
    if (const QString cause = Files::writeWholeFile(markPath(dataFolder), text); !cause.isEmpty())
        return QStringLiteral("Le fichier %1 ne peut pas être écrit : %2")
            .arg(QDir::toNativeSeparators(markPath(dataFolder)), cause);
    return {};
}

void end(const QString &dataFolder) {
    QFile::remove(markPath(dataFolder));
}

bool recover(const QString &dataFolder) {
    const QString mark = markPath(dataFolder);
    // No mark means no restore was cut short, and start-up goes on.
    if (!QFileInfo::exists(mark))
        return true;
    const QString safetyCopy = safetyCopyOf(mark);
    const QString shown = QDir::toNativeSeparators(safetyCopy);
    // Whatever happens now, every file is checked in full when it is opened.
    CleanClose::removeRecord(dataFolder);
    // An empty mismatch means the safety copy matches its manifest. Otherwise the mark is dropped
    // so that later starts do not retry, and the files are left to the full checks.
    if (safetyCopy.isEmpty() || !QFileInfo(safetyCopy).isDir() || !BackupManifest::mismatch(safetyCopy).isEmpty()) {
        end(dataFolder);
        Messages::show(QStringLiteral("Info"),
                       QStringLiteral("La dernière restauration a été interrompue avant la fin, et la copie de "
                                      "sécurité de ses données (dossier %1) est introuvable ou incomplète. Les "
                                      "fichiers du dossier des données vont être vérifiés tels qu'ils sont.")
                           .arg(shown));
        return true;
    }
    if (const QString error = putBack(safetyCopy, dataFolder); !error.isEmpty()) {
        Messages::show(QStringLiteral("Info"),
                       QStringLiteral("La dernière restauration a été interrompue avant la fin, et les données "
                                      "d'avant cette restauration n'ont pas pu être remises en place : %1\nElles sont "
                                      "conservées dans le dossier %2. Libérez de la place ou corrigez la cause, puis "
                                      "relancez Vireska.")
                           .arg(error, shown));
        // The mark stays, so the next start tries again.
        return false;
    }
    // The mark is removed only after every file has been put back.
    end(dataFolder);
    Messages::show(QStringLiteral("Info"),
                   QStringLiteral("La dernière restauration a été interrompue avant la fin. Les données d'avant "
                                  "cette restauration ont été remises en place depuis le dossier %1.")
                       .arg(shown));
    return true;
}

} // namespace InterruptedRestore
