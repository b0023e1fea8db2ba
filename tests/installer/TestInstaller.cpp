/*
 * Exercises the installer end to end inside a throwaway folder tree. init builds a fake
 * installation medium and home folders under a QTemporaryDir, then each test creates an
 * InstallerWindow over those Places, drives its widgets by object name, and checks the files,
 * shortcuts, path record and messages that result. The TestEnvironment supplies folder-picker
 * results and queued answers to questions, and keeps the messages shown so tests can assert on
 * their titles and texts in order. A Pauses handler snapshots the status label on each call,
 * giving the sequence of progress texts. Functions of the Install namespace are also called
 * directly for the folder rule, space planning, desktop entries and uninstalling.
 */
#include "installer/FolderCopy.h"
#include "installer/InstallPaths.h"
#include "installer/InstallerWindow.h"
#include "installer/Shortcut.h"
#include "installer/Uninstall.h"
#include "platform/Pauses.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// Text of the message that closes a successful installation; tests check for its presence or
// absence to tell success from failure.
const QString Finished = QStringLiteral("Installation terminée!");
// Title expected on the window and on the closing message; after a shortcut error it still appears
// as the last title.
const QString Title = QStringLiteral("Installation du logiciel de gestion médicale V.3 (2023)");

// Every file under a folder with its bytes, by relative path.
QMap<QString, QByteArray> filesUnder(const QString &folder) {
    QMap<QString, QByteArray> files;
    // Only files are listed, hidden ones included, so empty folders never show up in the map; a
    // test that needs an empty folder copied checks it separately with isDir.
    QDirIterator entries(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        // Keys are relative, so two trees at different places compare equal when their contents
        // match; reading each file makes the comparison byte for byte.
        files[QDir(folder).relativeFilePath(path)] = readFile(path);
    }
    return files;
}

// Finds a key's value in a desktop entry's text. The first line starting with the key followed by
// '=' wins and its remainder is returned unchanged; with no such line the result is an empty
// string. Example: line 'Exec=/a/b' with key 'Exec' gives '/a/b', while 'Execx=' would not match.
QString entryValue(const QString &entry, const QString &key) {
    for (const QString &line : entry.split(QLatin1Char('\n')))
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    return {};
}

} // namespace

// init and cleanup run around every slot, so each test starts from a fresh medium, home tree and
// window.
class TestInstaller : public QObject {
    Q_OBJECT

private slots:
    // Builds fresh Places for each test under a new temporary root, so no test sees files another
    // one left behind.
    void init() {
        m_env = std::make_unique<TestEnvironment>();
        m_root = std::make_unique<QTemporaryDir>();
        m_places.medium = m_root->filePath(QStringLiteral("medium"));
        m_places.desktopFolder = m_root->filePath(QStringLiteral("home/Bureau"));
        m_places.menuFolder = m_root->filePath(QStringLiteral("home/.local/share/applications"));
        m_places.fontsFolder = m_root->filePath(QStringLiteral("home/.local/share/fonts/Vireska"));
        // A medium like the one the build makes: the program, its icon, an empty data folder, and a
        // sub-folder with a folder of its own.
        writeFile(m_places.sourceFolder() + QStringLiteral("/Vireska"), "#!/bin/sh\necho program\n");
        // The program gets the owner's execute bit so the copy test can check that it stays
        // executable at the destination.
        QFile::setPermissions(m_places.sourceFolder() + QStringLiteral("/Vireska"),
                              QFile::permissions(m_places.sourceFolder() + QStringLiteral("/Vireska")) |
                                  QFileDevice::ExeOwner);
        writeFile(m_places.sourceFolder() + QStringLiteral("/Vireska.png"), "icon");
        // An empty folder, to show that folders holding no files are copied too.
        QDir().mkpath(m_places.sourceFolder() + QStringLiteral("/data"));
        writeFile(m_places.sourceFolder() + QStringLiteral("/aide/pages/sommaire.txt"), "Sommaire");
        writeFile(m_places.mediumFonts() + QStringLiteral("/Carlito-Regular.ttf"), "font");
        // Statuses collected by an earlier test are dropped before the handler starts appending
        // again.
        m_statuses.clear();
        // Each call into Pauses records what the status label shows at that moment, ignoring the
        // int it receives. The handler dereferences m_window, so a window must exist whenever
        // Pauses is called.
        Pauses::setHandler([this](int) { m_statuses << m_window->findChild<QLabel *>("statusLabel")->text(); });
    }
    // The window goes first, while the environment and the temporary tree it was built over still
    // exist; resetting the root last deletes the whole tree.
    void cleanup() {
        m_window.reset();
        m_env.reset();
        m_root.reset();
    }

    // Rows for the rule that turns a chosen folder into the installation folder. A path already
    // ending in the product word is kept; any other gets '/' and that word appended, with no
    // doubled separator. Example: '/srv/Apps/' and '/srv/Apps' give the same result. The match is
    // case-sensitive and purely textual, so a last folder name that merely ends with the word
    // still counts.
    void folderRule_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("destination");
        QTest::newRow("the default folder is kept") << QDir::homePath() + "/Vireska" << QDir::homePath() + "/Vireska";
        QTest::newRow("a picked folder gets the product word") << "/srv/Apps"
                                                               << "/srv/Apps/Vireska";
        QTest::newRow("a folder ending with a separator gets no second one") << "/srv/Apps/"
                                                                             << "/srv/Apps/Vireska";
        QTest::newRow("a typed path ending with Vireska is kept") << "/opt/Soft/Vireska"
                                                                  << "/opt/Soft/Vireska";
        QTest::newRow("the comparison keeps letter case") << "/opt/Soft/vireska"
                                                          << "/opt/Soft/vireska/Vireska";
        QTest::newRow("a word ending with Vireska counts as its end") << "/opt/MaVireska"
                                                                      << "/opt/MaVireska";
        QTest::newRow("the root folder") << "/"
                                         << "/Vireska";
    }
    // Checks the rule on each row, and that the program file sits directly inside the resulting
    // folder.
    void folderRule() {
        QFETCH(QString, path);
        QFETCH(QString, destination);
        QCOMPARE(Install::destinationFor(path), destination);
        QCOMPARE(Install::programFileOf(destination), destination + "/Vireska");
    }

    // Rows for reading a typed folder: surrounding spaces are trimmed, '~' and relative paths are
    // resolved from the home folder, and blank input gives an empty string.
    void typedFolderIsReadFromHome_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("folder");
        QTest::newRow("an absolute path") << "/srv/cabinet"
                                          << "/srv/cabinet";
        QTest::newRow("the home sign") << "~/cabinet" << QDir::homePath() + "/cabinet";
        QTest::newRow("a relative path") << "cabinet" << QDir::homePath() + "/cabinet";
        QTest::newRow("surrounding spaces") << "  /srv/cabinet "
                                            << "/srv/cabinet";
        QTest::newRow("nothing") << "   "
                                 << "";
    }
    void typedFolderIsReadFromHome() {
        QFETCH(QString, typed);
        QFETCH(QString, folder);
        QCOMPARE(Install::typedFolder(typed), folder);
    }

    // Pins the fixed layout in pixels. The window cannot be resized, since its minimum equals its
    // maximum, and it has no minimize button. The default field shows the home folder plus the
    // product word, and the initial status is an uppercase line in blue, 12 points.
    void windowHasItsWidgetsInPlace() {
        makeWindow();
        InstallerWindow &window = *m_window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Installation du logiciel de gestion médicale V.3 (2023)"));
        QCOMPARE(window.size(), QSize(512, 430));
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QVERIFY(!(window.windowFlags() & Qt::WindowMinimizeButtonHint));
        QCOMPARE(window.findChild<QLabel *>("banner")->geometry(), QRect(2, 2, 512, 173));
        QCOMPARE(field()->geometry(), QRect(150, 198, 360, 20));
        QCOMPARE(field()->text(), QDir::homePath() + "/Vireska");
        QCOMPARE(installButton()->geometry(), QRect(360, 228, 150, 30));
        QCOMPARE(installButton()->text(), QStringLiteral("Installer"));
        QCOMPARE(chooseButton()->geometry(), QRect(150, 228, 150, 30));
        QCOMPARE(chooseButton()->text(), QStringLiteral("Choisir un autre dossier..."));
        QCOMPARE(window.findChild<QGroupBox *>()->geometry(), QRect(10, 258, 492, 40));
        QCOMPARE(progressBar()->geometry(), QRect(20, 274, 472, 15));
        QCOMPARE(status()->geometry(), QRect(20, 303, 472, 20));
        QCOMPARE(status()->text(), QStringLiteral("INSTALLATION DU LOGICIEL DE GESTION MEDICALE V.3 (2023)"));
        QCOMPARE(status()->palette().color(QPalette::WindowText), QColor(58, 68, 197));
        QCOMPARE(status()->font().family(), QStringLiteral("Calibri"));
        QCOMPARE(status()->font().pointSize(), 12);
        // Tab order follows creation: the field, then Installer, then the other folder.
        QCOMPARE(field()->nextInFocusChain(), installButton());
    }

    // A picked folder goes through the folder rule; an empty pick, the cancelled-dialog row,
    // leaves the default text in the field.
    void chooseButtonAppliesTheFolderRule_data() {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a picked folder") << "/srv/Apps"
                                         << "/srv/Apps/Vireska";
        QTest::newRow("a cancelled picker leaves the field") << "" << QDir::homePath() + "/Vireska";
    }
    void chooseButtonAppliesTheFolderRule() {
        QFETCH(QString, picked);
        QFETCH(QString, shown);
        makeWindow();
        m_env->setPickedFolder(picked);
        chooseButton()->click();
        QCOMPARE(field()->text(), shown);
    }

    // A full successful run into a folder that does not yet exist: the copied contents and fonts
    // are compared byte for byte with the medium, and the window's final state is checked.
    void installationCopiesEverythingAndRecordsIt() {
        makeWindow();
        const QString destination = m_root->filePath("cabinet/Vireska");
        field()->setText(destination);
        QSignalSpy ended(m_window.get(), &InstallerWindow::installationEnded);
        installButton()->click();

        // Only the closing message appears, so no question about an existing folder is asked for a
        // new one.
        QCOMPARE(m_env->messages().texts(), QStringList({Finished}));
        QCOMPARE(m_env->messages().titles(), QStringList({Title}));
        QCOMPARE(filesUnder(destination), filesUnder(m_places.sourceFolder()));
        QCOMPARE(filesUnder(m_places.fontsFolder), filesUnder(m_places.mediumFonts()));
        QVERIFY(QFileInfo(destination + "/Vireska").isExecutable());
        QVERIFY(QFileInfo(destination + "/data").isDir());
        // Owner-only: read, write and enter for its owner, nothing for the group or others.
        QCOMPARE(int(QFile::permissions(destination + "/data") & 0x7777), 0x7700);
        // The path record holds the destination followed by CR LF and nothing more.
        QCOMPARE(readFile(m_places.pathRecord()), destination.toUtf8() + "\r\n");

        // Both the desktop entry and the menu entry must be executable and point at the installed
        // program, at its folder with a trailing slash, and at its icon.
        for (const QString &folder : {m_places.desktopFolder, m_places.menuFolder}) {
            const QString file = folder + "/Vireska.desktop";
            QVERIFY2(QFileInfo(file).isExecutable(), qPrintable(file));
            const QString entry = QString::fromUtf8(readFile(file));
            QCOMPARE(entryValue(entry, "Exec"), destination + "/Vireska");
            QCOMPARE(entryValue(entry, "Path"), destination + "/");
            QCOMPARE(entryValue(entry, "Name"), QStringLiteral("Vireska"));
            QCOMPARE(entryValue(entry, "Comment"), QStringLiteral("Logiciel de gestion médicale"));
            QCOMPARE(entryValue(entry, "Icon"), destination + "/Vireska.png");
        }

        // The display of the copied entries follows the copy, one per entry of the medium, in name order.
        QCOMPARE(m_statuses, QStringList({"Copie du fichier Vireska", "Copie du fichier Vireska.png",
                                          "Copie du fichier aide", "Copie du fichier data", "Copie du fichier fonts",
                                          "Mise à jour des fichiers de configuration..",
                                          "Mise à jour des fichiers de configuration..", "Création des icônes..",
                                          "Enregistrement des paramètres .."}));
        // In the status list above, the two capitalized entries come before 'aide', so name order
        // there is by character code, uppercase first. After the run the label is emptied and
        // restyled, the bar is full, the field is cleared, installationEnded is emitted once and
        // the window is hidden.
        QCOMPARE(status()->text(), QString());
        QCOMPARE(status()->font().family(), QStringLiteral("Ms Trebuchet"));
        QCOMPARE(status()->font().pointSize(), 9);
        QCOMPARE(status()->palette().color(QPalette::WindowText), QColor(150, 97, 160));
        QCOMPARE(progressBar()->value(), 100);
        QCOMPARE(field()->text(), QString());
        QCOMPARE(ended.count(), 1);
        QVERIFY(!m_window->isVisible());
    }

    // Two cases in one test: an existing record with extra lines is replaced by the single new
    // path, and a record that cannot be written is passed over without any message.
    void pathRecordIsRewrittenAndSkippedOnAMediumThatCannotBeWritten() {
        writeFile(m_places.pathRecord(), "/ancien/Vireska\r\nsecond line\r\n");
        makeWindow();
        const QString destination = m_root->filePath("Vireska");
        field()->setText(destination);
        installButton()->click();
        QCOMPARE(readFile(m_places.pathRecord()), destination.toUtf8() + "\r\n");

        // A path record the medium cannot hold: no message, the installation ends as usual.
        QFile::remove(m_places.pathRecord());
        // Leaves a non-empty folder where the record file goes, so writing the record fails.
        QDir().mkpath(m_places.pathRecord() + "/blocked");
        // Messages from the first run are cleared so the check below sees only the second run's.
        m_env->messages().clear();
        makeWindow();
        field()->setText(m_root->filePath("second"));
        installButton()->click();
        QCOMPARE(m_env->messages().texts(), QStringList({Finished}));
    }

    // Answers to the overwrite question; No and Cancel must behave alike, and only Yes proceeds.
    void existingFolderAsksFirst_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("no copies nothing") << int(Messages::Answer::No);
        QTest::newRow("cancel copies nothing") << int(Messages::Answer::Cancel);
        QTest::newRow("yes installs") << int(Messages::Answer::Yes);
    }
    void existingFolderAsksFirst() {
        QFETCH(int, answer);
        const QString destination = m_root->filePath("Vireska");
        QDir().mkpath(destination); // empty, still an existing folder
        makeWindow();
        field()->setText(destination);
        // The queued answer is consumed by the question that the click raises.
        m_env->messages().queueAnswer(Messages::Answer(answer));
        installButton()->click();

        // The question is the first message shown, with its own title, the destination in its
        // wording, and Yes, No and Cancel buttons.
        const Messages::Message question = m_env->messages().shown.first();
        QCOMPARE(question.title, QStringLiteral("Dossier existant"));
        QCOMPARE(question.text, "ATTENTION, le dossier (" + destination +
                                    ") existe, s'il contient des fichiers ils seront écrasés. Voulez-vous continuer?");
        QCOMPARE(question.buttons, Messages::Buttons::YesNoCancel);
        if (Messages::Answer(answer) == Messages::Answer::Yes) {
            QCOMPARE(m_env->messages().texts().last(), Finished);
            QVERIFY(QFile::exists(destination + "/Vireska"));
            return;
        }
        // After No or Cancel nothing else is shown and nothing is written. The window is left
        // ready to try again, with the same folder and its original status text.
        QCOMPARE(m_env->messages().shown.size(), 1);
        QVERIFY(QDir(destination).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        QVERIFY(!QFile::exists(m_places.pathRecord()));
        QVERIFY(installButton()->isEnabled());
        QVERIFY(chooseButton()->isEnabled());
        QCOMPARE(field()->text(), destination);
        QCOMPARE(status()->text(), QStringLiteral("INSTALLATION DU LOGICIEL DE GESTION MEDICALE V.3 (2023)"));
    }

    // Each failure names the file or folder the user knows, in French, with its cause.
    void failedCopyIsReportedNotFinished_data() {
        QTest::addColumn<QString>("blocker");
        QTest::addColumn<QString>("report");
        // Shared ending of the report when write rights are missing on an existing file or folder.
        const QString rights = "droits insuffisants sur ce fichier ou ce dossier.";
        QTest::newRow("a folder stands where the program goes")
            << "Vireska/Vireska"
            << "La copie du fichier %1/Vireska/Vireska a échoué : un dossier porte déjà ce nom.";
        QTest::newRow("a file stands where the destination goes")
            << "Vireska"
            << "La création du dossier %1/Vireska a échoué : un fichier porte déjà ce nom.";
        QTest::newRow("the medium's program cannot be read")
            << "dangling"
            << "La copie du fichier %1/Vireska/Vireska a échoué : le support d'installation ne peut "
               "pas être lu. Le fichier ou le dossier est introuvable.";
        QTest::newRow("a read-only destination") << "read-only"
                                                 << "La copie du fichier %1/Vireska/Vireska a échoué : " + rights;
        QTest::newRow("a destination in a folder of another user")
            << "read-only parent"
            << "La création du dossier %1/parent/Vireska a échoué : droits insuffisants pour créer ce dossier à "
               "cet endroit (choisissez un dossier à vous, par exemple dans votre dossier personnel).";
    }
    // Builds the obstacle named by the row, then runs an installation that answers Yes to any
    // question. It checks that the last message is an error titled 'Erreur' and that nothing of a
    // finished installation exists. %1 in the report stands for the temporary root.
    void failedCopyIsReportedNotFinished() {
        QFETCH(QString, blocker);
        QFETCH(QString, report);
        QString destination = m_root->filePath("Vireska");
        // Read-only rows are skipped for the superuser, whose writes are not stopped by these
        // permission bits.
        if (blocker.startsWith("read-only") && geteuid() == 0)
            QSKIP("the superuser writes into read-only folders");
        // A plain file sits at the destination path.
        if (blocker == "Vireska") {
            writeFile(destination, "not a folder");
        } else if (blocker == "dangling") {
            // The medium's program becomes a link to a path that does not exist, so reading it
            // fails.
            QFile::remove(m_places.sourceFolder() + "/Vireska");
            QVERIFY(QFile::link(m_root->filePath("nowhere"), m_places.sourceFolder() + "/Vireska"));
        } else if (blocker == "read-only") {
            // The destination exists, but its owner may only read and enter it.
            QDir().mkpath(destination);
            QFile::setPermissions(destination, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        } else if (blocker == "read-only parent") {
            // The parent cannot be written, so the destination folder inside it cannot be made.
            QDir().mkpath(m_root->filePath("parent"));
            QFile::setPermissions(m_root->filePath("parent"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            destination = m_root->filePath("parent/Vireska");
        } else {
            // Remaining row: a folder stands where the program file would go.
            QDir().mkpath(m_root->filePath(blocker));
        }
        makeWindow();
        field()->setText(destination);
        m_env->messages().queueAnswer(Messages::Answer::Yes);
        installButton()->click();
        // Write rights are restored on both folders so the temporary tree can be deleted at
        // cleanup.
        for (const QString &folder : {destination, m_root->filePath("parent")})
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        const Messages::Message shown = m_env->messages().shown.last();
        QCOMPARE(shown.title, QStringLiteral("Erreur"));
        QCOMPARE(shown.text, report.arg(m_root->path()));
        // No closing message, path record or desktop shortcut may exist, and the window stays open
        // with Installer enabled.
        QVERIFY(!m_env->messages().texts().contains(Finished));
        QVERIFY(!QFile::exists(m_places.pathRecord()));
        QVERIFY(!QFile::exists(m_places.desktopFolder + "/Vireska.desktop"));
        QVERIFY(installButton()->isEnabled());
        QVERIFY(m_window->isVisible());
    }

    // Reinstalling over an earlier installation must keep the files under data while still
    // replacing the program, even one left read-only.
    void secondInstallationKeepsThePracticeRecords() {
        const QString destination = m_root->filePath("Vireska");
        makeWindow();
        field()->setText(destination);
        installButton()->click();
        // The explicit length keeps the embedded NUL and the text after it: 15 characters, the NUL
        // and 24 more make 40.
        const QByteArray records("SQLite format 3\0 the practice's patients", 40);
        writeFile(destination + "/data/Dbpatient.db", records);
        // A newer medium that (by mistake) carries a data file of the same name, and a read-only program
        // left by the first installation.
        writeFile(m_places.sourceFolder() + "/data/Dbpatient.db", "empty");
        writeFile(m_places.sourceFolder() + "/Vireska", "new program");
        QFile::setPermissions(destination + "/Vireska", QFileDevice::ReadOwner);

        m_env->messages().clear();
        // This time the folder exists, so the overwrite question is answered Yes.
        m_env->messages().queueAnswer(Messages::Answer::Yes);
        makeWindow();
        field()->setText(destination);
        installButton()->click();

        QCOMPARE(m_env->messages().texts().last(), Finished);
        // The medium's data file of the same name did not replace the practice's, and a status
        // reports one kept data file.
        QCOMPARE(readFile(destination + "/data/Dbpatient.db"), records);
        QCOMPARE(readFile(destination + "/Vireska"), QByteArray("new program"));
        QVERIFY(m_statuses.contains("Données existantes conservées : 1 fichier(s) du dossier data"));
    }

    // When the new program cannot be read, the earlier file keeps its bytes and no partly written
    // '.setup-part' file is left beside it.
    void failedCopyLeavesTheEarlierProgram() {
        const QString destination = m_root->filePath("Vireska");
        writeFile(destination + "/Vireska", "earlier program");
        // A medium whose program cannot be read: nothing can replace the earlier one.
        QFile::remove(m_places.sourceFolder() + "/Vireska");
        QVERIFY(QFile::link(m_root->filePath("nowhere"), m_places.sourceFolder() + "/Vireska"));
        makeWindow();
        field()->setText(destination);
        m_env->messages().queueAnswer(Messages::Answer::Yes);
        installButton()->click();
        QCOMPARE(m_env->messages().titles().last(), QStringLiteral("Erreur"));
        QCOMPARE(readFile(destination + "/Vireska"), QByteArray("earlier program"));
        QVERIFY(!QFile::exists(destination + "/Vireska.setup-part"));
    }

    // Each new file is written in full beside the one it replaces before taking its name.
    void spaceNeededCountsReplacedFilesInFull() {
        const QString destination = m_root->filePath("Vireska");
        writeFile(m_places.sourceFolder() + "/Vireska", QByteArray(1000, 'p'));
        writeFile(m_places.sourceFolder() + "/data/Dbpatient.db", QByteArray(500, 'd'));
        // Sizes of the files made in init: 'icon' is 4 bytes, 'Sommaire' 8 and 'font' 4.
        const qint64 others = 4 + 8 + 4; // icon, help page, font
        QCOMPARE(Install::bytesNeeded(Install::planCopy(m_places.sourceFolder(), destination)), 1000 + 500 + others);

        writeFile(destination + "/Vireska", QByteArray(1000, 'o'));         // replaced by a file of the same size
        writeFile(destination + "/data/Dbpatient.db", QByteArray(10, 'x')); // kept: nothing
        QCOMPARE(Install::bytesNeeded(Install::planCopy(m_places.sourceFolder(), destination)), 1000 + others);
        // Free space can be asked for a folder that is not made yet, and the result is still
        // positive.
        QVERIFY(Install::bytesAvailable(destination + "/not/yet/there") > 0);
    }

    void shortcutThatCannotBeWrittenIsReportedAndTheInstallationEnds() {
        // A file at the desktop folder's path makes the shortcut fail. The error is shown first,
        // yet the installation still finishes and writes its path record.
        writeFile(m_root->filePath("home/Bureau"), "a file where the desktop folder should be");
        makeWindow();
        field()->setText(m_root->filePath("Vireska"));
        installButton()->click();
        QCOMPARE(m_env->messages().titles(), QStringList({"Erreur", Title}));
        QCOMPARE(m_env->messages().texts(), QStringList({"Le raccourci n'a pas pu être créé", Finished}));
        QVERIFY(QFile::exists(m_places.pathRecord()));
    }

    // Expected Exec values. A plain path is written as it is, and a space puts the whole path in
    // double quotes. Inside the quotes, '$' and '"' are each preceded by two backslash characters,
    // written "\\\\" in the C++ literal, and '%' becomes '%%'.
    void desktopEntryQuotesAPathWithReservedCharacters_data() {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("exec");
        QTest::newRow("a plain path") << "/home/cabinet/Vireska"
                                      << "/home/cabinet/Vireska/Vireska";
        QTest::newRow("a space") << "/home/Dr Amel/Vireska"
                                 << "\"/home/Dr Amel/Vireska/Vireska\"";
        QTest::newRow("a dollar and a quote") << "/home/a$b\"c/Vireska"
                                              << "\"/home/a\\\\$b\\\\\"c/Vireska/Vireska\"";
        QTest::newRow("a percent sign") << "/home/100%/Vireska"
                                        << "/home/100%%/Vireska/Vireska";
    }
    void desktopEntryQuotesAPathWithReservedCharacters() {
        QFETCH(QString, destination);
        QFETCH(QString, exec);
        QCOMPARE(entryValue(Install::desktopEntry(destination), "Exec"), exec);
    }

    // The medium is made too big for the destination, then the run must stop with only the space
    // error, create no destination folder and leave Installer enabled.
    void installationStopsWhenTheDiskIsShort() {
        const QString destination = m_root->filePath("Vireska");
        // A sparse file larger than the free space: it takes no room on the medium but must on the destination.
        QFile big(m_places.sourceFolder() + "/archive.bin");
        QVERIFY(big.open(QIODevice::WriteOnly));
        // The size is the free space plus 2 × 1024³ = 2147483648 bytes, so the reported shortfall
        // is expected to begin with the digit 2.
        QVERIFY(big.resize(Install::bytesAvailable(destination) + qint64(2) * 1024 * 1024 * 1024));
        big.close();
        makeWindow();
        field()->setText(destination);
        installButton()->click();
        QCOMPARE(m_env->messages().titles(), QStringList({"Erreur"}));
        QVERIFY2(m_env->messages().texts().first().startsWith("Espace disque insuffisant : il manque 2"),
                 qPrintable(m_env->messages().texts().first()));
        // The space check runs before anything is made, so the destination folder is never
        // created.
        QVERIFY(!QFile::exists(destination));
        QVERIFY(installButton()->isEnabled());
    }

    // Folders inside the medium, reached directly or through the test's 'lnk' link, including one
    // that does not exist yet; each must be refused without touching the medium.
    void mediumIsNeverAnInstallationFolder_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("picked in DataFile") << "medium/DataFile";
        QTest::newRow("picked in its data folder") << "medium/DataFile/data";
        QTest::newRow("a folder yet to be made under a link into the medium") << "lnk/sous";
        QTest::newRow("a link to the medium's data folder") << "lnk/data";
    }
    void mediumIsNeverAnInstallationFolder() {
        QFETCH(QString, folder);
        // 'lnk' in the root points at the medium's source folder, so paths through it resolve into
        // the medium.
        QVERIFY(QFile::link(m_places.sourceFolder(), m_root->filePath("lnk")));
        const QMap<QString, QByteArray> medium = filesUnder(m_places.sourceFolder());
        makeWindow();
        field()->setText(m_root->filePath(folder));
        m_env->messages().queueAnswer(Messages::Answer::Yes);
        installButton()->click();
        QCOMPARE(m_env->messages().titles().last(), QStringLiteral("Erreur"));
        QVERIFY(m_env->messages().texts().last().contains("il fait partie du support d'installation"));
        // The medium's files are unchanged byte for byte.
        QCOMPARE(filesUnder(m_places.sourceFolder()), medium);
    }

    void missingDataFileIsReported() {
        // With the medium's source folder gone, the error names that folder and no destination is
        // made.
        QDir(m_places.sourceFolder()).removeRecursively();
        makeWindow();
        field()->setText(m_root->filePath("Vireska"));
        installButton()->click();
        QCOMPARE(m_env->messages().titles(), QStringList({"Erreur"}));
        QVERIFY(m_env->messages().texts().first().contains(m_places.sourceFolder()));
        QVERIFY(!QFile::exists(m_root->filePath("Vireska")));
    }

    // A second installation offers the folder of the first, so the shortcut keeps leading to its data.
    void pathRecordOfAnEarlierInstallationIsOffered_data() {
        // The first line is offered when it is an absolute path, with or without CR LF and with
        // accents in UTF-8. An empty record, a relative path or a single 5000-byte line falls back
        // to the home default.
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("offered");
        QTest::newRow("the recorded folder") << QByteArray("/srv/cabinet/Vireska\r\n") << "/srv/cabinet/Vireska";
        QTest::newRow("a folder with accents, no line end")
            << QByteArray("/srv/Médecin/Vireska") << "/srv/Médecin/Vireska";
        QTest::newRow("an empty record") << QByteArray() << QDir::homePath() + "/Vireska";
        QTest::newRow("a relative path") << QByteArray("cabinet\r\n") << QDir::homePath() + "/Vireska";
        QTest::newRow("one overlong line") << QByteArray(5000, '/') << QDir::homePath() + "/Vireska";
    }
    void pathRecordOfAnEarlierInstallationIsOffered() {
        QFETCH(QByteArray, record);
        QFETCH(QString, offered);
        writeFile(m_places.pathRecord(), record);
        makeWindow();
        QCOMPARE(field()->text(), offered);
    }

    // The record written by one installation decides the folder offered by the next window.
    void secondInstallationGoesWhereTheFirstWent() {
        const QString destination = m_root->filePath("cabinet/Vireska");
        makeWindow();
        field()->setText(destination);
        installButton()->click();
        makeWindow();
        QCOMPARE(field()->text(), destination);
    }

    // The uninstall button sits at the bottom right, has an accessible name, and overlaps no other
    // widget whose parent is the window.
    void uninstallButtonIsPlacedBelowTheInstallation() {
        makeWindow();
        QPushButton *button = uninstallButton();
        QCOMPARE(button->text(), QStringLiteral("Désinstaller"));
        QVERIFY(!button->accessibleName().isEmpty());
        QCOMPARE(button->geometry(), QRect(360, 388, 150, 30));
        for (const QWidget *other : m_window->findChildren<QWidget *>())
            if (other != button && other->parentWidget() == m_window.get())
                QVERIFY2(!other->geometry().intersects(button->geometry()), qPrintable(other->objectName()));
    }

    // Uninstalling removes what the installation made and keeps the practice's data and backups.
    void uninstallRemovesTheProgramAndKeepsTheData_data() {
        // The same uninstall is checked through the window's button and, in the second row,
        // through direct calls to the Install functions.
        QTest::addColumn<bool>("fromCommandLine");
        QTest::newRow("the button") << false;
        QTest::newRow("setup --uninstall") << true;
    }
    void uninstallRemovesTheProgramAndKeepsTheData() {
        QFETCH(bool, fromCommandLine);
        const QString destination = m_root->filePath("cabinet/Vireska");
        makeWindow();
        field()->setText(destination);
        installButton()->click();
        // The 40-byte record with its embedded NUL, as in the reinstall test.
        const QByteArray records("SQLite format 3\0 the practice's patients", 40);
        writeFile(destination + "/data/Dbpatient.db", records);
        writeFile(destination + "/Sauve/Dbpatient.db", records);
        writeFile(destination + "/AvantRestauration/Dbpatient.db", records);
        // Only messages from the uninstall are kept for the checks.
        m_env->messages().clear();

        // The report lists the kept folders in name order after the destination.
        const QString expected = "Vireska a été désinstallé. Les données du cabinet et les sauvegardes restent dans "
                                 "le dossier " +
                                 destination + " : AvantRestauration, Sauve, data.";
        if (fromCommandLine) {
            // An empty refusal means the folder may be uninstalled.
            QCOMPARE(Install::uninstallRefusal(m_places, destination), QString());
            const Install::UninstallResult result = Install::uninstall(m_places, destination);
            QCOMPARE(Install::uninstallReport(result, destination), expected);
        } else {
            makeWindow();
            field()->setText(destination);
            m_env->messages().queueAnswer(Messages::Answer::Yes);
            uninstallButton()->click();
            // Through the button, a confirmation titled 'Désinstallation' comes first, and the
            // report is shown under the window title.
            QCOMPARE(m_env->messages().titles(), QStringList({"Désinstallation", Title}));
            QCOMPARE(m_env->messages().texts().last(), expected);
        }
        // Only the three kept folders remain in the destination. The shortcuts and installed fonts
        // are gone, while the medium keeps its program.
        QCOMPARE(QDir(destination).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
                 QStringList({"AvantRestauration", "Sauve", "data"}));
        QCOMPARE(readFile(destination + "/data/Dbpatient.db"), records);
        QCOMPARE(readFile(destination + "/Sauve/Dbpatient.db"), records);
        QVERIFY(!QFile::exists(m_places.desktopFolder + "/Vireska.desktop"));
        QVERIFY(!QFile::exists(m_places.menuFolder + "/Vireska.desktop"));
        QVERIFY(!QFile::exists(m_places.fontsFolder));
        QVERIFY(QFile::exists(m_places.sourceFolder() + "/Vireska")); // the medium is untouched
    }

    // An answer of -1 means no answer is queued, because a refused folder is expected to ask
    // nothing; an empty report means the user declined at the question.
    void uninstallIsRefusedOrKeepsWhatIsNotItsOwn_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("report");
        QTest::newRow("no answers no") << "cabinet/Vireska" << int(Messages::Answer::No) << QString();
        QTest::newRow("a folder without the program")
            << "ailleurs/Vireska" << -1 << "Aucune installation de Vireska n'a été trouvée dans le dossier %1.";
        QTest::newRow("the medium itself")
            << "medium/DataFile" << -1
            << "Le dossier %1/Vireska fait partie du support d'installation : il ne peut pas être désinstallé.";
    }
    // Installs once, adds a folder with data but no program, then snapshots the whole temporary
    // tree; whichever row runs, the tree must be identical afterwards.
    void uninstallIsRefusedOrKeepsWhatIsNotItsOwn() {
        QFETCH(QString, folder);
        QFETCH(int, answer);
        QFETCH(QString, report);
        makeWindow();
        field()->setText(m_root->filePath("cabinet/Vireska"));
        installButton()->click();
        QDir().mkpath(m_root->filePath("ailleurs/Vireska/data"));
        const QMap<QString, QByteArray> installed = filesUnder(m_root->path());
        m_env->messages().clear();

        makeWindow();
        field()->setText(m_root->filePath(folder));
        if (answer >= 0)
            m_env->messages().queueAnswer(Messages::Answer(answer));
        uninstallButton()->click();
        if (report.isEmpty()) {
            QCOMPARE(m_env->messages().titles(), QStringList({"Désinstallation"}));
        } else {
            QCOMPARE(m_env->messages().titles(), QStringList({"Erreur"}));
            // %1 is the full path of the row's folder; in the medium row the report names that
            // path with the product word appended.
            QCOMPARE(m_env->messages().texts().first(), report.arg(m_root->filePath(folder)));
        }
        QCOMPARE(filesUnder(m_root->path()), installed);
    }

    // Two installations are made, the second last. Uninstalling the first removes its program but
    // leaves both shortcuts pointing at the second and the shared fonts in place.
    void uninstallLeavesTheShortcutOfAnotherInstallation() {
        const QString first = m_root->filePath("premier/Vireska");
        const QString second = m_root->filePath("second/Vireska");
        for (const QString &destination : {first, second}) {
            makeWindow();
            field()->setText(destination);
            installButton()->click();
        }
        const Install::UninstallResult result = Install::uninstall(m_places, first);
        QVERIFY(result.succeeded());
        QVERIFY(!QFile::exists(first + "/Vireska"));
        QVERIFY(Install::shortcutLeadsTo(m_places.desktopFolder + "/Vireska.desktop", second));
        QVERIFY(Install::shortcutLeadsTo(m_places.menuFolder + "/Vireska.desktop", second));
        QVERIFY(QFile::exists(m_places.fontsFolder + "/Carlito-Regular.ttf"));
    }

private:
    // Replaces any earlier window, destroying it, and shows the new one over the current Places,
    // so tests can check isVisible after a run.
    void makeWindow() {
        m_window = std::make_unique<InstallerWindow>(m_places);
        m_window->show();
    }
    // Accessors look widgets up by object name on the current window each time; findChild gives
    // null when no child has that name.
    QLineEdit *field() { return m_window->findChild<QLineEdit *>("folderField"); }
    QPushButton *installButton() { return m_window->findChild<QPushButton *>("installButton"); }
    QPushButton *chooseButton() { return m_window->findChild<QPushButton *>("chooseButton"); }
    QPushButton *uninstallButton() { return m_window->findChild<QPushButton *>("uninstallButton"); }
    QProgressBar *progressBar() { return m_window->findChild<QProgressBar *>("progressBar"); }
    QLabel *status() { return m_window->findChild<QLabel *>("statusLabel"); }

    // Members are destroyed in reverse order, so the environment outlives the window and the
    // temporary tree.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<InstallerWindow> m_window;
    // Medium, desktop, menu and fonts folders for the current test, all under m_root.
    Install::Places m_places;
    // Status texts captured by the Pauses handler, in the order they were shown.
    QStringList m_statuses;
};

// Generates main for the test class; the moc include supplies the Q_OBJECT code for a class
// defined in a .cpp file.
QTEST_MAIN(TestInstaller)
#include "TestInstaller.moc"
