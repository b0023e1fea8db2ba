/*
 * Fault-injection tests for backup and restore: each test starts from a fresh TestEnvironment
 * holding the sample rows, then disturbs the work at a chosen moment and checks what is left
 * afterwards. The disturbances are a faked free-space answer, a small mounted disk, a damaged live
 * page, a SIGKILL sent from the progress callback inside a forked child, and spoiled backup or
 * safety-copy files. The checks are that the previous backup or the live data stays byte for byte
 * as it was, that the error text names the cause, and that safety copies and the
 * interrupted-restore mark behave. The helpers in the anonymous namespace take snapshots of a
 * folder's bytes and of every table's rows, so a before/after comparison is a single QCOMPARE. The
 * window is built by open() and destroyed in cleanup() before the environment.
 */
#include "journals/JournalQueries.h"
#include "patients/PatientRecords.h"
#include "platform/DiskSpace.h"
#include "store/SlowOpening.h"
#include "store/Store.h"
#include "support/SmallDisk.h"
#include "support/TestEnvironment.h"
#include "utilities/BackupManifest.h"
#include "utilities/BackupTestHelpers.h"
#include "utilities/DataBackup.h"
#include "utilities/InterruptedRestore.h"
#include "utilities/UtilitiesWindow.h"

#include <QDirIterator>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Answer = Messages::Answer;

// Every file below a folder with its bytes: a folder left "exactly as it was" compares equal.
QMap<QString, QByteArray> folderBytes(const QString &folder) {
    // Keys are paths relative to the folder, such as "photos/1.jpg", so two snapshots of the same
    // folder compare equal wherever it lies. Because QMap sorts by key, the order in which files
    // are walked does not matter.
    QMap<QString, QByteArray> files;
    // Hidden files and files in subfolders are included, so a leftover journal, a "-wal" log or a
    // temporary file makes two snapshots differ.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), readFile(path));
    }
    return files;
}

// One entry per table definition, keyed by its Db value. This lets the data before and after a
// restore be compared across all tables at once.
QMap<Db, Rows> everyLiveRow() {
    QMap<Db, Rows> rows;
    for (const TableDefinition &definition : tableDefinitions())
        rows.insert(definition.db, liveRows(definition.db));
    return rows;
}

// Runs `work` in a child process with its own connections, and waits for it to end. The work kills
// its own process at the moment the test chose, as a power cut or the system would.
int inAChildProcess(const QString &dataFolder, const std::function<void()> &work) {
    // The parent's connections are closed before forking, so the child opens its own rather than
    // inheriting open ones. Afterwards the store stays closed in the parent, and callers must
    // reopen it before reading rows.
    store().close();
    const pid_t child = ::fork();
    // In the child, the work runs only if the store opens. If it does not, the child exits with
    // status 0, and the callers' WIFSIGNALED check then fails.
    if (child == 0) {
        if (store().open(dataFolder))
            work();
        ::_exit(0);
    }
    // The raw wait status is returned so callers can check, with WIFSIGNALED and WTERMSIG, that
    // the child died from SIGKILL rather than ending normally.
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

// Spoils the header of a live file's third page, as a failing disk would, while the program has it open.
void damageALivePage(const QString &dataFolder, const QString &file) {
    // The file is opened directly while the program may still hold it. Callers first add 400
    // medicines so that tablemedic.db has a third page to spoil.
    QFile live(QDir(dataFolder).filePath(file));
    // 2 * 4096 = 8192 is the start of the third page, assuming 4096-byte pages.
    QVERIFY(live.open(QIODevice::ReadWrite) && live.seek(2 * 4096));
    live.write(QByteArray(64, '\x5a'));
    // A new change counter in the file's header: the engine reads the pages from the disk again.
    QVERIFY(live.seek(24));
    live.write(QByteArray("\x7f\x00\x00\x01", 4));
}

// A progress report that kills the process at its n-th call once `ready` holds.
CopyProgress killedAtCall(
    int n, const std::function<bool()> &ready = [] { return true; }) {
    // The counter is held by a shared_ptr, so every copy of the returned CopyProgress counts
    // against one total.
    auto calls = std::make_shared<int>(0);
    return [=](qint64, qint64) {
        // ready() is checked first, so the counter only advances once ready() holds. For example,
        // with killedAtCall(3, markExists), reports made before the mark appears are ignored, and
        // the third report after it kills the process. SIGKILL cannot be caught, so no cleanup
        // code runs.
        if (ready() && ++*calls == n)
            ::kill(::getpid(), SIGKILL);
    };
}

// A database file as an earlier installation made it: the table declared without the program's types,
// codes and date numbers stored as text.
void writeTextTypedFile(const QString &path, const char *create, const QList<QStringList> &rows) {
    // Opened with plain sqlite3 so the file is written as another tool would write it, without the
    // program's schema or conversions.
    sqlite3 *file = nullptr;
    QCOMPARE(sqlite3_open(path.toUtf8().constData(), &file), SQLITE_OK);
    QCOMPARE(sqlite3_exec(file, create, nullptr, nullptr, nullptr), SQLITE_OK);
    // Each value is inserted as a quoted literal, so numbers such as "1000" are stored as text,
    // both in TEXT columns and in columns declared without a type.
    for (const QStringList &row : rows) {
        QStringList quoted;
        for (const QString &value : row)
            quoted << QLatin1Char('\'') + value + QLatin1Char('\'');
        // The table name is the third space-separated word of the CREATE statement. For example,
        // "CREATE TABLE fpatient (..." gives "fpatient". This relies on single spaces before and
        // after the name.
        const QString table = QString::fromLatin1(create).section(u' ', 2, 2);
        const QString insert = QStringLiteral("INSERT INTO %1 VALUES(%2)").arg(table, quoted.join(u','));
        QCOMPARE(sqlite3_exec(file, insert.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3_close(file);
}

// Patient codes 5, 999 and 1000 sort differently as text ("1000" < "5" < "999") than as numbers (5
// < 999 < 1000). The tests check the numeric order and that the next code is 1001.
void writeOlderInstallation(const QString &folder) {
    QDir().mkpath(folder);
    // 2 named fields + 10 blanks + 3 blanks = 15 values, one for each of the 15 columns of
    // fpatient.
    const QStringList blank(10, QString());
    writeTextTypedFile(QDir(folder).filePath("Dbpatient.db"),
                       "CREATE TABLE fpatient (Codepatient TEXT, nom TEXT, ad TEXT, tel TEXT, datenais TEXT, datenum "
                       "TEXT, age TEXT, umage TEXT, sexe TEXT, sf TEXT, enf TEXT, prof TEXT, reserve TEXT, maladie "
                       "TEXT, ss TEXT)",
                       {QStringList{"5", "AMRANI SALIM"} + blank + QStringList{"", "", ""},
                        QStringList{"999", "ZERROUKI NADIA"} + blank + QStringList{"", "", ""},
                        QStringList{"1000", "BRAHIMI PIERRE"} + blank + QStringList{"", "", ""}});
    // Exam date numbers also sort differently as text ("160531200" < "1710028800" < "631152000")
    // than as numbers. This table is declared without any column types.
    writeTextTypedFile(QDir(folder).filePath("Dbexamen.db"),
                       "CREATE TABLE fexamen (Codepatient, dateEx, datenum, diag1, diag2, diag3, diag4, diag5)",
                       {{"1000", "10/03/2024", "1710028800", "ANGINE", "", "", "", ""},
                        {"5", "01/01/1990", "631152000", "GRIPPE", "", "", "", ""},
                        {"999", "02/02/1975", "160531200", "ROUGEOLE", "", "", "", ""}});
}

} // namespace

// Fault tests that share one backup path beside the data folder and at most one open window.
class TestBackupFaults : public QObject {
    Q_OBJECT

private slots:
    // A new environment per test, so no data, backup folder or handler carries over from one test
    // to the next. m_backup lies in the working folder next to "data", which is why listings of
    // that folder expect exactly {"data", "Sauve"}.
    void init() {
        m_env = std::make_unique<TestEnvironment>();
        storeSampleData();
        m_backup = QDir(m_env->workingFolder()).filePath("Sauve");
    }
    // The window is destroyed before the environment it was built in.
    void cleanup() {
        m_window.reset();
        m_env.reset();
    }

    void aRestoreThatDoesNotFitIsRefusedBeforeAnythingChanges() {
        // A first, complete backup is the restore source. DOLIPRANE is then added live, so a
        // restore that did run would make a visible change.
        QVERIFY(backUpData(m_backup).isEmpty());
        add(Db::tablemedic, {"DOLIPRANE"});
        const QMap<QString, QByteArray> data = folderBytes(m_env->dataFolder());
        QStringList asked;
        // Every free-space query reports 200 KiB and records the path asked about. The test later
        // requires that at least one query was made.
        DiskSpace::setHandler([&](const QString &path) {
            asked << path;
            return qint64(200 * 1024);
        });
        m_env->setPickedFolder(m_backup);
        // The confirmation is answered Yes, so the refusal can only come from the space check,
        // which the titles show runs after the confirmation.
        m_env->messages().queueAnswer(Answer::Yes);
        UtilitiesWindow &window = open();
        window.restore();
        QCOMPARE(m_env->messages().titles(), QStringList({"ATTENTION !", "Erreur"}));
        const QString error = m_env->messages().texts().last();
        QVERIFY2(error.startsWith("La place manque sur le disque des données : la restauration demande "),
                 qPrintable(error));
        QVERIFY2(error.contains(" Mo") && error.endsWith("Rien n'a été modifié."), qPrintable(error));
        QVERIFY(!asked.isEmpty());
        // Nothing has started: no safety copy, the data folder byte for byte as it was, both
        // medicine rows still present, and the bar and status label untouched.
        QVERIFY(safetyCopyFolders(*m_env).isEmpty());
        QCOMPARE(folderBytes(m_env->dataFolder()), data);
        QCOMPARE(liveRows(Db::tablemedic).size(), 2);
        QCOMPARE(window.progressBar(UtilitiesWindow::Restore)->value(), 0);
        QCOMPARE(window.statusLabel(UtilitiesWindow::Restore)->text(), QString());
    }

    // On a real disk that fills up half way through the new backup.
    void aBackupThatDoesNotFitLeavesThePreviousOneAsItWas() {
        // A real 400 KiB filesystem, so the failure comes from the disk itself and not from a
        // faked space answer.
        SmallDisk disk(400 * 1024);
        if (!disk.isMounted())
            QSKIP("mounting a small disk needs the administrator's rights");
        const QString destination = QDir(disk.path()).filePath("Sauve");
        // This first backup fits. Its bytes are the reference that the failed backup must leave
        // untouched.
        QVERIFY(backUpData(destination).isEmpty());
        const QMap<QString, QByteArray> previous = folderBytes(destination);
        addMedicines(1500); // more than the disk has left
        m_env->setPickedFolder(destination);
        UtilitiesWindow &window = open();
        window.backUp();
        QCOMPARE(m_env->messages().titles(), QStringList{"Erreur"});
        const QString error = m_env->messages().texts().first();
        QVERIFY2(error.contains("Le disque est plein."), qPrintable(error));
        // Besides the previous backup's bytes, the disk root must hold only "Sauve", with no
        // half-written staging folder or file left beside it.
        QCOMPARE(folderBytes(destination), previous);
        QCOMPARE(QDir(disk.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"Sauve"});
        // The previous backup still passes the restore check after the failed attempt.
        QCOMPARE(restoreSourceProblem(destination), QString());
        QCOMPARE(window.progressBar(UtilitiesWindow::Backup)->value(), 0);
        QCOMPARE(window.statusLabel(UtilitiesWindow::Backup)->text(), QString());
    }

    void aBackupMovesItsBarAndReplacesThePreviousOneWhole() {
        QVERIFY(backUpData(m_backup).isEmpty());
        // A file that is not part of the data folder. It must survive a backup into the same
        // folder.
        writeFile(QDir(m_backup).filePath("a lire.txt"), "une note de la secrétaire");
        add(Db::tablemedic, {"DOLIPRANE"});
        m_env->setPickedFolder(m_backup);
        UtilitiesWindow &window = open();
        // Counts every value the backup tab's bar takes during the backup.
        QSignalSpy progress(window.progressBar(UtilitiesWindow::Backup), &QProgressBar::valueChanged);
        window.backUp();
        QCOMPARE(m_env->messages().texts(), QStringList{"Sauvegarde terminée ! "});
        // More than five updates means the bar moved during the copy and did not just jump to the
        // end. The last value is 1000, the bar's maximum.
        QVERIFY2(progress.count() > 5, qPrintable(QString::number(progress.count())));
        QCOMPARE(progress.last().first().toInt(), 1000);
        QCOMPARE(fileContent(QDir(m_backup).filePath("tablemedic.db"), Db::tablemedic).second,
                 liveRows(Db::tablemedic));
        QCOMPARE(readFile(QDir(m_backup).filePath("a lire.txt")), QByteArray("une note de la secrétaire"));
        // The manifest written with the new backup matches the files it describes.
        QCOMPARE(BackupManifest::mismatch(m_backup), QString());
        QStringList beside = QDir(m_env->workingFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        // No temporary or renamed folder is left beside the data and the backup.
        QCOMPARE(beside, QStringList({"data", "Sauve"}));
    }

    // A page of a live file goes bad on the disk while the program runs: the backup reads each
    // copy back while it writes the next, and refuses to replace the previous backup with a damaged one.
    void aBackupOfADamagedFileKeepsThePreviousOne() {
        // 400 long rows give tablemedic.db at least three pages, so damageALivePage has a page to
        // spoil.
        addMedicines(400);
        QVERIFY(backUpData(m_backup).isEmpty());
        const QMap<QString, QByteArray> previous = folderBytes(m_backup);
        damageALivePage(m_env->dataFolder(), "tablemedic.db");
        m_env->setPickedFolder(m_backup);
        UtilitiesWindow &window = open();
        window.backUp();
        QCOMPARE(m_env->messages().titles(), QStringList{"Erreur"});
        const QString error = m_env->messages().texts().first();
        // The error names the file and gives the damage as the cause.
        QVERIFY2(error.contains("La sauvegarde du fichier tablemedic.db a échoué : Le fichier est endommagé ("),
                 qPrintable(error));
        // The previous backup is byte for byte as it was, and the working folder holds no staging
        // folder.
        QCOMPARE(folderBytes(m_backup), previous);
        QCOMPARE(QDir(m_env->workingFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList({"data", "Sauve"}));
    }

    // The same damage is what a restore cures: its safety copy keeps the damaged file as it lay.
    void aRestoreReplacesADamagedFile() {
        addMedicines(400);
        QVERIFY(backUpData(m_backup).isEmpty());
        // The rows as backed up, read before the damage, are what the restore must bring back.
        const Rows medicines = liveRows(Db::tablemedic);
        damageALivePage(m_env->dataFolder(), "tablemedic.db");
        const QByteArray damaged = readFile(QDir(m_env->dataFolder()).filePath("tablemedic.db"));
        const RestoreOutcome outcome = restoreData(m_backup);
        QVERIFY2(outcome.error.isEmpty(), qPrintable(outcome.error));
        QCOMPARE(liveRows(Db::tablemedic), medicines);
        QCOMPARE(fileContent(QDir(m_env->dataFolder()).filePath("tablemedic.db"), Db::tablemedic).first,
                 QStringLiteral("ok"));
        // Compares from the second page on, a range that includes the spoiled third page. The
        // safety copy therefore holds the damaged file as it lay, not a repaired one.
        QCOMPARE(readFile(QDir(safetyCopyFolders(*m_env).value(0)).filePath("tablemedic.db")).mid(4096),
                 damaged.mid(4096));
    }

    void aBackupKilledHalfWayLeavesThePreviousOneRestorable() {
        QVERIFY(backUpData(m_backup).isEmpty());
        const QMap<QString, QByteArray> previous = folderBytes(m_backup);
        // The child adds a row and backs up. The 8th progress report kills it partway through the
        // copy.
        const int status = inAChildProcess(m_env->dataFolder(), [this] {
            add(Db::tablemedic, {"DOLIPRANE"});
            backUpData(m_backup, killedAtCall(8));
        });
        // The child must have died from SIGKILL. A normal exit would mean the kill never happened.
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        // The killed backup changed nothing in the previous one.
        QCOMPARE(folderBytes(m_backup), previous);
        // inAChildProcess left the parent's store closed. It is reopened before anything is read.
        QVERIFY(store().open(m_env->dataFolder()));
        QCOMPARE(restoreSourceProblem(m_backup), QString());
        // What the killed backup left beside the folder is cleared by the next one.
        QVERIFY(backUpData(m_backup).isEmpty());
        QCOMPARE(fileContent(QDir(m_backup).filePath("tablemedic.db"), Db::tablemedic).second,
                 liveRows(Db::tablemedic));
        // After the next successful backup, only "data" and "Sauve" remain in the working folder.
        QCOMPARE(QDir(m_env->workingFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList({"data", "Sauve"}));
    }

    void aRestoreKilledHalfWayIsUndoneAtTheNextStart() {
        QVERIFY(backUpData(m_backup).isEmpty());
        // After the backup: a history entry (restored first) and a renamed patient (restored later).
        add(Db::DbAntC, {"1", "11/03/2024", "1710115200", "APPENDICECTOMIE"});
        QVERIFY(db(Db::Dbpatient).update("Update fpatient set nom=? where codepatient=?", {"BENALI KARIMA", "1"}));
        // The data before the restore, which recovery must bring back in full.
        const QMap<Db, Rows> before = everyLiveRow();
        const QString mark = InterruptedRestore::markPath(m_env->dataFolder());
        const int status = inAChildProcess(m_env->dataFolder(), [&] {
            // Progress reports count only once the interrupted-restore mark exists. The kill
            // therefore falls on the third report after the restore has written its mark.
            restoreData(m_backup, killedAtCall(3, [&] { return QFileInfo::exists(mark); }));
        });
        QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        // The killed restore leaves its mark. This is what the next start looks for.
        QVERIFY(QFileInfo::exists(mark));
        // The next start: the data as it was before the restore comes back, and the user is told.
        QVERIFY(InterruptedRestore::recover(m_env->dataFolder()));
        QCOMPARE(m_env->messages().titles(), QStringList{"Info"});
        QVERIFY2(m_env->messages().texts().first().contains("remises en place depuis le dossier " +
                                                            safetyCopyFolders(*m_env).value(0)),
                 qPrintable(m_env->messages().texts().first()));
        QVERIFY(!QFileInfo::exists(mark));
        QVERIFY(store().open(m_env->dataFolder()));
        // Every table is as it was before the restore, and every file passes SQLite's integrity
        // check.
        QCOMPARE(everyLiveRow(), before);
        for (const TableDefinition &definition : tableDefinitions())
            QCOMPARE(
                fileContent(QDir(m_env->dataFolder()).filePath(QLatin1String(definition.file)), definition.db).first,
                QStringLiteral("ok"));
    }

    // The data cannot be put back either (the safety copy's disk fails too): the program ends rather
    // than work on a mixed folder, and its next start puts the safety copy back.
    void aRestoreThatCanNeitherFinishNorBeUndoneEndsTheProgram() {
        addMedicines(50);
        QVERIFY(backUpData(m_backup).isEmpty());
        // The backup is then checked as one without a manifest, a kind of backup the restore also
        // accepts.
        QVERIFY(QFile::remove(QDir(m_backup).filePath(BackupManifest::FileName)));
        QVERIFY(db(Db::Dbpatient).update("Update fpatient set nom=? where codepatient=?", {"BENALI KARIMA", "1"}));
        const QMap<Db, Rows> before = everyLiveRow();
        const QString mark = InterruptedRestore::markPath(m_env->dataFolder());
        // Will hold the bytes of the safety copy's tablemedic.db, saved before they are
        // overwritten, so the test can later play the part of a repaired disk.
        QByteArray safetyPatients;
        bool spoiled = false;
        // On the first progress report after the mark exists, this overwrites both the safety
        // copy's and the backup's tablemedic.db with 4096 bytes of 'x'. Restoring that file then
        // fails, and so does putting it back. The spoiled flag makes this happen only once.
        const CopyProgress spoilOnceMarked = [&](qint64, qint64) {
            if (spoiled || !QFileInfo::exists(mark))
                return;
            spoiled = true;
            const QString safety = QDir(safetyCopyFolders(*m_env).value(0)).filePath("tablemedic.db");
            safetyPatients = readFile(safety);
            writeFile(safety, QByteArray(4096, 'x'));
            writeFile(QDir(m_backup).filePath("tablemedic.db"), QByteArray(4096, 'x'));
        };
        const RestoreOutcome outcome = restoreData(m_backup, spoilOnceMarked);
        // The outcome asks for the program to end. Its error names tablemedic.db and the native
        // path of the safety copy.
        QVERIFY(outcome.programMustEnd);
        QVERIFY2(outcome.error.contains("Les fichiers tablemedic.db n'ont pas pu être remis") &&
                     outcome.error.contains(QDir::toNativeSeparators(safetyCopyFolders(*m_env).value(0))) &&
                     outcome.error.contains("Vireska va se fermer"),
                 qPrintable(outcome.error));
        // The mark stays, so the next start knows the folder is mixed.
        QVERIFY(QFileInfo::exists(mark));
        store().close();
        QVERIFY(!QFileInfo::exists(QDir(m_env->dataFolder()).filePath("Vireska.checked")));
        // The safety copy's disk is repaired; the next start puts it back.
        writeFile(QDir(safetyCopyFolders(*m_env).value(0)).filePath("tablemedic.db"), safetyPatients);
        // Once the saved bytes are back in the safety copy, recovery succeeds and every table
        // matches the data before the restore.
        QVERIFY(InterruptedRestore::recover(m_env->dataFolder()));
        QVERIFY(store().open(m_env->dataFolder()));
        QCOMPARE(everyLiveRow(), before);
    }

    void theWindowEndsTheProgramWhenTheDataCannotBePutBack() {
        QVERIFY(backUpData(m_backup).isEmpty());
        QVERIFY(QFile::remove(QDir(m_backup).filePath(BackupManifest::FileName)));
        // Every message passes through this handler. When the confirmation is shown, after the
        // source check, the backup's tablemedic.db is spoiled. take() then records the message and
        // returns the queued answer.
        Messages::setHandler([&](const Messages::Message &message) {
            if (message.title == u"ATTENTION !") {
                // Both the backup's file and, once made, the safety copy's will fail.
                writeFile(QDir(m_backup).filePath("tablemedic.db"), QByteArray(4096, 'x'));
            }
            return m_env->messages().take(message);
        });
        const QString mark = InterruptedRestore::markPath(m_env->dataFolder());
        // The safety copy's own file is spoiled as soon as the restore has begun.
        bool spoiled = false;
        DiskSpace::setHandler([](const QString &) { return qint64(-1); });
        m_env->setPickedFolder(m_backup);
        m_env->messages().queueAnswer(Answer::Yes);
        UtilitiesWindow &window = open();
        // Connected after open(), so it sees the restore's bar updates. The first update after the
        // mark appears overwrites the safety copy's tablemedic.db.
        connect(window.progressBar(UtilitiesWindow::Restore), &QProgressBar::valueChanged, [&] {
            if (!spoiled && QFileInfo::exists(mark)) {
                spoiled = true;
                writeFile(QDir(safetyCopyFolders(*m_env).value(0)).filePath("tablemedic.db"), QByteArray(4096, 'y'));
            }
        });
        window.restore();
        QCOMPARE(m_env->messages().titles(), QStringList({"ATTENTION !", "Erreur"}));
        QVERIFY(m_env->messages().texts().last().contains("Vireska va se fermer"));
        // The window asks the environment to end the program exactly once, and hides itself.
        QCOMPARE(m_env->programEndRequests(), 1);
        QVERIFY(!window.isVisible());
    }

    // Each row pairs a change made to a valid backup with the line the refusal must give after its
    // first sentence.
    void aBackupThatDoesNotMatchItsManifestIsRefusedNamingTheFile_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("problem");
        QTest::newRow("a file changed since the backup") << "changed"
                                                         << "tablemedic.db : ne correspond pas";
        QTest::newRow("a file missing") << "missing"
                                        << "DbReg.db : manque dans la sauvegarde";
        QTest::newRow("a file of another backup among them") << "other"
                                                             << "Dbautre.db : ne fait pas partie de cette sauvegarde";
        QTest::newRow("a backup cut short while being written") << "under way"
                                                                << "la sauvegarde est incomplète";
    }
    void aBackupThatDoesNotMatchItsManifestIsRefusedNamingTheFile() {
        QFETCH(QString, change);
        QFETCH(QString, problem);
        QVERIFY(backUpData(m_backup).isEmpty());
        const QDir backup(m_backup);
        if (change == u"changed") {
            // Another sound database in its place: the mix a failed backup used to leave.
            add(Db::tablemedic, {"DOLIPRANE"});
            const QString other = QDir(m_env->workingFolder()).filePath("autre");
            QVERIFY(backUpData(other).isEmpty());
            QVERIFY(QFile::remove(backup.filePath("tablemedic.db")));
            QVERIFY(QFile::copy(QDir(other).filePath("tablemedic.db"), backup.filePath("tablemedic.db")));
        } else if (change == u"missing") {
            QVERIFY(QFile::remove(backup.filePath("DbReg.db")));
        } else if (change == u"other") {
            QVERIFY(QFile::copy(backup.filePath("tablemedic.db"), backup.filePath("Dbautre.db")));
        } else {
            // The backup is marked as still being written, as a backup cut short would leave it.
            QVERIFY(BackupManifest::markUnderWay(m_backup).isEmpty());
        }
        m_env->setPickedFolder(m_backup);
        m_env->messages().queueAnswer(Answer::Yes);
        open().restore();
        QCOMPARE(m_env->messages().titles(), QStringList{"Erreur"});
        // The refusal sentence, a newline, then the file and its problem.
        QVERIFY2(m_env->messages().texts().first().startsWith(Refusal + "\n" + problem),
                 qPrintable(m_env->messages().texts().first()));
        // The live data is unchanged by the refused restore: 2 medicines in the "changed" case,
        // where the test itself added DOLIPRANE, and otherwise only the sample's 1.
        QCOMPARE(liveRows(Db::tablemedic).size(), change == u"changed" ? 2 : 1);
    }

    void aLinkToALiveFileIsRefusedAtTheCheck() {
        // A full backup whose manifest is removed and whose Dbpatient.db is replaced by a symbolic
        // link to the live file.
        const QString source = QDir(m_env->workingFolder()).filePath("cle");
        QVERIFY(backUpData(source).isEmpty());
        QVERIFY(QFile::remove(QDir(source).filePath(BackupManifest::FileName)));
        QVERIFY(QFile::remove(QDir(source).filePath("Dbpatient.db")));
        QVERIFY(QFile::link(QDir(m_env->dataFolder()).filePath("Dbpatient.db"), QDir(source).filePath("Dbpatient.db")));
        m_env->setPickedFolder(source);
        m_env->messages().queueAnswer(Answer::Yes);
        open().restore();
        QCOMPARE(m_env->messages().titles(), QStringList{"Erreur"});
        QVERIFY2(m_env->messages().texts().first().startsWith(Refusal + "\nDbpatient.db : c'est un lien"),
                 qPrintable(m_env->messages().texts().first()));
        // The link is refused during the check, before any safety copy is made.
        QVERIFY(safetyCopyFolders(*m_env).isEmpty());
    }

    // A backup left in write-ahead mode by another tool: read where it lies, nothing written beside it, and
    // the live file keeps the program's journal mode.
    void aWriteAheadSourceIsReadWithoutTouchingIt_data() {
        // Whether the inserted row stays in the "-wal" log after close, or is written into the
        // file itself.
        QTest::addColumn<bool>("logKept");
        QTest::newRow("its log folded into the file") << false;
        QTest::newRow("its rows still in its log") << true;
    }
    void aWriteAheadSourceIsReadWithoutTouchingIt() {
        QFETCH(bool, logKept);
        QVERIFY(backUpData(m_backup).isEmpty());
        // The manifest goes, because the test then changes tablemedic.db, which would otherwise be
        // refused as "ne correspond pas".
        QVERIFY(QFile::remove(QDir(m_backup).filePath(BackupManifest::FileName)));
        sqlite3 *file = nullptr;
        QCOMPARE(sqlite3_open(QDir(m_backup).filePath("tablemedic.db").toUtf8().constData(), &file), SQLITE_OK);
        QCOMPARE(sqlite3_exec(file, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
        if (logKept) {
            // Turning off the checkpoint on close and the automatic checkpoint keeps VENTOLINE
            // only in the log. Without these, SQLite's last close writes the log into the file and
            // deletes it, as the check two statements below confirms.
            sqlite3_db_config(file, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            QCOMPARE(sqlite3_exec(file, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        QCOMPARE(sqlite3_exec(file, "INSERT INTO TableMedic VALUES('VENTOLINE')", nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(file);
        QCOMPARE(QFileInfo::exists(QDir(m_backup).filePath("tablemedic.db-wal")), logKept);
        // The source as the restore found it, including any "-wal" and "-shm" files. Restoring
        // must not change a byte of it.
        const QMap<QString, QByteArray> source = folderBytes(m_backup);

        QCOMPARE(restoreSourceProblem(m_backup), QString());
        QCOMPARE(restoreData(m_backup).error, QString());
        QCOMPARE(folderBytes(m_backup), source);
        // VENTOLINE arrives in both cases, so the restore reads rows still held in the source's
        // log.
        QCOMPARE(liveRows(Db::tablemedic), Rows({Row{"ASPIRINE"}, Row{"VENTOLINE"}}));
        // The live file is left in rollback-journal "delete" mode, with no "-wal" file beside it.
        QCOMPARE(db(Db::tablemedic).query("PRAGMA journal_mode"), Rows{Row{"delete"}});
        QVERIFY(!QFileInfo::exists(QDir(m_env->dataFolder()).filePath("tablemedic.db-wal")));
    }

    void twoRestoresKeepTwoSafetyCopies() {
        QVERIFY(backUpData(m_backup).isEmpty());
        add(Db::tablemedic, {"DOLIPRANE"});
        // The first restore keeps a safety copy holding ASPIRINE and DOLIPRANE. After it, the live
        // table again holds only ASPIRINE.
        QCOMPARE(restoreData(m_backup).error, QString());
        add(Db::tablemedic, {"SPASFON"});
        // The second restore keeps another copy, holding ASPIRINE and SPASFON, in a second folder
        // even though the two restores run back to back.
        QCOMPARE(restoreData(m_backup).error, QString());
        const QStringList copies = safetyCopyFolders(*m_env);
        QCOMPARE(copies.size(), 2);
        // A set, so the order in which the folders are listed does not matter.
        QSet<Rows> kept;
        for (const QString &copy : copies)
            kept << fileContent(QDir(copy).filePath("tablemedic.db"), Db::tablemedic).second;
        QCOMPARE(kept, QSet<Rows>({Rows{Row{"ASPIRINE"}, Row{"DOLIPRANE"}}, Rows{Row{"ASPIRINE"}, Row{"SPASFON"}}}));
    }

    // Files of an earlier installation hold codes and date numbers as text: once restored, or found at
    // start-up, they compare and sort as numbers, so a new patient never takes an existing one's code.
    void filesOfAnEarlierInstallationWorkWithNumbers_data() {
        // The same older files, either restored from a backup or found in place when the store
        // opens.
        QTest::addColumn<bool>("atStartUp");
        QTest::newRow("restored from a backup") << false;
        QTest::newRow("found in the data folder at start-up") << true;
    }
    void filesOfAnEarlierInstallationWorkWithNumbers() {
        QFETCH(bool, atStartUp);
        const QString older = QDir(m_env->workingFolder()).filePath("ancienne");
        writeOlderInstallation(older);
        if (atStartUp) {
            // The sample's patient and exam files are swapped for the older ones while the store
            // is closed. The data folder's ".checked" file is removed as well, before the store
            // reopens.
            store().close();
            for (const char *name : {"Dbpatient.db", "Dbexamen.db", "Vireska.checked"})
                QFile::remove(QDir(m_env->dataFolder()).filePath(name));
            for (const char *name : {"Dbpatient.db", "Dbexamen.db"})
                QVERIFY(QFile::copy(QDir(older).filePath(name), QDir(m_env->dataFolder()).filePath(name)));
            // Said while it takes long.
            SlowOpeningWatch::setReportAfter(0);
            QStringList reasons;
            QVERIFY(store().open(m_env->dataFolder(), [&reasons](const QString &reason) { reasons << reason; }));
            SlowOpeningWatch::setReportAfter(1000);
            // The reason names the file with a backslash path and says that codes and dates are
            // being converted to numbers.
            QVERIFY(reasons.contains("Mise à niveau de data\\Dbpatient.db, venu d'une installation antérieure : ses "
                                     "codes et ses dates sont rangés comme des nombres..."));
        } else {
            QCOMPARE(restoreSourceProblem(older), QString());
            QCOMPARE(restoreData(older).error, QString());
        }
        // After the conversion, every stored patient code has SQLite type integer.
        QCOMPARE(db(Db::Dbpatient).query("Select typeof(codepatient) from fpatient group by 1"), Rows{Row{"integer"}});
        QCOMPARE(db(Db::Dbpatient).query("Select codepatient from fpatient order by codepatient"),
                 Rows({Row{"5"}, Row{"999"}, Row{"1000"}}));
        PatientFields next{.name = "DURAND PAUL", .age = "40", .ageUnit = "ans", .familySituation = "C"};
        // The next code is the numeric maximum plus one: 1000 + 1 = 1001. Under text order the
        // largest code would have been "999", and 1000 would have been handed out again.
        QCOMPARE(savePatient(next)->fields.code, QStringLiteral("1001"));
        // The existing patient with code 1000 keeps its name, so no row was overwritten.
        QCOMPARE(db(Db::Dbpatient).query("Select nom from fpatient where codepatient=?", {"1000"}),
                 Rows{Row{"BRAHIMI PIERRE"}});
        // The range from 1980-01-01 to 2024-12-31 takes in the exams whose date numbers are
        // 631152000 and 1710028800.
        const JournalResult journal =
            runJournal(Journal::Consultations, {QString(), QDate(1980, 1, 1), QDate(2024, 12, 31)});
        QCOMPARE(journal.count, 2); // 1990 and 2024, not 1975
        // Exams sort by date number as numbers: ROUGEOLE (1975), GRIPPE (1990), ANGINE (2024).
        QCOMPARE(db(Db::Dbexamen).query("Select diag1 from fexamen order by datenum"),
                 Rows({Row{"ROUGEOLE"}, Row{"GRIPPE"}, Row{"ANGINE"}}));
        // The program's indexes came with the conversion.
        QVERIFY(db(Db::Dbexamen)
                    .exists("Select 1 from sqlite_master where type='index' and name=?", {"idx_fexamen_datenum"}));
    }

private:
    // Replaces any earlier window, which is then destroyed. The window is shown so that visibility
    // checks made later, after closing, mean something.
    UtilitiesWindow &open() {
        m_window = std::make_unique<UtilitiesWindow>();
        m_window->show();
        return *m_window;
    }

    // Rebuilt for each test in init() and destroyed in cleanup() after the window.
    std::unique_ptr<TestEnvironment> m_env;
    // Empty until open() is called. Tests that call the data functions directly never build it.
    std::unique_ptr<UtilitiesWindow> m_window;
    // The backup folder "Sauve", next to the data folder in the working folder.
    QString m_backup;
};

// One executable runs every slot above, calling init() and cleanup() around each test function and
// each data row.
QTEST_MAIN(TestBackupFaults)
#include "TestBackupFaults.moc"
