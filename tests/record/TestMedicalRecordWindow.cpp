/*
 * Tests the medical record window, using patient 7 wherever a patient is needed. It covers the
 * sample header, the twelve section lists laid out on a grid, title colours, the icon bar,
 * closing, and scrolling to the newest act. It also covers re-reading data when the window is
 * activated again, the balance column, growing taller, and how top-row keys map to sections. Each
 * test gets a fresh TestEnvironment from init, and rows are inserted straight into its databases
 * through db(). The lists are filled only by loadAllSections. That call follows showPatient and
 * setting programState().currentPatientCode, so it reads the patient just made current.
 */
#include "common/ProgramState.h"
#include "record/MedicalRecordWindow.h"
#include "record/SectionLook.h"
#include "support/TestEnvironment.h"

#include "store/Store.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

class TestMedicalRecordWindow : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // A fresh environment per test, so rows inserted by one test never reach another.
        m_env = std::make_unique<TestEnvironment>();
        // The grid places below are computed from this desktop width.
        programState().desktopWidth = 1366; // W = 1316, C = 438
    }
    void cleanup() { m_env.reset(); }

    void opensWithTheSampleHeaderAndTwelveEmptyLists() {
        MedicalRecordWindow window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Logiciel de gestion médicale - Dossier médical"));
        // With no patient, the header holds sample text and the window reports no patient code to
        // the sections.
        const PatientHeader header = window.header();
        QCOMPARE(header.code, QStringLiteral("999999"));
        QCOMPARE(header.name, QStringLiteral("MMMMMMMMMM FFFFFFFF"));
        QCOMPARE(header.age, QStringLiteral("42"));
        QCOMPARE(header.telephone, QStringLiteral("07 77 77 77 77 "));
        QCOMPARE(header.disease, QStringLiteral("DIABETE"));
        QVERIFY(!window.hasPatient());
        QCOMPARE(window.patientCodeForSections(), QString());
        for (Section section : allSections())
            QCOMPARE(window.sectionList(section)->rowCount(), 0);
        QCOMPARE(window.findChild<QLabel *>("headerCode")->palette().color(QPalette::WindowText), QColor(8, 73, 164));
        QCOMPARE(window.findChild<QLabel *>("headerDisease")->palette().color(QPalette::WindowText),
                 QColor(122, 29, 133));
        QCOMPARE(window.findChild<QToolButton *>("selectPatientButton")->toolTip(),
                 QStringLiteral("Sélectionnez (ou créer) un patient"));
        // The close button sits at the top right: 1266 + 46 = 1312.
        QCOMPARE(window.findChild<QToolButton *>("closeRecordButton")->geometry(), QRect(1266, 12, 46, 46));
    }

    // Sections are numbered row by row, three per row; columns start at x 36, 474 and 912 and rows
    // at y 78, 198, 318 and 438. For example, section 8 is row 2, column 2.
    void sectionsStandInAGridOfThreeColumns_data() {
        QTest::addColumn<int>("section");
        QTest::addColumn<QRect>("listPlace");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QColor>("background");
        QTest::newRow("examination, top left") << 0 << QRect(36, 78, 403, 100) << QStringList{"Date", "Compte rendu"}
                                               << QList<int>{90, 338} << QColor(27, 109, 166);
        QTest::newRow("prescription, top middle")
            << 1 << QRect(474, 78, 403, 100) << QStringList{"Date", "PRESCRIPTION", "POSOLOGIE"}
            << QList<int>{80, 170, 220} << QColor(27, 109, 166);
        QTest::newRow("appointments, second row right")
            << 5 << QRect(912, 198, 403, 100) << QStringList{"DATE RV", "Heure", "MOTIF", "OBSERVATIONS"}
            << QList<int>{90, 70, 120, 200} << QColor(194, 124, 17);
        QTest::newRow("payments, third row right")
            << 8 << QRect(912, 318, 403, 100) << QStringList{"Date", "DESIGNATION", "TARIF", "VERSEMENT", "SOLDE"}
            << QList<int>{80, -1, 80, 80, 80} << QColor(110, 52, 160); // -1: gives way to the balance
        QTest::newRow("family history, bottom right")
            << 11 << QRect(912, 438, 403, 100) << QStringList{"Date", "T E X T E"} << QList<int>{80, 400}
            << QColor(40, 118, 100);
    }
    void sectionsStandInAGridOfThreeColumns() {
        QFETCH(int, section);
        QFETCH(QRect, listPlace);
        QFETCH(QStringList, titles);
        QFETCH(QList<int>, widths);
        QFETCH(QColor, background);
        MedicalRecordWindow window;
        ReportList *list = window.sectionList(Section(section));
        QCOMPARE(list->geometry(), listPlace);
        QCOMPARE(list->palette().color(QPalette::Base), background);
        QCOMPARE(list->palette().color(QPalette::Text), QColor(Qt::white));
        QCOMPARE(list->columnCount(), titles.size());
        for (int c = 0; c < titles.size(); ++c) {
            QCOMPARE(list->headerText(c), titles[c]);
            // A negative width leaves that column's width unchecked.
            if (widths[c] >= 0)
                QCOMPARE(list->columnWidth(c), widths[c]);
        }
        const QToolButton *button = window.findChild<QToolButton *>(QStringLiteral("sectionButton%1").arg(section));
        // Each section button sits 26 pixels left of its list and 18 above it: for the examination
        // list at (36, 78), that is (10, 60).
        QCOMPARE(button->geometry(), QRect(listPlace.x() - 26, listPlace.y() - 18, 25, 25));
    }

    void sectionTitlesAreWhiteOnTheirColours() {
        MedicalRecordWindow window;
        QStringList titles;
        // Section titles are told apart from other labels by filling their own background.
        for (QLabel *label : window.findChildren<QLabel *>())
            if (label->autoFillBackground())
                titles << label->text() + " " + label->palette().color(QPalette::Window).name();
        // Exactly twelve, one per section.
        QCOMPARE(titles.size(), 12);
        QVERIFY(titles.contains("EXAMEN ET DIAGNOSTIC #144d86"));
        QVERIFY(titles.contains("CERTIFICAT MEDICAL #08384e"));
        QVERIFY(titles.contains("O R D O N N A N C E #144d86"));
        QVERIFY(titles.contains("ANTECEDENTS FAMILIAUX #144d86"));
    }

    void iconBarHasThirtyTwoButtonsWithFourteenTooltips() {
        MedicalRecordWindow window;
        QList<QToolButton *> bar;
        // The icon bar is found by its row at y 543.
        for (QToolButton *button : window.findChildren<QToolButton *>())
            if (button->y() == 543)
                bar << button;
        // Sorted by x because findChildren does not return buttons in screen order.
        std::sort(bar.begin(), bar.end(), [](auto *a, auto *b) { return a->x() < b->x(); });
        QCOMPARE(bar.size(), 32);
        QCOMPARE(bar.first()->geometry(), QRect(35, 543, 40, 40));
        // Buttons step by 40 pixels, so the 32nd starts at 35 + 31 × 40 = 1275.
        QCOMPARE(bar.last()->x(), 35 + 31 * 40);
        QStringList tooltips;
        for (QToolButton *button : bar)
            tooltips << button->toolTip();
        // The first nine and last nine bar buttons carry no tooltip; the fourteen between are
        // patient selection, the twelve sections and closing.
        QCOMPARE(tooltips.mid(0, 9), QStringList(9, QString()));
        QCOMPARE(tooltips.mid(23), QStringList(9, QString()));
        QCOMPARE(tooltips.mid(9, 14),
                 QStringList({"Sélectionnez un patient", "Examen, diagnostic...", "Ordonnance", "Analyses médicales",
                              "Radiologie, échographie", "Congé de maladie", "Rendez-vous", "Certificat médical",
                              "Lettre d'orientation", "Règlement et solde", "Antécédents médicaux",
                              "Antécédents chirurgicaux", "Antécédents familiaux", "Fermer le dossier médical"}));
    }

    void showingAPatientFillsTheHeader() {
        MedicalRecordWindow window;
        // The values are given as code, name, age, telephone and disease.
        window.showPatient({"12", "DUPONT JEAN", "45 ans", "0601020304", "HTA"});
        QVERIFY(window.hasPatient());
        QCOMPARE(window.patientCodeForSections(), QStringLiteral("12"));
        QCOMPARE(window.findChild<QLabel *>("headerAge")->text(), QStringLiteral("45 ans"));
    }

    void escapeTheCloseButtonAndTheIconCloseTheWindow_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close button") << "closeRecordButton";
        QTest::newRow("last icon") << "icon13";
    }
    void escapeTheCloseButtonAndTheIconCloseTheWindow() {
        QFETCH(QString, how);
        MedicalRecordWindow window;
        window.show();
        // Escape reaches the window only once it is active.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        if (how == "escape")
            QTest::keyClick(&window, Qt::Key_Escape);
        else
            window.findChild<QToolButton *>(how)->click();
        QVERIFY(window.isClosing());
        QVERIFY(!window.isVisible());
    }

    // A patient with years of acts: every list keeps its order, oldest first, and opens on its newest act,
    // whether it was filled before the window showed or while it shows.
    void listsOpenOnTheirNewestAct_data() {
        QTest::addColumn<bool>("loadedBeforeShowing");
        QTest::newRow("filled, then shown") << true;
        QTest::newRow("shown, then filled") << false;
    }
    void listsOpenOnTheirNewestAct() {
        QFETCH(bool, loadedBeforeShowing);
        // Twenty-four yearly acts, 2000 to 2023, in both the examination and payments tables.
        for (int year = 2000; year < 2024; ++year) {
            const QString date = QStringLiteral("15/03/%1").arg(year);
            // The date's number is its UTC midnight in seconds since the epoch.
            const QString number = QString::number(QDate(year, 3, 15).startOfDay(Qt::UTC).toSecsSinceEpoch());
            QVERIFY(db(Db::Dbexamen)
                        .update("insert into fexamen values(?,?,?,?,?,?,?,?)",
                                {"7", date, number, "VISITE " + QString::number(year), "", "", "", ""}));
            QVERIFY(db(Db::DbReg).update("insert into fReg values(?,?,?,?,?,?)",
                                         {"7", date, number, "CONSULTATION", "150000", "100000"}));
        }
        MedicalRecordWindow window;
        window.resize(1366, 700);
        window.showPatient({"7", "DUPONT JEAN", "45 ans", "0601020304", "HTA"});
        // loadAllSections reads the current patient's rows, so this must be set before it.
        programState().currentPatientCode = "7";
        if (loadedBeforeShowing)
            window.loadAllSections();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (!loadedBeforeShowing)
            window.loadAllSections();
        for (Section section : {Section::Examination, Section::Payments}) {
            ReportList *list = window.sectionList(section);
            QCOMPARE(list->rowCount(), 24);
            // Row 0 holds the oldest act, so the order is oldest first.
            QCOMPARE(list->cell(0, 0), QStringLiteral("15/03/2000"));
            const QRect viewport = list->viewport()->rect();
            // Row 23 is in view and row 0 is out of it, so the list has scrolled to its end.
            QVERIFY2(viewport.contains(list->rowRect(23)), "the newest act is out of view");
            QVERIFY2(!viewport.intersects(list->rowRect(0)), "the list did not move from its oldest act");
        }
        QCOMPARE(window.sectionList(Section::Examination)->cell(23, 1), QStringLiteral("VISITE 2023"));
    }

    // On the practice's server another workstation may write to the record while the user is in another
    // window: coming back shows it. On this computer's files nothing else writes, and nothing is read again.
    void comingBackShowsWhatAnotherWorkstationSaved() {
        MedicalRecordWindow window;
        showDupontsRecord(window);
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // A second window takes the activation, so the record window becomes inactive.
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        // The row is written while the record window is inactive, as another workstation would do.
        QVERIFY(db(Db::DbReg).update("insert into fReg values(?,?,?,?,?,?)",
                                     {"7", "15/03/2024", "1710460800", "CONSULTATION", "150000", "100000"}));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        // Only on a server does activation re-read the payments; on local files the list stays
        // empty.
        QCOMPARE(window.sectionList(Section::Payments)->rowCount(), m_env->onServer() ? 1 : 0);
    }

    // At 1366 × 768 the balance column stands whole inside the payments list, scroll bar shown.
    void theBalanceColumnIsVisibleWhole() {
        // Twenty payments on consecutive days of January 2024, each with a tariff of 150000 and
        // nothing paid.
        for (int day = 1; day <= 20; ++day)
            QVERIFY(
                db(Db::DbReg).update("insert into fReg values(?,?,?,?,?,?)",
                                     {"7", QStringLiteral("%1/01/2024").arg(day, 2, 10, QChar('0')),
                                      QString::number(1704067200 + 86400 * (day - 1)), "CONSULTATION", "150000", "0"}));
        MedicalRecordWindow window;
        showDupontsRecord(window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ReportList *payments = window.sectionList(Section::Payments);
        QVERIFY(payments->verticalScrollBar()->isVisible());
        // The balance builds up to 20 × 150000 = 3000000 stored, which is shown as "30 000.00".
        QCOMPARE(payments->cell(19, 4), QStringLiteral("30 000.00"));
        const QHeaderView *columns = payments->header();
        // The balance column's right edge lies within the viewport, beside the scroll bar.
        QVERIFY(columns->sectionPosition(4) + columns->sectionSize(4) <= payments->viewport()->width());
        QCOMPARE(columns->sectionSize(4), 80);
        // The designation column takes the remaining width but stays visible.
        QVERIFY(columns->sectionSize(1) > 0);
    }

    // A window taller than 768 pixels gives its extra height to the four rows of lists, a quarter each;
    // up to 768 the places stay as they are.
    void theRowsGrowWithATallerWindow_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("extra");
        QTest::newRow("700 high, the grid as drawn") << 700 << 0;
        QTest::newRow("768 high, the grid as drawn") << 768 << 0;
        // 1048 − 768 = 280 extra pixels, a quarter of which is 70 per row.
        QTest::newRow("1048 high, 70 more a row") << 1048 << 70;
    }
    void theRowsGrowWithATallerWindow() {
        QFETCH(int, height);
        QFETCH(int, extra);
        MedicalRecordWindow window;
        window.resize(1366, height);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.sectionList(Section::Examination)->geometry(), QRect(36, 78, 403, 100 + extra));
        // The bottom row moves down by three extras and grows by one: y = 438 + 210 = 648 and
        // height = 170.
        QCOMPARE(window.sectionList(Section::FamilyHistory)->geometry(), QRect(912, 438 + 3 * extra, 403, 100 + extra));
        QCOMPARE(window.findChild<QToolButton *>("sectionButton11")->geometry(), QRect(886, 420 + 3 * extra, 25, 25));
        // The icon bar sits below all four rows, at 543 + 280 = 823.
        QCOMPARE(window.findChild<QToolButton *>("icon0")->y(), 543 + 4 * extra);
    }

    // The section keys are the keys of the top row: by their place where the platform tells it, so a
    // French keyboard opens with its sixth key ('-') the sixth section; otherwise by their character.
    void sectionKeysAreTheTopRowsKeys_data() {
        QTest::addColumn<quint32>("scanCode");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<int>("place");
        // On X11 and Wayland, scan codes 10 to 21 are the twelve top-row keys, so code 15 is place
        // 5 whatever character it types.
        QTest::newRow("X11, first key") << 10u << int(Qt::Key_Ampersand) << "xcb" << 0;
        QTest::newRow("X11, French '-' on the sixth key") << 15u << int(Qt::Key_Minus) << "xcb" << 5;
        QTest::newRow("Wayland, English '-' on the eleventh key") << 20u << int(Qt::Key_Minus) << "wayland" << 10;
        QTest::newRow("X11, last key") << 21u << int(Qt::Key_Equal) << "xcb" << 11;
        QTest::newRow("X11, a letter") << 24u << int(Qt::Key_A) << "xcb" << -1;
        // Windows scan codes start at 2 for the first key, so code 7 is place 5.
        QTest::newRow("Windows, first key") << 2u << int(Qt::Key_1) << "windows" << 0;
        QTest::newRow("Windows, French '-' on the sixth key") << 7u << int(Qt::Key_Minus) << "windows" << 5;
        // Without a scan code the character decides: '7' gives 6, 'ç' gives 8, '-' gives 10, and
        // letters give −1.
        QTest::newRow("no key place: digit") << 0u << int(Qt::Key_7) << "cocoa" << 6;
        QTest::newRow("no key place: French ç") << 0u << int(Qt::Key_Ccedilla) << "cocoa" << 8;
        QTest::newRow("no key place: '-' as written in the tooltips") << 0u << int(Qt::Key_Minus) << "offscreen" << 10;
        QTest::newRow("no key place: a letter") << 0u << int(Qt::Key_Q) << "offscreen" << -1;
    }
    void sectionKeysAreTheTopRowsKeys() {
        QFETCH(quint32, scanCode);
        QFETCH(int, key);
        QFETCH(QString, platform);
        QFETCH(int, place);
        QCOMPARE(topRowPlace(scanCode, key, platform), place);
    }

private:
    // Patient 7's record, loaded, at the size of the desktop.
    static void showDupontsRecord(MedicalRecordWindow &window) {
        // Sets the size used in theBalanceColumnIsVisibleWhole, so the column checks there hold at
        // this width.
        window.resize(1366, 700);
        window.showPatient({"7", "DUPONT JEAN", "45 ans", "0601020304", "HTA"});
        programState().currentPatientCode = "7";
        // The lists are filled before the window shows.
        window.loadAllSections();
        window.show();
    }

    std::unique_ptr<TestEnvironment> m_env;
};

QTEST_MAIN(TestMedicalRecordWindow)
#include "TestMedicalRecordWindow.moc"
