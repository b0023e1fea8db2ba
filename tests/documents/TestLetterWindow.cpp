/*
 * Checks the recommendation letter window. It covers layout, moving through the fields with Enter,
 * and the letter list with its grey closing rows. It also covers loading a letter by a click or by
 * its date, and saving, replacing, refusing and deleting letters. Each test starts from a new
 * ClinicalProgram. Stored letters have seven text lines but the window has six input lines, so
 * helpers read and write the fLR table directly to set up letters and to check all seven lines. In
 * the list, each letter shows as rows of its lines, with a run of empty lines collapsed into one
 * blank row, followed by an all-empty grey row that closes the letter.
 */
#include "WindowChecks.h"
#include "documents/LetterWindow.h"
#include "documents/Letters.h"
#include "print/ScreenFonts.h"
#include "record/ClinicalTestHelpers.h"
#include "support/DateFieldGestures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

// The date the date field holds when the window opens.
const QString Today = QStringLiteral("15/03/2024");
// The message expected for every refused date.
const QString WrongDate = QStringLiteral("La date est incorrecte! (doit être sous la forme JJ/MM/AAAA)");
// Background of the closing rows that separate letters in the list.
const QColor Grey(245, 245, 245);

// date, recipient, subject and the seven lines of every stored letter.
Rows storedLetters() {
    // Reads all seven stored lines, including the seventh, which no input line shows. Rows are
    // ordered by date number, not by date text.
    return storedRows(Db::DbLR, QStringLiteral("select dateEx,dest,objet,txt1,txt2,txt3,txt4,txt5,txt6,txt7 from fLR "
                                               "order by datenum"));
}

void storeLetter(const QString &date, const QString &recipient, const QString &subject, const QStringList &lines) {
    // Writes the row directly, with its date number from dateNumberText. The stored rows read back
    // with every line after the given ones empty, as the tests expect.
    storeRow(Db::DbLR, QStringList{"7", date, dateNumberText(date), recipient, subject} + asSevenLines(lines));
}

QLineEdit *field(QWidget &window, const QString &name) {
    return window.findChild<QLineEdit *>(name);
}

// Input lines are named line1 to line6.
QLineEdit *inputLine(QWidget &window, int line) {
    return field(window, QStringLiteral("line%1").arg(line));
}

// The date, recipient, subject and six input lines as they stand.
QStringList fieldTexts(QWidget &window) {
    QStringList texts{field(window, "dateField")->text(), field(window, "recipientField")->text(),
                      field(window, "subjectField")->text()};
    for (int line = 1; line <= 6; ++line)
        texts << inputLine(window, line)->text();
    return texts;
}

void fillLetter(QWidget &window, const QString &date, const QString &recipient, const QString &subject,
                const QStringList &lines) {
    field(window, "dateField")->setText(date);
    field(window, "recipientField")->setText(recipient);
    field(window, "subjectField")->setText(subject);
    for (int line = 0; line < lines.size(); ++line)
        inputLine(window, line + 1)->setText(lines[line]);
}

// A row counts only when all four cells have the Grey background. For example, letters of two, one
// and three lines give grey rows 2, 4 and 8.
QList<int> greyRows(const ReportList *list) {
    QList<int> rows;
    for (int row = 0; row < list->rowCount(); ++row) {
        bool grey = true;
        for (int column = 0; column < 4; ++column)
            grey = grey && list->cellBackground(row, column) == Grey;
        if (grey)
            rows << row;
    }
    return rows;
}

} // namespace

class TestLetterWindow : public QObject {
    Q_OBJECT

private slots:
    void init() { m_program = std::make_unique<ClinicalProgram>(); }
    void cleanup() { m_program.reset(); }

    // Pins the layout of every label, field, the frame, the four buttons and the list's four
    // columns.
    void showsItsWidgetsAtTheirPlaces() {
        LetterWindow window(m_program->record);
        QCOMPARE(window.windowTitle(), QStringLiteral("LETTRE DE RECOMMANDATION"));
        QCOMPARE(window.size(), QSize(700, 510));
        const QHash<QString, QLabel *> labels = labelsOf(window);
        QCOMPARE(labels.value("heading")->text(), QStringLiteral("LETTRE DE RECOMMANDATION"));
        QCOMPARE(labels.value("heading")->geometry(), QRect(20, 10, 300, 20));
        QCOMPARE(labels.value("heading")->font(), screenFont(ScreenFont::Trebuchet11Bold));
        QCOMPARE(labels.value("Date:")->geometry(), QRect(420, 10, 65, 20));
        QCOMPARE(labels.value("Destinataire:")->geometry(), QRect(200, 40, 90, 20));
        QCOMPARE(labels.value("Objet:")->geometry(), QRect(200, 63, 80, 20));
        QCOMPARE(labels.value("T   E   X   T   E ")->geometry(), QRect(20, 101, 500, 20));
        QCOMPARE(field(window, "dateField")->geometry(), QRect(470, 10, 80, 20));
        QCOMPARE(field(window, "dateField")->text(), Today);
        QCOMPARE(field(window, "recipientField")->geometry(), QRect(290, 40, 260, 20));
        QCOMPARE(field(window, "subjectField")->geometry(), QRect(290, 63, 260, 20));
        for (int line = 1; line <= 6; ++line)
            QCOMPARE(inputLine(window, line)->geometry(), QRect(30, 101 + 22 * line, 500, 20));
        // A single frame surrounds the text lines.
        QCOMPARE(framesOf(window), QList<QRect>{QRect(10, 88, 550, 170)});
        checkButtons(window, {{"quitButton", {10, 273, 120, 30}, "(#ESC) Quitter"},
                              {"deleteButton", {200, 273, 200, 30}, "(#ALT+SUP) Supprimer la lettre"},
                              {"validateButton", {450, 273, 110, 30}, "(#F5) Valider"},
                              {"printButton", {260, 468, 120, 30}, "(#F4) Imprimer"}});
        const ReportList *letters = window.findChild<ReportList *>("letterList");
        QCOMPARE(letters->geometry(), QRect(10, 308, 550, 150));
        checkColumns(letters, {{"Date", 80}, {"Destinataire", 100}, {"Objet", 100}, {"T E X T E", 450}});
        QCOMPARE(letters->palette().color(QPalette::Base), QColor(167, 184, 254));
    }

    // Enter goes date, recipient, subject, lines 1 to 6, and saves from line 6; the fields then empty
    // except the date, and the list and the record show the letter.
    void aLetterTypedWithEnterIsSavedAndListed() {
        LetterWindow window(m_program->record);
        QVERIFY(showActive(window));
        QCOMPARE(QApplication::focusWidget(), field(window, "dateField"));
        // Enter on the date field only moves focus to the recipient.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        const QStringList typed{"dr martin", "douleurs l'épaule", "cher confrère", "", "", "merci; cordialement"};
        for (const QString &text : typed) {
            typeText(QApplication::focusWidget(), text);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QCOMPARE(QApplication::focusWidget(), inputLine(window, 5));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), inputLine(window, 6));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(m_program->environment.messages().isEmpty());
        QCOMPARE(storedLetters(), Rows({{Today, "DR MARTIN", "DOULEURS L'ÉPAULE", "CHER CONFRÈRE", "", "",
                                         "MERCI; CORDIALEMENT", "", "", ""}}));
        // After the save, the fields show the letter as stored, upper-cased, and focus goes back
        // to the date field.
        QCOMPARE(fieldTexts(window), QStringList({Today, "DR MARTIN", "DOULEURS L'ÉPAULE", "CHER CONFRÈRE", "", "",
                                                  "MERCI; CORDIALEMENT", "", ""}));
        QCOMPARE(QApplication::focusWidget(), field(window, "dateField"));
        // Each row repeats the date, recipient and subject. The two empty lines collapse into one
        // blank row, and a fourth, all-empty row closes the letter.
        const QList<QStringList> listed{{Today, "DR MARTIN", "DOULEURS L'ÉPAULE", "CHER CONFRÈRE"},
                                        {Today, "DR MARTIN", "DOULEURS L'ÉPAULE", ""},
                                        {Today, "DR MARTIN", "DOULEURS L'ÉPAULE", "MERCI; CORDIALEMENT"},
                                        {"", "", "", ""}};
        QCOMPARE(listRows(window.findChild<ReportList *>("letterList")), listed);
        // The record's section shows the same three rows without the closing row.
        QCOMPARE(listRows(m_program->record.sectionList(Section::Letters)), listed.mid(0, 3));
    }

    void theListPartsLettersWithGreyRows_data() {
        QTest::addColumn<QList<QStringList>>("letters"); // date, then lines
        QTest::addColumn<QStringList>("listedLines");
        QTest::addColumn<QList<int>>("grey");
        // Two, one and three lines plus a closing row each give nine rows, with closing rows at 2,
        // 4 and 8.
        QTest::newRow("three letters of three dates")
            << QList<QStringList>{{"02/01/2023", "A1", "A2"}, {"05/03/2023", "B1"}, {"10/04/2023", "C1", "C2", "C3"}}
            << QStringList{"A1", "A2", "", "B1", "", "C1", "C2", "C3", ""} << QList<int>{2, 4, 8};
        QTest::newRow("lines 1 and 4: one blank row between them")
            << QList<QStringList>{{"02/01/2023", "UN", "", "", "QUATRE"}} << QStringList{"UN", "", "QUATRE", ""}
            << QList<int>{3};
        // By date number December 2023 comes first; by text "02/01/2024" would sort before
        // "01/12/2023".
        QTest::newRow("sorted by date number, not by text")
            << QList<QStringList>{{"01/12/2023", "DECEMBRE"}, {"02/01/2024", "JANVIER"}}
            << QStringList{"DECEMBRE", "", "JANVIER", ""} << QList<int>{1, 3};
        // With no letters the list is empty, without even a closing row.
        QTest::newRow("no letter, no closing row") << QList<QStringList>{} << QStringList{} << QList<int>{};
    }
    void theListPartsLettersWithGreyRows() {
        QFETCH(QList<QStringList>, letters);
        QFETCH(QStringList, listedLines);
        QFETCH(QList<int>, grey);
        for (const QStringList &letter : letters)
            storeLetter(letter[0], "DEST", "OBJET", letter.mid(1));
        LetterWindow window(m_program->record);
        const ReportList *list = window.findChild<ReportList *>("letterList");
        QCOMPARE(listColumn(list, 3), listedLines);
        QCOMPARE(greyRows(list), grey);
        for (int row : grey)
            QCOMPARE(list->rowCells(row), QStringList(4, QString()));
    }

    // A row loads its letter; a grey row empties the fields and leaves the date field alone.
    void clickingARowLoadsItsLetter() {
        storeLetter("02/01/2023", "DR A", "OBJET A", {"A1", "", "A3", "", "", "", "A7"});
        storeLetter("05/03/2023", "DR B", "OBJET B", {"B1"});
        LetterWindow window(m_program->record);
        QVERIFY(showActive(window));
        ReportList *list = window.findChild<ReportList *>("letterList");
        clickRow(list, 1);
        QCOMPARE(fieldTexts(window), QStringList({"02/01/2023", "DR A", "OBJET A", "A1", "", "A3", "", "", ""}));
        QCOMPARE(QApplication::focusWidget(), inputLine(window, 1));

        // Letter A lists as A1, blank, A3, blank, A7 in rows 0 to 4, so its closing row is 5.
        QCOMPARE(greyRows(list).first(), 5);
        // Scrolls row 5 into view so the click lands on it.
        list->scrollTo(list->model()->index(5, 0));
        clickRow(list, 5);
        // The closing row empties every field except the date, which keeps letter A's date.
        QCOMPARE(fieldTexts(window), QStringList({"02/01/2023", "", "", "", "", "", "", "", ""}));
        list->scrollToTop();

        // Saved again as loaded, line 7 included.
        clickRow(list, 0);
        // Saving letter A again keeps A7, even though no field showed it.
        QTest::keyClick(&window, Qt::Key_F5);
        QVERIFY(m_program->environment.messages().isEmpty());
        QCOMPARE(storedLetters(), Rows({{"02/01/2023", "DR A", "OBJET A", "A1", "", "A3", "", "", "", "A7"},
                                        {"05/03/2023", "DR B", "OBJET B", "B1", "", "", "", "", "", ""}}));
    }

    // The list is wider than its frame: choosing a row, by a click on its text or with the keyboard,
    // leaves the list where the user scrolled it, date and recipient in view.
    void choosingARowKeepsTheListsSidewaysPosition_data() {
        QTest::addColumn<int>("scrolled");
        QTest::newRow("the list at its left") << 0;
        QTest::newRow("the list scrolled a little") << 40;
    }
    void choosingARowKeepsTheListsSidewaysPosition() {
        QFETCH(int, scrolled);
        // Nine letters of two lines make 27 rows, more than the list shows at once.
        for (int month = 1; month <= 9; ++month)
            storeLetter(QStringLiteral("02/0%1/2023").arg(month), "DR A", "OBJET A", {"LIGNE 1", "LIGNE 2"});
        LetterWindow window(m_program->record);
        QVERIFY(showActive(window));
        ReportList *list = window.findChild<ReportList *>("letterList");
        QScrollBar *sideways = list->horizontalScrollBar();
        // The columns total 730 pixels in a 550-pixel list, so the horizontal bar has room; this
        // guards each data row's offset.
        QVERIFY(sideways->maximum() > scrolled);
        sideways->setValue(scrolled);

        const QRect text = list->visualRect(list->model()->index(1, 3));
        // Clicks 20 pixels inside the text cell of row 1 at the scrolled position.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, {text.left() + 20, text.center().y()});
        QCOMPARE(field(window, "recipientField")->text(), QStringLiteral("DR A"));
        QCOMPARE(list->currentIndex().column(), 3);
        list->scrollTo(list->currentIndex()); // what the click's delayed scrolling does
        QCOMPARE(sideways->value(), scrolled);

        // The keyboard goes down the rows, past the bottom: the list follows downwards only.
        list->setFocus();
        // Starting from row 1, twenty Down presses reach row 21.
        for (int row = 0; row < 20; ++row)
            QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentRowIndex(), 21);
        QVERIFY(list->verticalScrollBar()->value() > 0);
        // The current row ends inside the viewport, so the list followed it down.
        QVERIFY(list->visualRect(list->currentIndex()).bottom() <= list->viewport()->height());
        QCOMPARE(sideways->value(), scrolled);
    }

    // Saving under the date of a stored letter replaces it; the list then shows one letter there.
    void aSecondLetterOnADateReplacesTheFirst() {
        storeLetter(Today, "DR A", "OBJET A", {"ANCIEN"});
        LetterWindow window(m_program->record);
        fillLetter(window, Today, "DR B", "OBJET B", {"NOUVEAU"});
        // save is called directly; the one stored letter on this date is replaced.
        window.save();
        QCOMPARE(storedLetters(), Rows({{Today, "DR B", "OBJET B", "NOUVEAU", "", "", "", "", "", ""}}));
        // The list shows the new letter's row and its closing row only.
        QCOMPARE(listColumn(window.findChild<ReportList *>("letterList"), 3), QStringList({"NOUVEAU", ""}));
    }

    // The checks run in order: date, recipient, subject, lines.
    void aRefusedSaveWritesNothing_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("message");
        // The date error wins even when every other field is empty, because the date is checked
        // first.
        QTest::newRow("wrong date before all") << "31/02/2023"
                                               << ""
                                               << "" << QStringList{} << WrongDate;
        QTest::newRow("date of another year to come") << "01/01/2025"
                                                      << "DR"
                                                      << "OBJET" << QStringList{"X"} << WrongDate;
        // Both the recipient and the subject are empty; only the recipient message shows.
        QTest::newRow("empty recipient wins over empty subject")
            << Today << ""
            << "" << QStringList{"X"} << "Indiquez le destinataire !";
        QTest::newRow("empty subject") << Today << "DR"
                                       << "" << QStringList{"X"} << "Objet incorrect !";
        // Lines that are all empty count as no text.
        QTest::newRow("no line") << Today << "DR"
                                 << "OBJET" << QStringList{"", ""} << "Textes incorrects !";
    }
    void aRefusedSaveWritesNothing() {
        QFETCH(QString, date);
        QFETCH(QString, recipient);
        QFETCH(QString, subject);
        QFETCH(QStringList, lines);
        QFETCH(QString, message);
        LetterWindow window(m_program->record);
        fillLetter(window, date, recipient, subject, lines);
        window.findChild<QPushButton *>("validateButton")->click();
        QCOMPARE(m_program->environment.messages().titles(), QStringList{"Erreur"});
        QCOMPARE(m_program->environment.messages().texts(), QStringList{message});
        QCOMPARE(storedLetters(), Rows());
        // A refused save leaves the fields as they were.
        QCOMPARE(field(window, "recipientField")->text(), recipient);
    }

    // The letter named by the date field goes; the list keeps it until it is filled again.
    void deletingRemovesTheLetterOfTheDateTyped_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Alt+Delete") << true;
        QTest::newRow("Delete button") << false;
    }
    void deletingRemovesTheLetterOfTheDateTyped() {
        QFETCH(bool, byKey);
        storeLetter("02/01/2023", "DR A", "OBJET A", {"A1"});
        storeLetter(Today, "DR B", "OBJET B", {"B1"});
        LetterWindow window(m_program->record);
        QVERIFY(showActive(window));
        // The filled values match neither stored letter; the delete chooses by the date alone.
        fillLetter(window, "02/01/2023", "DR", "OBJ", {"X"});
        if (byKey)
            QTest::keyClick(&window, Qt::Key_Delete, Qt::AltModifier);
        else
            window.findChild<QPushButton *>("deleteButton")->click();
        QVERIFY(m_program->environment.messages().isEmpty());
        QCOMPARE(storedLetters(), Rows({{Today, "DR B", "OBJET B", "B1", "", "", "", "", "", ""}}));
        // After the delete every field empties except the date.
        QCOMPARE(fieldTexts(window), QStringList({"02/01/2023", "", "", "", "", "", "", "", ""}));
        // The window's list still shows A1 until it is filled again, while the record's section
        // already shows only B1.
        QCOMPARE(listColumn(window.findChild<ReportList *>("letterList"), 3), QStringList({"A1", "", "B1", ""}));
        QCOMPARE(listColumn(m_program->record.sectionList(Section::Letters), 3), QStringList({"B1"}));

        // A two-digit year set straight into the field, with no typing gesture, makes remove
        // refuse with the date message.
        field(window, "dateField")->setText("2/1/23");
        window.remove();
        QCOMPARE(m_program->environment.messages().texts(), QStringList{WrongDate});
    }

    // The letter stored for the date comes into the fields when the window opens on that date and when
    // the date is typed, in any accepted spelling; a save keeps what the fields show.
    void theLetterOfTheDateIsShownAndSavedAsShown() {
        storeLetter(Today, "DR A", "OBJET A", {"A1", "A2", "", "", "", "", "A7"});
        storeLetter("05/03/2024", "DR B", "OBJET B", {"B1"});
        LetterWindow window(m_program->record);
        QVERIFY(showActive(window));
        QCOMPARE(fieldTexts(window), QStringList({Today, "DR A", "OBJET A", "A1", "A2", "", "", "", ""}));

        // A date without leading zeros loads that date's letter and moves focus to the recipient.
        typeDate(window.findChild<DateField *>("dateField"), "5/3/2024");
        QCOMPARE(fieldTexts(window), QStringList({"05/03/2024", "DR B", "OBJET B", "B1", "", "", "", "", ""}));
        QCOMPARE(QApplication::focusWidget(), field(window, "recipientField"));
        inputLine(window, 2)->setText("B2");
        QTest::keyClick(&window, Qt::Key_F5);
        QVERIFY(m_program->environment.messages().isEmpty());
        // Today's letter is untouched and keeps its seventh line.
        QCOMPARE(storedLetters(), Rows({{"05/03/2024", "DR B", "OBJET B", "B1", "B2", "", "", "", "", ""},
                                        {Today, "DR A", "OBJET A", "A1", "A2", "", "", "", "", "A7"}}));

        // A date without a letter empties fields that only showed another date's letter.
        typeDate(window.findChild<DateField *>("dateField"), "01032024");
        QCOMPARE(fieldTexts(window), QStringList({"01/03/2024", "", "", "", "", "", "", "", ""}));
    }

    // What the user typed before typing a date without a letter stays, and is saved on that date.
    void aLetterTypedBeforeItsDateIsKept() {
        LetterWindow window(m_program->record);
        QVERIFY(showActive(window));
        fillLetter(window, Today, "DR C", "OBJET C", {"C1"});
        // This date has no stored letter, so the fields typed before it stay.
        typeDate(window.findChild<DateField *>("dateField"), "01/03/2024");
        QCOMPARE(fieldTexts(window), QStringList({"01/03/2024", "DR C", "OBJET C", "C1", "", "", "", "", ""}));
        QTest::keyClick(&window, Qt::Key_F5);
        QCOMPARE(storedLetters(), Rows({{"01/03/2024", "DR C", "OBJET C", "C1", "", "", "", "", "", ""}}));
    }

    // A date typed and saved at once, when it names a stored letter, first shows that letter: the
    // save waits for the user to see what it would replace.
    void aSaveOnATypedDateOfAStoredLetterFirstShowsIt() {
        storeLetter("05/03/2024", "DR B", "OBJET B", {"B1"});
        LetterWindow window(m_program->record);
        QVERIFY(showActive(window));
        fillLetter(window, Today, "DR C", "OBJET C", {"C1"});
        auto *date = window.findChild<DateField *>("dateField");
        date->setFocus();
        // Typed with no Enter and without leaving the field.
        QTest::keyClicks(date, "05/03/2024");
        // The first F5 loads the stored letter of the typed date instead of saving the typed
        // letter.
        QTest::keyClick(&window, Qt::Key_F5);
        QCOMPARE(fieldTexts(window), QStringList({"05/03/2024", "DR B", "OBJET B", "B1", "", "", "", "", ""}));
        QCOMPARE(storedLetters(), Rows({{"05/03/2024", "DR B", "OBJET B", "B1", "", "", "", "", "", ""}}));
        // The second F5 saves what now shows, the stored letter unchanged, so the table stays the
        // same.
        QTest::keyClick(&window, Qt::Key_F5);
        QCOMPARE(storedLetters(), Rows({{"05/03/2024", "DR B", "OBJET B", "B1", "", "", "", "", "", ""}}));
        QVERIFY(m_program->environment.messages().isEmpty());
    }

private:
    // Owns the program for the current test; reset in cleanup.
    std::unique_ptr<ClinicalProgram> m_program;
};

QTEST_MAIN(TestLetterWindow)
#include "TestLetterWindow.moc"
