/*
 * Qt Test suite that drives a TablesWindow through keys, mouse clicks and MainWindow::dispatch,
 * then checks its tabs, layout, stored rows and dialog messages. Each test gets a fresh
 * TestEnvironment from init, and cleanup drops the window before the environment. The private open
 * helper sets programState().page, builds and shows the window, waits for it to become active, and
 * puts focus in the page's first field. The keyboard helpers send keys to whichever widget holds
 * application focus, so each test sets focus before typing. Stored data is read back through
 * db(...) queries and storedPatient, and dialog output through m_env->messages().
 */
#include "app/MainWindow.h"
#include "common/ProgramState.h"
#include "patients/DocumentModelPage.h"
#include "patients/PatientForm.h"
#include "patients/PatientSamples.h"
#include "patients/ReferenceListPage.h"
#include "patients/TablesWindow.h"
#include "support/TestEnvironment.h"
#include "ui/ReportList.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

// Gives the object name of the widget holding application focus, or an empty string when no widget
// has focus, so tests can compare focus by name.
QString focusedName() {
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// Keystrokes go to the current application focus widget, not to a chosen one, so callers must set
// focus first or the text lands elsewhere.
void type(const QString &text) {
    QTest::keyClicks(QApplication::focusWidget(), text);
}

// Like type, this sends to the focus widget; modifiers default to none, and Alt is passed for the
// Alt+Delete deletions.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Clicks the centre of the row's rectangle in the viewport, so the row must be scrolled into view
// first; see the scrollTo before clicking row 150 further down.
void clickRow(ReportList *list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(row).center());
}

// Collects one column's cells from top to bottom, column 0 by default; a list with no rows gives
// an empty QStringList.
QStringList column(const ReportList *list, int column = 0) {
    QStringList cells;
    for (int row = 0; row < list->rowCount(); ++row)
        cells << list->cell(row, column);
    return cells;
}

// Reads a table straight from the stored file rather than from the window, sorted by the given
// column, and keeps only each row's first value. Table and column names are pasted into the SQL
// text, so they must be literal known names.
QStringList storedEntries(Db file, const char *table, const char *column) {
    QStringList entries;
    for (const Row &row : db(file).query(QStringLiteral("Select * from %1 order by %2").arg(table, column)))
        entries << row.value(0);
    return entries;
}

// Finds a visible TablesWindow among the top-level widgets and returns the first match, or null
// when none is shown; tests use the null result to check that the window closed.
TablesWindow *openTablesWindowOnScreen() {
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<TablesWindow *>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

} // namespace

// Each private slot is a test function; slots ending in _data supply the rows for the slot of the
// same name, which runs once per row.
class TestTablesWindow : public QObject {
    Q_OBJECT

private slots:
    // init and cleanup run around every test function and around each data row, so no window,
    // environment or message list is shared between rows.
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    // The window is reset before the environment, so it is destroyed while the environment still
    // exists.
    void cleanup() {
        m_window.reset();
        m_env.reset();
    }

    // Columns: the event number handed to MainWindow::dispatch, the tab index the window should
    // open on, and the object name that should hold focus; the row named for the toolbar uses
    // event 100.
    void opensOnThePageItsMenuItemNames_data() {
        QTest::addColumn<int>("event");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("focus");
        QTest::newRow("Table des patients") << 1 << 0 << "nameField";
        QTest::newRow("Table des médicaments") << 2 << 1 << "entryField";
        QTest::newRow("Table des maladies") << 3 << 2 << "entryField";
        QTest::newRow("Table des prescriptions") << 4 << 3 << "entryField";
        QTest::newRow("the toolbar's Les tables") << 100 << 0 << "nameField";
    }
    void opensOnThePageItsMenuItemNames() {
        QFETCH(int, event);
        QFETCH(int, page);
        QFETCH(QString, focus);
        // The stored page is set to 3 first, so a pass shows that the opening tab comes from the
        // event, not from the previous programState().page.
        programState().page = 3;
        MainWindow main;
        int shownPage = -1;
        QString shownFocus;
        // The checks run from a zero timer because the test expects dispatch to keep running an
        // event loop while the tables window is open; if it did not, the lambda would run too late
        // and shownPage would still be -1.
        QTimer::singleShot(0, [&] {
            TablesWindow *window = openTablesWindowOnScreen();
            // A failing QVERIFY here only returns from the lambda; the failure is still recorded,
            // and shownPage stays -1, so the comparisons after dispatch fail as well.
            QVERIFY(window);
            shownPage = window->pages()->currentIndex();
            shownFocus = window->focusWidget() ? window->focusWidget()->objectName() : QString();
            // Selecting the Close tab closes the window, which is what lets dispatch return.
            window->pages()->setCurrentIndex(TablesWindow::Close); // " FERMER"
        });
        main.dispatch(event);
        QCOMPARE(shownPage, page);
        QCOMPARE(shownFocus, focus);
        QVERIFY(!openTablesWindowOnScreen());
        // After closing, programState().page holds the Close index, so the last selected tab is
        // recorded even when that tab closes the window.
        QCOMPARE(programState().page, int(TablesWindow::Close));
    }

    void f5OnTheDiseasesPageAddsTheTypedDisease() {
        MainWindow main;
        QStringList listed;
        QTimer::singleShot(0, [&] {
            TablesWindow *window = openTablesWindowOnScreen();
            QVERIFY(window && QTest::qWaitForWindowActive(window));
            // The text is typed in lower case; both the list and the TableMal table are expected
            // to hold it in capitals.
            QTest::keyClicks(window->focusWidget(), "diabete");
            QTest::keyClick(window->focusWidget(), Qt::Key_F5);
            listed = column(window->referencePage(TablesWindow::Diseases)->list());
            window->close();
        });
        main.dispatch(3);
        QCOMPARE(listed, QStringList{"DIABETE"});
        QCOMPARE(storedEntries(Db::tablemal, "TableMal", "maladie"), QStringList{"DIABETE"});
    }

    void windowPagesAndPlaces() {
        TablesWindow &window = open(TablesWindow::Patients);
        QCOMPARE(window.windowTitle(), QStringLiteral("Logiciel de gestion cabinet médical  - Tables "));
        QCOMPARE(window.palette().color(QPalette::Window), QColor(250, 218, 142));
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window.windowFlags() & Qt::WindowMinimizeButtonHint);
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        // The tab widget's size follows the primary screen: a 1920x1080 screen gives QRect(10, 10,
        // 1830, 980).
        QCOMPARE(window.pages()->geometry(), QRect(10, 10, screen.width() - 90, screen.height() - 100));
        QStringList captions;
        for (int i = 0; i < window.pages()->count(); ++i)
            captions << window.pages()->tabText(i);
        QCOMPARE(captions, QStringList({" Table des patients", " Table des médicaments", " Table des maladies",
                                        " Table des prescriptions", " Modèles de certificats", " FERMER"}));

        QWidget *patients = window.pages()->widget(0);
        // Expected geometry of each named child on the patient page, looked up by object name
        // below.
        const QList<std::pair<const char *, QRect>> places{
            {"pagePicture", {10, 10, 64, 64}},       {"heading", {80, 30, 200, 30}},
            {"formFrame", {10, 90, 1000, 170}},      {"choiceList", {550, 90, 280, 150}},
            {"codeLabel", {110, 110, 70, 20}},       {"nameField", {330, 110, 190, 20}},
            {"ageUnitLabel", {370, 132, 50, 20}},    {"sexField", {500, 132, 20, 20}},
            {"categoryField", {330, 198, 190, 20}},  {"socialSecurityField", {110, 220, 130, 20}},
            {"deleteButton", {10, 280, 120, 30}},    {"newPatientButton", {360, 280, 130, 30}},
            {"validateButton", {710, 280, 120, 30}}, {"patientList", {10, 320, 1000, 250}},
        };
        for (const auto &[name, place] : places) {
            const QWidget *widget = patients->findChild<QWidget *>(name);
            // QVERIFY2 reports the missing object name, so a renamed widget is identified at once.
            QVERIFY2(widget, name);
            QCOMPARE(widget->geometry(), place);
        }
        QCOMPARE(window.form().codeLabel()->palette().color(QPalette::Window), QColor(159, 230, 245));
        QCOMPARE(window.form().choiceList()->palette().color(QPalette::Base), QColor(227, 238, 172));
        QCOMPARE(window.patientList()->palette().color(QPalette::Base), QColor(196, 195, 233));
        // Twelve expected column widths of the patient list, checked from column 0 up.
        const QList<int> widths{40, 200, 80, 50, 40, 25, 40, 90, 100, 90, 100, 80};
        for (int c = 0; c < widths.size(); ++c)
            QCOMPARE(window.patientList()->columnWidth(c), widths[c]);
        QCOMPARE(window.patientList()->headerText(10), QStringLiteral("Maladie"));
        const QLabel *heading = patients->findChild<QLabel *>("heading");
        QCOMPARE(heading->font().family(), QStringLiteral("arial"));
        QVERIFY(heading->font().bold());
        // The "Maladie:" caption has no object name, so it is searched by text and geometry among
        // all labels of the page.
        QVERIFY(patients->findChildren<QLabel *>().size() > 12);
        bool maladieCaption = false;
        for (const QLabel *label : patients->findChildren<QLabel *>())
            maladieCaption |= label->text() == u"Maladie:" && label->geometry() == QRect(260, 198, 80, 20);
        QVERIFY(maladieCaption);
    }

    void referencePagesFollowTheirDescriptors_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("listTitle");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QRect>("picture");
        QTest::addColumn<QRect>("list");
        // Each row gives the tab index, heading and caption texts, list header, list background
        // colour, picture geometry and list geometry for one reference page.
        QTest::newRow("medicines") << 1 << "TABLE DES MEDICAMENTS"
                                   << "DESIGNATION DU MEDICAMENT:"
                                   << "L I S T E    D E S    M E D I C A M E N T S" << QColor(246, 211, 154)
                                   << QRect(10, 20, 54, 36) << QRect(10, 175, 500, 300);
        QTest::newRow("diseases") << 2 << "TABLE DES MALADIES"
                                  << "TYPE DE MALADIE:"
                                  << "L I S T E    D E S    M A L A D I E S" << QColor(205, 239, 212)
                                  << QRect(10, 20, 62, 48) << QRect(10, 175, 500, 300);
        QTest::newRow("prescriptions") << 3 << "TABLE DES PRESCRIPTIONS"
                                       << "PRESCRIPTION:"
                                       << "L I S T E    D E S    P R E S C R I P T I O N S" << QColor(151, 221, 236)
                                       << QRect(10, 15, 48, 49) << QRect(10, 185, 500, 300);
    }
    void referencePagesFollowTheirDescriptors() {
        QFETCH(int, page);
        QFETCH(QString, heading);
        QFETCH(QString, caption);
        QFETCH(QString, listTitle);
        QFETCH(QColor, background);
        QFETCH(QRect, picture);
        QFETCH(QRect, list);
        TablesWindow &window = open(page);
        ReferenceListPage *shown = window.referencePage(page);
        QCOMPARE(shown->findChild<QLabel *>("heading")->text(), heading);
        // Only the prescriptions page, index 3, places its heading at x 70; the other two use 80.
        QCOMPARE(shown->findChild<QLabel *>("heading")->x(), page == 3 ? 70 : 80);
        QCOMPARE(shown->findChild<QLabel *>("caption")->text(), caption);
        QCOMPARE(shown->findChild<QLabel *>("pagePicture")->geometry(), picture);
        // The entry field and both buttons share one geometry on all three pages; only the
        // picture, heading x and list position differ.
        QCOMPARE(shown->entryField()->geometry(), QRect(220, 90, 150, 20));
        QCOMPARE(shown->findChild<QToolButton *>("deleteButton")->geometry(), QRect(10, 135, 120, 30));
        QCOMPARE(shown->findChild<QToolButton *>("validateButton")->geometry(), QRect(390, 135, 120, 30));
        QCOMPARE(shown->list()->geometry(), list);
        QCOMPARE(shown->list()->headerText(0), listTitle);
        QCOMPARE(shown->list()->columnWidth(0), 480);
        QCOMPARE(shown->list()->palette().color(QPalette::Base), background);
    }

    void anEntryIsStoredInCapitalsAndOnce_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("file");
        QTest::addColumn<QString>("how");
        // Each page is validated a different way (F5, Enter, the Validate button), so all three
        // paths are shown to store in capitals and refuse duplicates.
        QTest::newRow("medicine by F5") << 1 << int(Db::tablemedic) << "F5";
        QTest::newRow("disease by Enter") << 2 << int(Db::tablemal) << "Enter";
        QTest::newRow("prescription by the Validate button") << 3 << int(Db::tablepres) << "button";
    }
    void anEntryIsStoredInCapitalsAndOnce() {
        QFETCH(int, page);
        QFETCH(int, file);
        QFETCH(QString, how);
        TablesWindow &window = open(page);
        ReferenceListPage *shown = window.referencePage(page);
        // Picks the validation path named by the data row; anything other than F5 or Enter clicks
        // the page's validateButton.
        const auto validate = [&] {
            if (how == u"F5")
                press(Qt::Key_F5);
            else if (how == u"Enter")
                press(Qt::Key_Return);
            else
                shown->findChild<QToolButton *>("validateButton")->click();
        };
        // The same word in lower and upper case: once capitalized, the second entry is a duplicate
        // of the first.
        for (const char *typed : {"aspirine", "ASPIRINE"}) {
            shown->entryField()->setFocus();
            type(typed);
            validate();
        }
        // Reads every row of the page's table, named by tableDefinition for that file, without
        // ordering; only one row may be there.
        const Rows stored =
            db(Db(file)).query(QStringLiteral("Select * from %1").arg(QLatin1String(tableDefinition(Db(file)).table)));
        QCOMPARE(stored, Rows{Row{"ASPIRINE"}});
        QCOMPARE(column(shown->list()), QStringList{"ASPIRINE"});
        // The second add wrote nothing and said nothing; the field keeps the text.
        QCOMPARE(shown->entryField()->text(), QStringLiteral("ASPIRINE"));
        QVERIFY(m_env->messages().isEmpty());
        // With the field still holding "ASPIRINE", a further Validate click must again add nothing
        // and raise no message.
        shown->findChild<QToolButton *>("validateButton")->click(); // still there: nothing
        shown->entryField()->clear();
        // Validating an empty field is ignored without a message as well.
        press(Qt::Key_F5); // an empty field: nothing
        QCOMPARE(column(shown->list()), QStringList{"ASPIRINE"});
        QVERIFY(m_env->messages().isEmpty());
    }

    void theListIsSortedAndARowClickPicksItsTextForDeletion() {
        // Rows are stored out of order so the list's sorting can be seen.
        storeRow(Db::tablepres, {"PARACETAMOL"});
        storeRow(Db::tablepres, {"AMOXICILLINE"});
        storeRow(Db::tablepres, {"IBUPROFENE"});
        TablesWindow &window = open(TablesWindow::Prescriptions);
        ReferenceListPage *page = window.referencePage(TablesWindow::Prescriptions);
        QCOMPARE(column(page->list()), QStringList({"AMOXICILLINE", "IBUPROFENE", "PARACETAMOL"}));
        // After sorting, row 1 is IBUPROFENE; clicking it copies its text into the entry field,
        // which the delete button then acts on.
        clickRow(page->list(), 1);
        QCOMPARE(page->entryField()->text(), QStringLiteral("IBUPROFENE"));
        page->findChild<QToolButton *>("deleteButton")->click();
        QCOMPARE(column(page->list()), QStringList({"AMOXICILLINE", "PARACETAMOL"}));
        QCOMPARE(storedEntries(Db::tablepres, "TablePres", "pres"), QStringList({"AMOXICILLINE", "PARACETAMOL"}));
        QCOMPARE(page->entryField()->text(), QString());
        // After deleting, the field is emptied and focus returns to it, ready for the next entry.
        QCOMPARE(QApplication::focusWidget(), page->entryField());
        QVERIFY(m_env->messages().isEmpty());
    }

    void altDeleteWithAnEmptyField_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("left");
        // Alt+Delete with an empty field acts differently per page: the medicines page shows an
        // "Erreur" message and keeps both rows, while the diseases page deletes the stored empty
        // entry without a word.
        QTest::newRow("medicines: the user is asked to pick one")
            << 1 << QStringList{"Sélectionnez le médicament à supprimer ! "} << QStringList({"", "ASPIRINE"});
        QTest::newRow("diseases: the empty entry goes, silently") << 2 << QStringList() << QStringList{"ASPIRINE"};
    }
    void altDeleteWithAnEmptyField() {
        QFETCH(int, page);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, left);
        // Only pages 1 and 2 appear in the data, so any other page maps to TableMal here.
        const Db file = page == 1 ? Db::tablemedic : Db::tablemal;
        storeRow(file, {""});
        storeRow(file, {"ASPIRINE"});
        TablesWindow &window = open(page);
        // open left focus in the empty entry field, so Alt+Delete goes to that page.
        press(Qt::Key_Delete, Qt::AltModifier);
        QCOMPARE(m_env->messages().texts(), messages);
        if (!messages.isEmpty())
            QCOMPARE(m_env->messages().titles(), QStringList{"Erreur"});
        QCOMPARE(column(window.referencePage(page)->list()), left);
    }

    void patientListColoursWomenAndFollowsSaves() {
        storedPatientWith("1", "BENOIT MARC", "03/03/1990");
        // typedPatient supplies the form's fields; code and sex are set before storing so that
        // this patient is a woman with code 2.
        PatientFields amel = typedPatient("ZITOUNI AMEL", "01/02/1990");
        amel.code = "2";
        amel.sex = "F";
        storePatient(amel);
        TablesWindow &window = open(TablesWindow::Patients);
        ReportList *list = window.patientList();
        QCOMPARE(column(list, 1), QStringList({"BENOIT MARC", "ZITOUNI AMEL"}));
        // Only the woman's name cell, row 1 column 1, takes this colour; the man's row does not.
        QCOMPARE(list->cellBackground(1, 1), QColor(236, 192, 205));
        QVERIFY(list->cellBackground(0, 1) != QColor(236, 192, 205));

        clickRow(list, 1);
        QCOMPARE(window.form().nameField()->text(), QStringLiteral("ZITOUNI AMEL"));
        window.form().telephoneField()->setText("0666 00 00 00");
        // F5 saves the edited patient in place: the row count stays 2 and column 9 shows the new
        // telephone.
        press(Qt::Key_F5);
        QVERIFY(m_env->messages().isEmpty());
        QCOMPARE(list->rowCount(), 2);
        QCOMPARE(list->cell(1, 9), QStringLiteral("0666 00 00 00"));
        QCOMPARE(list->cellBackground(1, 1), QColor(236, 192, 205));
        QCOMPARE(window.form().fields(), PatientFields()); // emptied for the next patient
        QVERIFY(window.isVisible());                       // the window stays

        window.form().fill(typedPatient("DURAND PAUL", "10/06/1980"));
        // The Validate button saves like F5; the new patient gets code 3, after the stored 1 and
        // 2.
        window.pages()->widget(0)->findChild<QToolButton *>("validateButton")->click();
        QCOMPARE(list->rowCount(), 3);
        QCOMPARE(list->cell(2, 0), QStringLiteral("3"));
        QCOMPARE(storedPatient("3")->name, QStringLiteral("DURAND PAUL"));

        clickRow(list, 2);
        // The Yes answer is queued before Alt+Delete so that the confirmation dialog it raises is
        // answered without user input.
        m_env->messages().queueAnswer(Messages::Answer::Yes);
        press(Qt::Key_Delete, Qt::AltModifier);
        QCOMPARE(m_env->messages().titles(), QStringList{"Confirmation"});
        QCOMPARE(list->rowCount(), 2);
        QVERIFY(!storedPatient("3"));
    }

    // Down to the last of several pages, the page shows every patient's row in order, women's names on
    // their colour; a new patient saved there is added at the end, an edited one stays in its place.
    void theWholeListToItsEndFollowsSaves() {
        // storeManyPatients returns the expected rows in list order; index 4 of each row holds the
        // sex.
        const QList<QStringList> expected = storeManyPatients(300);
        TablesWindow &window = open(TablesWindow::Patients);
        ReportList *list = window.patientList();
        clickRow(list, 0);
        // End moves the current row to the last patient, and the form follows the current row, as
        // its code label shows.
        press(Qt::Key_End);
        QCOMPARE(list->currentIndex().row(), expected.size() - 1);
        QCOMPARE(window.form().codeLabel()->text(), expected.last()[0]);
        const QColor woman(236, 192, 205);
        for (int row = 0; row < expected.size(); ++row) {
            QCOMPARE(list->rowCells(row), expected[row]);
            // The woman's colour appears exactly when the row's sex is F, for every one of the 300
            // rows.
            QCOMPARE(list->cellBackground(row, 1) == woman, expected[row][4] == u"F");
        }

        const int edited = 150;
        clickRow(list, 0);
        // Row 150 is scrolled to the centre first because clickRow can only hit a row that is
        // visible in the viewport.
        list->scrollTo(list->model()->index(edited, 0), QAbstractItemView::PositionAtCenter);
        clickRow(list, edited);
        window.form().telephoneField()->setText("0666 00 00 00");
        press(Qt::Key_F5);
        // After the save the form is empty, so this fills a new patient; although "AARON" would
        // sort first, it is expected at the end, row 300.
        window.form().fill(typedPatient("AARON NOUVEAU", "10/06/1980"));
        press(Qt::Key_F5);
        QVERIFY(m_env->messages().isEmpty());
        QCOMPARE(list->rowCount(), expected.size() + 1);
        QCOMPARE(list->cell(edited, 0), expected[edited][0]);
        QCOMPARE(list->cell(edited, 9), QStringLiteral("0666 00 00 00"));
        QCOMPARE(list->cell(expected.size(), 1), QStringLiteral("AARON NOUVEAU"));
        // Saving at the end must not move the first row.
        QCOMPARE(list->cell(0, 0), expected.first()[0]);
    }

    // The narrowed list keeps every patient it does not show: a save or a delete made on it is found whole
    // in the list when the name field is emptied, once, in its place, with its colour.
    void savesAndDeletesOnANarrowedListKeepEveryPatient() {
        // Four patients, of whom only code 2 is a woman.
        storedPatientWith("1", "ABDOU SALIM", "07/07/2001");
        PatientFields karima = typedPatient("BENALI KARIMA", "12/05/1979");
        karima.code = "2";
        karima.sex = "F";
        storePatient(karima);
        storedPatientWith("3", "BENOIT MARC", "03/03/1990");
        storedPatientWith("4", "EL HADDAD OMAR", "03/03/1985");
        TablesWindow &window = open(TablesWindow::Patients);
        ReportList *list = window.patientList();
        const QColor woman(236, 192, 205);

        // Focus is in the name field from open; lower-case "ben" matches upper-case names, so the
        // narrowing ignores case.
        type("ben");
        QCOMPARE(column(list, 1), QStringList({"BENALI KARIMA", "BENOIT MARC"}));
        QCOMPARE(list->cellBackground(0, 1), woman);
        QVERIFY(list->cellBackground(1, 1) != woman);
        clickRow(list, 0);
        QCOMPARE(window.form().codeLabel()->text(), QStringLiteral("2"));
        window.form().telephoneField()->setText("0666 00 00 00");
        press(Qt::Key_F5);
        QVERIFY(m_env->messages().isEmpty());
        // Saving empties the form, and with an empty name field the whole list shows again, with
        // the edit kept in place.
        QCOMPARE(window.form().fields(), PatientFields()); // emptied, so every patient shows again
        QCOMPARE(column(list, 0), QStringList({"1", "2", "3", "4"}));
        QCOMPARE(list->cell(1, 9), QStringLiteral("0666 00 00 00"));
        QCOMPARE(list->cellBackground(1, 1), woman);

        window.form().nameField()->setFocus();
        // "hadd" matches EL HADDAD OMAR in the middle of the name, so the narrowing is not limited
        // to the start of the name.
        type("hadd");
        QCOMPARE(column(list, 0), QStringList{"4"});
        clickRow(list, 0);
        m_env->messages().queueAnswer(Messages::Answer::Yes);
        press(Qt::Key_Delete, Qt::AltModifier);
        QVERIFY(!storedPatient("4"));
        QCOMPARE(column(list, 0), QStringList({"1", "2", "3"})); // the form emptied shows everyone left

        // A new patient saved while nobody is shown.
        window.form().nameField()->setFocus();
        // No name contains "z", so the list shows no rows while the new patient is saved.
        type("z");
        QCOMPARE(list->rowCount(), 0);
        window.form().fill(typedPatient("DURAND PAUL", "10/06/1980"));
        press(Qt::Key_F5);
        // The new patient takes code 4 again, one past the highest remaining code 3, and is added
        // at the end of the whole list.
        QCOMPARE(column(list, 0), QStringList({"1", "2", "3", "4"}));
        QCOMPARE(list->cell(3, 1), QStringLiteral("DURAND PAUL"));
        QCOMPARE(list->cellBackground(1, 1), woman);

        // Saves and deletes on the whole list are searched alike afterwards.
        clickRow(list, 0);
        m_env->messages().queueAnswer(Messages::Answer::Yes);
        press(Qt::Key_Delete, Qt::AltModifier);
        window.form().fill(typedPatient("BENAMAR ZINEB", "10/06/1980"));
        press(Qt::Key_F5);
        // BENAMAR ZINEB is appended last rather than sorted by name.
        QCOMPARE(column(list, 1), QStringList({"BENALI KARIMA", "BENOIT MARC", "DURAND PAUL", "BENAMAR ZINEB"}));
        window.form().nameField()->setFocus();
        type("ben");
        // The narrowed list keeps the order of the whole list, with the appended patient still
        // last.
        QCOMPARE(column(list, 1), QStringList({"BENALI KARIMA", "BENOIT MARC", "BENAMAR ZINEB"}));
    }

    void theSexAndAgeRulesOfTheForm() {
        TablesWindow &window = open(TablesWindow::Patients);
        window.form().sexField()->setFocus();
        // Focusing the sex field fills the choice list with the two sexes.
        QCOMPARE(column(window.form().choiceList()), QStringList({"Masculin", "Féminin"}));
        // "g" is refused and focus stays in the sex field; "f" is accepted and moves focus to the
        // family situation field.
        type("g");
        QCOMPARE(focusedName(), QStringLiteral("sexField"));
        window.form().sexField()->clear();
        type("f");
        QCOMPARE(focusedName(), QStringLiteral("familySituationField"));

        // A 12-year-old: Enter in the sex field fills family situation "C" and children "0" and
        // skips on to the profession field.
        window.form().fill(PatientFields{.age = "12", .ageUnit = "ans"});
        window.form().sexField()->setFocus();
        press(Qt::Key_Return);
        QCOMPARE(window.form().familySituationField()->text(), QStringLiteral("C"));
        QCOMPARE(window.form().childrenField()->text(), QStringLiteral("0"));
        QCOMPARE(focusedName(), QStringLiteral("professionField"));
    }

    void theCategoryProposesDiseasesAndAClickSavesAtOnce() {
        // DIABETE is stored twice; the choice list below shows it once.
        for (const char *disease : {"DIABETE", "ASTHME", "DIALYSE", "DIABETE"})
            storeRow(Db::tablemal, {disease});
        TablesWindow &window = open(TablesWindow::Patients);
        PatientFields typed = typedPatient("DURAND PAUL", "10/06/1980");
        typed.category.clear();
        window.form().fill(typed);
        window.form().categoryField()->setFocus();
        type("dia");
        // "dia" keeps DIABETE and DIALYSE and drops ASTHME.
        QCOMPARE(column(window.form().choiceList()), QStringList({"DIABETE", "DIALYSE"}));
        clickRow(window.form().choiceList(), 0);
        // QTRY_COMPARE polls because the save triggered by the click is expected to finish through
        // the event loop.
        QTRY_COMPARE(window.patientList()->rowCount(), 1);
        // With no stored patients, the new patient gets code 1.
        QCOMPARE(storedPatient("1")->category, QStringLiteral("DIABETE"));
        QCOMPARE(window.patientList()->cell(0, 10), QStringLiteral("DIABETE"));
        QCOMPARE(window.form().fields(), PatientFields());
        QVERIFY(m_env->messages().isEmpty());
    }

    void f6StartsANewPatientOnlyOnThePatientPage() {
        storedPatientWith("4", "BENOIT MARC", "03/03/1990");
        TablesWindow &window = open(TablesWindow::Medicines);
        // On the medicines page F6 leaves the patient form untouched.
        press(Qt::Key_F6);
        QCOMPARE(window.form().codeLabel()->text(), QString());
        window.pages()->setCurrentIndex(TablesWindow::Patients);
        // Switching tabs records the new index in programState().page.
        QCOMPARE(programState().page, 0);
        press(Qt::Key_F6);
        // F6 on the patient page proposes code 5, one past the stored code 4, and puts focus in
        // the name field.
        QCOMPARE(window.form().codeLabel()->text(), QStringLiteral("5"));
        QCOMPARE(focusedName(), QStringLiteral("nameField"));
    }

    void escapeDoesNotCloseButFermerAndTheCloseBoxDo_data() {
        QTest::addColumn<bool>("fermer");
        QTest::newRow("the FERMER page") << true;
        QTest::newRow("the close box") << false;
    }
    void escapeDoesNotCloseButFermerAndTheCloseBoxDo() {
        QFETCH(bool, fermer);
        TablesWindow &window = open(TablesWindow::Diseases);
        type("ANGINE");
        // Escape neither hides the window nor starts closing it.
        press(Qt::Key_Escape);
        QVERIFY(window.isVisible());
        QVERIFY(!window.isClosing());
        if (fermer)
            window.pages()->setCurrentIndex(TablesWindow::Close);
        else
            window.close();
        QVERIFY(window.isClosing());
        QVERIFY(!window.isVisible());
        // The typed "ANGINE" was never validated, so closing stores nothing.
        QCOMPARE(storedEntries(Db::tablemal, "TableMal", "maladie"), QStringList()); // typed, never validated
    }

    // The models page: a model typed from the keyboard (name, document, lines with Enter; Enter in the
    // last line validates), another deleted; both changes are in the data folder when the window opens
    // again.
    void modelsSavedOnTheirPageComeBackWhenTheWindowOpensAgain() {
        TablesWindow &window = open(TablesWindow::Models);
        DocumentModelPage *page = window.modelPage();
        QCOMPARE(window.pages()->currentWidget(), page);
        QStringList names;
        // The list starts with the shipped document models, in their own order.
        for (const DocumentModel &model : shippedDocumentModels())
            names << model.name;
        QCOMPARE(column(page->list()), names);

        type("Repos court");
        press(Qt::Key_Tab);
        QCOMPARE(focusedName(), QStringLiteral("modelDocument"));
        // Down selects "Congé de maladie" in the document chooser; Enter then moves on to the
        // first line.
        press(Qt::Key_Down);
        QCOMPARE(page->documentChooser()->currentText(), QStringLiteral("Congé de maladie"));
        press(Qt::Key_Return);
        type("repos de «JOURS» jours");
        // Each Enter moves to the next of the six line fields; Enter in the sixth validates the
        // model.
        for (int line = 1; line <= 6; ++line) {
            QCOMPARE(focusedName(), QStringLiteral("modelLine%1").arg(line));
            press(Qt::Key_Return);
        }
        QVERIFY(m_env->messages().isEmpty());
        QCOMPARE(column(page->list()).last(), QStringLiteral("Repos court"));
        QCOMPARE(column(page->list(), 1).last(), QStringLiteral("Congé de maladie"));
        // After validation the name is emptied and focus returns to the name field.
        QCOMPARE(page->nameField()->text(), QString());
        QCOMPARE(focusedName(), QStringLiteral("modelName"));

        // A model without a name is refused and nothing changes.
        page->lineField(0)->setText("APTE");
        press(Qt::Key_F5);
        QCOMPARE(m_env->messages().texts(), QStringList{"Le nom du modèle est vide !"});
        QCOMPARE(page->list()->rowCount(), names.size() + 1);

        // Shipped order equals list order, as checked above, so this index is also the row to
        // click.
        const int sport = int(names.indexOf("Aptitude au sport"));
        clickRow(page->list(), sport);
        QCOMPARE(page->nameField()->text(), QStringLiteral("Aptitude au sport"));
        QCOMPARE(page->lineField(1)->text(), shippedDocumentModels()[sport].lines[1]);
        // The message count stays at 1, so this deletion adds no message of its own.
        press(Qt::Key_Delete, Qt::AltModifier);
        QCOMPARE(m_env->messages().texts().size(), 1);

        // Destroying the window and opening a new one reloads the models from the data folder.
        m_window.reset();
        TablesWindow &again = open(TablesWindow::Models);
        names.removeAt(sport);
        QCOMPARE(column(again.modelPage()->list()), names + QStringList{"Repos court"});
        const DocumentModel saved = loadPracticeModels().models.last();
        // The saved line is in capitals, the other five are empty, and the document is SickLeave.
        QCOMPARE(saved, (DocumentModel{
                            "Repos court", ModelDocument::SickLeave, {"REPOS DE «JOURS» JOURS", "", "", "", "", ""}}));
    }

private:
    // Opens a new TablesWindow on the given tab and replaces any previous one held by the test.
    TablesWindow &open(int page) {
        // The page is stored before construction so the new window starts on that tab.
        programState().page = page;
        m_window = std::make_unique<TablesWindow>();
        m_window->show();
        m_window->activateWindow();
        // QVERIFY returns void on failure, so it is wrapped in a lambda inside this function,
        // which returns a reference.
        [&] { QVERIFY(QTest::qWaitForWindowActive(m_window.get())); }();
        // The window put the focus in the page's first field before it was shown.
        if (ReferenceListPage *reference = m_window->referencePage(page))
            reference->entryField()->setFocus();
        else if (page == TablesWindow::Models)
            m_window->modelPage()->nameField()->setFocus();
        else
            m_window->form().nameField()->setFocus();
        return *m_window;
    }

    // Owned per test: created in init, destroyed in cleanup after the window.
    std::unique_ptr<TestEnvironment> m_env;
    // Filled by open and reset in cleanup or before a second open.
    std::unique_ptr<TablesWindow> m_window;
};

// QTEST_MAIN creates the application and runs every slot; the moc include is needed because
// Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestTablesWindow)
#include "TestTablesWindow.moc"
