/*
 * Drives the journals window through Qt Test. Each test gets a fresh TestEnvironment with the
 * January practice stored, opens a JournalsWindow and reaches its widgets by object name on one
 * journal's page. The tests cover layout, which tab opens and how that tab is remembered in
 * programState(), patient choice and completion, listing by period, the credits totals and the
 * every-patient list, and printing through PrintCapture, which records pages instead of printing
 * them. Messages the window raises are read back from the environment. The order of clicks
 * matters: show fills the list, and print reads what the list and header fields hold at that
 * moment.
 */
#include "JournalTestHelpers.h"
#include "app/Events.h"
#include "app/MainWindow.h"
#include "journals/JournalsWindow.h"
#include "print/ScreenFonts.h"
#include "support/DateFieldGestures.h"
#include "support/PrintCapture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

// Searches only under the page of one journal, so the same object name on different tabs resolves
// to each tab's own widget. It yields null when no child of that type and name exists, and the
// credits checks rely on that.
template <typename Widget> Widget *in(JournalsWindow &window, Journal journal, const char *name) {
    return window.page(journal)->findChild<Widget *>(QLatin1String(name));
}

// Sets both ends through setDate rather than typed keys, so tests that are not about date entry
// skip the typing gestures.
void setPeriod(JournalsWindow &window, Journal journal, const QDate &from, const QDate &to) {
    in<DateField>(window, journal, "periodStart")->setDate(from);
    in<DateField>(window, journal, "periodEnd")->setDate(to);
}

} // namespace

// Each private slot is a test. Qt Test calls init before every one and cleanup after it, so every
// test starts from a new environment and a newly stored practice.
class TestJournalsWindow : public QObject {
    Q_OBJECT

private slots:
    // A new TestEnvironment per test keeps messages and stored rows from one test out of the next.
    // The practice data is then stored into that new environment.
    void init() {
        m_environment = std::make_unique<TestEnvironment>();
        storeJanuaryPractice();
    }
    // Resetting the pointer destroys the environment between tests, before init builds the next
    // one.
    void cleanup() { m_environment.reset(); }

    void showsItsTabsAndWidgetsAtTheirPlaces() {
        JournalsWindow window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Logiciel de gestion médicale - Journaux "));
        QCOMPARE(window.palette().color(QPalette::Window), QColor(188, 153, 205));
        // The size is written as a screen size less margins: 1366 - 350 by 768 - 100 gives 1016 by
        // 668, placed at (10, 10).
        QCOMPARE(window.tabs()->geometry(), QRect(10, 10, 1366 - 350, 768 - 100));
        QStringList captions;
        for (int i = 0; i < window.tabs()->count(); ++i)
            captions << window.tabs()->tabText(i);
        QCOMPARE(captions, QStringList({" Journal des consultations", " Journal des analyses médicales",
                                        " Journal des radios/echographies", " Journal des crédits", " FERMER"}));

        // One row per journal holds its title label text, list columns with widths, list
        // background, count caption and the x of the count value label. Credits has no count,
        // hence its empty caption and zero x, which the loop never reaches.
        const QList<std::tuple<Journal, QString, QList<ListColumn>, QColor, QString, int>> tabs{
            {Journal::Consultations,
             "JOURNAL DES CONSULTATIONS",
             {{"N° Cons.", 60},
              {"Date de cons.", 100},
              {"Nom du patient", 200},
              {"Age", 60},
              {"Sit.Fam.", 60},
              {"Etat du malade", 280}},
             QColor(240, 230, 140),
             "NOMBRE DE CONSULTATIONS:",
             200},
            {Journal::Analyses,
             "JOURNAL DES ANALYSES MEDICALES",
             {{"N°", 60},
              {"Date", 100},
              {"Nom du patient", 200},
              {"Type d'analyses", 150},
              {"Résultats des analyses", 200}},
             QColor(175, 238, 238),
             "NOMBRE D'ANALYSES:",
             180},
            {Journal::Radiology,
             "JOURNAL DES RADIOS/ECHOGRAPHIES",
             {{"N°", 60},
              {"Date", 100},
              {"Nom du patient", 200},
              {"Type de radios", 150},
              {"Résultats des radios", 300}},
             QColor(152, 251, 152),
             "NOMBRE DE RADIOS:",
             180},
            {Journal::Credits,
             "JOURNAL DES CREDITS",
             {{"Date", 100}, {"Libellé de l'opération", 250}, {"Débit", 90}, {"Crédit", 90}, {"Solde", 90}},
             QColor(255, 192, 203),
             "",
             0},
        };
        for (const auto &[journal, title, columns, background, countCaption, countX] : tabs) {
            QWidget *page = window.page(journal);
            QHash<QString, QLabel *> labels;
            for (QLabel *label : page->findChildren<QLabel *>())
                labels.insert(label->objectName().isEmpty() ? label->text() : label->objectName(), label);
            // Every journal page shares one layout: title at y 30, header row at y 75, buttons at
            // y 135, list at y 175 and count at y 485.
            QCOMPARE(labels.value(title)->geometry(), QRect(10, 30, 800, 30));
            QCOMPARE(labels.value(title)->font(), screenFont(ScreenFont::Arial11Bold));
            QCOMPARE(labels.value("Nom du patient:")->geometry(), QRect(20, 75, 100, 20));
            QCOMPARE(labels.value("PERIODE DU : ")->geometry(), QRect(510, 75, 100, 20));
            QCOMPARE(labels.value("AU :")->geometry(), QRect(710, 75, 40, 20));
            QCOMPARE(in<QComboBox>(window, journal, "patientName")->geometry(), QRect(120, 75, 200, 20));
            QVERIFY(in<QComboBox>(window, journal, "patientName")->isEditable());
            for (const auto &[name, place] :
                 {std::pair{"periodStart", QRect(600, 75, 100, 20)}, std::pair{"periodEnd", QRect(740, 75, 100, 20)}}) {
                const DateField *picker = in<DateField>(window, journal, name);
                QCOMPARE(picker->geometry(), place);
                // Both pickers start on the same date, shown as dd/MM/yyyy.
                QCOMPARE(picker->text(), QStringLiteral("15/03/2024"));
            }
            QCOMPARE(in<QPushButton>(window, journal, "printButton")->geometry(), QRect(10, 135, 100, 30));
            QCOMPARE(in<QPushButton>(window, journal, "printButton")->text(), QStringLiteral("Imprimer"));
            QCOMPARE(in<QPushButton>(window, journal, "showButton")->geometry(), QRect(770, 135, 100, 30));
            QCOMPARE(in<QPushButton>(window, journal, "showButton")->text(), QStringLiteral("Afficher"));
            const QProgressBar *progress = in<QProgressBar>(window, journal, "progressBar");
            QCOMPARE(progress->geometry(), QRect(130, 145, 620, 12));
            // The bar runs from 0 to 300 and starts empty; listing fills it to 300, as later tests
            // check.
            QCOMPARE(progress->maximum(), 300);
            QCOMPARE(progress->value(), 0);

            const ReportList *list = in<ReportList>(window, journal, "journalList");
            QCOMPARE(list->geometry(), QRect(10, 175, 860, 300));
            QCOMPARE(list->palette().color(QPalette::Base), background);
            QCOMPARE(list->columnCount(), columns.size());
            for (int c = 0; c < columns.size(); ++c) {
                QCOMPARE(list->headerText(c), columns[c].title);
                QCOMPARE(list->columnWidth(c), columns[c].width);
            }

            const QCheckBox *box = in<QCheckBox>(window, journal, "allPatients");
            const QLabel *count = in<QLabel>(window, journal, "countValue");
            // The credits page has neither the all-patients box nor a count, so both lookups
            // return null. Instead its first column is centred and its balance column
            // right-aligned, and the rest of the loop does not apply to it.
            if (journal == Journal::Credits) {
                QVERIFY(!box);
                QVERIFY(!count);
                QCOMPARE(list->columnAlignment(0), Qt::AlignHCenter);
                QCOMPARE(list->columnAlignment(4), Qt::AlignRight);
                continue;
            }
            QCOMPARE(box->geometry(), QRect(330, 75, 120, 20));
            QCOMPARE(box->text(), QStringLiteral("Tous les patients"));
            QVERIFY(box->isChecked());
            // Only the caption's top-left is fixed, since its width follows its text. The value
            // sits at the per-journal x from the table: 200 for consultations, 180 for analyses
            // and radiology.
            QCOMPARE(labels.value(countCaption)->geometry().topLeft(), QPoint(10, 485));
            QCOMPARE(count->geometry(), QRect(countX, 485, 60, 20));
            QCOMPARE(count->palette().color(QPalette::Window), QColor(247, 227, 155));
        }
        // The patient choices: every patient on the acts' tabs, patients with an account on the credits tab.
        QCOMPARE(in<QComboBox>(window, Journal::Analyses, "patientName")->count(), 3);
        // Zero while the credits tab has not been shown, since its patients are read only then.
        QCOMPARE(in<QComboBox>(window, Journal::Credits, "patientName")->count(), 0);
        // The acts' chooser starts with no name chosen.
        QCOMPARE(in<QComboBox>(window, Journal::Analyses, "patientName")->currentText(), QString());
    }

    // Each row pairs a dispatched event number with the tab index the window must open on. The
    // menu numbers reach all four journal tabs; the toolbar numbers reach only the first three.
    void opensOnTheTabOfItsMenuItem_data() {
        QTest::addColumn<int>("event");
        QTest::addColumn<int>("tab");
        QTest::newRow("30") << 30 << 0;
        QTest::newRow("31") << 31 << 1;
        QTest::newRow("32") << 32 << 2;
        QTest::newRow("33") << 33 << 3;
        QTest::newRow("toolbar 109") << 109 << 0;
        QTest::newRow("toolbar 110") << 110 << 1;
        QTest::newRow("toolbar 111") << 111 << 2;
    }
    void opensOnTheTabOfItsMenuItem() {
        QFETCH(int, event);
        QFETCH(int, tab);
        // The remembered page is set away from the expected tab (3 - tab gives 3 for tab 0 and 0
        // for tab 3), so a pass shows the event chose the tab, not the memory.
        programState().page = 3 - tab; // whatever was asked before
        MainWindow main;
        int shown = -1;
        // dispatch opens the window modally and blocks, so the check runs from a zero-delay timer
        // inside that modal loop. It records the current tab and closes the window, which lets
        // dispatch return. If no JournalsWindow is the active modal widget, shown stays -1 and the
        // compare fails.
        QTimer::singleShot(0, this, [&shown] {
            if (auto *window = qobject_cast<JournalsWindow *>(QApplication::activeModalWidget())) {
                shown = window->tabs()->currentIndex();
                window->close();
            }
        });
        main.dispatch(event);
        QCOMPARE(shown, tab);
    }

    void theCloseTabClosesTheWindowAndIsRemembered() {
        // Remembered page 2 makes the window open on the radiology tab, and each later tab change
        // is written back at once.
        programState().page = 2;
        JournalsWindow window;
        QCOMPARE(window.tabs()->currentIndex(), 2);
        window.tabs()->setCurrentIndex(1);
        QCOMPARE(programState().page, 1);
        // Index 4 is the FERMER tab: choosing it closes the window, and the close tab itself is
        // stored as page 4.
        window.tabs()->setCurrentIndex(4);
        QVERIFY(window.isClosing());
        QCOMPARE(programState().page, 4);
    }

    // A typed name overrides the all-patients box; checking the box empties the name.
    void theNameAloneChoosesThePatient() {
        JournalsWindow window;
        // Shown and active, so typed keys and mouse clicks reach the widgets.
        QVERIFY(showActive(window));
        setPeriod(window, Journal::Consultations, {2024, 1, 1}, {2024, 1, 31});
        QComboBox *name = in<QComboBox>(window, Journal::Consultations, "patientName");
        QCheckBox *box = in<QCheckBox>(window, Journal::Consultations, "allPatients");
        QPushButton *show = in<QPushButton>(window, Journal::Consultations, "showButton");
        const ReportList *list = in<ReportList>(window, Journal::Consultations, "journalList");
        const QLabel *count = in<QLabel>(window, Journal::Consultations, "countValue");

        // With the box checked by default and no name, the three January consultations are listed
        // and the bar ends full at 300.
        show->click();
        QCOMPARE(listColumn(list, 0), QStringList({"1", "2", "3"}));
        QCOMPARE(count->text(), QStringLiteral("3"));
        QCOMPARE(in<QProgressBar>(window, Journal::Consultations, "progressBar")->value(), 300);

        // Lower-case typing shows upper case, and typing a name unchecks the box.
        typeText(name->lineEdit(), "martin anne");
        QCOMPARE(name->currentText(), QStringLiteral("MARTIN ANNE"));
        QVERIFY(!box->isChecked());
        show->click();
        QCOMPARE(listColumn(list, 2), QStringList{"MARTIN ANNE"});
        QCOMPARE(count->text(), QStringLiteral("1"));

        // Checking the box clears the typed name, so the next listing covers every patient again:
        // three rows.
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(box->isChecked());
        QCOMPARE(name->currentText(), QString());
        show->click();
        QCOMPARE(list->rowCount(), 3);
    }

    // The journals of acts offer every patient, several pages of them, in the patient lists' order (one
    // stored without a name first); the choice's list opens on the first names.
    void theActsChoiceOffersEveryPatientInOrder() {
        // 400 patients with codes 10 to 409 and names counting down from PATIENT 399 to PATIENT
        // 000, so storage order is the reverse of name order.
        for (int i = 0; i < 400; ++i)
            storePatient(QString::number(10 + i), QStringLiteral("PATIENT %1").arg(399 - i, 3, 10, QLatin1Char('0')),
                         "30", "ans", "M", "0");
        // With only a code stored, the name is null, which sorts before every name in the query
        // below.
        db(Db::Dbpatient).update("insert into fpatient (Codepatient) values(?)", {"999"}); // no name: first
        QStringList names;
        // The expected order comes from the table with the ordering the patient list uses: name,
        // then birth date, then storage order.
        for (const Row &row : db(Db::Dbpatient).query("Select nom from fpatient order by nom,datenais,rowid"))
            names << row.value(0);
        JournalsWindow window;
        QVERIFY(showActive(window));
        QComboBox *choice = in<QComboBox>(window, Journal::Radiology, "patientName");
        QCOMPARE(choice->count(), names.size());
        QCOMPARE(choice->itemText(names.size() - 1), names.last());
        QStringList offered;
        for (int i = 0; i < choice->count(); ++i)
            offered << choice->itemText(i);
        QCOMPARE(offered, names);
        // A name sought whole (the field left) is found in its place, without the names before it read.
        QCOMPARE(choice->findText(names[250]), 250);
        QCOMPARE(choice->findText("PATIENT 999"), -1);
        // Opening the popup must show the first of the ordered names at the top; closing it leaves
        // no choice made.
        choice->showPopup();
        QTRY_VERIFY(choice->view()->isVisible());
        QCOMPARE(choice->view()->model()->index(0, 0).data().toString(), names.first());
        choice->hidePopup();
        QCOMPARE(choice->currentText(), QString());
    }

    // A typed beginning is completed in the field with the first name it begins; the rest stays selected,
    // so the next key replaces it.
    void aTypedBeginningIsCompletedWithTheFirstNameItBegins_data() {
        // typed is keyed into the field, shown is the field's whole text afterwards, and selected
        // is the completed tail left selected. For example, "mar" completes to MARTIN ANNE with
        // "TIN ANNE" selected, and "benali" takes the first BENALI name, leaving " KARIM". A whole
        // name leaves nothing selected, and a beginning that no name has is only upper-cased.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("selected");
        QTest::newRow("a first word begun") << "mar"
                                            << "MARTIN ANNE"
                                            << "TIN ANNE";
        QTest::newRow("two names alike") << "benali"
                                         << "BENALI KARIM"
                                         << " KARIM";
        QTest::newRow("a whole name") << "martin anne"
                                      << "MARTIN ANNE"
                                      << "";
        QTest::newRow("no name begins so") << "zou"
                                           << "ZOU"
                                           << "";
    }
    void aTypedBeginningIsCompletedWithTheFirstNameItBegins() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, selected);
        JournalsWindow window;
        QVERIFY(showActive(window));
        QComboBox *choice = in<QComboBox>(window, Journal::Consultations, "patientName");
        // Focus goes to the line edit so the typed keys land in it.
        choice->lineEdit()->setFocus();
        typeText(choice->lineEdit(), typed);
        QCOMPARE(choice->lineEdit()->text(), shown);
        QCOMPARE(choice->lineEdit()->selectedText(), selected);
    }

    void anUnknownNameIsReportedAndTheCountStays() {
        JournalsWindow window;
        setPeriod(window, Journal::Analyses, {2024, 1, 1}, {2024, 1, 31});
        in<QPushButton>(window, Journal::Analyses, "showButton")->click();
        QCOMPARE(in<QLabel>(window, Journal::Analyses, "countValue")->text(), QStringLiteral("3"));
        // The unknown name is put in directly. The show click reports it once under "Erreur
        // inattendue" and empties the list, but the count keeps the 3 from the previous listing.
        in<QComboBox>(window, Journal::Analyses, "patientName")->setEditText("DURAND PAUL");
        in<QPushButton>(window, Journal::Analyses, "showButton")->click();
        QCOMPARE(m_environment->messages().titles(), QStringList{"Erreur inattendue"});
        QCOMPARE(m_environment->messages().texts(), QStringList{"Nom de malade inexistant dans la table !"});
        QCOMPARE(in<ReportList>(window, Journal::Analyses, "journalList")->rowCount(), 0);
        QCOMPARE(in<QLabel>(window, Journal::Analyses, "countValue")->text(), QStringLiteral("3"));
    }

    void theCreditsTotalsLineStandsOut() {
        // Amounts are stored in hundredths: 150000 lists as 1 500.00 and 100000 as 1 000.00.
        storeAccountLine("2", "02/01/2024", "CONSULTATION", "150000", "000");
        storeAccountLine("2", "05/01/2024", "VERSEMENT", "000", "100000");
        JournalsWindow window;
        QComboBox *name = in<QComboBox>(window, Journal::Credits, "patientName");
        window.tabs()->setCurrentIndex(int(Journal::Credits)); // its patients are read when it is shown
        // Only code 2, MARTIN ANNE, has account lines, so that is the one name offered.
        QCOMPARE(chooserDates(name), QStringList{"MARTIN ANNE"});
        name->setCurrentIndex(0);
        setPeriod(window, Journal::Credits, {2024, 1, 1}, {2024, 12, 31});
        in<QPushButton>(window, Journal::Credits, "showButton")->click();
        const ReportList *list = in<ReportList>(window, Journal::Credits, "journalList");
        // Row 2 follows the two account lines: a blank date, the totals caption, debit total 1
        // 500.00, credit total 1 000.00, and balance 500.00 (1 500.00 - 1 000.00).
        QCOMPARE(list->rowCells(2),
                 QStringList({"", "               T O T A U X ... ", "1 500.00", "1 000.00", "500.00"}));
        // All five cells of the totals row carry the highlight, while the line above keeps the
        // default, an invalid QColor.
        for (int c = 0; c < 5; ++c) {
            QCOMPARE(list->cellBackground(2, c), QColor(255, 222, 173));
            QCOMPARE(list->cellBackground(1, c), QColor());
        }
    }

    // Without a name, the credits tab shows every patient's lines in a list of its own in the list's place and
    // prints them under "Tous les patients"; a name brings back the one-patient list and printout as they were.
    void theCreditsOfEveryPatientAreListedAndPrinted() {
        storeAccountLine("2", "02/01/2024", "CONSULTATION", "150000", "000");
        storeAccountLine("1", "02/01/2024", "VERSEMENT", "000", "50000");
        // Created before the window, so every print is recorded.
        PrintCapture capture;
        // Remembering the credits page opens the window on that tab, so its patients are read.
        programState().page = int(Journal::Credits);
        JournalsWindow window;
        QVERIFY(showActive(window));
        setPeriod(window, Journal::Credits, {2024, 1, 1}, {2024, 1, 31});
        QPushButton *show = in<QPushButton>(window, Journal::Credits, "showButton");
        QPushButton *print = in<QPushButton>(window, Journal::Credits, "printButton");
        const ReportList *everyone = in<ReportList>(window, Journal::Credits, "takingsList");
        const ReportList *one = in<ReportList>(window, Journal::Credits, "journalList");
        QVERIFY(one->isVisible());
        QVERIFY(!everyone->isVisible());

        // With no name chosen, show swaps the lists: takingsList appears in journalList's place,
        // geometry and background, and journalList hides.
        show->click();
        QVERIFY(everyone->isVisible());
        QVERIFY(!one->isVisible());
        QCOMPARE(everyone->geometry(), QRect(10, 175, 860, 300));
        QCOMPARE(everyone->palette().color(QPalette::Base), QColor(255, 192, 203));
        QVERIFY(!everyone->accessibleName().isEmpty());
        const QList<ListColumn> columns{{"Date", 100}, {"Nom du patient", 200}, {"Libellé de l'opération", 250},
                                        {"Débit", 90}, {"Crédit", 90},          {"Solde", 90}};
        QCOMPARE(everyone->columnCount(), columns.size());
        for (int c = 0; c < columns.size(); ++c) {
            QCOMPARE(everyone->headerText(c), columns[c].title);
            QCOMPARE(everyone->columnWidth(c), columns[c].width);
        }
        QCOMPARE(everyone->columnAlignment(0), Qt::AlignHCenter);
        QCOMPARE(everyone->columnAlignment(5), Qt::AlignRight);
        // The name column reads BENALI KARIM for code 1 and MARTIN ANNE for code 2, and is blank
        // on the totals row.
        QCOMPARE(listColumn(everyone, 1), QStringList({"BENALI KARIM", "MARTIN ANNE", ""}));
        // The totals span both patients: debits 1 500.00, credits 500.00 (50000 hundredths),
        // balance 1 000.00.
        QCOMPARE(everyone->rowCells(2),
                 QStringList({"", "", "               T O T A U X ... ", "1 500.00", "500.00", "1 000.00"}));
        QCOMPARE(everyone->cellBackground(2, 5), QColor(255, 222, 173));
        QCOMPARE(in<QProgressBar>(window, Journal::Credits, "progressBar")->value(), 300);

        // "Tous les patients" where a patient's name goes, under the title; the names in their own column.
        print->click();
        const RecordingPage *page = capture.lastRecording();
        QVERIFY(page);
        // The caption stands at (283, 835), where a single patient's name prints, as the
        // one-patient printout below confirms.
        const PageOperation *caption = page->findText("Tous les patients");
        QVERIFY(caption);
        QCOMPARE(QPoint(caption->x, caption->y), QPoint(283, 835));
        // The names print in their own column at x 803, the x the operation label takes in the
        // one-patient printout.
        const PageOperation *name = page->findText("MARTIN ANNE");
        QVERIFY(name);
        QCOMPARE(QPoint(name->x, name->y), QPoint(803, 1336));
        QVERIFY(page->findText("Nom du patient"));

        // A typed name brings back the one-patient list and empties the every-patient list.
        in<QComboBox>(window, Journal::Credits, "patientName")->setEditText("MARTIN ANNE");
        show->click();
        QVERIFY(one->isVisible());
        QVERIFY(!everyone->isVisible());
        QCOMPARE(everyone->rowCount(), 0);
        // MARTIN ANNE's one January line: debit 1 500.00, credit 0.00, balance 1 500.00.
        QCOMPARE(one->rowCells(0), QStringList({"02/01/2024", "CONSULTATION", "1 500.00", "0.00", "1 500.00"}));
        print->click();
        page = capture.lastRecording();
        QVERIFY(!page->findText("Tous les patients"));
        QVERIFY(!page->findText("Nom du patient"));
        const PageOperation *patient = page->findText("MARTIN ANNE");
        QVERIFY(patient);
        QCOMPARE(QPoint(patient->x, patient->y), QPoint(283, 835));
        QCOMPARE(page->findText("CONSULTATION")->x, 803);
    }

    // Printing reads the list as shown and the header fields as they stand at the click.
    void printsTheListAsShownUnderTheCurrentHeader() {
        PrintCapture capture;
        JournalsWindow window;
        // Printing with nothing listed gives the message and asks for no print dialog.
        in<QPushButton>(window, Journal::Radiology, "printButton")->click();
        QCOMPARE(m_environment->messages().texts(), QStringList{"Il n'y a rien à imprimer ! "});
        QCOMPARE(capture.dialogsAsked(), 0);

        setPeriod(window, Journal::Radiology, {2024, 1, 1}, {2024, 1, 31});
        in<QPushButton>(window, Journal::Radiology, "showButton")->click();
        // A line is stored after listing and the period is then changed, both before printing. The
        // printout must still follow the list as shown, so no RADIO THORAX, while its period line
        // shows the fields at the click, 2023.
        storeActLine(Db::Dbradio, "1", "21/01/2024", "1", "RADIO THORAX", "");
        setPeriod(window, Journal::Radiology, {2023, 1, 1}, {2023, 12, 31});
        in<QPushButton>(window, Journal::Radiology, "printButton")->click();
        const RecordingPage *page = capture.lastRecording();
        QVERIFY(page);
        // The printed title reads "ET" where the tab's title has a slash.
        QVERIFY(page->findText("JOURNAL DES RADIOS ET ECHOGRAPHIES"));
        QVERIFY(page->findText("Période du 01/01/2023 au 31/12/2023"));
        QVERIFY(page->findText("ECHO ABDOMINALE"));
        QVERIFY(!page->findText("RADIO THORAX"));
    }

    // While a journal of several pages prints, the bar counts its pages one by one out of their number; it
    // ends full, and a cancelled print leaves it as the list had left it.
    void theBarCountsThePrintedPages() {
        // 28 February days with 4 lines each, 112 lines in all, enough for several printed pages.
        for (int day = 1; day <= 28; ++day)
            for (int order = 1; order <= 4; ++order)
                storeActLine(Db::Dbradio, "1", QStringLiteral("%1/02/2024").arg(day, 2, 10, QChar(u'0')),
                             QString::number(order), "RADIO THORAX", "");
        PrintCapture capture;
        JournalsWindow window;
        setPeriod(window, Journal::Radiology, {2024, 2, 1}, {2024, 2, 29});
        in<QPushButton>(window, Journal::Radiology, "showButton")->click();
        auto *bar = in<QProgressBar>(window, Journal::Radiology, "progressBar");
        // The bar's value after listing is taken as full; the layout test shows it is 300.
        const int full = bar->value();
        QList<QPoint> shown; // (value, maximum)
        // Each value change is recorded with the maximum in force at that moment, so the count of
        // pages out of their number is seen step by step.
        connect(bar, &QProgressBar::valueChanged, bar, [&](int value) { shown << QPoint(value, bar->maximum()); });
        in<QPushButton>(window, Journal::Radiology, "printButton")->click();
        const int pages = capture.lastRecording()->pageCount();
        QVERIFY(pages >= 2);
        QList<QPoint> counted;
        for (int done = 1; done <= pages; ++done)
            counted << QPoint(done, pages);
        // The first pages changes must read 1 of pages up to pages of pages, and afterwards value
        // and maximum both return to full.
        QCOMPARE(shown.mid(0, pages), counted);
        QCOMPARE(bar->value(), full);
        QCOMPARE(bar->maximum(), full);

        // With 40 set, a cancelled print must leave the bar untouched.
        bar->setValue(40);
        capture.cancel();
        in<QPushButton>(window, Journal::Radiology, "printButton")->click();
        QCOMPARE(bar->value(), 40);
    }

    // A period typed in one go, in every accepted spelling and after a click anywhere in the field, is
    // the period listed and printed.
    void aTypedPeriodIsListedAndPrinted_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QString>("printedPeriod");
        // Each row holds the typed start and end, the consultation dates listed, and the printed
        // period line. For example, "1/1/2024" and "1/2/2024" are read as 01/01/2024 to
        // 01/02/2024, which takes in four consultation dates.
        QTest::newRow("with slashes") << "12/01/2024"
                                      << "31/01/2024" << QStringList({"15/01/2024", "31/01/2024"})
                                      << "Période du 12/01/2024 au 31/01/2024";
        QTest::newRow("without slashes") << "10012024"
                                         << "15012024" << QStringList({"10/01/2024", "15/01/2024"})
                                         << "Période du 10/01/2024 au 15/01/2024";
        QTest::newRow("one-digit day and month")
            << "1/1/2024"
            << "1/2/2024" << QStringList({"10/01/2024", "15/01/2024", "31/01/2024", "01/02/2024"})
            << "Période du 01/01/2024 au 01/02/2024";
    }
    void aTypedPeriodIsListedAndPrinted() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, dates);
        QFETCH(QString, printedPeriod);
        PrintCapture capture;
        JournalsWindow window;
        QVERIFY(showActive(window));
        typeDate(in<DateField>(window, Journal::Consultations, "periodStart"), from);
        typeDate(in<DateField>(window, Journal::Consultations, "periodEnd"), to);
        in<QPushButton>(window, Journal::Consultations, "showButton")->click();
        // No date message is raised for any accepted spelling.
        QVERIFY(m_environment->messages().isEmpty());
        QCOMPARE(listColumn(in<ReportList>(window, Journal::Consultations, "journalList"), 1), dates);
        in<QPushButton>(window, Journal::Consultations, "printButton")->click();
        QVERIFY(capture.lastRecording());
        QVERIFY(capture.lastRecording()->findText(printedPeriod));
    }

    // A period end that names no day with a date number is refused with the date message before
    // anything is listed or printed, and stays as typed.
    void aWrongPeriodIsRefused_data() {
        // Each row is a start date the field must refuse: a day past the month's end, a date
        // before 1970, and a two-digit year.
        QTest::addColumn<QString>("from");
        QTest::newRow("31 February") << "31/02/2024";
        QTest::newRow("before 1970") << "31/12/1969";
        QTest::newRow("a two-digit year") << "01/01/24";
    }
    void aWrongPeriodIsRefused() {
        QFETCH(QString, from);
        PrintCapture capture;
        JournalsWindow window;
        QVERIFY(showActive(window));
        setPeriod(window, Journal::Analyses, {2024, 1, 1}, {2024, 1, 31});
        in<QPushButton>(window, Journal::Analyses, "showButton")->click();
        // Typing alone raises the message once, and show and print each raise it again and do
        // nothing else: three messages and no dialog.
        typeDate(in<DateField>(window, Journal::Analyses, "periodStart"), from);
        const QString wrongDate = QStringLiteral("La date est incorrecte! (doit être sous la forme JJ/MM/AAAA)");
        QCOMPARE(m_environment->messages().texts(), QStringList{wrongDate});
        in<QPushButton>(window, Journal::Analyses, "showButton")->click();
        in<QPushButton>(window, Journal::Analyses, "printButton")->click();
        QCOMPARE(m_environment->messages().texts(), QStringList({wrongDate, wrongDate, wrongDate}));
        QCOMPARE(capture.dialogsAsked(), 0);
        // The list of the period taken before stays.
        QCOMPARE(in<ReportList>(window, Journal::Analyses, "journalList")->rowCount(), 3);
        // The refused text stays in the field exactly as typed.
        QCOMPARE(in<DateField>(window, Journal::Analyses, "periodStart")->text(), from);
    }

private:
    std::unique_ptr<TestEnvironment> m_environment;
};

// Generates main, which creates the QApplication the widgets need and runs each slot in turn.
QTEST_MAIN(TestJournalsWindow)
#include "TestJournalsWindow.moc"
