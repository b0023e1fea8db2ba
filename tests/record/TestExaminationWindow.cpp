/*
 * Tests the examination-and-diagnosis window against a fresh ClinicalProgram. The areas covered
 * are its layout, saving the four diagnosis lines into fexamen, refused saves, replacing a day's
 * lines, the date chooser, deleting, and the three ways to close. Every save or delete is checked
 * in three places: the rows in the database, the window's own report list, and the examination
 * list of the program's record. The window must therefore refresh both lists itself. Patient 7 is
 * the one the window writes for; rows of patient 8 show that other patients stay untouched.
 */
#include "ClinicalTestHelpers.h"
#include "print/ScreenFonts.h"
#include "record/ExaminationWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The act date the window starts on in the fixture; saves made without choosing a date are
// expected under it.
const QString Today = QStringLiteral("15/03/2024");
// The value stored beside Today in the third column of fexamen; every row written for Today must
// carry exactly this string.
const QString TodayNumber = QStringLiteral("1710460800");

// Builds one fexamen row for storeRow: patient code, date, its number, the four lines, then an
// empty diag5. For example, ("7", "10/01/2024", "1704844800", {"OTITE", "", "", ""}) gives eight
// values.
QStringList examinationRow(const QString &code, const QString &date, const QString &dateNumber,
                           const QStringList &lines) {
    return QStringList{code, date, dateNumber} + lines + QStringList{QString()};
}

} // namespace

class TestExaminationWindow : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function and every data row, so no rows or window state carry over;
    // the window is built on the program's record, so the program must exist first.
    void init() {
        m_program = std::make_unique<ClinicalProgram>();
        m_window = std::make_unique<ExaminationWindow>(m_program->record);
    }
    void cleanup() {
        // The window goes first, in reverse order of creation, because it was built from the
        // program's record.
        m_window.reset();
        m_program.reset();
    }

    // Checks places, fonts and colours of every fixed widget in the window.
    void showsItsWidgetsAtTheirPlaces() {
        QCOMPARE(m_window->windowTitle(), QStringLiteral("EXAMEN ET DIAGNOSTIC"));
        QCOMPARE(m_window->size(), QSize(700, 500));
        const QLabel *title = m_window->findChild<QLabel *>("actTitle");
        QCOMPARE(title->text(), QStringLiteral("EXAMEN/DIAGNOSTIC DU "));
        QCOMPARE(title->geometry(), QRect(20, 23, 160, 20));
        QCOMPARE(title->font(), screenFont(ScreenFont::Trebuchet9Bold));
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(2, 97, 141));
        const QLabel *date = m_window->findChild<QLabel *>("dateLabel");
        QCOMPARE(date->text(), Today);
        QCOMPARE(date->geometry(), QRect(170, 23, 90, 20));
        QCOMPARE(date->font(), screenFont(ScreenFont::Trebuchet9Bold));
        QCOMPARE(m_window->findChild<QComboBox *>("dateChooser")->geometry(), QRect(460, 23, 90, 20));
        QVERIFY(!m_window->findChild<QComboBox *>("dateChooser")->isEditable());
        for (int line = 1; line <= 4; ++line)
            QCOMPARE(field(line)->geometry(), QRect(150, 47 + 22 * (line - 1), 350, 20));
        const QList<std::pair<const char *, QRect>> buttons{{"quitButton", {10, 163, 120, 30}},
                                                            {"deleteButton", {200, 163, 180, 30}},
                                                            {"validateButton", {450, 163, 110, 30}}};
        // Captions are collected in the order quit, delete, validate, so the comparison below also
        // checks which button carries which key.
        QStringList captions;
        for (const auto &[name, place] : buttons) {
            const QPushButton *button = m_window->findChild<QPushButton *>(name);
            QCOMPARE(button->geometry(), place);
            captions << button->text();
        }
        QCOMPARE(captions, QStringList({"(#ESC) Quitter", "(#ALT+SUP) Supprimer la ligne", "(#F5) Valider"}));
        const ReportList *report = reportList();
        QCOMPARE(report->geometry(), QRect(10, 198, 550, 150));
        QCOMPARE(report->headerText(0), QStringLiteral("COMPTE RENDU"));
        // Column 1 has an empty header and a width of 5, so the report shows a single visible
        // column.
        QCOMPARE(report->columnWidth(0), 500);
        QCOMPARE(report->headerText(1), QString());
        QCOMPARE(report->columnWidth(1), 5);
        QCOMPARE(report->palette().color(QPalette::Base), QColor(250, 185, 86));
        QCOMPARE(report->palette().color(QPalette::Text), QColor(32, 26, 110));
        QStringList texts;
        // The prompt label has no object name here, so it is found by its text among all labels.
        for (const QLabel *label : m_window->findChildren<QLabel *>())
            texts << label->text();
        QVERIFY(texts.contains(QStringLiteral("Sélectionnez une date >>")));
    }

    // typed is what the user enters, stored is what fexamen keeps in each position, and shown is
    // the non-empty lines in order, as the report and record lists display them.
    void savingStoresTheLinesInTheirPositions_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("four lines") << QStringList{"TOUX", "FIEVRE", "ANGINE", "REPOS"}
                                    << QStringList{"TOUX", "FIEVRE", "ANGINE", "REPOS"}
                                    << QStringList{"TOUX", "FIEVRE", "ANGINE", "REPOS"};
        QTest::newRow("line 2 only leaves diag1 empty")
            << QStringList{"", "ANGINE", "", ""} << QStringList{"", "ANGINE", "", ""} << QStringList{"ANGINE"};
        QTest::newRow("lower case is shown and stored in capitals")
            << QStringList{"toux sèche", "", "fièvre 39", ""} << QStringList{"TOUX SÈCHE", "", "FIÈVRE 39", ""}
            << QStringList{"TOUX SÈCHE", "FIÈVRE 39"};
    }
    void savingStoresTheLinesInTheirPositions() {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, shown);
        // The window must be active so that typing and Enter reach the focused field.
        QVERIFY(showActive(*m_window));
        // The user types each line and goes on with Enter; Enter in line 4 saves.
        for (int line = 1; line <= 4; ++line) {
            QCOMPARE(QApplication::focusWidget(), field(line));
            typeText(field(line), typed[line - 1]);
            // Capitals appear as the user types, before any save.
            QCOMPARE(field(line)->text(), stored[line - 1]);
            QTest::keyClick(field(line), Qt::Key_Return);
        }
        // A save that goes through shows no message box.
        QVERIFY(m_program->environment.messages().isEmpty());
        // Exactly one row: patient 7, Today, its number, the four stored lines and an empty diag5.
        QCOMPARE(storedRows(Db::Dbexamen, "select * from fexamen"),
                 Rows({QStringList{"7", Today, TodayNumber} + stored + QStringList{""}}));
        QCOMPARE(listColumn(reportList(), 0), shown);
        // Empty lines give no rows in the record list.
        QCOMPARE(listRows(recordList()).size(), shown.size());
        QCOMPARE(listColumn(recordList(), 1), shown);
        // The fields show the examination as stored: the next save replaces what the user sees.
        for (int line = 1; line <= 4; ++line)
            QCOMPARE(field(line)->text(), stored[line - 1]);
    }

    // The two refusals: all four lines empty, or an empty act date.
    void aRefusedSaveWritesNothing_data() {
        QTest::addColumn<QString>("actDate");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("four empty lines")
            << Today << QStringList{"", "", "", ""} << "Vous devez saisir au moins une ligne de diagnostic !";
        QTest::newRow("no act date") << "" << QStringList{"TOUX", "", "", ""}
                                     << "La date est incorrecte! (doit être sous la forme JJ/MM/AAAA)";
    }
    void aRefusedSaveWritesNothing() {
        QFETCH(QString, actDate);
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        // Set before the window is built, because the window takes its act date when constructed.
        programState().today = actDate;
        // A local window stands in for m_window, which was built in init with the fixture's date.
        ExaminationWindow window(m_program->record);
        QVERIFY(showActive(window));
        for (int line = 0; line < 4; ++line)
            window.findChild<QLineEdit *>(QStringLiteral("line%1").arg(line + 1))->setText(typed[line]);
        // F5 sent to the window validates whichever widget has focus.
        QTest::keyClick(&window, Qt::Key_F5);
        // A single error box is shown, titled "Erreur".
        QCOMPARE(m_program->environment.messages().titles(), QStringList{"Erreur"});
        QCOMPARE(m_program->environment.messages().texts(), QStringList{message});
        QCOMPARE(db(Db::Dbexamen).queryInteger("select count(*) from fexamen"), 0);
        // A refused save leaves the fields as the user typed them.
        QCOMPARE(window.findChild<QLineEdit *>("line1")->text(), typed[0]);
    }

    void savingAgainOnTheSameDateReplacesTheLines() {
        QVERIFY(showActive(*m_window));
        field(1)->setText("TOUX");
        field(3)->setText("ANGINE");
        // The first save inserts TOUX, "", ANGINE, "" for today.
        QTest::keyClick(m_window.get(), Qt::Key_F5);
        // diag5 belongs to the insert only: a later save never touches it.
        QVERIFY(db(Db::Dbexamen).update("update fexamen set diag5='ANCIEN'"));
        field(1)->clear();
        field(2)->setText("GRIPPE");
        m_window->findChild<QPushButton *>("validateButton")->click();
        QCOMPARE(storedRows(Db::Dbexamen, "select * from fexamen"),
                 Rows({{"7", Today, TodayNumber, "", "GRIPPE", "ANGINE", "", "ANCIEN"}}));
        QCOMPARE(listColumn(reportList(), 0), QStringList({"GRIPPE", "ANGINE"}));
        QCOMPARE(listColumn(recordList(), 1), QStringList({"GRIPPE", "ANGINE"}));
    }

    // The rows are stored out of date order, and one belongs to patient 8.
    void opensOnTheExaminationOfTodayAndListsEachDateOnce() {
        storeRow(Db::Dbexamen, examinationRow("7", "10/01/2024", "1704844800", {"OTITE", "", "", ""}));
        storeRow(Db::Dbexamen, examinationRow("7", "05/02/2023", "1675555200", {"ANGINE", "", "", ""}));
        storeRow(Db::Dbexamen, examinationRow("7", Today, TodayNumber, {"", "TOUX", "", "FIEVRE"}));
        storeRow(Db::Dbexamen, examinationRow("8", "01/01/2024", "1704067200", {"AUTRE PATIENT", "", "", ""}));
        ExaminationWindow window(m_program->record);
        // Only patient 7's dates appear, each once, ordered oldest first: 05/02/2023 comes before
        // 10/01/2024 even though "05" and "10" alone would not decide this.
        QCOMPARE(chooserDates(window.findChild<QComboBox *>("dateChooser")),
                 QStringList({"05/02/2023", "10/01/2024", Today}));
        // The chooser opens with no current entry, even though today's examination is loaded.
        QCOMPARE(window.findChild<QComboBox *>("dateChooser")->currentText(), QString());
        // The report shows only today's non-empty lines.
        QCOMPARE(listColumn(window.findChild<ReportList *>("reportList"), 0), QStringList({"TOUX", "FIEVRE"}));
        // The record list shows all of patient 7's lines, oldest date first, with empty lines
        // skipped.
        QCOMPARE(listColumn(recordList(), 1), QStringList({"ANGINE", "OTITE", "TOUX", "FIEVRE"}));
        QStringList fields;
        for (int line = 1; line <= 4; ++line)
            fields << window.findChild<QLineEdit *>(QStringLiteral("line%1").arg(line))->text();
        // The fields keep each stored line in its own position.
        QCOMPARE(fields, QStringList({"", "TOUX", "", "FIEVRE"}));
    }

    // Reopened on a day whose examination is stored, the window shows its lines in the fields: the line
    // the doctor adds joins them, and the save keeps every line shown.
    void aLineAddedToTodaysExaminationKeepsTheOthers() {
        storeRow(Db::Dbexamen, examinationRow("7", Today, TodayNumber, {"TOUX", "FIEVRE", "ANGINE", ""}));
        ExaminationWindow window(m_program->record);
        QVERIFY(showActive(window));
        for (int line = 1; line <= 3; ++line)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), window.findChild<QLineEdit *>("line4"));
        // Typed in lower case; it is stored as REPOS.
        typeText(QApplication::focusWidget(), "repos");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(m_program->environment.messages().isEmpty());
        QCOMPARE(storedRows(Db::Dbexamen, "select diag1,diag2,diag3,diag4 from fexamen"),
                 Rows({{"TOUX", "FIEVRE", "ANGINE", "REPOS"}}));
    }

    void choosingADateShowsItsLinesThenAClickFillsTheLinesInPlace() {
        storeRow(Db::Dbexamen, examinationRow("7", "10/01/2024", "1704844800", {"", "OTITE", "", "REPOS"}));
        storeRow(Db::Dbexamen, examinationRow("7", Today, TodayNumber, {"TOUX", "FIEVRE", "GRIPPE", "ASPIRINE"}));
        ExaminationWindow window(m_program->record);
        QVERIFY(showActive(window));
        // Text being typed, which choosing a date must replace.
        window.findChild<QLineEdit *>("line1")->setText("EN COURS");
        chooseDate(window.findChild<QComboBox *>("dateChooser"), "10/01/2024");
        // The label follows the chosen date, which becomes the act date of the next save.
        QCOMPARE(window.findChild<QLabel *>("dateLabel")->text(), QStringLiteral("10/01/2024"));
        ReportList *report = window.findChild<ReportList *>("reportList");
        QCOMPARE(listColumn(report, 0), QStringList({"OTITE", "REPOS"}));
        // The chosen date's lines replace what was being typed, each in its own place.
        QStringList chosen;
        for (int line = 1; line <= 4; ++line)
            chosen << window.findChild<QLineEdit *>(QStringLiteral("line%1").arg(line))->text();
        QCOMPARE(chosen, QStringList({"", "OTITE", "", "REPOS"}));

        // Clicking the second report row, REPOS, fills the same fields again in place.
        clickRow(report, 1);
        QStringList fields;
        for (int line = 1; line <= 4; ++line)
            fields << window.findChild<QLineEdit *>(QStringLiteral("line%1").arg(line))->text();
        QCOMPARE(fields, QStringList({"", "OTITE", "", "REPOS"}));

        // Saving right away keeps every line where it was, on the chosen date.
        QTest::keyClick(&window, Qt::Key_F5);
        // The row under the chosen date keeps diag1 and diag3 empty.
        QCOMPARE(storedRows(Db::Dbexamen, "select diag1,diag2,diag3,diag4 from fexamen where dateEx=?", {"10/01/2024"}),
                 Rows({{"", "OTITE", "", "REPOS"}}));
        // Still two rows: the 10/01/2024 row was replaced and today's row was left alone.
        QCOMPARE(db(Db::Dbexamen).queryInteger("select count(*) from fexamen"), 2);
    }

    // Deleting on a day with no examination must also run without error.
    void deletingRemovesTheExaminationOfTheActDateOnly_data() {
        QTest::addColumn<bool>("todayHasOne");
        QTest::newRow("a date with an examination") << true;
        QTest::newRow("a date without examination") << false;
    }
    void deletingRemovesTheExaminationOfTheActDateOnly() {
        QFETCH(bool, todayHasOne);
        storeRow(Db::Dbexamen, examinationRow("7", "10/01/2024", "1704844800", {"OTITE", "", "", ""}));
        // Patient 8's row on the same day must survive the delete.
        storeRow(Db::Dbexamen, examinationRow("8", Today, TodayNumber, {"AUTRE PATIENT", "", "", ""}));
        if (todayHasOne)
            storeRow(Db::Dbexamen, examinationRow("7", Today, TodayNumber, {"TOUX", "", "", ""}));
        ExaminationWindow window(m_program->record);
        QVERIFY(showActive(window));
        // Unsaved text, which the delete clears.
        window.findChild<QLineEdit *>("line2")->setText("NON SAUVE");
        // Alt+Delete is the key shown on the delete button.
        QTest::keyClick(&window, Qt::Key_Delete, Qt::AltModifier);
        // No confirmation or error box appears in either case.
        QVERIFY(m_program->environment.messages().isEmpty());
        // Only patient 7's row for the act date is gone.
        QCOMPARE(storedRows(Db::Dbexamen, "select codepatient,dateEx from fexamen order by codepatient"),
                 Rows({{"7", "10/01/2024"}, {"8", Today}}));
        QCOMPARE(window.findChild<ReportList *>("reportList")->rowCount(), 0);
        QCOMPARE(window.findChild<QLineEdit *>("line2")->text(), QString());
        // The record list is refreshed down to the remaining OTITE.
        QCOMPARE(listColumn(recordList(), 1), QStringList{"OTITE"});
    }

    void aNewDateJoinsTheChooserAtTheNextOpening() {
        storeRow(Db::Dbexamen, examinationRow("7", "10/01/2024", "1704844800", {"OTITE", "", "", ""}));
        {
            ExaminationWindow window(m_program->record);
            window.findChild<QLineEdit *>("line1")->setText("TOUX");
            // save() is called directly, without showing the window or using a key.
            window.save();
            // The open window's chooser is not refreshed by the save; today's date appears only in
            // a window built afterwards.
            QCOMPARE(chooserDates(window.findChild<QComboBox *>("dateChooser")), QStringList{"10/01/2024"});
        }
        ExaminationWindow reopened(m_program->record);
        QCOMPARE(chooserDates(reopened.findChild<QComboBox *>("dateChooser")), QStringList({"10/01/2024", Today}));
    }

    void enterOutsideTheLinesDoesNothing() {
        QVERIFY(showActive(*m_window));
        field(1)->setText("TOUX");
        m_window->findChild<QComboBox *>("dateChooser")->setFocus();
        QTest::keyClick(m_window->findChild<QComboBox *>("dateChooser"), Qt::Key_Return);
        QCOMPARE(db(Db::Dbexamen).queryInteger("select count(*) from fexamen"), 0);
        QCOMPARE(field(1)->text(), QStringLiteral("TOUX"));
    }

    void escapeTheQuitButtonAndTheCloseBoxCloseTheWindow_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << "escape";
        QTest::newRow("quit button") << "button";
        QTest::newRow("close box") << "close";
    }
    void escapeTheQuitButtonAndTheCloseBoxCloseTheWindow() {
        QFETCH(QString, how);
        QVERIFY(showActive(*m_window));
        if (how == "escape")
            QTest::keyClick(m_window.get(), Qt::Key_Escape);
        else if (how == "button")
            m_window->findChild<QPushButton *>("quitButton")->click();
        else
            m_window->close();
        // Every route must set the closing flag as well as hiding the window.
        QVERIFY(m_window->isClosing());
        QVERIFY(!m_window->isVisible());
    }

private:
    // Lines are looked up by object name, line1 to line4.
    QLineEdit *field(int line) const { return m_window->findChild<QLineEdit *>(QStringLiteral("line%1").arg(line)); }
    ReportList *reportList() const { return m_window->findChild<ReportList *>("reportList"); }
    // The record's examination list, which the window must refresh after each save or delete.
    ReportList *recordList() const { return m_program->record.sectionList(Section::Examination); }

    // Declared before m_window, so the window is destroyed first even without cleanup.
    std::unique_ptr<ClinicalProgram> m_program;
    std::unique_ptr<ExaminationWindow> m_window;
};

QTEST_MAIN(TestExaminationWindow)
#include "TestExaminationWindow.moc"
