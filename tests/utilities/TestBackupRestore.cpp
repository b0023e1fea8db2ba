/*
 * Functional tests of the utilities window and the functions behind it, such as backUpData,
 * restoreData and restoreSourceProblem. They cover the window's layout and tabs, the menu events
 * that open each tab, what a backup folder holds, backups crossing between a server and a single
 * computer, refusal of sources that are not backups, and a restore that fails halfway being
 * undone. Each test starts from a fresh TestEnvironment with the sample rows. The folder picker's
 * answer is set with setPickedFolder, and message boxes are answered from a queue and recorded, so
 * the window runs without a user. Live rows are compared with the rows read from the files by a
 * separate read-only SQLite connection, so what the program shows and what lies on disk are
 * checked separately.
 */
#include "acts/DocumentModels.h"
#include "app/MainWindow.h"
#include "common/ProgramState.h"
#include "patients/PatientRecords.h"
#include "store/DataPlace.h"
#include "store/DataTransfer.h"
#include "store/Store.h"
#include "support/TestEnvironment.h"
#include "support/TestServer.h"
#include "utilities/BackupTestHelpers.h"
#include "utilities/DataBackup.h"
#include "utilities/InterruptedRestore.h"
#include "utilities/UtilitiesWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <sqlite3.h>

// Backup and restore tests that share one environment and at most one window per test.
class TestBackupRestore : public QObject {
    Q_OBJECT

private slots:
    // Every test sees the same starting data: one patient, one exam, one medicine and one
    // family-history entry.
    void init() {
        m_env = std::make_unique<TestEnvironment>();
        storeSampleData();
    }
    void cleanup() {
        m_window.reset();
        m_env.reset();
    }

    void theWindowAndItsTabs() {
        // The stored page chooses the tab the window opens on. This test expects index 1, the
        // restore tab.
        programState().page = UtilitiesWindow::Restore;
        UtilitiesWindow &window = open();
        QCOMPARE(window.windowTitle(), QStringLiteral("Logiciel de gestion médicale - Utilitaires"));
        QCOMPARE(window.palette().color(QPalette::Window), QColor(189, 216, 66));
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(window.tabs()->geometry(), QRect(10, 10, 920, 300));
        QCOMPARE(window.tabs()->currentIndex(), 1);
        QStringList captions;
        for (int i = 0; i < window.tabs()->count(); ++i)
            captions << window.tabs()->tabText(i);
        QCOMPARE(captions, QStringList({" SAUVEGARDE", " RESTAURATION", " FERMER"}));
        // For each working tab: the title text and the action button's caption. Both tabs share
        // the same layout, checked in the loop.
        const QList<std::pair<UtilitiesWindow::Tab, QStringList>> tabs{
            {UtilitiesWindow::Backup, {"SAUVEGARDE", "Sauvegarder"}},
            {UtilitiesWindow::Restore, {"RESTAURATION", "Restaurer"}},
        };
        for (const auto &[tab, texts] : tabs) {
            QWidget *page = window.tabs()->widget(tab);
            const QLabel *title = page->findChild<QLabel *>("title");
            QCOMPARE(title->text(), texts[0]);
            QCOMPARE(title->geometry(), QRect(20, 30, 560, 30));
            QCOMPARE(title->font().family(), QStringLiteral("Calibri"));
            QCOMPARE(title->font().pointSize(), 13);
            QCOMPARE(page->findChild<QWidget *>("frame")->geometry(), QRect(10, 60, 800, 60));
            QCOMPARE(window.progressBar(tab)->geometry(), QRect(20, 80, 670, 20));
            QCOMPARE(window.progressBar(tab)->maximum(), 1000);
            QCOMPARE(window.actionButton(tab)->text(), texts[1]);
            QCOMPARE(window.actionButton(tab)->geometry(), QRect(700, 76, 100, 30));
            QCOMPARE(window.statusLabel(tab)->geometry(), QRect(10, 120, 200, 20));
            QCOMPARE(window.statusLabel(tab)->text(), QString());
        }
        // None of these keys, nor Alt+Delete, closes the window or shows a message.
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_F5, Qt::Key_F8})
            QTest::keyClick(&window, key);
        QTest::keyClick(&window, Qt::Key_Delete, Qt::AltModifier);
        QVERIFY(window.isVisible());
        QVERIFY(m_env->messages().isEmpty());
        // Choosing the Close tab hides the window, and the program state then holds 2, that tab's
        // index.
        window.tabs()->setCurrentIndex(UtilitiesWindow::Close);
        QVERIFY(!window.isVisible());
        QCOMPARE(programState().page, 2);
    }

    void menuItemsOpenTheirTab_data() {
        // Each row pairs an event number, passed to MainWindow::dispatch, with the tab index the
        // window must show.
        QTest::addColumn<int>("event");
        QTest::addColumn<int>("tab");
        QTest::newRow("Sauvegarde") << 50 << 0;
        QTest::newRow("Restauration") << 51 << 1;
        QTest::newRow("the toolbar's Sauvegarde") << 114 << 0;
        QTest::newRow("the toolbar's Restauration") << 115 << 1;
    }
    void menuItemsOpenTheirTab() {
        QFETCH(int, event);
        QFETCH(int, tab);
        MainWindow main;
        int shown = -1;
        // The timer can only fire while an event loop runs, so this relies on dispatch() running
        // one while the window is shown. The timer records the current tab and closes the window
        // so that dispatch() returns.
        QTimer::singleShot(0, [&] {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *window = qobject_cast<UtilitiesWindow *>(widget); window && window->isVisible()) {
                    shown = window->tabs()->currentIndex();
                    window->close();
                }
        });
        main.dispatch(event);
        QCOMPARE(shown, tab);
    }

    void aBackupHoldsEveryFileWholeAndReadable() {
        const QDir data(m_env->dataFolder());
        // A note, a file in a subfolder, and a lock file. The first two must be copied and the
        // lock must not.
        writeFile(data.filePath("notes.txt"), "rendez-vous");
        writeFile(data.filePath("photos/1.jpg"), "image");
        writeFile(data.filePath("vireska.lock"), "1234");
        const QString destination = QDir(m_env->workingFolder()).filePath("cle/sauvegarde");
        m_env->setPickedFolder(destination);
        UtilitiesWindow &window = open();
        window.backUp();
        QCOMPARE(m_env->messages().titles(), QStringList{"Terminé"});
        QCOMPARE(m_env->messages().texts(), QStringList{"Sauvegarde terminée ! "});
        QCOMPARE(window.progressBar(UtilitiesWindow::Backup)->value(), 1000);
        QCOMPARE(window.statusLabel(UtilitiesWindow::Backup)->text(), QString());

        // A change, then a second backup into the same folder: one copy of each file, the newer one.
        add(Db::Dbpatient, {"2", "ZITOUNI AMEL", "", "", "", "-1", "30", "ans", "F", "C", "", "", "", "", ""});
        window.backUp();
        QCOMPARE(m_env->messages().texts().size(), 2);
        const QDir copy(destination);
        // Beside the 23 table files, only the note, the photos folder and the manifest file are
        // expected.
        QStringList expected{"notes.txt", "photos", "Vireska-sauvegarde.txt"};
        for (const TableDefinition &definition : tableDefinitions()) {
            expected << QLatin1String(definition.file);
            const auto [check, rows] = fileContent(copy.filePath(QLatin1String(definition.file)), definition.db);
            QCOMPARE(check, QStringLiteral("ok"));
            QCOMPARE(rows, liveRows(definition.db));
            // The mask keeps QFile's User, Group and Other bits and drops the Owner bits. Each
            // copy must be readable and writable by the user only.
            QCOMPARE(QFile::permissions(copy.filePath(QLatin1String(definition.file))) & 0x0777,
                     ownerOnlyFile() & 0x0777);
        }
        expected.sort(Qt::CaseInsensitive);
        QStringList present = copy.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        present.sort(Qt::CaseInsensitive);
        QCOMPARE(present, expected); // no lock, no journal, no partial file
        QCOMPARE(readFile(copy.filePath("photos/1.jpg")), QByteArray("image"));
        // The second backup replaced the first one's patient file: 2 rows, not 1.
        QCOMPARE(fileContent(copy.filePath("Dbpatient.db"), Db::Dbpatient).second.size(), 2);
        // The backup folder itself is read, write and execute for the user only.
        QCOMPARE(QFile::permissions(destination) & 0x0777,
                 (ownerOnlyFile() | QFile::ExeOwner | QFile::ExeUser) & 0x0777);
        // A default backup folder exists, in the same parent folder as the data folder.
        QVERIFY(QFileInfo(defaultBackupFolder()).isDir());
        QCOMPARE(QFileInfo(defaultBackupFolder()).absolutePath(), QFileInfo(m_env->dataFolder()).absolutePath());
    }

    // A backup taken on the server is the same 23 files and manifest, and restores on a single computer; a
    // backup of a single computer restores into the server, every table replaced and the server's data
    // kept first in a safety copy.
    void backupsCrossBetweenTheServerAndASingleComputer() {
        // Skipped unless a test server is available. A throwaway database is created on it for
        // this test.
        if (!TestServer::address())
            QSKIP(TestServer::missingReason());
        TestDatabase database(*TestServer::address());
        QVERIFY(database.made());
        const ServerAddress server = database.address();
        writeFile(QDir(m_env->dataFolder()).filePath("notes.txt"), "de cet ordinateur");
        const QString local = QDir(m_env->workingFolder()).filePath("sauvegarde locale");
        // A backup taken while the data is still on this computer. It is later restored into the
        // server.
        QCOMPARE(backUpData(local), QString());

        store().close();
        // The local files are copied into the empty server database. The data place is then opened
        // on the server.
        QCOMPARE(DataTransfer::filesToEmptyServer(m_env->dataFolder(), server), QString());
        QVERIFY(DataPlace::open(m_env->workingFolder(), &server));
        QVERIFY(DataPlace::onServer());
        add(Db::Dbpatient, {"2", "ZITOUNI AMEL", "", "", "", "-1", "30", "ans", "F", "C", "", "", "", "", ""});
        add(Db::tablemedic, {"DOLIPRANE"});
        const QString fromServer = QDir(m_env->workingFolder()).filePath("sauvegarde du serveur");
        int progressCalls = 0;
        // Every progress report during the server backup has done <= total, and there is at least
        // one.
        QCOMPARE(backUpData(fromServer,
                            [&progressCalls](qint64 done, qint64 total) {
                                QVERIFY(done <= total);
                                ++progressCalls;
                            }),
                 QString());
        QVERIFY(progressCalls > 0);
        QCOMPARE(restoreSourceProblem(fromServer), QString());
        for (const TableDefinition &definition : tableDefinitions())
            QCOMPARE(fileContent(QDir(fromServer).filePath(QLatin1String(definition.file)), definition.db).first,
                     QStringLiteral("ok"));
        QCOMPARE(readFile(QDir(fromServer).filePath("notes.txt")), QByteArray("de cet ordinateur"));
        QCOMPARE(fileContent(QDir(fromServer).filePath("Dbpatient.db"), Db::Dbpatient).second.size(), 2);

        // The single computer's backup into the server.
        const RestoreOutcome intoServer = restoreData(local);
        QCOMPARE(intoServer.error, QString());
        QVERIFY(DataPlace::onServer());
        QCOMPARE(patientNames(), QStringList{"BENALI KARIM"});
        QCOMPARE(db(Db::tablemedic).query("select medicament from TableMedic"), Rows{Row{"ASPIRINE"}});
        QCOMPARE(db(Db::DbAntF).query("select texte from fAntF"), Rows{Row{"DIABETE DU PERE"}});
        const QStringList safetyCopies = safetyCopyFolders(*m_env);
        QCOMPARE(safetyCopies.size(), 1);
        QCOMPARE(fileContent(QDir(safetyCopies[0]).filePath("Dbpatient.db"), Db::Dbpatient).second.size(), 2);

        // The server's backup on a single computer.
        store().close();
        // Back to the files on this computer, where the server's backup brings both patients and
        // both medicines.
        QVERIFY(DataPlace::open(m_env->workingFolder(), nullptr));
        const RestoreOutcome onThisComputer = restoreData(fromServer);
        QCOMPARE(onThisComputer.error, QString());
        QCOMPARE(patientNames(), QStringList({"BENALI KARIM", "ZITOUNI AMEL"}));
        QCOMPARE(liveRows(Db::tablemedic), Rows({{"ASPIRINE"}, {"DOLIPRANE"}}));
    }

    void readOnlyCopiesAreOverwritten() {
        const QString destination = QDir(m_env->workingFolder()).filePath("Sauve");
        writeFile(QDir(m_env->dataFolder()).filePath("notes.txt"), "nouveau");
        // The destination already holds read-only files, one of them not even a database. The
        // backup must overwrite both.
        writeFile(QDir(destination).filePath("notes.txt"), "ancien");
        writeFile(QDir(destination).filePath("Dbpatient.db"), "ancien");
        for (const char *name : {"notes.txt", "Dbpatient.db"})
            QFile::setPermissions(QDir(destination).filePath(name), QFile::ReadOwner | QFile::ReadUser);
        m_env->setPickedFolder(destination);
        open().backUp();
        QCOMPARE(m_env->messages().texts(), QStringList{"Sauvegarde terminée ! "});
        QCOMPARE(readFile(QDir(destination).filePath("notes.txt")), QByteArray("nouveau"));
        QCOMPARE(fileContent(QDir(destination).filePath("Dbpatient.db"), Db::Dbpatient).second,
                 liveRows(Db::Dbpatient));
    }

    void aCancelledPickerDoesNothing_data() {
        QTest::addColumn<bool>("restore");
        QTest::newRow("backup") << false;
        QTest::newRow("restore") << true;
    }
    void aCancelledPickerDoesNothing() {
        QFETCH(bool, restore);
        // An empty picked folder stands for a cancelled picker. No progress, message or status may
        // follow.
        m_env->setPickedFolder(QString());
        UtilitiesWindow &window = open();
        QSignalSpy progress(window.progressBar(restore ? UtilitiesWindow::Restore : UtilitiesWindow::Backup),
                            &QProgressBar::valueChanged);
        restore ? window.restore() : window.backUp();
        QCOMPARE(progress.count(), 0);
        QVERIFY(m_env->messages().isEmpty());
        QCOMPARE(window.statusLabel(restore ? UtilitiesWindow::Restore : UtilitiesWindow::Backup)->text(), QString());
    }

    void aRestoreBringsTheBackupBackIntoTheOpenProgram() {
        const QString backup = QDir(m_env->workingFolder()).filePath("Sauve");
        writeFile(QDir(m_env->dataFolder()).filePath("notes.txt"), "sauvegardé");
        QVERIFY(backUpData(backup).isEmpty());
        // An older backup, without a manifest, and without that table's file.
        QVERIFY(QFile::remove(QDir(backup).filePath("Vireska-sauvegarde.txt")));
        QVERIFY(QFile::remove(QDir(backup).filePath("DbAntF.db")));
        // A journal left beside a backed-up file must never reach the live folder, where it would be replayed.
        writeFile(QDir(backup).filePath("DbAntF.db-journal"), QByteArray(1024, 'j'));
        // The patient rows at backup time, which the restore must bring back.
        const Rows patientsAtBackup = liveRows(Db::Dbpatient);

        // The day goes on: a patient renamed, a medicine and a family history added.
        QVERIFY(db(Db::Dbpatient).update("Update fpatient set nom=? where codepatient=?", {"BENALI KARIMA", "1"}));
        add(Db::tablemedic, {"DOLIPRANE"});
        add(Db::DbAntF, {"1", "11/03/2024", "1710115200", "ASTHME DE LA MERE"});
        writeFile(QDir(m_env->dataFolder()).filePath("notes.txt"), "modifié");
        // These snapshots are taken after the day's changes. The family history must survive the
        // restore, since the backup lacks that file, and the patients must be found in the safety
        // copy.
        const Rows historyBeforeRestore = liveRows(Db::DbAntF);
        const Rows patientsBeforeRestore = liveRows(Db::Dbpatient);

        m_env->setPickedFolder(backup);
        m_env->messages().queueAnswer(Answer::Yes);
        UtilitiesWindow &window = open();
        QSignalSpy progress(window.progressBar(UtilitiesWindow::Restore), &QProgressBar::valueChanged);
        window.restore();

        QCOMPARE(m_env->messages().titles(), QStringList({"ATTENTION !", "Terminé"}));
        // The confirmation offers Yes and No. The queued Yes lets the restore go on.
        QCOMPARE(m_env->messages().shown.first().buttons, Messages::Buttons::YesNo);
        QCOMPARE(m_env->messages().texts().last(), QStringLiteral("La base de données a été restaurée avec succès ! "));
        // The bar follows the copy: it moves up by steps and ends full.
        QVERIFY2(progress.count() > 5, qPrintable(QString::number(progress.count())));
        // Each value is strictly greater than the one before.
        for (int i = 1; i < progress.count(); ++i)
            QVERIFY(progress.at(i).first().toInt() > progress.at(i - 1).first().toInt());
        QCOMPARE(window.progressBar(UtilitiesWindow::Restore)->value(), 1000);
        QCOMPARE(window.statusLabel(UtilitiesWindow::Restore)->text(), QString());
        // The open connections see the backup at once; the file the backup lacks is as it was.
        QCOMPARE(liveRows(Db::Dbpatient), patientsAtBackup);
        QCOMPARE(patientNames(), QStringList{"BENALI KARIM"});
        QCOMPARE(liveRows(Db::tablemedic), Rows{Row{"ASPIRINE"}});
        QCOMPARE(liveRows(Db::DbAntF), historyBeforeRestore);
        QCOMPARE(readFile(QDir(m_env->dataFolder()).filePath("notes.txt")), QByteArray("sauvegardé"));
        // The journal planted beside DbAntF.db in the backup did not reach the data folder.
        QVERIFY(!QFileInfo::exists(QDir(m_env->dataFolder()).filePath("DbAntF.db-journal")));
        QCOMPARE(fileContent(QDir(m_env->dataFolder()).filePath("Dbpatient.db"), Db::Dbpatient).first,
                 QStringLiteral("ok"));
        // The next save goes on from the restored data.
        PatientFields next{.name = "DURAND PAUL", .age = "40", .ageUnit = "ans", .familySituation = "C"};
        // The restored table holds only code 1, so the next patient gets code 2, even though a
        // renamed patient existed before the restore.
        QCOMPARE(savePatient(next)->fields.code, QStringLiteral("2"));
        // The data as it was before the restore is kept beside the data folder, in a folder of its own named
        // after the moment, itself a whole backup.
        const QStringList safetyCopies = safetyCopyFolders(*m_env);
        QCOMPARE(safetyCopies.size(), 1);
        // The folder is named "AvantRestauration", then the date and the time in hours and
        // minutes, e.g. "AvantRestauration 2024-03-11 14h05".
        QVERIFY2(QRegularExpression("^AvantRestauration \\d{4}-\\d{2}-\\d{2} \\d{2}h\\d{2}$")
                     .match(QFileInfo(safetyCopies.first()).fileName())
                     .hasMatch(),
                 qPrintable(safetyCopies.first()));
        QCOMPARE(fileContent(QDir(safetyCopies.first()).filePath("Dbpatient.db"), Db::Dbpatient).second,
                 patientsBeforeRestore);
        // The safety copy passes the same check as any backup, and no interrupted-restore mark is
        // left.
        QCOMPARE(restoreSourceProblem(safetyCopies.first()), QString());
        QVERIFY(!QFileInfo::exists(InterruptedRestore::markPath(m_env->dataFolder())));
    }

    void answeringNoChangesNothing() {
        const QString backup = QDir(m_env->workingFolder()).filePath("Sauve");
        QVERIFY(backUpData(backup).isEmpty());
        add(Db::tablemedic, {"DOLIPRANE"});
        m_env->setPickedFolder(backup);
        // Answering No stops the restore after the confirmation: no progress, no safety copy, and
        // the live rows unchanged.
        m_env->messages().queueAnswer(Answer::No);
        UtilitiesWindow &window = open();
        QSignalSpy progress(window.progressBar(UtilitiesWindow::Restore), &QProgressBar::valueChanged);
        window.restore();
        QCOMPARE(m_env->messages().titles(), QStringList{"ATTENTION !"});
        QCOMPARE(progress.count(), 0);
        QVERIFY(safetyCopyFolders(*m_env).isEmpty());
        QCOMPARE(liveRows(Db::tablemedic).size(), 2);
    }

    // The practice's models of certificates live in the data folder: a backup carries them, a restore
    // brings them back, and the windows read them from there at once.
    void theCertificateModelsTravelWithABackupAndARestore() {
        // Two practice models saved before the backup. The backup must hold them in the model
        // file.
        const QList<DocumentModel> atBackup{{"Apte", ModelDocument::Certificate, {"APTE LE «DATE»"}},
                                            {"Repos", ModelDocument::SickLeave, {"REPOS «JOURS» JOURS"}}};
        QCOMPARE(savePracticeModels(atBackup).status, SaveOutcome::Saved);
        const QString backup = QDir(m_env->workingFolder()).filePath("Sauve");
        QVERIFY(backUpData(backup).isEmpty());
        const QString name = QString::fromLatin1(DocumentModelFile::FileName);
        QCOMPARE(DocumentModelFile::load(backup).models, atBackup);

        // Replaced by a different model before the restore, which must bring back the two earlier
        // ones, stored for the user only.
        QCOMPARE(savePracticeModels({{"Autre", ModelDocument::Certificate, {"AUTRE"}}}).status, SaveOutcome::Saved);
        QCOMPARE(restoreData(backup).error, QString());
        QCOMPARE(loadPracticeModels().models, atBackup);
        QCOMPARE(QFile::permissions(QDir(m_env->dataFolder()).filePath(name)) & 0x0777, ownerOnlyFile() & 0x0777);
    }

    void aSourceThatIsNoBackupIsRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a text file named Dbpatient.db") << "text";
        QTest::newRow("an empty folder") << "empty";
        QTest::newRow("a damaged database") << "damaged";
        QTest::newRow("a database without its table") << "other table";
        QTest::newRow("the data folder itself") << "data";
    }
    void aSourceThatIsNoBackupIsRefused() {
        QFETCH(QString, kind);
        // Each case builds a different non-backup in "cle", or uses the data folder itself.
        QString source = QDir(m_env->workingFolder()).filePath("cle");
        QDir().mkpath(source);
        const QString patients = QDir(source).filePath("Dbpatient.db");
        if (kind == u"text") {
            writeFile(patients, "Ceci n'est pas une base de données.\n");
        } else if (kind == u"damaged") {
            // A real backup whose tablemedic.db then gets its third page spoiled. The 400 rows
            // make sure that page exists.
            addMedicines(400);
            QVERIFY(backUpData(source).isEmpty());
            QFile file(QDir(source).filePath("tablemedic.db"));
            QVERIFY(file.open(QIODevice::ReadWrite));
            file.seek(2 * 4096); // the header of the third page: no longer a b-tree page
            file.write(QByteArray(64, '\x5a'));
        } else if (kind == u"other table") {
            // A valid SQLite file named Dbpatient.db, but with a table other than the patient
            // table.
            sqlite3 *other = nullptr;
            sqlite3_open(patients.toUtf8().constData(), &other);
            QCOMPARE(sqlite3_exec(other, "CREATE TABLE clients (nom TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(other);
        } else if (kind == u"data") {
            source = m_env->dataFolder();
        }
        const Rows before = liveRows(Db::tablemedic);
        m_env->setPickedFolder(source);
        m_env->messages().queueAnswer(Answer::Yes);
        open().restore();
        QCOMPARE(m_env->messages().titles(), QStringList{"Erreur"});
        QCOMPARE(m_env->messages().texts().size(), 1);
        // The refusal's sentence, then which file is not valid and why.
        const QStringList lines = m_env->messages().texts().first().split(u'\n');
        QCOMPARE(lines.first(), Refusal);
        // Exactly two lines: the refusal, then one non-empty line naming the file and the reason.
        QCOMPARE(lines.size(), 2);
        QVERIFY(!lines.last().isEmpty());
        QCOMPARE(liveRows(Db::tablemedic), before);
        QCOMPARE(patientNames(), QStringList{"BENALI KARIM"});
        // Nothing changed: the medicines, the patient and no safety copy.
        QVERIFY(safetyCopyFolders(*m_env).isEmpty());
    }

    void aPatientFileIsJudgedByTheColumnsStatementsName_data() {
        // Names for the 13th and 14th columns of the patient table. The other 13 columns keep
        // their usual names.
        QTest::addColumn<QString>("twelfth");
        QTest::addColumn<QString>("fourteenth");
        QTest::addColumn<bool>("accepted");
        // Renaming the 13th column is accepted. Renaming the 14th from "maladie" to "pathologie"
        // is refused, even though "reserve" then stands in 13th place.
        QTest::newRow("the reserved column under another name") << "codebarre"
                                                                << "maladie" << true;
        QTest::newRow("a named column missing") << "reserve"
                                                << "pathologie" << false;
    }
    void aPatientFileIsJudgedByTheColumnsStatementsName() {
        QFETCH(QString, twelfth);
        QFETCH(QString, fourteenth);
        QFETCH(bool, accepted);
        const QString source = QDir(m_env->workingFolder()).filePath("cle");
        QDir().mkpath(source);
        sqlite3 *file = nullptr;
        sqlite3_open(QDir(source).filePath("Dbpatient.db").toUtf8().constData(), &file);
        // An upper-case table name and columns without types. The check still judges the file only
        // by its column names.
        const QString create =
            QStringLiteral("CREATE TABLE FPATIENT (Codepatient, nom, ad, tel, datenais, datenum, age, "
                           "umage, sexe, sf, enf, prof, %1, %2, ss)")
                .arg(twelfth, fourteenth);
        QCOMPARE(sqlite3_exec(file, create.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(file);
        QCOMPARE(restoreSourceProblem(source).isEmpty(), accepted);
    }

    // The backup medium goes bad between the check and the copy: a file checked sound is no database any
    // more, or has a damaged page that only the check of the restored file finds.
    void aRestoreThatFailsHalfWayPutsTheDataBack_data() {
        // Two ways the backup's tablemedic.db is spoiled after it has passed the check. Each case
        // gives the start of the error's cause.
        QTest::addColumn<QString>("spoiled");
        QTest::addColumn<QString>("cause");
        QTest::newRow("a file no longer a database") << "text"
                                                     << "Le fichier est endommagé";
        QTest::newRow("a damaged page found once restored") << "page"
                                                            << "Le fichier est endommagé (";
    }
    void aRestoreThatFailsHalfWayPutsTheDataBack() {
        QFETCH(QString, spoiled);
        QFETCH(QString, cause);
        // 400 rows ensure tablemedic.db has a third page for the "page" case.
        addMedicines(400);
        const QString backup = QDir(m_env->workingFolder()).filePath("Sauve");
        QVERIFY(backUpData(backup).isEmpty());
        // The changes after the backup touch three tables. Putting the data back must undo the
        // restore in all of them, not only in tablemedic.
        QVERIFY(db(Db::Dbpatient).update("Update fpatient set nom=? where codepatient=?", {"BENALI KARIMA", "1"}));
        add(Db::Dbexamen, {"1", "11/03/2024", "1710115200", "CONTROLE", "", "", "", ""});
        add(Db::tablemedic, {"DOLIPRANE"});
        QMap<Db, Rows> before;
        for (const TableDefinition &definition : tableDefinitions())
            before.insert(definition.db, liveRows(definition.db));

        const QString medicines = QDir(backup).filePath("tablemedic.db");
        // The confirmation comes after the source check. Spoiling the file when it is shown means
        // the check has passed and the copy has not yet begun.
        Messages::setHandler([&](const Messages::Message &message) {
            if (message.title == u"ATTENTION !") {
                QFile file(medicines);
                if (spoiled == u"text") {
                    // 8192 bytes of 'x': the file is no longer a database at all.
                    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
                    file.write(QByteArray(8192, 'x'));
                } else {
                    // Only the third page's header is spoiled. The file still opens, and the
                    // damage shows only in the check of the restored file.
                    file.open(QIODevice::ReadWrite);
                    file.seek(2 * 4096); // the header of the third page: no longer a b-tree page
                    file.write(QByteArray(64, '\x5a'));
                }
            }
            return m_env->messages().take(message);
        });
        m_env->setPickedFolder(backup);
        m_env->messages().queueAnswer(Answer::Yes);
        UtilitiesWindow &window = open();
        window.restore();

        QCOMPARE(m_env->messages().titles(), QStringList({"ATTENTION !", "Erreur"}));
        const QString error = m_env->messages().texts().last();
        QVERIFY2(error.startsWith("La restauration du fichier tablemedic.db a échoué : " + cause), qPrintable(error));
        // The error says the files were put back as before the restore, and names the safety-copy
        // folder in native separators.
        QVERIFY2(error.contains("remises dans leur état d'avant la restauration"), qPrintable(error));
        QVERIFY2(error.contains(QDir::toNativeSeparators(safetyCopyFolders(*m_env).value(0))), qPrintable(error));
        QCOMPARE(window.statusLabel(UtilitiesWindow::Restore)->text(), QString());
        QCOMPARE(window.progressBar(UtilitiesWindow::Restore)->value(), 0);
        // Every table holds its rows from before the restore. The restored-then-replaced
        // tablemedic.db passes the integrity check.
        for (const TableDefinition &definition : tableDefinitions())
            QCOMPARE(liveRows(definition.db), before.value(definition.db));
        QCOMPARE(patientNames(), QStringList{"BENALI KARIMA"});
        QCOMPARE(fileContent(QDir(m_env->dataFolder()).filePath("tablemedic.db"), Db::tablemedic).first,
                 QStringLiteral("ok"));
        // Because the data could be put back, the program does not end and the mark is removed.
        QCOMPARE(m_env->programEndRequests(), 0);
        QVERIFY(!QFileInfo::exists(InterruptedRestore::markPath(m_env->dataFolder())));
    }

    void aBackupThatCannotBeWrittenIsReported() {
        const QString destination = QDir(m_env->workingFolder()).filePath("cle");
        QDir().mkpath(QDir(destination).filePath("Dbexamen.db")); // a folder where a file must go
        m_env->setPickedFolder(destination);
        UtilitiesWindow &window = open();
        window.backUp();
        QCOMPARE(m_env->messages().titles(), QStringList{"Erreur"});
        // The error names the file that could not be written.
        QVERIFY2(m_env->messages().texts().first().contains("Dbexamen.db"),
                 qPrintable(m_env->messages().texts().first()));
        QCOMPARE(window.statusLabel(UtilitiesWindow::Backup)->text(), QString());
    }

    // Refused at once, before any progress is shown.
    void aBackupIntoTheDataFolderIsRefused_data() {
        // The destination lies inside the data folder, either directly or through a symbolic link.
        QTest::addColumn<bool>("throughALink");
        QTest::newRow("a folder inside the data folder") << false;
        QTest::newRow("a link to the data folder") << true;
    }
    void aBackupIntoTheDataFolderIsRefused() {
        QFETCH(bool, throughALink);
        QString destination = QDir(m_env->dataFolder()).filePath("copie");
        if (throughALink) {
            destination = QDir(m_env->workingFolder()).filePath("raccourci");
            // A link in the working folder that points at the data folder itself.
            QVERIFY(QFile::link(m_env->dataFolder(), destination));
        }
        m_env->setPickedFolder(destination);
        UtilitiesWindow &window = open();
        QSignalSpy progress(window.progressBar(UtilitiesWindow::Backup), &QProgressBar::valueChanged);
        window.backUp();
        QCOMPARE(m_env->messages().titles(), QStringList{"Erreur"});
        // Refused before any progress, and no "copie" folder was created in the data folder.
        QCOMPARE(progress.count(), 0);
        QCOMPARE(window.statusLabel(UtilitiesWindow::Backup)->text(), QString());
        QVERIFY(!QFileInfo::exists(QDir(m_env->dataFolder()).filePath("copie")));
        // The data folder still holds its 23 database files, and the patient file passes the
        // integrity check.
        QCOMPARE(QDir(m_env->dataFolder()).entryList({"*.db"}).size(), 23);
        QCOMPARE(fileContent(QDir(m_env->dataFolder()).filePath("Dbpatient.db"), Db::Dbpatient).first,
                 QStringLiteral("ok"));
    }

private:
    // Replaces any earlier window and shows the new one, so a visibility check after Close means
    // something.
    UtilitiesWindow &open() {
        m_window = std::make_unique<UtilitiesWindow>();
        m_window->show();
        return *m_window;
    }

    // Rebuilt in init() and destroyed in cleanup() after the window.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<UtilitiesWindow> m_window;
};

// Every slot above runs as a test function, with init() and cleanup() called around each one and
// around each data row.
QTEST_MAIN(TestBackupRestore)
#include "TestBackupRestore.moc"
