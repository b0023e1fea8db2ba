/*
 * Checks the medical, surgical and family history windows against each kind's stored table and the
 * patient record. Each test function, and each data row, starts from a new ClinicalProgram made in
 * init and dropped in cleanup. Helpers in the anonymous namespace map a row name to its
 * HistoryKind and read stored rows back in date-number order. They also write rows straight into a
 * kind's table, so a test can open a window on entries that already exist. Data-driven tests take
 * the kind from addKinds and run the same steps once per kind. Each test compares the table, the
 * window's list and the record's section list.
 */
#include "WindowChecks.h"
#include "documents/HistoryWindow.h"
#include "print/ScreenFonts.h"
#include "record/ClinicalTestHelpers.h"
#include "support/DateFieldGestures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The date the date field holds when a window opens, so a save with no typed date lands on it.
const QString Today = QStringLiteral("15/03/2024");
// The date number stored next to Today. Stored rows are compared as text, so it is kept as a
// string.
const QString TodayNumber = QStringLiteral("1710460800");
// The one message expected for every refused date, whatever the reason: a day that does not exist,
// a day after today, or a day before 1900.
const QString WrongDate = QStringLiteral("La date est incorrecte! (doit être sous la forme JJ/MM/AAAA)");

// Any name other than "surgical" or "family" falls through to the medical kind, so a misspelt row
// name quietly tests the medical window.
const HistoryKind &kindNamed(const QString &name) {
    if (name == "surgical")
        return surgicalHistoryKind();
    if (name == "family")
        return familyHistoryKind();
    return medicalHistoryKind();
}

// All three kinds, used to check that a save reached its own kind's table and section and no
// other.
QList<const HistoryKind *> allKinds() {
    return {&medicalHistoryKind(), &surgicalHistoryKind(), &familyHistoryKind()};
}

// date, date number and text of every stored entry of the kind.
Rows storedEntries(const HistoryKind &kind) {
    // The table name comes from the kind's database definition, so one query serves all three
    // kinds. Ordering by date number rather than date text puts 15/03/1965 before 02/06/1990,
    // which text order would reverse.
    return storedRows(kind.table.db, QStringLiteral("select dateEx,datenum,texte from %1 order by datenum")
                                         .arg(QLatin1String(tableDefinition(kind.table.db).table)));
}

// Writes a row directly, without the window: the leading "7", the date, its date number from
// dateNumberText, and the text as given.
void storeEntry(const HistoryKind &kind, const QString &date, const QString &text) {
    storeRow(kind.table.db, {"7", date, dateNumberText(date), text});
}

// findChild returns null when no line edit has that name, and the tests dereference the result
// without a check.
QLineEdit *field(QWidget &window, const QString &name) {
    return window.findChild<QLineEdit *>(name);
}

// Shared data for the tests that run once per kind.
void addKinds() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("medical") << "medical";
    QTest::newRow("surgical") << "surgical";
    QTest::newRow("family") << "family";
}

} // namespace

class TestHistoryWindows : public QObject {
    Q_OBJECT

private slots:
    // A new program for every test function and data row, so stored rows and shown messages do not
    // carry over.
    void init() { m_program = std::make_unique<ClinicalProgram>(); }
    void cleanup() { m_program.reset(); }

    void showsItsWidgetsAtTheirPlaces_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("medical") << "medical"
                                 << "ANTECEDENTS MEDICAUX";
        QTest::newRow("surgical") << "surgical"
                                  << "ANTECEDENTS CHIRURGICAUX";
        QTest::newRow("family") << "family"
                                << "ANTECEDENTS FAMILIAUX";
    }
    // Pins the layout: fixed rectangles for every label, field, button and the list, today in the
    // date field, and the list's two columns and base colour.
    void showsItsWidgetsAtTheirPlaces() {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        HistoryWindow window(kindNamed(kind), m_program->record);
        QCOMPARE(window.windowTitle(), title);
        QCOMPARE(window.size(), QSize(700, 510));
        const QHash<QString, QLabel *> labels = labelsOf(window);
        QCOMPARE(labels.value("heading")->text(), title);
        QCOMPARE(labels.value("heading")->geometry(), QRect(20, 10, 300, 20));
        QCOMPARE(labels.value("heading")->font(), screenFont(ScreenFont::Trebuchet11Bold));
        QCOMPARE(labels.value("Date:")->geometry(), QRect(420, 10, 65, 20));
        QCOMPARE(labels.value("Désignation:")->geometry(), QRect(20, 40, 100, 20));
        QCOMPARE(field(window, "dateField")->geometry(), QRect(470, 10, 80, 20));
        QCOMPARE(field(window, "dateField")->text(), Today);
        QCOMPARE(field(window, "textField")->geometry(), QRect(100, 40, 400, 20));
        checkButtons(window, {{"quitButton", {10, 65, 120, 30}, "(#ESC) Quitter"},
                              {"deleteButton", {200, 65, 180, 30}, "(#ALT+SUP) Supprimer"},
                              {"validateButton", {450, 65, 110, 30}, "(#F5) Valider"}});
        // Unlike the letter window, a history window has no print button.
        QVERIFY(!window.findChild<QPushButton *>("printButton"));
        const ReportList *list = window.findChild<ReportList *>("historyList");
        QCOMPARE(list->geometry(), QRect(10, 100, 550, 150));
        QCOMPARE(list->headerText(0), QStringLiteral("Date"));
        QCOMPARE(list->columnWidth(0), 80);
        QCOMPARE(list->headerText(1), QStringLiteral("T E X T E"));
        QCOMPARE(list->columnWidth(1), 450);
        QCOMPARE(list->palette().color(QPalette::Base), QColor(167, 184, 254));
    }

    // Enter goes from the date to the text and saves from there; a second save on the date replaces
    // the entry. The entry shows in its own kind only, in the window and in the record.
    void anEntryIsSavedInItsOwnKindOnly_data() { addKinds(); }
    void anEntryIsSavedInItsOwnKindOnly() {
        QFETCH(QString, kind);
        const HistoryKind &historyKind = kindNamed(kind);
        HistoryWindow window(historyKind, m_program->record);
        QVERIFY(showActive(window));
        // The second pass saves on the same date as the first, so it must replace the first entry.
        // Its text holds a semicolon, double quotes and an apostrophe, which must reach the table
        // intact once upper-cased.
        for (const QString text : {"appendicite", "appendicectomie; \"1998\" l'hôpital"}) {
            field(window, "dateField")->setFocus();
            // Enter on the date field only moves focus to the text field; it does not save.
            QTest::keyClick(field(window, "dateField"), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), field(window, "textField"));
            // The second time the field shows the stored entry: the user types over it.
            field(window, "textField")->selectAll();
            typeText(field(window, "textField"), text);
            QTest::keyClick(field(window, "textField"), Qt::Key_Return);
            // After the save, the field shows the saved text in upper case.
            QCOMPARE(field(window, "textField")->text(), text.toUpper());
        }
        QVERIFY(m_program->environment.messages().isEmpty());
        const QString stored = QStringLiteral("APPENDICECTOMIE; \"1998\" L'HÔPITAL");
        for (const HistoryKind *other : allKinds()) {
            const bool same = other == &historyKind;
            // Only the window's own kind holds the single replaced entry; the tables and sections
            // of the other two kinds stay empty.
            QCOMPARE(storedEntries(*other), same ? Rows({{Today, TodayNumber, stored}}) : Rows());
            QCOMPARE(m_program->record.sectionList(other->section)->rowCount(), same ? 1 : 0);
        }
        QCOMPARE(listRows(window.findChild<ReportList *>("historyList")), QList<QStringList>({{Today, stored}}));
        QCOMPARE(listRows(m_program->record.sectionList(historyKind.section)), QList<QStringList>({{Today, stored}}));
    }

    void aRefusedSaveWritesNothing_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Each row gives a date, a text, and the single error message expected.
        QTest::newRow("a day that does not exist") << "31/02/2023"
                                                   << "ASTHME" << WrongDate;
        QTest::newRow("year to come") << "01/01/2025"
                                      << "ASTHME" << WrongDate;
        QTest::newRow("empty text") << Today << ""
                                    << "Texte incorrect !";
        QTest::newRow("a date after today") << "16/03/2024"
                                            << "ASTHME" << WrongDate;
        QTest::newRow("a date before 1900") << "31/12/1899"
                                            << "ASTHME" << WrongDate;
        // 1965 was not a leap year, so 29 February is refused like any day that does not exist.
        QTest::newRow("a day that 1965 did not have") << "29/02/1965"
                                                      << "ASTHME" << WrongDate;
    }
    void aRefusedSaveWritesNothing() {
        QFETCH(QString, date);
        QFETCH(QString, text);
        QFETCH(QString, message);
        HistoryWindow window(medicalHistoryKind(), m_program->record);
        // The fields are set directly, not typed, so no date gesture reformats the input before
        // the click.
        field(window, "dateField")->setText(date);
        field(window, "textField")->setText(text);
        window.findChild<QPushButton *>("validateButton")->click();
        // A refused save shows exactly one message, titled Erreur.
        QCOMPARE(m_program->environment.messages().titles(), QStringList{"Erreur"});
        QCOMPARE(m_program->environment.messages().texts(), QStringList{message});
        QCOMPARE(storedEntries(medicalHistoryKind()), Rows());
    }

    // An entry of 1965 has a date number below zero and comes before one of 1990, in the window and in
    // the record; typed again, its date deletes it.
    void anEntryBefore1970IsListedInDateOrder_data() { addKinds(); }
    void anEntryBefore1970IsListedInDateOrder() {
        QFETCH(QString, kind);
        const HistoryKind &historyKind = kindNamed(kind);
        HistoryWindow window(historyKind, m_program->record);
        QVERIFY(showActive(window));
        for (const auto &[date, text] :
             {std::pair{"02/06/1990", "fracture du poignet"}, std::pair{"15/03/1965", "appendicectomie"}}) {
            field(window, "dateField")->setFocus();
            // selectAll makes the typed date replace today's date instead of being appended to it.
            field(window, "dateField")->selectAll();
            typeText(field(window, "dateField"), date);
            QTest::keyClick(field(window, "dateField"), Qt::Key_Return);
            typeText(field(window, "textField"), text);
            QTest::keyClick(field(window, "textField"), Qt::Key_Return);
        }
        QVERIFY(m_program->environment.messages().isEmpty());
        // The pre-1970 entry has a negative date number, and ordering by date number still puts it
        // first.
        QCOMPARE(storedEntries(historyKind), Rows({{"15/03/1965", "-151459200", "APPENDICECTOMIE"},
                                                   {"02/06/1990", "644284800", "FRACTURE DU POIGNET"}}));
        const QList<QStringList> listed{{"15/03/1965", "APPENDICECTOMIE"}, {"02/06/1990", "FRACTURE DU POIGNET"}};
        QCOMPARE(listRows(window.findChild<ReportList *>("historyList")), listed);
        QCOMPARE(listRows(m_program->record.sectionList(historyKind.section)), listed);

        // Alt+Delete with this date in the field removes only the entry of that date.
        field(window, "dateField")->setText("15/03/1965");
        QTest::keyClick(&window, Qt::Key_Delete, Qt::AltModifier);
        QVERIFY(m_program->environment.messages().isEmpty());
        QCOMPARE(storedEntries(historyKind), Rows({{"02/06/1990", "644284800", "FRACTURE DU POIGNET"}}));
    }

    // A click shows the entry's text and leaves the date field alone: a save then stores that text
    // under today's date, and the earlier entry stays.
    void clickingAnEarlierEntryShowsItsTextOnly_data() { addKinds(); }
    void clickingAnEarlierEntryShowsItsTextOnly() {
        QFETCH(QString, kind);
        const HistoryKind &historyKind = kindNamed(kind);
        // Stored before the window is built, so the list loads the entry when the window opens.
        storeEntry(historyKind, "02/01/2023", "DIABETE");
        HistoryWindow window(historyKind, m_program->record);
        QVERIFY(showActive(window));
        clickRow(window.findChild<ReportList *>("historyList"), 0);
        QCOMPARE(field(window, "textField")->text(), QStringLiteral("DIABETE"));
        QCOMPARE(field(window, "dateField")->text(), Today);
        // F5 saves the clicked text under today's date as a second entry. The clicked entry is not
        // overwritten because the date field still holds today.
        QTest::keyClick(&window, Qt::Key_F5);
        QCOMPARE(storedEntries(historyKind),
                 Rows({{"02/01/2023", "1672617600", "DIABETE"}, {Today, TodayNumber, "DIABETE"}}));
    }

    // The entry of the date typed goes; the list keeps it until it is filled again.
    void deletingRemovesTheEntryOfTheDateTyped_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Alt+Delete") << true;
        QTest::newRow("Delete button") << false;
    }
    void deletingRemovesTheEntryOfTheDateTyped() {
        QFETCH(bool, byKey);
        storeEntry(familyHistoryKind(), "02/01/2023", "HTA PERE");
        storeEntry(familyHistoryKind(), Today, "DIABETE MERE");
        HistoryWindow window(familyHistoryKind(), m_program->record);
        QVERIFY(showActive(window));
        // The text "X" differs from both stored texts, so the delete can only be choosing the
        // entry by its date.
        field(window, "dateField")->setText("02/01/2023");
        field(window, "textField")->setText("X");
        if (byKey)
            QTest::keyClick(&window, Qt::Key_Delete, Qt::AltModifier);
        else
            window.findChild<QPushButton *>("deleteButton")->click();
        QVERIFY(m_program->environment.messages().isEmpty());
        QCOMPARE(storedEntries(familyHistoryKind()), Rows({{Today, TodayNumber, "DIABETE MERE"}}));
        QCOMPARE(field(window, "textField")->text(), QString());
        // The window's list keeps both rows, while the record's section already shows only the
        // remaining entry.
        QCOMPARE(window.findChild<ReportList *>("historyList")->rowCount(), 2);
        QCOMPARE(listColumn(m_program->record.sectionList(Section::FamilyHistory), 1), QStringList{"DIABETE MERE"});

        // remove called directly with an impossible date reports the date message.
        field(window, "dateField")->setText("31/02/2023");
        window.remove();
        QCOMPARE(m_program->environment.messages().texts(), QStringList{WrongDate});
    }

    // The replacement is written in one go: when the new entry cannot be written the old one stays.
    void aWriteThatFailsKeepsTheStoredEntry() {
        storeEntry(surgicalHistoryKind(), Today, "ANCIEN");
        // The trigger aborts every insert into fAntC, so the new entry cannot be written. The old
        // row still being there shows that the replacement was undone as a whole.
        QVERIFY(db(Db::DbAntC)
                    .execute(QStringLiteral(
                        "create trigger refuse before insert on fAntC begin select raise(abort, 'refus'); end")));
        HistoryWindow window(surgicalHistoryKind(), m_program->record);
        field(window, "textField")->setText("NOUVEAU");
        window.save();
        // The failed write shows one message; its text is not checked.
        QCOMPARE(m_program->environment.messages().shown.size(), 1);
        QCOMPARE(storedEntries(surgicalHistoryKind()), Rows({{Today, TodayNumber, "ANCIEN"}}));
        // The field keeps what the user typed, so nothing is lost when the write fails.
        QCOMPARE(field(window, "textField")->text(), QStringLiteral("NOUVEAU"));
    }

    // The entry stored for the date comes into the text field when the window opens on that date and
    // when the date is typed; a save keeps what the field shows.
    void theEntryOfTheDateIsShownAndSavedAsShown_data() { addKinds(); }
    void theEntryOfTheDateIsShownAndSavedAsShown() {
        QFETCH(QString, kind);
        const HistoryKind &historyKind = kindNamed(kind);
        storeEntry(historyKind, Today, "ASTHME");
        storeEntry(historyKind, "02/01/2023", "DIABETE");
        HistoryWindow window(historyKind, m_program->record);
        QVERIFY(showActive(window));
        // Opening on today loads today's stored text into the field.
        QCOMPARE(field(window, "textField")->text(), QStringLiteral("ASTHME"));
        // typeDate enters the date without leading zeros; the field rewrites it with two-digit day
        // and month and loads that date's entry.
        typeDate(window.findChild<DateField *>("dateField"), "2/1/2023");
        QCOMPARE(field(window, "dateField")->text(), QStringLiteral("02/01/2023"));
        QCOMPARE(field(window, "textField")->text(), QStringLiteral("DIABETE"));
        // Typed text is appended to the loaded entry, giving "DIABETE TYPE 2".
        typeText(field(window, "textField"), " TYPE 2");
        QTest::keyClick(field(window, "textField"), Qt::Key_Return);
        QVERIFY(m_program->environment.messages().isEmpty());
        QCOMPARE(storedEntries(historyKind),
                 Rows({{"02/01/2023", "1672617600", "DIABETE TYPE 2"}, {Today, TodayNumber, "ASTHME"}}));
    }

private:
    // Owns the program for the current test; reset in cleanup.
    std::unique_ptr<ClinicalProgram> m_program;
};

QTEST_MAIN(TestHistoryWindows)
#include "TestHistoryWindows.moc"
