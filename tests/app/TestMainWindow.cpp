/*
 * Checks the main window and program start-up: the menu bar and toolbar contents and their event
 * numbers, the toolbar layout across a desktop width held in programState, which events open the
 * agenda, quit the program or do nothing, and how runProgram and startUp behave when the data
 * folder is locked or unlockable, a restore was interrupted, a table file is damaged, or the
 * chosen server fails. A fresh TestEnvironment per test provides the data folder, the working
 * folder and a recorder of messages, and it can queue the answers given to questions. Tests that
 * run the whole program first close the store the environment opened, then drive the shown window
 * from a zero-delay timer until it dispatches the quit event.
 */
#include "app/Events.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "common/ProgramState.h"
#include "store/CleanClose.h"
#include "store/DataFolderLock.h"
#include "store/ServerChoice.h"
#include "store/SlowOpening.h"
#include "store/Store.h"
#include "support/TestEnvironment.h"
#include "support/TestServer.h"
#include "utilities/DataBackup.h"
#include "utilities/InterruptedRestore.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

namespace {

// The main window shown as on a 1366-pixel desktop.
bool showOnTheDesktop(MainWindow &window) {
    // The 1366 width matches programState().desktopWidth set in init, so the buttons' x positions
    // and the last filler fit that desktop.
    window.resize(1366, 700);
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

QList<QAction *> toolbarButtons(MainWindow &window) {
    QList<QAction *> buttons;
    // Separators are left out, so index i is the i-th button: 0 to 19 are the numbered buttons,
    // then the fillers, then the agenda button.
    for (QAction *action : window.findChild<QToolBar *>(QStringLiteral("toolbar"))->actions())
        if (!action->isSeparator())
            buttons << action;
    return buttons;
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    // Test mode redirects QStandardPaths to test locations for the whole run.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() {
        m_env = std::make_unique<TestEnvironment>();
        // The toolbar's filler count depends on this width, so it is set before any MainWindow is
        // built.
        programState().desktopWidth = 1366;
    }
    void cleanup() { m_env.reset(); }

    void menuBarHasTheItemsAndEventNumbersInOrder() {
        MainWindow window;
        QStringList seen;
        for (QAction *title : window.menuBar()->actions()) {
            seen << title->text();
            for (QAction *item : title->menu()->actions())
                seen << (item->isSeparator() ? QStringLiteral("---")
                                             : QStringLiteral("%1: %2").arg(item->data().toInt()).arg(item->text()));
        }
        QCOMPARE(seen, QStringList({"Tables", "1: Table des patients", "2: Table des médicaments",
                                    "3: Table des maladies", "4: Table des prescriptions", "10: Dossier médical",
                                    "11: Agenda du cabinet", "Journaux", "30: Journal des consultations",
                                    "31: Journal des analyses médicales", "32: Journal des radios/échographie", "---",
                                    "33: Journal des crédits", "40: ? Aide", "Utilitaires", "50: Sauvegarde",
                                    "51: Restauration", "Fin de session", "99: Fermer le logiciel et quitter"}));
    }

    void windowIsWhiteAndTitled() {
        MainWindow window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Vireska v.3 (Logiciel de gestion médicale - 2023)"));
        QCOMPARE(window.palette().color(QPalette::Window), QColor(Qt::white));
        // The window offers minimize but not maximize.
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
    }

    void toolbarHasTwentyNumberedButtonsWithTheirTooltips() {
        MainWindow window;
        const QList<QAction *> buttons = toolbarButtons(window);
        for (int i = 0; i < 20; ++i) {
            // The numbered buttons carry events 100 to 119 in toolbar order, and their tooltips
            // come from toolbarTooltips() in the same order.
            QCOMPARE(buttons[i]->data().toInt(), 100 + i);
            QCOMPARE(buttons[i]->toolTip(), toolbarTooltips()[i]);
        }
        QCOMPARE(buttons[16]->toolTip(), QStringLiteral("Paramètres"));
        QCOMPARE(buttons[17]->toolTip(), QStringLiteral("Initialisation de la base"));
        QCOMPARE(window.findChild<QToolBar *>(QStringLiteral("toolbar"))->iconSize(), QSize(16, 16));
    }

    void fillersExtendTheToolbarAcrossTheDesktop_data() {
        QTest::addColumn<int>("desktopWidth");
        QTest::addColumn<int>("fillers");
        // The counts are fixed by the test for these three widths; below the width of the buttons,
        // no filler is added.
        QTest::newRow("a 1366-pixel desktop gets 23 fillers") << 1366 << 23;
        QTest::newRow("a 1920-pixel desktop gets 41 fillers") << 1920 << 41;
        QTest::newRow("a desktop narrower than the buttons gets none") << 640 << 0;
    }
    void fillersExtendTheToolbarAcrossTheDesktop() {
        QFETCH(int, desktopWidth);
        QFETCH(int, fillers);
        programState().desktopWidth = desktopWidth;
        MainWindow window;
        const QList<QAction *> buttons = toolbarButtons(window);
        QCOMPARE(window.fillerCount(), fillers);
        // The agenda's button follows the fillers.
        QCOMPARE(buttons.size(), 20 + fillers + 1);
        for (int i = 20; i < buttons.size() - 1; ++i) {
            // Fillers carry no event number and no tooltip, so dispatching from them is
            // impossible.
            QVERIFY(!buttons[i]->data().isValid()); // no number of their own
            QVERIFY(buttons[i]->toolTip().isEmpty());
        }
        QCOMPARE(buttons.last()->data().toInt(), AgendaButtonEvent);
        QCOMPARE(buttons.last()->toolTip(), QStringLiteral("Agenda du cabinet"));
        // Every button is followed by a separator.
        const QList<QAction *> all = window.findChild<QToolBar *>(QStringLiteral("toolbar"))->actions();
        // Every button is followed by one separator, so the action count is twice the button count
        // and the odd indices are separators.
        QCOMPARE(all.size(), 2 * (20 + fillers + 1));
        for (int i = 1; i < all.size(); i += 2)
            QVERIFY(all[i]->isSeparator());
    }

    // Each button and its separator take 30 pixels: the bar reaches across the desktop, and the last
    // filler still shows whole.
    void buttonsStandThirtyPixelsApartAcrossTheDesktop() {
        MainWindow window;
        QVERIFY(showOnTheDesktop(window));
        const QToolBar *toolbar = window.findChild<QToolBar *>(QStringLiteral("toolbar"));
        const QList<QAction *> buttons = toolbarButtons(window);
        for (int i = 0; i < buttons.size(); ++i) {
            const QWidget *button = toolbar->widgetForAction(buttons[i]);
            QVERIFY(button->isVisible());
            QCOMPARE(button->size(), QSize(24, 24));
            // Button i starts at 30 × i: a 24-pixel button plus its separator. On 1366 pixels, the
            // 44th button starts at 1290.
            QCOMPARE(button->x(), 30 * i);
        }
        // The last button must end before the desktop's right edge.
        QVERIFY(toolbar->widgetForAction(buttons.last())->geometry().right() < 1366);
    }

    void theMenuItemAndTheButtonOpenTheAgenda_data() {
        QTest::addColumn<int>("event");
        QTest::newRow("menu item Agenda du cabinet") << AgendaEvent;
        QTest::newRow("toolbar button Agenda du cabinet") << AgendaButtonEvent;
    }
    void theMenuItemAndTheButtonOpenTheAgenda() {
        QFETCH(int, event);
        MainWindow window;
        QString opened;
        // The check is queued before dispatch. The agenda window is found only if the timer fires
        // while dispatch is still running, so the agenda must be shown inside an event loop there;
        // closing it lets dispatch return.
        QTimer::singleShot(0, [&opened] {
            for (QWidget *shown : QApplication::topLevelWidgets())
                if (shown->objectName() == QLatin1String("agendaWindow") && shown->isVisible()) {
                    opened = shown->windowTitle();
                    shown->close();
                }
        });
        window.dispatch(event);
        QCOMPARE(opened, QStringLiteral("Agenda du cabinet"));
    }

    void logoIsCentredOnTheDesktop120BelowTheMenu() {
        MainWindow window;
        QVERIFY(showOnTheDesktop(window));
        const QLabel *logo = window.findChild<QLabel *>(QStringLiteral("logo"));
        // The logo is centred on the 1366-pixel desktop, shifted 3 pixels left. A 400-pixel-wide
        // pixmap would sit at x = 480.
        QCOMPARE(logo->x(), (1366 - logo->pixmap().width()) / 2 - 3);
        // The logo's top is 120 pixels below the first pixel under the menu bar.
        QCOMPARE(logo->y(), window.menuBar()->geometry().bottom() + 1 + 120);
    }

    void quitItemAndCloseBoxEndTheProgramWithoutAQuestion_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("menu item 99") << "99";
        // 119 is the last numbered toolbar button (100 + 19).
        QTest::newRow("toolbar button Fin de session") << "119";
        QTest::newRow("close box") << "close";
    }
    void quitItemAndCloseBoxEndTheProgramWithoutAQuestion() {
        QFETCH(QString, how);
        MainWindow window;
        QSignalSpy quit(&window, &MainWindow::quitRequested);
        if (how == "close")
            window.close();
        else
            window.dispatch(how.toInt());
        // Each way to quit emits quitRequested exactly once, with no message asking for
        // confirmation.
        QCOMPARE(quit.count(), 1);
        QVERIFY(m_env->messages().isEmpty());
    }

    void inertButtonsDoNothing_data() {
        QTest::addColumn<int>("event");
        QTest::newRow("Photos du malade") << 112;
        QTest::newRow("Initialisation de la base") << 117;
        // Toolbar numbers 112 and 117, and 7, which no item or button uses, must neither quit,
        // close the windows nor show a message.
        QTest::newRow("an unknown number") << 7;
    }
    void inertButtonsDoNothing() {
        QFETCH(int, event);
        MainWindow window;
        QSignalSpy quit(&window, &MainWindow::quitRequested);
        window.dispatch(event);
        QCOMPARE(quit.count(), 0);
        QVERIFY(QApplication::topLevelWidgets().size() >= 1);
        QVERIFY(m_env->messages().isEmpty());
    }

    void programEndsWithCodeZeroFromTheQuitItem() {
        // The store the environment opened is closed first, so runProgram goes through its own
        // start-up on the data folder.
        store().close();
        // The timer is queued before runProgram, so it fires inside the program's event loop once
        // the main window exists, and quits the program from there.
        QTimer::singleShot(0, [] {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *window = qobject_cast<MainWindow *>(widget))
                    window->dispatch(QuitEvent);
        });
        QCOMPARE(runProgram(*qApp), 0);
        // The patient database file is still in the data folder after a normal quit.
        QVERIFY(QFile::exists(QDir(m_env->dataFolder()).filePath(QStringLiteral("DbAntF.db"))));
    }

    // The system's fonts are listed on a thread of their own at start-up: the dialog font set once they
    // are reaches the main window's menus and buttons.
    void startedWindowShowsTheApplicationsEightPointFont() {
        store().close();
        const QFont before = QApplication::font();
        // A 14-point serif font is set beforehand, so an 8-point font seen later can only come
        // from the program.
        QApplication::setFont(QFont(QStringLiteral("DejaVu Serif"), 14));
        QList<QFont> seen;
        QFont application;
        QTimer::singleShot(0, [&] {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *window = qobject_cast<MainWindow *>(widget)) {
                    application = QApplication::font();
                    // Three fonts are collected: the menu bar's, the first menu's and the first
                    // toolbar button's.
                    seen << window->menuBar()->font() << window->menuBar()->actions().first()->menu()->font();
                    QToolBar *toolbar = window->findChild<QToolBar *>(QStringLiteral("toolbar"));
                    seen << toolbar->widgetForAction(toolbarButtons(*window).first())->font();
                    window->dispatch(QuitEvent);
                }
        });
        QCOMPARE(runProgram(*qApp), 0);
        // The font set for this test is restored before any comparison, so a failing check does
        // not leave it for the next tests.
        QApplication::setFont(before);
        QCOMPARE(application.pointSize(), 8);
        QCOMPARE(seen.size(), 3);
        for (const QFont &font : std::as_const(seen)) {
            QCOMPARE(font.family(), application.family());
            QCOMPARE(font.pointSize(), 8);
        }
    }

    // Files the program did not close itself are checked, and indexed, at start-up: when that runs long,
    // a small window says why while it lasts, and is gone once the main window shows.
    void aLongOpeningShowsItsReasonUntilTheMainWindowComes() {
        store().close();
        // Without the clean-close record, start-up treats the files as not closed by the program
        // and checks and indexes them.
        QFile::remove(QDir(m_env->dataFolder()).filePath(CleanClose::recordFileName()));
        // A zero delay shows the status window for every file, however fast the check is.
        SlowOpeningWatch::setReportAfter(0);
        QStringList reasonsShown;
        bool statusGoneWithTheMainWindow = false;
        QTimer look;
        // The timer polls on every turn of the event loop. It gathers each distinct status text
        // and quits once the main window is visible, noting whether the status window was gone by
        // then.
        connect(&look, &QTimer::timeout, [&] {
            MainWindow *main = nullptr;
            const QLabel *status = nullptr;
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (widget->objectName() == QLatin1String("startupStatus") && widget->isVisible())
                    status = qobject_cast<QLabel *>(widget);
                if (auto *window = qobject_cast<MainWindow *>(widget); window && window->isVisible())
                    main = window;
            }
            if (status && !reasonsShown.contains(status->text()))
                reasonsShown << status->text();
            if (main) {
                statusGoneWithTheMainWindow = !status;
                main->dispatch(QuitEvent);
            }
        });
        look.start(0);
        QCOMPARE(runProgram(*qApp), 0);
        // The usual one-second delay is set back before the comparisons.
        SlowOpeningWatch::setReportAfter(1000);
        // One distinct reason per table file, and the first names the first file in
        // tableDefinitions order.
        QCOMPARE(reasonsShown.size(), int(tableDefinitions().size()));
        QCOMPARE(reasonsShown.first(),
                 QStringLiteral("Vérification de data\\%1 et mise en place de ses index de recherche...")
                     .arg(QLatin1String(tableDefinitions().front().file)));
        QVERIFY(statusGoneWithTheMainWindow);
    }

    void aSecondProgramOnTheSameDataFolderEndsTouchingNothing() {
        store().close();
        const QDir data(m_env->dataFolder());
        // The data folder is emptied so that any file found afterwards must have been made by
        // runProgram.
        for (const QString &file : data.entryList(QDir::Files))
            QFile::remove(data.filePath(file));
        // This lock stands for another running program on the same data folder.
        DataFolderLock firstProgram(m_env->dataFolder());
        QVERIFY(firstProgram.tryLock());

        QCOMPARE(runProgram(*qApp), 0);
        QCOMPARE(m_env->messages().titles(), QStringList{"Info"});
        QCOMPARE(m_env->messages().texts(), QStringList{"Vireska est déjà ouvert sur ce dossier de données."});
        // Only the lock file remains: the refused program created no table file.
        QCOMPARE(data.entryList(QDir::Files), QStringList{DataFolderLock::fileName()});
        for (QWidget *widget : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<MainWindow *>(widget));
    }

    // A lock file that cannot be made is not another program: the message gives the real cause.
    void aDataFolderThatCannotBeLockedSaysWhy() {
        store().close();
        const QDir data(m_env->dataFolder());
        QFile::remove(data.filePath(DataFolderLock::fileName()));
        // A directory with the lock file's name means the lock file cannot be created.
        QVERIFY(data.mkdir(DataFolderLock::fileName()));
        QCOMPARE(runProgram(*qApp), 0);
        QCOMPARE(m_env->messages().titles(), QStringList{"Info"});
        // The system's error text closes the message, here telling that a directory is in the way.
        QCOMPARE(m_env->messages().texts(),
                 QStringList{"Le dossier des données ne peut pas être réservé pour Vireska.\nUn dossier ou un "
                             "fichier du même nom est déjà là. (Is a directory)"});
    }

    void aRestoreCutShortIsPutBackBeforeTheMainWindow() {
        QVERIFY(db(Db::tablemedic).update("insert into TableMedic values(?)", {"ASPIRINE"}));
        const QString safetyCopy = QDir(m_env->workingFolder()).filePath("AvantRestauration 2024-03-15 10h42");
        // An empty string means the backup succeeded; the copy holds ASPIRINE only.
        QVERIFY(backUpData(safetyCopy).isEmpty());
        // The restore is begun but never finished, as if the program had stopped during it.
        QVERIFY(InterruptedRestore::begin(m_env->dataFolder(), safetyCopy).isEmpty());
        // This row is written after the safety copy, so it must be gone once start-up puts the
        // copy back.
        QVERIFY(db(Db::tablemedic).update("insert into TableMedic values(?)", {"DOLIPRANE"}));
        store().close();

        const std::unique_ptr<MainWindow> window = startUp(m_env->workingFolder());
        QVERIFY(window);
        QCOMPARE(m_env->messages().titles(), QStringList{"Info"});
        QCOMPARE(m_env->messages().texts(),
                 QStringList{"La dernière restauration a été interrompue avant la fin. Les données d'avant cette "
                             "restauration ont été remises en place depuis le dossier " +
                             QDir::toNativeSeparators(safetyCopy) + "."});
        // Only the row from before the restore survives.
        QCOMPARE(db(Db::tablemedic).query("Select * from TableMedic"), Rows{Row{"ASPIRINE"}});
    }

    // A server that cannot be used at start: the user works on this computer's files or the program ends,
    // the choice kept for the next start either way.
    void anUnusableServerAtStartLeavesTheChoiceToTheUser_data() {
        QTest::addColumn<Messages::Answer>("answer");
        QTest::addColumn<bool>("runs");
        QTest::newRow("this computer's files") << Messages::Answer::Yes << true;
        QTest::newRow("quit") << Messages::Answer::No << false;
    }
    void anUnusableServerAtStartLeavesTheChoiceToTheUser() {
        QFETCH(Messages::Answer, answer);
        QFETCH(bool, runs);
        QVERIFY(db(Db::tablemedic).update("insert into TableMedic values(?)", {"ASPIRINE"}));
        store().close();
        // The server settings point at the working folder on port 1, where no server answers, so
        // using it fails at start.
        const ServerChoice::Choice onServer{ServerChoice::Place::PracticeServer,
                                            {m_env->workingFolder(), 1, "vireska", "accueil", "secret"}};
        QCOMPARE(ServerChoice::write(m_env->workingFolder(), onServer), QString());
        // The queued answer replies to the question start-up asks about the server.
        m_env->messages().queueAnswer(answer);

        const std::unique_ptr<MainWindow> window = startUp(m_env->workingFolder());
        QCOMPARE(bool(window), runs);
        QCOMPARE(m_env->messages().titles(), QStringList{"Serveur du cabinet"});
        QVERIFY2(m_env->messages().texts().value(0).startsWith(
                     "Le serveur du cabinet ne peut pas être utilisé :\nLe serveur du cabinet ne répond pas"),
                 qPrintable(m_env->messages().texts().value(0)));
        // With No, there is no window and no open store. With Yes, the store opens on the local
        // files, which still hold ASPIRINE.
        QCOMPARE(store().isOpen(), runs);
        if (runs)
            QCOMPARE(db(Db::tablemedic).query("Select * from TableMedic"), Rows{Row{"ASPIRINE"}});
        // Either answer leaves the saved choice on the practice server.
        QCOMPARE(ServerChoice::read(m_env->workingFolder()).choice.place, ServerChoice::Place::PracticeServer);
    }

    // A damaged choice is told, and the program works on this computer's files.
    void aDamagedChoiceStartsOnThisComputer() {
        store().close();
        QFile choice(ServerChoice::filePath(m_env->workingFolder()));
        QVERIFY(choice.open(QIODevice::WriteOnly));
        // The file ends in the middle of a JSON object, so it cannot be parsed.
        choice.write("{\"emplacement\": ");
        choice.close();
        const std::unique_ptr<MainWindow> window = startUp(m_env->workingFolder());
        QVERIFY(window);
        QCOMPARE(m_env->messages().titles(), QStringList{"Info"});
        QVERIFY(m_env->messages().texts().value(0).contains("serveur.json) est illisible"));
        // The store opens on the local files despite the unreadable choice.
        QVERIFY(store().isOpen() && !store().onServer());
    }

    // The chosen server is where the program works from the start; the data folder is still locked.
    void startUpOpensTheChosenServer() {
        // Without a test server, the test is skipped with the reason given by TestServer.
        if (!TestServer::address())
            QSKIP(TestServer::missingReason());
        TestDatabase database(*TestServer::address());
        QVERIFY(database.made());
        store().close();
        QCOMPARE(ServerChoice::write(m_env->workingFolder(), {ServerChoice::Place::PracticeServer, database.address()}),
                 QString());
        const std::unique_ptr<MainWindow> window = startUp(m_env->workingFolder());
        QVERIFY(window);
        QVERIFY(m_env->messages().isEmpty());
        QVERIFY(store().onServer());
        // A write succeeds on the server database.
        QVERIFY(db(Db::tablemedic).update("insert into TableMedic values(?)", {"SUR LE SERVEUR"}));
        DataFolderLock second(m_env->dataFolder());
        // Even on a server, start-up holds the data folder's lock, so a second lock fails.
        QVERIFY(!second.tryLock());
        store().close();
    }

    void brokenFifthFileEndsTheProgramWithCodeZeroBeforeAnyWindow() {
        store().close();
        const QDir data(m_env->dataFolder());
        // Every table file is removed so start-up has to create them again in definition order.
        for (const TableDefinition &definition : tableDefinitions())
            QFile::remove(data.filePath(QLatin1String(definition.file)));
        QFile broken(data.filePath(QStringLiteral("tableanal.db")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x' are not a database file, so opening it fails.
        broken.write(QByteArray(4096, 'x'));
        broken.close();

        QCOMPARE(runProgram(*qApp), 0);
        QCOMPARE(m_env->messages().titles(), QStringList{"Info"});
        QCOMPARE(m_env->messages().texts(), QStringList{"Ouverture data\\tableanal.db impossible!\nfichier endommagé"});
        // The file before the damaged one was created and the one after was not: start-up stops at
        // the first file it cannot open.
        QVERIFY(QFile::exists(data.filePath(QStringLiteral("tablefonc.db"))));
        QVERIFY(!QFile::exists(data.filePath(QStringLiteral("tableradio.db"))));
        // No main window is created when a file fails to open.
        for (QWidget *widget : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<MainWindow *>(widget));
    }

private:
    // Owned here so that cleanup can end it before the next init.
    std::unique_ptr<TestEnvironment> m_env;
};

QTEST_MAIN(TestMainWindow)
#include "TestMainWindow.moc"
