/*
 * Drives SevenLineWindow for both document kinds, the certificate and the sick leave, through its
 * widgets, keys and public save and remove calls. After each step it checks three places: the
 * kind's database table, the window's lines list and the record's section list. Every test
 * function and every data row gets a fresh ClinicalProgram from init, which cleanup drops, so
 * messages and stored rows start from what the test itself writes. The helpers map a data-row kind
 * name to its SevenLineKind, read and write the kind's table directly, and reach the typed fields
 * by their object names. Tests that set programState().today do so before building the window.
 */
#include "WindowChecks.h"
#include "documents/SevenLineWindow.h"
#include "print/ScreenFonts.h"
#include "record/ClinicalTestHelpers.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

const QString Today = QStringLiteral("15/03/2024");
// The datenum text expected beside Today in stored rows. storedDocuments orders by that column, so
// documents of several dates come back in date-number order.
const QString TodayNumber = QStringLiteral("1710460800");
// Compared verbatim with the message the window shows when its date is refused, on save as well as
// on remove. Any change of wording in the window fails these checks.
const QString WrongDate = QStringLiteral("La date est incorrecte! (doit être sous la forme JJ/MM/AAAA)");

// Any name other than "sick leave" yields the certificate kind, so a data row with a misspelt name
// runs as a certificate.
const SevenLineKind &kindNamed(const QString &name) {
    return name == "sick leave" ? sickLeaveKind() : certificateKind();
}

// Resolves the table name through the kind's database definition, so the queries below follow the
// kind instead of naming a table.
QString tableOf(const SevenLineKind &kind) {
    return QLatin1String(tableDefinition(kind.table.db).table);
}

// Every stored document: date, date number and the seven lines.
Rows storedDocuments(const SevenLineKind &kind) {
    // Each returned row has nine fields in the selected order. Index 0 is the date, index 1 its
    // number and index 2 the first line, which deletingRemovesTheDocumentOfTheDate reads.
    return storedRows(kind.table.db, QStringLiteral("select dateEx,datenum,txt1,txt2,txt3,txt4,txt5,txt6,txt7 "
                                                    "from %1 order by datenum")
                                         .arg(tableOf(kind)));
}

// Writes a row straight into the table without going through the window. It starts with the same
// leading "7" that storeRecordPatient gives patient 7, then the date and its date number, then the
// lines. Callers pass seven lines so that txt1 to txt7 are all filled.
void storeDocument(const SevenLineKind &kind, const QString &date, const QStringList &lines) {
    storeRow(kind.table.db, QStringList{"7", date, dateNumberText(date)} + lines);
}

QLineEdit *inputLine(QWidget &window, int line) {
    return window.findChild<QLineEdit *>(QStringLiteral("line%1").arg(line));
}

// Uses setText, which sends no key events, unlike typeText. lines[0] goes to line1, and fields
// beyond the given lines keep their text.
void typeLines(QWidget &window, const QStringList &lines) {
    for (int line = 0; line < lines.size(); ++line)
        inputLine(window, line + 1)->setText(lines[line]);
}

// Reads the fields 1 to TypedLineCount in order. The tests compare the result with six texts,
// which a stored document's seventh line never reaches.
QStringList inputTexts(QWidget &window) {
    QStringList texts;
    for (int line = 1; line <= TypedLineCount; ++line)
        texts << inputLine(window, line)->text();
    return texts;
}

// Patient 7 as the patients table holds him: born on 10/05/1978, 45 years old on 15/03/2024.
void storeRecordPatient() {
    // The row carries the name, the birth date with its date number, and the age "45" that the
    // model texts in aModelChosenFromTheKeyboardFillsTheLines expect. Changing any of them changes
    // those expected lines.
    storeRow(Db::Dbpatient, {"7", "DUPONT JEAN", "", "", "10/05/1978", dateNumberText("10/05/1978"), "45", "ans", "M",
                             "M", "2", "", "", "", ""});
}

// Names come out in list order, which is the order chooseModelByKeyboard walks with the Down key.
QStringList modelNames(QWidget &window) {
    QStringList names;
    const QListWidget *models = window.findChild<QListWidget *>("modelList");
    for (int row = 0; row < models->count(); ++row)
        names << models->item(row)->text();
    return names;
}

// The user reaches the models with Alt+M, goes down to the model and takes it with Enter.
void chooseModelByKeyboard(QWidget &window, const QString &name) {
    // Alt+M goes to whatever widget has focus. The next check requires the shortcut to move focus
    // to modelList from there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
    auto *models = window.findChild<QListWidget *>("modelList");
    QCOMPARE(QApplication::focusWidget(), models);
    // indexOf returns -1 for a name the window does not offer, and QVERIFY2 then stops before any
    // key is pressed.
    const int row = int(modelNames(window).indexOf(name));
    QVERIFY2(row >= 0, qPrintable(name + " is not offered"));
    // Starting at row 0 makes the number of Down presses equal the model's index, whatever row was
    // current before. For example, index 2 takes two presses.
    models->setCurrentRow(0);
    for (int step = 0; step < row; ++step)
        QTest::keyClick(models, Qt::Key_Down);
    QCOMPARE(models->currentItem()->text(), name);
    // Enter on the current item takes the model. The tests then expect either the days field or
    // line1 to hold focus.
    QTest::keyClick(models, Qt::Key_Return);
}

// Shared by the _data slots that only need one row per kind, so each such test runs once for the
// certificate and once for the sick leave.
void addKinds() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("certificate") << "certificate";
    QTest::newRow("sick leave") << "sick leave";
}

} // namespace

// Each private slot is a test case. Qt Test calls init before and cleanup after every test
// function and every data row. Windows are locals of the test slots, so they are destroyed before
// cleanup drops the program they were built on.
class TestSevenLineWindows : public QObject {
    Q_OBJECT

private slots:
    // Every window in a test is built on this program's record, and every message check reads this
    // program's environment, so nothing carries over from an earlier test.
    void init() { m_program = std::make_unique<ClinicalProgram>(); }
    void cleanup() { m_program.reset(); }

    // The kinds differ in window title, heading, delete caption, delete button width and the width
    // of the list's text column. Every other position is the same for both kinds.
    void showsItsWidgetsAtTheirPlaces_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("deleteCaption");
        QTest::addColumn<int>("deleteWidth");
        QTest::addColumn<int>("textWidth");
        QTest::newRow("certificate") << "certificate"
                                     << "CERTIFICAT MEDICAL"
                                     << "CERTIFICAT MEDICAL DU"
                                     << "(#ALT+SUP) Supprimer le certificat" << 200 << 500;
        QTest::newRow("sick leave") << "sick leave"
                                    << "CONGE DE MALADIE"
                                    << "CONGE DE MALADIE DU"
                                    << "(#ALT+SUP) Supprimer le congé" << 180 << 450;
    }
    void showsItsWidgetsAtTheirPlaces() {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, heading);
        QFETCH(QString, deleteCaption);
        QFETCH(int, deleteWidth);
        QFETCH(int, textWidth);
        // The window is built without being shown, which is enough to check its size, texts and
        // geometries.
        SevenLineWindow window(kindNamed(kind), m_program->record);
        QCOMPARE(window.windowTitle(), title);
        QCOMPARE(window.size(), QSize(700, 500));

        const QHash<QString, QLabel *> labels = labelsOf(window);
        QCOMPARE(framesOf(window), QList<QRect>{QRect(10, 10, 550, 210)});
        QCOMPARE(labels.value("actTitle")->text(), heading);
        // The heading spans x from 20 to 160, and the date label starts at 160, right after it.
        QCOMPARE(labels.value("actTitle")->geometry(), QRect(20, 23, 140, 20));
        QCOMPARE(labels.value("dateLabel")->text(), Today);
        QCOMPARE(labels.value("dateLabel")->geometry(), QRect(160, 23, 90, 20));
        for (const char *name : {"actTitle", "dateLabel"}) {
            QCOMPARE(labels.value(name)->font(), screenFont(ScreenFont::Trebuchet9Bold));
            QCOMPARE(labels.value(name)->palette().color(QPalette::WindowText), QColor(2, 97, 141));
        }
        QCOMPARE(labels.value("Sélectionnez une date >>")->geometry(), QRect(320, 23, 150, 20));
        QCOMPARE(window.findChild<QComboBox *>("dateChooser")->geometry(), QRect(460, 23, 90, 20));
        QCOMPARE(labels.value("T   E   X   T   E ")->geometry(), QRect(20, 53, 500, 20));
        QCOMPARE(labels.value("T   E   X   T   E ")->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        // The six fields stack 22 pixels apart: line1 sits at (30, 75) and line6 at (30, 185),
        // since 53 + 22 × 6 = 185.
        for (int line = 1; line <= 6; ++line)
            QCOMPARE(inputLine(window, line)->geometry(), QRect(30, 53 + 22 * line, 500, 20));

        // The print button sits below the lines list (y 440, after the list ends at 430). The
        // other three buttons share the row at y 245.
        checkButtons(window, {{"quitButton", {10, 245, 120, 30}, "(#ESC) Quitter"},
                              {"deleteButton", {200, 245, deleteWidth, 30}, deleteCaption},
                              {"validateButton", {450, 245, 110, 30}, "(#F5) Valider"},
                              {"printButton", {260, 440, 120, 30}, "(#F4) Imprimer"}});

        // The list has a text column whose width depends on the kind, plus a 4-pixel second column
        // with an empty header. One whole row is selected at a time.
        const ReportList *lines = window.findChild<ReportList *>("linesList");
        QCOMPARE(lines->geometry(), QRect(10, 280, 550, 150));
        QCOMPARE(lines->headerText(0), QStringLiteral("T E X T E"));
        QCOMPARE(lines->columnWidth(0), textWidth);
        QCOMPARE(lines->headerText(1), QString());
        QCOMPARE(lines->columnWidth(1), 4);
        QCOMPARE(lines->palette().color(QPalette::Base), QColor(253, 229, 179));
        QCOMPARE(lines->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(lines->selectionMode(), QAbstractItemView::SingleSelection);
    }

    // The user types the lines, going on with Enter; Enter in line 6 saves. A second save on the
    // same date replaces the first document.
    void savingTwiceOnADateKeepsOneDocumentWithTheSecondText_data() { addKinds(); }
    void savingTwiceOnADateKeepsOneDocumentWithTheSecondText() {
        QFETCH(QString, kind);
        const SevenLineKind &lineKind = kindNamed(kind);
        SevenLineWindow window(lineKind, m_program->record);
        QVERIFY(showActive(window));
        const QList<QStringList> texts{{"repos de 3 jours", "", "", "", "", "a compter de ce jour"},
                                       {"repos de 5 jours", "sauf complication", "", "", "", ""}};
        for (const QStringList &text : texts) {
            QStringList shown;
            for (int line = 1; line <= 6; ++line) {
                QCOMPARE(QApplication::focusWidget(), inputLine(window, line));
                // The second time the lines show the stored document: the user types them anew.
                inputLine(window, line)->clear();
                typeText(inputLine(window, line), text[line - 1]);
                QTest::keyClick(inputLine(window, line), Qt::Key_Return);
                // The fields are expected to show the typed text in upper case, and that is also
                // what gets saved.
                shown << text[line - 1].toUpper();
            }
            QCOMPARE(inputTexts(window), shown);
            QCOMPARE(QApplication::focusWidget(), inputLine(window, 1));
        }
        QVERIFY(m_program->environment.messages().isEmpty());
        const QStringList second{"REPOS DE 5 JOURS", "SAUF COMPLICATION", "", "", "", "", ""};
        // Only one row remains for Today, holding the second text. Its seventh line is empty
        // because no field feeds it.
        QCOMPARE(storedDocuments(lineKind), Rows({QStringList{Today, TodayNumber} + second}));
        QCOMPARE(listColumn(window.findChild<ReportList *>("linesList"), 0), second);
        // The record's section list pairs each line with the document date. Here only the two
        // non-empty lines of the second text appear.
        QCOMPARE(listRows(m_program->record.sectionList(lineKind.section)),
                 QList<QStringList>({{Today, "REPOS DE 5 JOURS"}, {Today, "SAUF COMPLICATION"}}));
        // The chooser was filled when the window opened.
        QCOMPARE(chooserDates(window.findChild<QComboBox *>("dateChooser")), QStringList());
    }

    // typed may hold fewer than six lines, while stored always holds seven uppercased lines.
    // inRecord is column 1 of the record's section list after the save.
    void whatIsTypedIsStoredAsSevenLines_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("inRecord");
        QTest::newRow("only line 4") << "certificate" << QStringList{"", "", "", "apte"}
                                     << QStringList{"", "", "", "APTE", "", "", ""} << QStringList{"", "APTE"};
        // A line of spaces counts as text: the save is accepted and the spaces are stored as they
        // are, not trimmed.
        QTest::newRow("a line of spaces")
            << "sick leave" << QStringList{"   "} << QStringList{"   ", "", "", "", "", "", ""} << QStringList{"   "};
        // Quotes, apostrophes and semicolons pass through to the table and both lists unchanged,
        // apart from upper-casing (œ becomes Œ).
        QTest::newRow("quotes, apostrophes, semicolons")
            << "certificate" << QStringList{"l'œil \"droit\"; 2 jours", "a; b"}
            << QStringList{"L'ŒIL \"DROIT\"; 2 JOURS", "A; B", "", "", "", "", ""}
            << QStringList{"L'ŒIL \"DROIT\"; 2 JOURS", "A; B"};
        QTest::newRow("lines 1 and 6") << "sick leave" << QStringList{"un", "", "", "", "", "six"}
                                       << QStringList{"UN", "", "", "", "", "SIX", ""} << QStringList{"UN", "", "SIX"};
    }
    void whatIsTypedIsStoredAsSevenLines() {
        QFETCH(QString, kind);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, inRecord);
        const SevenLineKind &lineKind = kindNamed(kind);
        SevenLineWindow window(lineKind, m_program->record);
        QVERIFY(showActive(window));
        // Only the given fields receive keystrokes, and F5 pressed on the window then saves.
        for (int line = 0; line < typed.size(); ++line)
            typeText(inputLine(window, line + 1), typed[line]);
        QTest::keyClick(&window, Qt::Key_F5);
        QVERIFY(m_program->environment.messages().isEmpty());
        QCOMPARE(storedDocuments(lineKind), Rows({QStringList{Today, TodayNumber} + stored}));
        QCOMPARE(listColumn(window.findChild<ReportList *>("linesList"), 0), stored);
        QCOMPARE(listColumn(m_program->record.sectionList(lineKind.section), 1), inRecord);
    }

    void aRefusedSaveWritesNothing_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("today");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("message");
        // The first two rows have a valid date but no non-empty line. The last three have a
        // missing or invalid date.
        QTest::newRow("no line") << "certificate" << Today << QStringList{} << "Textes incorrects !";
        QTest::newRow("empty lines") << "sick leave" << Today << QStringList{"", "", ""} << "Textes incorrects !";
        QTest::newRow("no date") << "certificate"
                                 << "" << QStringList{"APTE"} << WrongDate;
        QTest::newRow("a date that does not exist") << "sick leave"
                                                    << "30/02/2024" << QStringList{"REPOS"} << WrongDate;
        // With both a wrong date and no line, the date message is the one shown, so the date is
        // checked before the lines.
        QTest::newRow("wrong date and no line") << "certificate"
                                                << "2024-03-15" << QStringList{} << WrongDate;
    }
    void aRefusedSaveWritesNothing() {
        QFETCH(QString, kind);
        QFETCH(QString, today);
        QFETCH(QStringList, typed);
        QFETCH(QString, message);
        // Set before the window is built, so the window takes this value as its date.
        programState().today = today;
        const SevenLineKind &lineKind = kindNamed(kind);
        SevenLineWindow window(lineKind, m_program->record);
        QVERIFY(showActive(window));
        typeLines(window, typed);
        // The button click takes the same path as F5 and must produce the single error message
        // below.
        window.findChild<QPushButton *>("validateButton")->click();
        QCOMPARE(m_program->environment.messages().titles(), QStringList{"Erreur"});
        QCOMPARE(m_program->environment.messages().texts(), QStringList{message});
        QCOMPARE(storedDocuments(lineKind), Rows());
        // The typed values here are already uppercase or empty, so this comparison holds whether
        // or not the fields change case.
        QCOMPARE(inputTexts(window).mid(0, typed.size()), typed);
    }

    // A click copies the document's lines into the fields; saving right after rewrites the same
    // document, line 7 (which has no field) included.
    void aClickedDocumentIsSavedBackUnchanged_data() { addKinds(); }
    void aClickedDocumentIsSavedBackUnchanged() {
        QFETCH(QString, kind);
        const SevenLineKind &lineKind = kindNamed(kind);
        // Seven lines, the last of which has no field to show it in.
        const QStringList document{"UN", "DEUX", "", "QUATRE", "", "SIX", "SEPT"};
        storeDocument(lineKind, Today, document);
        SevenLineWindow window(lineKind, m_program->record);
        QVERIFY(showActive(window));
        ReportList *lines = window.findChild<ReportList *>("linesList");
        // Opened on Today, the window lists the stored document at once, and the record's section
        // list holds the same lines.
        QCOMPARE(listColumn(lines, 0), document);
        QCOMPARE(listColumn(m_program->record.sectionList(lineKind.section), 1), document);
        // Focus is moved away first, so the next check proves that the click itself puts focus
        // back on line1.
        window.findChild<QPushButton *>("quitButton")->setFocus();
        // Row 4 is an empty line. Clicking any row of the document copies all six field lines, not
        // just the clicked one.
        clickRow(lines, 4);
        QCOMPARE(inputTexts(window), document.mid(0, 6));
        QCOMPARE(QApplication::focusWidget(), inputLine(window, 1));
        QCOMPARE(window.documentDate(), Today);
        QTest::keyClick(&window, Qt::Key_F5);
        QVERIFY(m_program->environment.messages().isEmpty());
        QCOMPARE(storedDocuments(lineKind), Rows({QStringList{Today, TodayNumber} + document}));
    }

    // The chooser lists each date once, oldest first; choosing one shows its document and leaves the
    // typed lines alone. Two documents stored under one date list fourteen lines; a click copies the
    // first seven.
    void choosingADateShowsItsDocument_data() { addKinds(); }
    void choosingADateShowsItsDocument() {
        QFETCH(QString, kind);
        const SevenLineKind &lineKind = kindNamed(kind);
        const QStringList first{"A1", "A2", "A3", "A4", "A5", "A6", "A7"};
        const QStringList second{"B1", "", "", "", "", "", "B7"};
        // Two documents stored under the same date, plus an older one, give the chooser a repeated
        // date and a date to sort before it.
        storeDocument(lineKind, "10/01/2024", first);
        storeDocument(lineKind, "10/01/2024", second);
        storeDocument(lineKind, "05/12/2023", {"ANCIEN", "", "", "", "", "", ""});
        SevenLineWindow window(lineKind, m_program->record);
        QVERIFY(showActive(window));
        QComboBox *chooser = window.findChild<QComboBox *>("dateChooser");
        // The repeated 10/01/2024 appears once, and the older date comes first.
        QCOMPARE(chooserDates(chooser), QStringList({"05/12/2023", "10/01/2024"}));
        ReportList *lines = window.findChild<ReportList *>("linesList");
        // Nothing is stored for Today, so the list starts empty.
        QCOMPARE(lines->rowCount(), 0);

        typeLines(window, {"EN COURS"});
        chooseDate(chooser, "10/01/2024");
        QCOMPARE(window.documentDate(), QStringLiteral("10/01/2024"));
        // Both documents of the date are listed, first then second, as fourteen rows.
        QCOMPARE(listColumn(lines, 0), first + second);
        // After the date is chosen, the fields hold the first document's six lines.
        QCOMPARE(inputTexts(window), first.mid(0, 6));

        // Scrolling makes row 13, the second document's last line, visible so that it can be
        // clicked.
        lines->scrollToBottom();
        clickRow(lines, 13);
        // Clicking a row of the second document still leaves the first document's lines in the
        // fields.
        QCOMPARE(inputTexts(window), first.mid(0, 6));
        window.save();
        // A single row remains for the date, holding A1 and A7. The save replaced both stored
        // documents with one, and its seventh line came from the first document.
        QCOMPARE(storedRows(lineKind.table.db,
                            QStringLiteral("select txt1,txt7 from %1 where dateEx=?").arg(tableOf(lineKind)),
                            {"10/01/2024"}),
                 Rows({{"A1", "A7"}}));
    }

    // Alt+Delete and the Delete button delete the document of the date shown; the list keeps its
    // lines until the document is shown again, the record's list follows at once.
    void deletingRemovesTheDocumentOfTheDate_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("byKey");
        QTest::newRow("certificate, Alt+Delete") << "certificate" << true;
        QTest::newRow("sick leave, button") << "sick leave" << false;
    }
    void deletingRemovesTheDocumentOfTheDate() {
        QFETCH(QString, kind);
        QFETCH(bool, byKey);
        const SevenLineKind &lineKind = kindNamed(kind);
        // One document for Today, which the delete must remove, and one for another date, which
        // must survive.
        storeDocument(lineKind, Today, {"DU JOUR", "", "", "", "", "", ""});
        storeDocument(lineKind, "01/02/2024", {"AUTRE", "", "", "", "", "", ""});
        SevenLineWindow window(lineKind, m_program->record);
        QVERIFY(showActive(window));
        typeLines(window, {"TAPE"});
        if (byKey)
            QTest::keyClick(&window, Qt::Key_Delete, Qt::AltModifier);
        else
            window.findChild<QPushButton *>("deleteButton")->click();
        QVERIFY(m_program->environment.messages().isEmpty());
        // Only the other date's row is left. Index 2 of a stored row is its first line.
        QCOMPARE(storedDocuments(lineKind).size(), 1);
        QCOMPARE(storedDocuments(lineKind)[0][2], QStringLiteral("AUTRE"));
        // The delete also clears the typed first line.
        QCOMPARE(inputLine(window, 1)->text(), QString());
        // The list still shows the deleted document until it is shown again.
        QCOMPARE(listColumn(window.findChild<ReportList *>("linesList"), 0).first(), QStringLiteral("DU JOUR"));
        QCOMPARE(listRows(m_program->record.sectionList(lineKind.section)),
                 QList<QStringList>({{"01/02/2024", "AUTRE"}}));

        // Nothing left for the date: nothing happens.
        typeLines(window, {"TAPE"});
        // No row is left for the date, so remove shows no message and the typed line stays.
        window.remove();
        QVERIFY(m_program->environment.messages().isEmpty());
        QCOMPARE(inputLine(window, 1)->text(), QStringLiteral("TAPE"));
    }

    void deletingUnderAWrongDateIsRefused() {
        // April has only 30 days, so this date is refused. remove checks the date even on a window
        // that was never shown.
        programState().today = QStringLiteral("31/04/2024");
        SevenLineWindow window(certificateKind(), m_program->record);
        window.remove();
        QCOMPARE(m_program->environment.messages().texts(), QStringList{WrongDate});
    }

    // The replacement is written in one go: when the new document cannot be written, the old one
    // stays and so do the typed lines.
    void aWriteThatFailsKeepsTheStoredDocumentAndTheTypedLines_data() { addKinds(); }
    void aWriteThatFailsKeepsTheStoredDocumentAndTheTypedLines() {
        QFETCH(QString, kind);
        const SevenLineKind &lineKind = kindNamed(kind);
        storeDocument(lineKind, Today, {"ANCIEN", "", "", "", "", "", ""});
        // An SQLite trigger aborts every insert on the kind's table with the message 'disque
        // plein'. The save's insert then fails after it has tried to replace the old row.
        QVERIFY(db(lineKind.table.db)
                    .execute(QStringLiteral("create trigger refuse before insert on %1 begin select "
                                            "raise(abort, 'disque plein'); end")
                                 .arg(tableOf(lineKind))));
        SevenLineWindow window(lineKind, m_program->record);
        typeLines(window, {"NOUVEAU"});
        window.save();
        // Exactly one message is shown, and it carries the database's error text.
        QCOMPARE(m_program->environment.messages().shown.size(), 1);
        QVERIFY(m_program->environment.messages().texts().first().contains("disque plein"));
        // The old row is still there, so the removal of the old document and the insert of the new
        // one were undone together.
        QCOMPARE(storedDocuments(lineKind), Rows({{Today, dateNumberText(Today), "ANCIEN", "", "", "", "", "", ""}}));
        QCOMPARE(inputLine(window, 1)->text(), QStringLiteral("NOUVEAU"));
        // The list still shows the old document after the failed save.
        QCOMPARE(listColumn(window.findChild<ReportList *>("linesList"), 0).first(), QStringLiteral("ANCIEN"));
    }

    void escapeAndTheQuitButtonCloseTheWindow_data() {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Escape") << true;
        QTest::newRow("quit button") << false;
    }
    void escapeAndTheQuitButtonCloseTheWindow() {
        QFETCH(bool, byEscape);
        SevenLineWindow window(sickLeaveKind(), m_program->record);
        QVERIFY(showActive(window));
        typeLines(window, {"NON SAUVE"});
        if (byEscape)
            QTest::keyClick(&window, Qt::Key_Escape);
        else
            window.findChild<QPushButton *>("quitButton")->click();
        // The window is closing, and the typed line was not saved on the way out.
        QVERIFY(window.isClosing());
        QCOMPARE(storedDocuments(sickLeaveKind()), Rows());
    }

    // Opened on a day whose document is stored, the window shows its lines: the line added joins them,
    // and the save keeps every line shown, the seventh included.
    void todaysDocumentIsShownAndALineAddedKeepsTheOthers_data() { addKinds(); }
    void todaysDocumentIsShownAndALineAddedKeepsTheOthers() {
        QFETCH(QString, kind);
        const SevenLineKind &lineKind = kindNamed(kind);
        // A stored document whose seventh line, "SIGNE", never appears in a field.
        storeDocument(lineKind, Today, {"REPOS", "3 JOURS", "", "", "", "", "SIGNE"});
        SevenLineWindow window(lineKind, m_program->record);
        QVERIFY(showActive(window));
        // Opened on Today, the fields show the first six stored lines.
        QCOMPARE(inputTexts(window), QStringList({"REPOS", "3 JOURS", "", "", "", ""}));
        // Two Enters move focus from line1 to line3 without changing the text. The loop variable
        // only counts the presses.
        for (int line = 1; line <= 2; ++line)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        typeText(inputLine(window, 3), "sauf complication");
        QTest::keyClick(&window, Qt::Key_F5);
        QVERIFY(m_program->environment.messages().isEmpty());
        // The stored row keeps the two shown lines, adds the new third one uppercased, and still
        // has "SIGNE" as its seventh line.
        QCOMPARE(storedDocuments(lineKind),
                 Rows({{Today, TodayNumber, "REPOS", "3 JOURS", "SAUF COMPLICATION", "", "", "", "SIGNE"}}));
    }

    // A model chosen from the keyboard fills the typed lines from the patient and the date, after its
    // number of days when it asks for one; F5 then saves them as typed lines.
    void aModelChosenFromTheKeyboardFillsTheLines_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("days"); // empty: the model asks none
        QTest::addColumn<QStringList>("lines");
        // Three days from 15/03/2024 end on 17/03/2024: the range is inclusive, so the end is the
        // start plus the days minus one.
        QTest::newRow("a sick leave of three days") << "sick leave"
                                                    << "Arrêt de travail"
                                                    << "3"
                                                    << QStringList{"JE SOUSSIGNÉ, CERTIFIE QUE L'ÉTAT DE SANTÉ DE",
                                                                   "DUPONT JEAN, ÂGÉ(E) DE 45 ANS,",
                                                                   "NÉCESSITE UN ARRÊT DE TRAVAIL DE 3 JOUR(S),",
                                                                   "DU 15/03/2024 AU 17/03/2024 INCLUS,",
                                                                   "SAUF COMPLICATIONS.",
                                                                   ""};
        // This model asks no days. Its lines use the patient's name, birth date and age, and the
        // window's date.
        QTest::newRow("a certificate without days")
            << "certificate"
            << "Aptitude au sport"
            << ""
            << QStringList{"JE SOUSSIGNÉ, CERTIFIE AVOIR EXAMINÉ CE JOUR DUPONT JEAN,",
                           "NÉ(E) LE 10/05/1978, ÂGÉ(E) DE 45 ANS,",
                           "ET N'AVOIR CONSTATÉ À CE JOUR AUCUNE CONTRE-INDICATION",
                           "À LA PRATIQUE DU SPORT EN LOISIR ET EN COMPÉTITION.",
                           "",
                           "CERTIFICAT ÉTABLI LE 15/03/2024 À LA DEMANDE DE L'INTÉRESSÉ(E)."};
    }
    void aModelChosenFromTheKeyboardFillsTheLines() {
        QFETCH(QString, kind);
        QFETCH(QString, model);
        QFETCH(QString, days);
        QFETCH(QStringList, lines);
        // Without this row the name and age would stay empty, as
        // wrongDaysAreRefusedAndTheLinesStay shows.
        storeRecordPatient();
        const SevenLineKind &lineKind = kindNamed(kind);
        // A document already stored for Today. Choosing a model must replace its six typed lines
        // but keep its seventh.
        storeDocument(lineKind, Today, {"ANCIEN", "", "", "", "", "", "SIGNE"});
        SevenLineWindow window(lineKind, m_program->record);
        QVERIFY(showActive(window));
        // Right of the frame, clear of every widget the window had.
        QCOMPARE(window.findChild<QListWidget *>("modelList")->geometry(), QRect(570, 30, 120, 160));
        QCOMPARE(window.findChild<QListWidget *>("modelList")->accessibleName(), QStringLiteral("Modèles de texte"));

        chooseModelByKeyboard(window, model);
        if (!days.isEmpty()) {
            // A model that asks for days gives focus to the days field. Enter there accepts the
            // number and fills the lines.
            QCOMPARE(QApplication::focusWidget(), window.findChild<QLineEdit *>("daysField"));
            typeText(QApplication::focusWidget(), days);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QVERIFY(m_program->environment.messages().isEmpty());
        QCOMPARE(inputTexts(window), lines);
        // Once the lines are filled, focus returns to line1.
        QCOMPARE(QApplication::focusWidget(), inputLine(window, 1));
        // Still the user's to change before the save; line 7 stays the document's.
        typeText(inputLine(window, 5), " ");
        QTest::keyClick(&window, Qt::Key_F5);
        QVERIFY(m_program->environment.messages().isEmpty());
        QStringList saved = lines;
        saved[4] += " ";
        QCOMPARE(storedDocuments(lineKind), Rows({QStringList{Today, TodayNumber} + saved + QStringList{"SIGNE"}}));
    }

    // Each window offers the models of its own document; the practice's own replace the shipped ones.
    void eachWindowOffersTheModelsOfItsDocument() {
        // For each kind, the expected names are the shipped models filtered by the kind's model
        // list, in the order modelsFor returns them.
        for (const SevenLineKind *kind : {&certificateKind(), &sickLeaveKind()}) {
            SevenLineWindow window(*kind, m_program->record);
            QStringList expected;
            for (const DocumentModel &model : modelsFor(shippedDocumentModels(), kind->models))
                expected << model.name;
            QCOMPARE(modelNames(window), expected);
        }
        // Three practice models spread over both kinds. Windows built after this save offer only
        // the practice models of their own kind, in saved order.
        QCOMPARE(savePracticeModels({{"Repos", ModelDocument::SickLeave, {"REPOS"}},
                                     {"Apte", ModelDocument::Certificate, {"APTE"}},
                                     {"Repos long", ModelDocument::SickLeave, {"REPOS «JOURS» JOURS"}}})
                     .status,
                 SaveOutcome::Saved);
        SevenLineWindow sickLeave(sickLeaveKind(), m_program->record);
        QCOMPARE(modelNames(sickLeave), QStringList({"Repos", "Repos long"}));
        SevenLineWindow certificate(certificateKind(), m_program->record);
        QCOMPARE(modelNames(certificate), QStringList{"Apte"});
    }

    // An unreadable models file is told when the window opens; the program's own models are offered.
    void anUnreadableModelsFileIsToldAndTheShippedModelsOffered() {
        // The file is valid JSON, but its "modeles" entry is a number, so it cannot be read as a
        // list of models.
        QFile file(QDir(m_program->environment.dataFolder()).filePath(DocumentModelFile::FileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\"modeles\": 1}");
        file.close();
        SevenLineWindow window(certificateKind(), m_program->record);
        // The window tells about the file once, with an Info message, when it is constructed and
        // not when it is shown.
        QCOMPARE(m_program->environment.messages().titles(), QStringList{"Info"});
        QVERIFY(m_program->environment.messages().texts().first().startsWith("Les modèles de certificats"));
        // The window offers the shipped certificate models instead.
        QCOMPARE(modelNames(window).first(), QStringLiteral("Certificat de bonne santé"));
    }

    // A number of days that is no number is refused; the typed lines stay and the days wait to be typed
    // again. No patient row either: the fields whose fact is unknown stay empty.
    void wrongDaysAreRefusedAndTheLinesStay_data() {
        QTest::addColumn<QString>("days");
        QTest::newRow("nothing") << "";
        // Empty text, zero and letters are each refused with the same message.
        QTest::newRow("zero") << "0";
        QTest::newRow("letters") << "trois";
    }
    void wrongDaysAreRefusedAndTheLinesStay() {
        QFETCH(QString, days);
        // No patient row is stored, so the filled lines keep empty gaps where the name and age
        // would go.
        SevenLineWindow window(sickLeaveKind(), m_program->record);
        QVERIFY(showActive(window));
        typeLines(window, {"TAPE"});
        chooseModelByKeyboard(window, "Arrêt de travail");
        auto *daysField = window.findChild<QLineEdit *>("daysField");
        typeText(daysField, days);
        QTest::keyClick(daysField, Qt::Key_Return);
        // The refusal shows one message, leaves the typed line untouched and keeps focus in the
        // days field.
        QCOMPARE(m_program->environment.messages().texts(), QStringList{WrongDaysMessage});
        QCOMPARE(inputLine(window, 1)->text(), QStringLiteral("TAPE"));
        QCOMPARE(QApplication::focusWidget(), daysField);

        daysField->setText("2");
        QTest::keyClick(daysField, Qt::Key_Return);
        QCOMPARE(inputTexts(window).mid(1, 3),
                 QStringList({", ÂGÉ(E) DE ,", "NÉCESSITE UN ARRÊT DE TRAVAIL DE 2 JOUR(S),",
                              "DU 15/03/2024 AU 16/03/2024 INCLUS,"}));
    }

private:
    // Created anew in init and destroyed in cleanup. Every window takes its record, and every
    // message check reads its environment.
    std::unique_ptr<ClinicalProgram> m_program;
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestSevenLineWindows)
#include "TestSevenLineWindows.moc"
