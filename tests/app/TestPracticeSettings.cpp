/*
 * Tests the practice details printed on documents and the choice of where the practice's data
 * lives. The first group covers the details themselves: they are written to a settings file and
 * read back, loaded at start-up with a fall-back to sample details, and saved with any failure
 * reported; the practice window edits them from the keyboard and shows a preview. The second group
 * drives the practice data window, which chooses between this computer's files and a practice
 * server, tests a connection, moves data either way and reopens the store. Each test starts from a
 * fresh TestEnvironment, and the server tests skip when TestServer has no address.
 */
#include "app/MainWindow.h"
#include "app/PracticeDataWindow.h"
#include "app/PracticeWindow.h"
#include "common/ProgramState.h"
#include "print/PracticeSettings.h"
#include "store/DataPlace.h"
#include "store/ServerChoice.h"
#include "store/Store.h"
#include "support/SmallDisk.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"
#include "support/TestServer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

// Registers PracticeDetails as a metatype so QTest::addColumn and QFETCH can carry it as a data
// column.
Q_DECLARE_METATYPE(PracticeDetails)

namespace {

// Details used wherever the test sets or saves something; a test that expects nothing to change
// compares against samplePracticeDetails() instead.
const PracticeDetails Lilas{"Cabinet Médical des Lilas", "Pédiatrie",
                            "3, allée de l'Orangerie",   "44000 Nantes",
                            "Tél. : 02 40 11 22 33",     "Consultations sur rendez-vous"};

// Types a text key by key, accented letters included.
void typeText(QWidget *widget, const QString &text) {
    // Each character goes as its own event with Qt::Key_unknown and the character as the event's
    // text, so the widget inserts that text and no key code has to exist for it.
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

// Where a click lands on a radio button's mark (its right part is empty space, which a click misses).
const QPoint RadioMark(8, 10);

} // namespace

// Each private slot is a Qt Test case; init and cleanup run around every one of them, so no store,
// file or server database carries over from one test to the next.
class TestPracticeSettings : public QObject {
    Q_OBJECT

private slots:
    // Test mode points QStandardPaths at test locations for the whole run, before any environment
    // is made.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() {
        m_env = std::make_unique<TestEnvironment>();
        // The settings file's place inside this test's data folder; tests write, read and check
        // the permissions of this path.
        m_path = QDir(m_env->dataFolder()).filePath(QString::fromLatin1(PracticeSettings::FileName));
    }
    void cleanup() {
        // m_database is null for every test that made no server database, and resetting a null
        // pointer does nothing.
        m_env.reset();
        m_database.reset();
    }

    // Rows cover accents and apostrophes, blank lines that must come back blank, and characters a
    // text format must escape, plus surrounding spaces that must survive.
    void detailsRoundTripThroughTheFile_data() {
        QTest::addColumn<PracticeDetails>("details");
        QTest::newRow("accents and apostrophes") << Lilas;
        PracticeDetails emptyLines = Lilas;
        emptyLines.addressLine2.clear();
        emptyLines.freeLine.clear();
        QTest::newRow("empty lines stay empty") << emptyLines;
        QTest::newRow("quotes, backslash and braces")
            << PracticeDetails{"Dr \"Jo\" O'Neil", "C:\\cabinet {1}", "", "", "", "  espaces  "};
    }
    void detailsRoundTripThroughTheFile() {
        QFETCH(PracticeDetails, details);
        QVERIFY(PracticeSettings::write(m_path, details));
        // read starts as the sample so the comparison proves read() set every field, the blank
        // ones included, rather than leaving a field as it was.
        PracticeDetails read = samplePracticeDetails();
        QCOMPARE(PracticeSettings::read(m_path, read), PracticeSettings::ReadResult::Read);
        QCOMPARE(read, details);
        // Patient practice data is kept from the other accounts of the computer.
        QCOMPARE(QFile::permissions(m_path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser | QFile::ReadOwner |
                                                QFile::WriteOwner | QFile::ExeOwner),
                 QFileDevice::Permissions());
        // Rules out a file with no permissions at all, which the mask check alone would also pass.
        QVERIFY(QFile::permissions(m_path) & QFile::ReadOwner);
    }

    void startUpReadsTheFileOrFallsBackToTheSample_data() {
        // The content "missing" means no file is written at all; sample says whether the sample
        // details result, and reported says whether load returns a notice.
        QTest::addColumn<QByteArray>("content"); // "missing": no file at all
        QTest::addColumn<bool>("sample");
        QTest::addColumn<bool>("reported");
        QTest::newRow("no file") << QByteArray("missing") << true << false;
        QTest::newRow("an empty file from a write cut short") << QByteArray("") << true << false;
        QTest::newRow("the practice's own file")
            << QByteArray(R"({"medecin": "Docteur Ana RUIZ", "specialite": "Cardiologie"})") << false << false;
        QTest::newRow("damaged text") << QByteArray("{\"medecin\": \"Docteur") << true << true;
        QTest::newRow("not our file") << QByteArray("[1, 2, 3]") << true << true;
        // A parseable object wins; an unparseable text, a JSON array or a value that is not text
        // falls back to the sample and is reported.
        QTest::newRow("a detail that is not text") << QByteArray(R"({"medecin": 12})") << true << true;
    }
    void startUpReadsTheFileOrFallsBackToTheSample() {
        QFETCH(QByteArray, content);
        QFETCH(bool, sample);
        QFETCH(bool, reported);
        if (content != "missing")
            writeFile(m_path, content);
        // Lilas is set first so that details left over from before the load would match neither
        // the sample nor the file.
        setPracticeDetails(Lilas);
        // load returns a notice for the user, empty when there is nothing to tell.
        const QString notice = PracticeSettings::load(m_env->dataFolder());
        if (sample) {
            QCOMPARE(practiceDetails(), samplePracticeDetails());
        } else {
            QCOMPARE(practiceDetails().doctor, QStringLiteral("Docteur Ana RUIZ"));
            // A key absent from the file gives an empty field, not the sample's value.
            QCOMPARE(practiceDetails().addressLine1, QString());
        }
        QCOMPARE(!notice.isEmpty(), reported);
        // Reading never changes the file: a damaged one is still there to be looked at.
        if (content != "missing")
            QCOMPARE(readFile(m_path), content);
        else
            QVERIFY(!QFile::exists(m_path));
    }

    // A settings file that cannot be written is reported; the printed details stay as they were.
    void aFailedSaveIsReportedAndChangesNothing_data() {
        // Two ways to fail: a data folder that does not exist, and a directory sitting at the
        // file's path.
        QTest::addColumn<bool>("folderInPlaceOfTheFile");
        QTest::newRow("the data folder has gone") << false;
        QTest::newRow("a folder in place of the file") << true;
    }
    void aFailedSaveIsReportedAndChangesNothing() {
        QFETCH(bool, folderInPlaceOfTheFile);
        // The "gone" subfolder is never created, so nothing can be written under it.
        QString dataFolder = m_env->dataFolder() + QStringLiteral("/gone");
        if (folderInPlaceOfTheFile) {
            dataFolder = m_env->dataFolder();
            // With a directory at m_path, the file can be neither read nor written.
            QVERIFY(QDir().mkdir(m_path));
        }
        // A missing folder loads silently, like the "no file" row, while the directory at the
        // file's place is reported; save is given no folder, so the failure below comes from the
        // folder passed here.
        QCOMPARE(!PracticeSettings::load(dataFolder).isEmpty(), folderInPlaceOfTheFile);
        QString error;
        QVERIFY(!PracticeSettings::save(Lilas, &error));
        // The sentence, then the cause.
        const QStringList lines = error.split(u'\n');
        QCOMPARE(lines.first(), QStringLiteral("Les paramètres du cabinet n'ont pas pu être enregistrés."));
        // Exactly two lines: the fixed sentence, then the cause.
        QCOMPARE(lines.size(), 2);
        // The failed save leaves the details in memory at the sample the load fell back to, not at
        // Lilas.
        QCOMPARE(practiceDetails(), samplePracticeDetails());
        // In the first row nothing exists at m_path, so isDir is false.
        QCOMPARE(QFileInfo(m_path).isDir(), folderInPlaceOfTheFile);
    }

    // On a disk that is full, the save is refused with its cause and the details on the disk stay whole.
    void aSaveOnAFullDiskKeepsThePreviousDetails() {
        // A 64 KiB disk, 65536 bytes, which the filler below can use up quickly.
        SmallDisk disk(64 * 1024);
        if (!disk.isMounted())
            QSKIP("mounting a small disk needs the administrator's rights");
        const QString path = QDir(disk.path()).filePath(QString::fromLatin1(PracticeSettings::FileName));
        // A good file is written before the disk fills, so there is something to compare against
        // afterwards.
        QVERIFY(PracticeSettings::write(path, Lilas));
        const QByteArray before = readFile(path);
        {
            QFile filler(QDir(disk.path()).filePath("plein"));
            // Unbuffered, each write reaches the disk at once and its return value shows when
            // space runs out; 4096-byte blocks fill most of it, then single bytes take the last
            // partial block.
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            while (filler.write(QByteArray(4096, 'x')) == 4096) {
            }
            while (filler.write("x", 1) == 1) {
            }
        }
        // The existing file still loads without a notice on the full disk, and this sets the disk
        // as the folder the save writes to.
        QVERIFY(PracticeSettings::load(disk.path()).isEmpty());
        PracticeDetails other = Lilas;
        // A doctor line of over 2000 characters makes the new content longer than the file already
        // on the disk.
        other.doctor = QStringLiteral("Dr Marie Durand, ") + QString(2000, u'x');
        QString error;
        QVERIFY(!PracticeSettings::save(other, &error));
        const QStringList lines = error.split(u'\n');
        QCOMPARE(lines.first(), QStringLiteral("Les paramètres du cabinet n'ont pas pu être enregistrés."));
        // Either cause text is accepted; the second line is printed if the check fails.
        QVERIFY2(lines.value(1).startsWith("Le disque est plein.") ||
                     lines.value(1).startsWith("Le fichier n'a pas pu être écrit sur le disque"),
                 qPrintable(lines.value(1)));
        // The file is byte for byte as before, so the failed save did not cut the old file short.
        QCOMPARE(readFile(path), before);
        // The details in memory stay those loaded from the disk.
        QCOMPARE(practiceDetails(), Lilas);
    }

    // Enter goes down the fields and saves from the last one.
    void theWindowShowsTheCurrentDetailsAndEnterMovesDown() {
        // No file exists yet, so load has nothing to report; the details are then set in memory so
        // the window must show those, not the file's.
        QVERIFY(PracticeSettings::load(m_env->dataFolder()).isEmpty());
        setPracticeDetails(Lilas);
        PracticeWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Paramètres du cabinet"));
        QCOMPARE(window.typedDetails(), Lilas);
        // Object names of the line edits in the order Enter must visit them; QTRY_COMPARE waits
        // because focus moves through the event loop.
        const QStringList order{"doctor", "speciality", "addressLine1", "addressLine2", "telephone", "freeLine"};
        for (const QString &name : order) {
            QTRY_COMPARE(QApplication::focusWidget()->objectName(), name);
            // No Enter before the last field's may close the window.
            QVERIFY(!window.isClosing());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        // The Enter on the last field saves and closes, so the file now holds Lilas.
        QVERIFY(window.isClosing());
        PracticeDetails read;
        QCOMPARE(PracticeSettings::read(m_path, read), PracticeSettings::ReadResult::Read);
        QCOMPARE(read, Lilas);
    }

    // Typing a name redraws the preview; F5 saves, the details print at once and the file carries them.
    void typingUpdatesThePreviewAndF5Saves() {
        QVERIFY(PracticeSettings::load(m_env->dataFolder()).isEmpty());
        PracticeWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The preview is drawn from the typed details; this copy is taken before anything is
        // typed.
        const QImage before = window.preview();
        QVERIFY(!before.isNull());
        auto *name = window.findChild<QLineEdit *>(QStringLiteral("doctor"));
        name->clear();
        typeText(name, QStringLiteral("Cabinet Médical des Lilas"));
        QVERIFY(window.preview() != before);
        // Still the sample the load fell back to: typing alone saves nothing.
        QCOMPARE(practiceDetails(), samplePracticeDetails()); // nothing saved while typing

        // F5 goes to the window, not to the field that has focus.
        QTest::keyClick(&window, Qt::Key_F5);
        QVERIFY(window.isClosing());
        QCOMPARE(practiceDetails().doctor, QStringLiteral("Cabinet Médical des Lilas"));
        PracticeDetails read;
        QCOMPARE(PracticeSettings::read(m_path, read), PracticeSettings::ReadResult::Read);
        QCOMPARE(read.doctor, QStringLiteral("Cabinet Médical des Lilas"));
        // A successful save shows no message to the user.
        QVERIFY(m_env->messages().isEmpty());
    }

    void escapeClosesWithoutSaving() {
        QVERIFY(PracticeSettings::load(m_env->dataFolder()).isEmpty());
        PracticeWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *name = window.findChild<QLineEdit *>(QStringLiteral("doctor"));
        // keyClicks appends " bis" to the text already in the field.
        QTest::keyClicks(name, QStringLiteral(" bis"));
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(window.isClosing());
        QCOMPARE(practiceDetails(), samplePracticeDetails());
        // No file is written: the load found none and Escape saved nothing.
        QVERIFY(!QFile::exists(m_path));
    }

    // The toolbar's "Paramètres" button opens the window.
    void theParametersButtonOpensTheWindow() {
        MainWindow main;
        QString opened;
        // The timer can only fire inside an event loop that dispatch runs, such as a modal
        // window's; the lambda finds the window among the top-level widgets, records its title and
        // closes it so dispatch returns. If no window opens, opened stays empty and the comparison
        // fails.
        QTimer::singleShot(0, [&opened] {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *window = qobject_cast<PracticeWindow *>(widget)) {
                    opened = window->windowTitle();
                    window->closeWindow();
                }
        });
        main.dispatch(116);
        QCOMPARE(opened, QStringLiteral("Paramètres du cabinet"));
    }

    // The "Données du cabinet" button of the window opens the practice data window.
    void theDataButtonOpensThePracticeDataWindow() {
        PracticeWindow window;
        QString opened;
        // Same pattern as above: the click only returns once the timer has found and closed the
        // data window.
        QTimer::singleShot(0, [&opened] {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *data = qobject_cast<PracticeDataWindow *>(widget)) {
                    opened = data->windowTitle();
                    data->closeWindow();
                }
        });
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("practiceData")), Qt::LeftButton);
        QCOMPARE(opened, QStringLiteral("Données du cabinet"));
    }

    // The window shows the saved choice, every control named for a screen reader; the server's fields and
    // buttons serve only the server.
    void theDataWindowShowsTheSavedChoice() {
        const ServerAddress saved{QStringLiteral("serveur.cabinet"), 5433, QStringLiteral("vireska"),
                                  QStringLiteral("accueil"), QStringLiteral("secret")};
        // The choice is written to the working folder first; an empty returned string means the
        // write succeeded.
        QCOMPARE(ServerChoice::write(m_env->workingFolder(), {ServerChoice::Place::PracticeServer, saved}), QString());
        // The window is built after the write, so it must show the saved choice.
        PracticeDataWindow window;
        showAndWait(window);
        QVERIFY(window.findChild<QRadioButton *>(QStringLiteral("practiceServer"))->isChecked());
        const ServerChoice::Choice typed = window.typedChoice();
        QCOMPARE(typed.place, ServerChoice::Place::PracticeServer);
        QCOMPARE(QStringList({typed.address.host, QString::number(typed.address.port), typed.address.database,
                              typed.address.user, typed.address.password}),
                 QStringList({"serveur.cabinet", "5433", "vireska", "accueil", "secret"}));
        // The password field hides what is typed.
        QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("password"))->echoMode(), QLineEdit::Password);
        // Every button, line edit and progress bar needs a screen-reader name; a failure shows the
        // control's object name.
        for (QWidget *control : window.findChildren<QWidget *>())
            if (qobject_cast<QAbstractButton *>(control) || qobject_cast<QLineEdit *>(control) ||
                qobject_cast<QProgressBar *>(control))
                QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));

        // A click at RadioMark lands on the mark itself and so changes the choice.
        QTest::mouseClick(window.findChild<QRadioButton *>(QStringLiteral("thisComputer")), Qt::LeftButton, {},
                          RadioMark);
        QCOMPARE(window.typedChoice().place, ServerChoice::Place::ThisComputer);
        // With this computer chosen, all five address fields and the three server buttons are
        // disabled.
        for (const char *name : {"host", "port", "database", "user", "password"})
            QVERIFY(!window.findChild<QLineEdit *>(QLatin1String(name))->isEnabled());
        for (const char *name : {"testConnection", "toServer", "toThisComputer"})
            QVERIFY(!window.findChild<QPushButton *>(QLatin1String(name))->isEnabled());
    }

    void theTestButtonTellsWhatTheServerSays_data() {
        // The host "server" stands for the throwaway database's own address; told is only the
        // start of the expected text, with %1 replaced by the database name.
        QTest::addColumn<QString>("host"); // "server": the throwaway test server
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("told"); // its beginning; %1 is the database
        QTest::newRow("no host typed") << QString() << "vireska"
                                       << "Indiquez le nom ou l'adresse du serveur du cabinet.";
        QTest::newRow("nothing answers") << "/nulle-part"
                                         << "vireska"
                                         << "Le serveur du cabinet ne répond pas";
        // An empty database in this row means the throwaway database itself, which has no tables
        // yet.
        QTest::newRow("the throwaway server's empty database")
            << "server"
            << ""
            << "La base de données « %1 » est vide : elle peut recevoir les données";
        QTest::newRow("a database the server lacks") << "server"
                                                     << "absente"
                                                     << "Le serveur du cabinet n'a pas de base de données « %1 ».";
    }
    void theTestButtonTellsWhatTheServerSays() {
        QFETCH(QString, host);
        QFETCH(QString, database);
        QFETCH(QString, told);
        // The user name is fixed and the password is empty for the rows that need no server.
        ServerAddress address{host, 5432, database, QStringLiteral("vireska"), {}};
        if (host == QLatin1String("server")) {
            if (!TestServer::address())
                QSKIP(TestServer::missingReason());
            // Kept in m_database so cleanup drops it after the test.
            m_database = std::make_unique<TestDatabase>(*TestServer::address());
            QVERIFY(m_database->made());
            const ServerAddress made = m_database->address();
            // The throwaway database's host, port, user and password, with the row's database name
            // when it gives one, for example "absente", which the server does not have.
            address = {made.host, made.port, database.isEmpty() ? made.database : database, made.user, made.password};
        }
        PracticeDataWindow window;
        showAndWait(window);
        QTest::mouseClick(window.findChild<QRadioButton *>(QStringLiteral("practiceServer")), Qt::LeftButton, {},
                          RadioMark);
        fillAddress(window, address);
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("testConnection")), Qt::LeftButton);
        const QString shown = window.findChild<QLabel *>(QStringLiteral("connectionResult"))->text();
        // %1 is filled with the database actually tried before the prefix check.
        QVERIFY2(shown.startsWith(told.contains(u'%') ? told.arg(address.database) : told), qPrintable(shown));
        // The connection test reports in its label; no message box is shown.
        QVERIFY(m_env->messages().isEmpty());
    }

    // A server that cannot be used is not chosen: the user is told, and the store stays where it was.
    void anUnusableServerIsNotChosen() {
        PracticeDataWindow window;
        showAndWait(window);
        QTest::mouseClick(window.findChild<QRadioButton *>(QStringLiteral("practiceServer")), Qt::LeftButton, {},
                          RadioMark);
        fillAddress(window,
                    {QStringLiteral("/nulle-part"), 5432, QStringLiteral("vireska"), QStringLiteral("accueil"), {}});
        // F5 validates the choice, which first checks that the server can be used.
        QTest::keyClick(&window, Qt::Key_F5);
        QCOMPARE(m_env->messages().titles(), QStringList{"Erreur"});
        QVERIFY(m_env->messages().texts().value(0).startsWith(QStringLiteral("Le serveur du cabinet ne répond pas")));
        QVERIFY(!window.isClosing());
        // No choice file is written, so the next start stays on this computer's files.
        QVERIFY(!QFile::exists(ServerChoice::filePath(m_env->workingFolder())));
        QVERIFY(store().isOpen() && !store().onServer());
    }

    // From the window, this computer's data goes to the server and the program works on it at once; then the
    // server's data comes back, the earlier files kept aside.
    void theDataMovesToTheServerAndBackFromTheWindow() {
        if (!TestServer::address())
            QSKIP(TestServer::missingReason());
        m_database = std::make_unique<TestDatabase>(*TestServer::address());
        QVERIFY(m_database->made());
        const ServerAddress server = m_database->address();
        // A row put in the local store before the move, to find on the server afterwards.
        QVERIFY(db(Db::tablemedic)
                    .update(QStringLiteral("insert into TableMedic values(?)"), {QStringLiteral("ASPIRINE")}));
        {
            PracticeDataWindow window;
            showAndWait(window);
            showAndWait(window);
            QTest::mouseClick(window.findChild<QRadioButton *>(QStringLiteral("practiceServer")), Qt::LeftButton, {},
                              RadioMark);
            fillAddress(window, server);
            // The queued Yes answers the confirmation question titled "Données du cabinet";
            // "Terminé" then reports success.
            m_env->messages().queueAnswer(Messages::Answer::Yes);
            QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("toServer")), Qt::LeftButton);
            QCOMPARE(m_env->messages().titles(), QStringList({"Données du cabinet", "Terminé"}));
            // The progress bar ends at 1000 once the move is done.
            QCOMPARE(window.findChild<QProgressBar *>(QStringLiteral("transferProgress"))->value(), 1000);
            QVERIFY(window.isClosing());
        }
        QVERIFY(store().onServer());
        QCOMPARE(ServerChoice::read(m_env->workingFolder()).choice.place, ServerChoice::Place::PracticeServer);
        // A row written after the move shows the program now works on the server.
        QVERIFY(
            db(Db::tablemedic)
                .update(QStringLiteral("insert into TableMedic values(?)"), {QStringLiteral("SAISI SUR LE SERVEUR")}));
        QCOMPARE(db(Db::tablemedic).query(QStringLiteral("select medicament from TableMedic order by medicament")),
                 Rows({{"ASPIRINE"}, {"SAISI SUR LE SERVEUR"}}));

        // Cleared so the second transfer's messages are compared on their own.
        m_env->messages().clear();
        {
            PracticeDataWindow window;
            showAndWait(window);
            showAndWait(window);
            // The window opens on the saved server address, so none is typed here.
            QCOMPARE(window.typedChoice().address.database, server.database);
            m_env->messages().queueAnswer(Messages::Answer::Yes);
            QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("toThisComputer")), Qt::LeftButton);
            QCOMPARE(m_env->messages().titles(), QStringList({"Données du cabinet", "Terminé"}));
            // The success text names the folder where the earlier local files were set aside.
            QVERIFY(m_env->messages().texts().value(1).contains(QStringLiteral("data avant retour du serveur")));
        }
        QVERIFY(store().isOpen() && !store().onServer());
        // The store is back in the environment's data folder.
        QCOMPARE(DataPlace::dataFolder(), m_env->dataFolder());
        QCOMPARE(ServerChoice::read(m_env->workingFolder()).choice.place, ServerChoice::Place::ThisComputer);
        // Both rows come back, including the one written only on the server.
        QCOMPARE(db(Db::tablemedic).query(QStringLiteral("select medicament from TableMedic order by medicament")),
                 Rows({{"ASPIRINE"}, {"SAISI SUR LE SERVEUR"}}));
    }

    // A transfer never writes over a practice's database, and never brings back an empty one.
    void transfersRefuseTheWrongDatabase_data() {
        // practiceThere: whether the server database first gets a practice's tables and a row.
        QTest::addColumn<bool>("practiceThere");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("to a server already holding a practice")
            << true << "toServer"
            << "La base de données %1 du serveur contient déjà les données d'un cabinet";
        QTest::newRow("back from an empty database")
            << false << "toThisComputer"
            << "La base de données %1 du serveur est vide : il n'y a rien à transférer.";
    }
    void transfersRefuseTheWrongDatabase() {
        QFETCH(bool, practiceThere);
        QFETCH(QString, button);
        QFETCH(QString, refusal);
        if (!TestServer::address())
            QSKIP(TestServer::missingReason());
        m_database = std::make_unique<TestDatabase>(*TestServer::address());
        QVERIFY(m_database->made());
        const ServerAddress server = m_database->address();
        // The store is opened on the server, given a row and closed, then reopened on the local
        // files, so the window starts from this computer as usual.
        if (practiceThere) { // a practice's tables, made by the store as it opens on an empty database
            store().close();
            QVERIFY(store().openServer(server, {}, m_env->dataFolder()));
            QVERIFY(
                db(Db::tablemedic)
                    .update(QStringLiteral("insert into TableMedic values(?)"), {QStringLiteral("SUR LE SERVEUR")}));
            store().close();
            QVERIFY(store().open(m_env->dataFolder()));
        }
        PracticeDataWindow window;
        showAndWait(window);
        QTest::mouseClick(window.findChild<QRadioButton *>(QStringLiteral("practiceServer")), Qt::LeftButton, {},
                          RadioMark);
        fillAddress(window, server);
        QTest::mouseClick(window.findChild<QPushButton *>(button), Qt::LeftButton);
        // A single error message, whose text begins with the refusal filled with the database
        // name.
        QCOMPARE(m_env->messages().titles(), QStringList{"Erreur"});
        QVERIFY2(m_env->messages().texts().value(0).startsWith(refusal.arg(server.database)),
                 qPrintable(m_env->messages().texts().value(0)));
        // The store stays on the local files and no choice file is written.
        QVERIFY(store().isOpen() && !store().onServer());
        QVERIFY(!QFile::exists(ServerChoice::filePath(m_env->workingFolder())));
    }

    // Choosing a place and validating opens the store there at once: an empty database only when the user
    // says so, a practice's database, then this computer's files again.
    void validatingAPlaceReopensTheStoreOnIt() {
        if (!TestServer::address())
            QSKIP(TestServer::missingReason());
        m_database = std::make_unique<TestDatabase>(*TestServer::address());
        QVERIFY(m_database->made());
        const ServerAddress server = m_database->address();
        // Opens a window, picks the place by its radio button's object name, fills the address,
        // presses F5 and returns whether the window is closing, that is whether the choice was
        // taken.
        const auto validate = [this](const char *place, const ServerAddress &address) {
            PracticeDataWindow window;
            showAndWait(window);
            QTest::mouseClick(window.findChild<QRadioButton *>(QLatin1String(place)), Qt::LeftButton, {}, RadioMark);
            fillAddress(window, address);
            QTest::keyClick(&window, Qt::Key_F5);
            return window.isClosing();
        };
        // No answers the question about using an empty database, so the window stays open.
        m_env->messages().queueAnswer(Messages::Answer::No);
        QVERIFY(!validate("practiceServer", server));
        // The first message is that question, naming the empty database.
        QVERIFY(m_env->messages().texts().value(0).startsWith(
            QStringLiteral("La base de données %1 du serveur est vide").arg(server.database)));
        QVERIFY(store().isOpen() && !store().onServer());
        QVERIFY(!QFile::exists(ServerChoice::filePath(m_env->workingFolder())));

        m_env->messages().clear();
        m_env->messages().queueAnswer(Messages::Answer::Yes);
        // A current patient is set to check that changing the store clears it.
        programState().currentPatientCode = QStringLiteral("12");
        // With Yes, the store opens on the empty server database.
        QVERIFY(validate("practiceServer", server));
        QCOMPARE(programState().currentPatientCode, QString()); // a patient of the files, not of the server
        QCOMPARE(m_env->messages().texts().value(1), QStringLiteral("Vireska travaille désormais sur le serveur du "
                                                                    "cabinet."));
        QVERIFY(store().onServer());
        // This row exists only on the server.
        QVERIFY(db(Db::tablemedic)
                    .update(QStringLiteral("insert into TableMedic values(?)"), {QStringLiteral("SUR LE SERVEUR")}));

        m_env->messages().clear();
        // Going back to this computer asks nothing and shows one message.
        QVERIFY(validate("thisComputer", server));
        QCOMPARE(m_env->messages().texts(), QStringList{"Vireska travaille désormais sur les données de cet "
                                                        "ordinateur."});
        QVERIFY(store().isOpen() && !store().onServer());
        QCOMPARE(ServerChoice::read(m_env->workingFolder()).choice.place, ServerChoice::Place::ThisComputer);
        // The local table is empty: validating only reopens the store and moves no data, so the
        // server's row stays there.
        QCOMPARE(db(Db::tablemedic).query(QStringLiteral("select * from TableMedic")), Rows());
    }

private:
    // Waits for the window to be exposed, not activated, so keyboard focus is not needed.
    static void showAndWait(QWidget &window) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // Values and names are in the same order; the port is typed as decimal text.
    static void fillAddress(PracticeDataWindow &window, const ServerAddress &address) {
        const QStringList values{address.host, QString::number(address.port), address.database, address.user,
                                 address.password};
        const QStringList names{"host", "port", "database", "user", "password"};
        for (qsizetype i = 0; i < names.size(); ++i) {
            auto *field = window.findChild<QLineEdit *>(names[i]);
            // Cleared first so the typed text does not join a value the window already shows.
            field->clear();
            QTest::keyClicks(field, values[i]);
        }
    }

    std::unique_ptr<TestEnvironment> m_env;
    // Made only by the server tests; holds their throwaway database until cleanup.
    std::unique_ptr<TestDatabase> m_database;
    QString m_path;
};

QTEST_MAIN(TestPracticeSettings)
#include "TestPracticeSettings.moc"
