#include "utilities/DataBackup.h"

#include "platform/Clock.h"
#include "platform/DiskSpace.h"
#include "platform/Files.h"
#include "print/PracticeSettings.h"
#include "store/DataPlace.h"
#include "store/DataTransfer.h"
#include "store/DatabaseCopy.h"
#include "store/Schema.h"
#include "store/Store.h"
#include "utilities/BackupManifest.h"
#include "utilities/FolderCopy.h"
#include "utilities/InterruptedRestore.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <mutex>
#include <optional>

namespace {

// Room kept free beyond what a restore writes: the engine's own files and the system's need some.
constexpr qint64 RestoreMargin = 16 * 1024 * 1024;

bool isTableFile(const QString &name) {
    return tableDefinitionForFile(name) != nullptr;
}

// What a copy of the data folder's plain files leaves to others: the databases go through the engine,
// and a manifest describes one backup, never the data.
bool isDatabaseOrManifest(const QString &name) {
    return isTableFile(name) || BackupManifest::isManifest(name);
}

QFileInfoList databaseFilesOf(const QString &folder) {
    QFileInfoList files;
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
        if (file.fileName().endsWith(QStringLiteral(".db"), Qt::CaseInsensitive))
            files << file;
    return files;
}

QString besideDataFolder(const QString &name) {
    return QFileInfo(dataFolderInUse()).dir().filePath(name);
}

// Adds up what was copied and tells the total.
class ProgressCount {
public:
    ProgressCount(const CopyProgress &progress, qint64 total) : m_progress(progress), m_total(total) { tell(); }
    void add(qint64 bytes) {
        m_done = qMin(m_total, m_done + bytes);
        tell();
    }
    CopiedBytes counter() {
        return [this](qint64 bytes) { add(bytes); };
    }
    // A part of the work told as its own progress (the safety copy within a restore).
    CopyProgress part() {
        const qint64 start = m_done;
        return [this, start](qint64 done, qint64) {
            m_done = qMin(m_total, start + done);
            tell();
        };
    }
    void finish() {
        m_done = m_total;
        tell();
    }

private:
    void tell() const {
        if (m_progress)
            m_progress(m_done, m_total);
    }
    const CopyProgress &m_progress;
    qint64 m_total;
    qint64 m_done = 0;
};

qint64 liveDatabasesSize(qint64 *largest = nullptr) {
    qint64 total = 0;
    for (const TableDefinition &definition : tableDefinitions()) {
        const qint64 size = databaseSize(db(definition.db));
        total += size;
        if (largest)
            *largest = qMax(*largest, size);
    }
    return total;
}

qint64 backupSize() {
    return liveDatabasesSize() + folderFilesSize(dataFolderInUse(), isDatabaseOrManifest);
}

QString megabytes(qint64 bytes) {
    return QStringLiteral("%1 Mo").arg(QLocale(QLocale::French).toString(double(bytes) / (1024 * 1024), 'f', 1));
}

bool isEmptyFolder(const QString &folder) {
    return QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// Where a backup is written before it takes its destination's place.
struct BackupPlace {
    QString destination;
    QString staging;
    bool swapFolders = false; // the staging folder takes the destination's place as a whole
};

QString siblingStaging(const QString &destination) {
    return QDir::cleanPath(destination) + QStringLiteral(".en-cours");
}

QString previousBackup(const QString &destination) {
    return QDir::cleanPath(destination) + QStringLiteral(".precedente");
}

QString insideStaging(const QString &destination) {
    return QDir(destination).filePath(QStringLiteral(".Vireska.en-cours"));
}

// A folder that is missing, empty or holds one of our backups is replaced as a whole by the new backup,
// written beside it; any other folder (a key's root, a folder with other files) keeps its other files,
// and the backup is written inside it, then moved into place file by file, its manifest first.
std::optional<BackupPlace> placeFor(const QString &destination, QString &error) {
    BackupPlace place;
    place.destination = QDir::cleanPath(QFileInfo(destination).absoluteFilePath());
    // A replacement cut short between its two renames left the previous backup aside: it comes back.
    if (!QFileInfo::exists(place.destination) && QFileInfo(previousBackup(place.destination)).isDir())
        QDir().rename(previousBackup(place.destination), place.destination);
    QDir(siblingStaging(place.destination)).removeRecursively();
    QDir(insideStaging(place.destination)).removeRecursively();

    const QFileInfo info(place.destination);
    const bool replaceable =
        !info.exists() || (info.isDir() && !Files::isSameOrInside(dataFolderInUse(), place.destination) &&
                           (isEmptyFolder(place.destination) || BackupManifest::isPresent(place.destination)));
    if (replaceable && Files::makeOwnerOnlyFolder(siblingStaging(place.destination))) {
        place.staging = siblingStaging(place.destination);
        place.swapFolders = true;
        return place;
    }
    if (!Files::makeOwnerOnlyFolder(place.destination) ||
        !Files::makeOwnerOnlyFolder(insideStaging(place.destination))) {
        error = QStringLiteral("Le dossier %1 ne peut pas être créé ! ").arg(QDir::toNativeSeparators(destination));
        return std::nullopt;
    }
    place.staging = insideStaging(place.destination);
    return place;
}

QString installFailure(const QString &name, const QString &reason) {
    return QStringLiteral("La sauvegarde du fichier %1 n'a pas pu prendre sa place : %2").arg(name, reason);
}

// The staging folder becomes the destination; the previous backup goes only once the new one is there.
QString swapIntoPlace(const BackupPlace &place) {
    const QString previous = previousBackup(place.destination);
    QDir(previous).removeRecursively();
    const bool hadPrevious = QFileInfo::exists(place.destination);
    if (hadPrevious && !QDir().rename(place.destination, previous))
        return installFailure(QDir::toNativeSeparators(place.destination),
                              QStringLiteral("le dossier ne peut pas être renommé."));
    if (!QDir().rename(place.staging, place.destination)) {
        if (hadPrevious)
            QDir().rename(previous, place.destination);
        return installFailure(QDir::toNativeSeparators(place.destination),
                              QStringLiteral("le dossier ne peut pas être renommé."));
    }
    if (!hadPrevious)
        return {};
    // What the previous folder held besides a backup stays (a database of it would not match the new
    // manifest, and belongs to the old backup alone).
    QDir from(previous);
    const QDir to(place.destination);
    for (const QFileInfo &entry :
         from.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        const QString name = entry.fileName();
        if (QFileInfo::exists(to.filePath(name)) || name.endsWith(QStringLiteral(".db"), Qt::CaseInsensitive) ||
            BackupManifest::isManifest(name))
            continue;
        QDir().rename(entry.filePath(), to.filePath(name));
    }
    from.removeRecursively();
    return {};
}

// The backup written inside the destination takes its place there, the manifest first: until the last
// file is moved, the folder's files do not match the manifest, so a restore refuses it.
QString moveIntoDestination(const BackupPlace &place) {
    QDir from(place.staging);
    const QDir to(place.destination);
    QFileInfoList entries =
        from.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    // Everything that can stop a move is seen before the first one.
    for (const QFileInfo &entry : std::as_const(entries)) {
        const QFileInfo there(to.filePath(entry.fileName()));
        if (there.exists() && there.isDir() != entry.isDir())
            return installFailure(entry.fileName(), QStringLiteral("un dossier ou un fichier du même nom est déjà "
                                                                   "dans le dossier de destination."));
    }
    std::stable_partition(entries.begin(), entries.end(),
                          [](const QFileInfo &entry) { return BackupManifest::isManifest(entry.fileName()); });
    for (const QFileInfo &entry : std::as_const(entries)) {
        const QString target = to.filePath(entry.fileName());
        if (entry.isDir()) {
            QDir(target).removeRecursively();
            if (!QDir().rename(entry.filePath(), target))
                return installFailure(entry.fileName(), QStringLiteral("le dossier ne peut pas être déplacé."));
        } else if (const QString error = Files::moveIntoPlace(entry.filePath(), target); !error.isEmpty()) {
            return installFailure(entry.fileName(), error);
        }
    }
    from.removeRecursively();
    return {};
}

// What a backup checks of each database it copies.
enum class PageCheck {
    Checked,   // a backup never takes the place of a sound one with damaged pages
    AsTheyAre, // a restore's safety copy keeps the data as it lies, damaged or not: the restore is the cure
};

// Writes the whole backup into the staging folder and checks it: each database is read back (its pages,
// then its manifest line) while the next one is copied.
QString writeBackup(const QString &staging, ProgressCount &count, PageCheck pages) {
    if (const QString error = BackupManifest::markUnderWay(staging); !error.isEmpty())
        return error;
    std::mutex readMutex;
    QHash<QString, BackupManifest::FileFacts> readBack;
    CheckedCopies copies(pages == PageCheck::Checked, [&](const QString &path) {
        const QString name = QFileInfo(path).fileName();
        BackupManifest::FileFacts facts;
        if (!BackupManifest::readFacts(staging, name, facts))
            return QStringLiteral("le fichier ne peut pas être relu.");
        const std::lock_guard lock(readMutex);
        readBack.insert(name, facts);
        return QString();
    });
    const auto failed = [](const QString &file, const QString &error) {
        return QStringLiteral("La sauvegarde du fichier %1 a échoué : %2").arg(file, error);
    };
    const QDir to(staging);
    for (const TableDefinition &definition : tableDefinitions()) {
        if (copies.failure().failed())
            break;
        const QString file = QLatin1String(definition.file);
        if (const QString error = copies.toFile(db(definition.db), to.filePath(file), count.counter());
            !error.isEmpty())
            return failed(file, error);
    }
    if (const CheckedCopies::Failure failure = copies.finish(); failure.failed())
        return failed(QFileInfo(failure.path).fileName(), failure.reason);
    if (const QString error = copyFolderFiles(dataFolderInUse(), staging, isDatabaseOrManifest, count.counter());
        !error.isEmpty())
        return error;
    return BackupManifest::write(staging, Clock::now(), readBack);
}

// On the server: every table from one consistent view of the server, each into a fresh file made with
// the program's table and indexes, so that the backup restores on any installation.
QString writeServerBackup(const QString &staging, const CopyProgress &progress) {
    if (const QString error = BackupManifest::markUnderWay(staging); !error.isEmpty())
        return error;
    if (const QString error = DataTransfer::serverToFiles(DataPlace::server(), staging, progress); !error.isEmpty())
        return QStringLiteral("La sauvegarde des données du serveur a échoué : ") + error;
    if (const QString error = copyFolderFiles(dataFolderInUse(), staging, isDatabaseOrManifest, {}); !error.isEmpty())
        return error;
    return BackupManifest::write(staging, Clock::now());
}

// One half of a progress told as a whole: the safety copy, then the restore itself.
CopyProgress halfOf(const CopyProgress &progress, int half) {
    return [&progress, half](qint64 done, qint64 total) {
        if (progress)
            progress(half * 1000 + (total > 0 ? done * 1000 / total : 1000), 2000);
    };
}

// A restore into the server: its data kept first in a safety copy, as on this computer, then its tables
// replaced in one transaction, all or nothing.
RestoreOutcome restoreIntoServer(const QString &source, const CopyProgress &progress) {
    const QString data = dataFolderInUse();
    const QString safetyCopy = newSafetyCopyFolder(Clock::now());
    const QString shownSafetyCopy = QDir::toNativeSeparators(safetyCopy);
    if (const QString error = backUpData(safetyCopy, halfOf(progress, 0)); !error.isEmpty()) {
        QDir(safetyCopy).removeRecursively();
        return {QStringLiteral("La copie de sécurité des données du serveur a échoué ; rien n'a été restauré. ") +
                error};
    }
    if (const QString error = DataTransfer::filesIntoServer(source, DataPlace::server(), halfOf(progress, 1));
        !error.isEmpty())
        return {QStringLiteral("La restauration sur le serveur a échoué : %1\n(Copie de sécurité des données du "
                               "serveur : dossier %2.)")
                    .arg(error, shownSafetyCopy)};
    // What belongs to this computer (the practice details, the document models) comes from the backup too.
    if (const QString error = copyFolderFiles(source, data, isDatabaseOrManifest, {}); !error.isEmpty())
        return {QStringLiteral("Les données ont été restaurées sur le serveur, mais les autres fichiers de la "
                               "sauvegarde n'ont pas pu être copiés dans le dossier des données : ") +
                    error,
                false, PracticeSettings::load(data)};
    if (progress)
        progress(1, 1);
    return {.settingsNotice = PracticeSettings::load(data)};
}

// A safety copy whose writing was cut short (a crash before its restore began) holds nothing of use.
void removeUnfinishedSafetyCopies(const QString &data) {
    const QDir beside = QFileInfo(data).dir();
    for (const QString &name : beside.entryList({QStringLiteral("AvantRestauration*.en-cours")}, QDir::Dirs))
        QDir(beside.filePath(name)).removeRecursively();
}

QString backUpData(const QString &destination, const CopyProgress &progress, PageCheck pages) {
    if (destination.isEmpty())
        return QStringLiteral("Aucun dossier de destination n'a été choisi.");
    if (const QString problem = backupDestinationProblem(destination); !problem.isEmpty())
        return problem;
    QString error;
    const std::optional<BackupPlace> place = placeFor(destination, error);
    if (!place)
        return error;
    std::optional<ProgressCount> count;
    if (DataPlace::onServer()) {
        error = writeServerBackup(place->staging, progress);
    } else {
        count.emplace(progress, backupSize());
        error = writeBackup(place->staging, *count, pages);
    }
    if (error.isEmpty())
        error = place->swapFolders ? swapIntoPlace(*place) : moveIntoDestination(*place);
    if (!error.isEmpty()) {
        QDir(place->staging).removeRecursively();
        return error;
    }
    if (count)
        count->finish();
    return {};
}

} // namespace

QString dataFolderInUse() {
    return openDataFolder();
}

QString defaultBackupFolder() {
    return besideDataFolder(QStringLiteral("Sauve"));
}

QString newSafetyCopyFolder(const QDateTime &moment) {
    const QString base =
        besideDataFolder(QStringLiteral("AvantRestauration ") + moment.toString(QStringLiteral("yyyy-MM-dd HH'h'mm")));
    QString folder = base;
    for (int n = 2; QFileInfo::exists(folder) || QFileInfo::exists(siblingStaging(folder)); ++n)
        folder = QStringLiteral("%1 (%2)").arg(base).arg(n);
    return folder;
}

bool holdsDatabaseFiles(const QString &folder) {
    return !folder.isEmpty() && !databaseFilesOf(folder).isEmpty();
}

QString backupDestinationProblem(const QString &destination) {
    // A copy inside the data folder would replace live files and be copied into itself.
    if (Files::isSameOrInside(destination, dataFolderInUse()))
        return QStringLiteral("Le dossier de destination ne peut pas être le dossier des données ni l'un de ses "
                              "sous-dossiers ! ");
    return {};
}

QString backUpData(const QString &destination, const CopyProgress &progress) {
    return backUpData(destination, progress, PageCheck::Checked);
}

QString restoreSourceProblem(const QString &source) {
    if (source.isEmpty() || !QFileInfo(source).isDir())
        return QStringLiteral("dossier introuvable");
    const QString data = dataFolderInUse();
    if (Files::isSameOrInside(source, data) || Files::isSameOrInside(data, source))
        return QStringLiteral("le dossier des données ne peut pas être restauré sur lui-même");
    const QFileInfoList files = databaseFilesOf(source);
    if (files.isEmpty())
        return QStringLiteral("aucun fichier .db");
    for (const QFileInfo &file : files) {
        // A link could lead to a live file, which the restore would then copy over itself.
        if (file.isSymLink())
            return QStringLiteral("%1 : c'est un lien vers un autre fichier, pas une copie").arg(file.fileName());
        if (const QString problem = databaseFileProblem(file.filePath(), tableDefinitionForFile(file.fileName()));
            !problem.isEmpty())
            return QStringLiteral("%1 : %2").arg(file.fileName(), problem);
    }
    return BackupManifest::mismatch(source);
}

RestoreOutcome restoreData(const QString &source, const CopyProgress &progress) {
    const QString data = dataFolderInUse();
    removeUnfinishedSafetyCopies(data);
    if (DataPlace::onServer())
        return restoreIntoServer(source, progress);
    QList<const TableDefinition *> restoring;
    qint64 restoredBytes = folderFilesSize(source, isDatabaseOrManifest);
    for (const QFileInfo &file : databaseFilesOf(source))
        if (const TableDefinition *definition = tableDefinitionForFile(file.fileName())) {
            restoring << definition;
            restoredBytes += file.size();
        }

    // The safety copy, the restored files and one file's rollback journal must all fit before anything
    // is written.
    qint64 largestLive = 0;
    const qint64 safetyBytes = liveDatabasesSize(&largestLive) + folderFilesSize(data, isDatabaseOrManifest);
    const qint64 needed = safetyBytes + restoredBytes + largestLive + RestoreMargin;
    const qint64 available = DiskSpace::available(QFileInfo(data).absolutePath());
    if (available >= 0 && available < needed)
        return {QStringLiteral("La place manque sur le disque des données : la restauration demande %1 (avec la "
                               "copie de sécurité des données actuelles), le disque n'a que %2 de libre. Rien n'a "
                               "été modifié.")
                    .arg(megabytes(needed), megabytes(available))};

    ProgressCount count(progress, safetyBytes + restoredBytes);
    const QString safetyCopy = newSafetyCopyFolder(Clock::now());
    const QString shownSafetyCopy = QDir::toNativeSeparators(safetyCopy);
    if (const QString error = backUpData(safetyCopy, count.part(), PageCheck::AsTheyAre); !error.isEmpty()) {
        QDir(safetyCopy).removeRecursively();
        return {QStringLiteral("La copie de sécurité des données actuelles a échoué ; rien n'a été restauré. ") +
                error};
    }
    // From here a crash leaves a mark that the next start reads: it puts the safety copy back.
    if (const QString error = InterruptedRestore::begin(data, safetyCopy); !error.isEmpty())
        return {QStringLiteral("La restauration n'a pas pu commencer ; rien n'a été restauré. ") + error};

    QList<const TableDefinition *> touched;
    QString failure;
    const auto failed = [](const QString &file, const QString &error) {
        return QStringLiteral("La restauration du fichier %1 a échoué : %2").arg(file, error);
    };
    {
        // Each restored file is read back while the next one is copied.
        CheckedCopies copies;
        for (const TableDefinition *definition : std::as_const(restoring)) {
            if (copies.failure().failed())
                break;
            const QString file = QLatin1String(definition->file);
            touched << definition;
            Connection &live = db(definition->db);
            // The safety copy, and the mark that makes a start put it back, stand for the journal on the disk.
            QString error =
                copies.intoDatabase(QDir(source).filePath(file), live, CopyJournal::InMemory, count.counter());
            // A file of an earlier installation gets the program's types and indexes as at start-up.
            if (error.isEmpty() && !prepareTable(live, *definition))
                error = QStringLiteral("Le fichier restauré n'a pas pu être préparé (types de colonnes et index).");
            if (!error.isEmpty()) {
                failure = failed(file, error);
                break;
            }
            copies.checkLater(live);
        }
        if (const CheckedCopies::Failure found = copies.finish(); found.failed() && failure.isEmpty())
            failure = failed(QFileInfo(found.path).fileName(), found.reason);
    }
    if (failure.isEmpty())
        failure = copyFolderFiles(source, data, isDatabaseOrManifest, count.counter());
    if (failure.isEmpty()) {
        InterruptedRestore::end(data);
        count.finish();
        // The restored practice details are the printed ones from now on.
        return {.settingsNotice = PracticeSettings::load(data)};
    }

    // Half a restore is worse than none: what was replaced gets its safety copy back.
    QStringList notPutBack;
    for (const TableDefinition *definition : std::as_const(touched)) {
        const QString file = QLatin1String(definition->file);
        Connection &live = db(definition->db);
        if (!copyFileIntoDatabase(QDir(safetyCopy).filePath(file), live, CopyJournal::InMemory).isEmpty() ||
            !prepareTable(live, *definition))
            notPutBack << file;
    }
    if (!copyFolderFiles(safetyCopy, data, isDatabaseOrManifest).isEmpty())
        notPutBack << QStringLiteral("les autres fichiers du dossier des données");
    if (notPutBack.isEmpty()) {
        InterruptedRestore::end(data);
        return {.error = failure + QStringLiteral("\nLes données ont été remises dans leur état d'avant la "
                                                  "restauration (copie de sécurité : dossier %1).")
                                       .arg(shownSafetyCopy),
                .settingsNotice = PracticeSettings::load(data)};
    }
    // The folder now mixes two states: nothing may work on it. The mark stays for the next start.
    store().checkEveryFileAtNextStart();
    return {failure + QStringLiteral("\nLes fichiers %1 n'ont pas pu être remis dans leur état d'avant la "
                                     "restauration. Les données d'avant la restauration sont conservées dans le "
                                     "dossier %2. Vireska va se fermer ; à son prochain démarrage, il remettra ces "
                                     "données en place.")
                          .arg(notPutBack.join(QStringLiteral(", ")), shownSafetyCopy),
            true};
}
