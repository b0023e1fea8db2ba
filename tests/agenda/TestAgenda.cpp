/*
 * Checks the practice agenda against a small fixed practice: how typed hours are read as times,
 * which appointments a day or a week lists and in what order, when a slot counts as taken, and how
 * the agenda window reacts to keys, buttons, double clicks and printing. Before each test, init
 * gives a fresh TestEnvironment and fills it through storePractice. FridayRows is the expected
 * content of the Friday list, so the data functions, the window tests and the print tests all
 * measure against it. Results come from listedOf and rowsOf, which turn entries or list rows into
 * plain hour, name, reason and telephone rows.
 */
#include "acts/Agenda.h"
#include "agenda/AgendaPrint.h"
#include "agenda/AgendaWindow.h"
#include "agenda/PatientRecordOpening.h"
#include "common/FieldRules.h"
#include "common/ProgramState.h"
#include "print/PrinterFonts.h"
#include "print/Units.h"
#include "record/MedicalRecordWindow.h"
#include "store/Store.h"
#include "support/PrintCapture.h"
#include "support/TestEnvironment.h"
#include "ui/DateField.h"
#include "ui/ReportList.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

namespace {

using Listed = QList<QStringList>; // hour, name, reason, telephone

// The insert fills all fifteen columns of fpatient, and only the code, name and telephone vary.
// QVERIFY inside a helper returns from the helper only: the failure is recorded, but the calling
// test goes on.
void storePatient(const QString &code, const QString &name, const QString &telephone) {
    QVERIFY(db(Db::Dbpatient)
                .update(QStringLiteral("insert into fpatient values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                        {code, name, "", telephone, "01/01/1980", "315532800", "44", "ans", "M", "M", "0", "", "", "",
                         ""}));
}

// The day is stored twice: as its text and as its date number. The date number is the column that
// agenda lookups range over.
void storeAppointment(const QString &code, const QDate &day, const QString &hour, const QString &reason) {
    QVERIFY(db(Db::Dbrv).update(QStringLiteral("insert into fRv values(?,?,?,?,?,?)"),
                                {code, dateText(day), QString::number(dateNumber(day)), hour, reason, ""}));
}

// Friday 15/03/2024 (the tests' today) and its week, from Monday 11/03 to Sunday 17/03.
const QDate Friday(2024, 3, 15);

// Four patients and a fifth no longer in the patient table. On the Friday: two patients at 10H30 (typed two
// ways), one at 9H, one with an hour that names no time, one without an hour. Others on the days around.
void storePractice() {
    // Patient 5 is never stored, so its Friday appointment must come out under the placeholder
    // name with no telephone.
    storePatient("1", "BENALI AHMED", "0611111111");
    storePatient("2", "AZOULAY SARA", "0622222222");
    storePatient("3", "DUPONT JEAN", "0633333333");
    storePatient("4", "ÉLIE MARC", "0644444444");
    // The two 10:30 appointments are stored out of name order, and the one with no hour is stored
    // before the others. The sorted order in FridayRows therefore comes from the agenda code, not
    // from insertion order.
    storeAppointment("3", Friday, "10:30", "BILAN");
    storeAppointment("1", Friday, "10H30", "CONTROLE");
    storeAppointment("5", Friday, "", "RESULTATS");
    storeAppointment("4", Friday, "MATIN", "ECG");
    storeAppointment("2", Friday, "9H", "VACCIN");
    // Days around the Friday: minus one is the Thursday and minus four the Monday of the same
    // week. Plus two is its Sunday, and plus three falls on the next Monday, outside the week.
    storeAppointment("3", Friday.addDays(-1), "8H", "PANSEMENT");
    storeAppointment("2", Friday.addDays(-4), "14H", "CERTIFICAT");
    storeAppointment("1", Friday.addDays(2), "11H", "URGENCE");
    storeAppointment("1", Friday.addDays(3), "9H", "SEMAINE SUIVANTE");
}

// Expected order: 9H (540 minutes) comes first. 10H30 and 10:30 both read as 630, so the name
// breaks the tie and BENALI comes before DUPONT. MATIN names no time and follows, and the empty
// hour comes last.
const Listed FridayRows{{"9H", "AZOULAY SARA", "VACCIN", "0622222222"},
                        {"10H30", "BENALI AHMED", "CONTROLE", "0611111111"},
                        {"10:30", "DUPONT JEAN", "BILAN", "0633333333"},
                        {"MATIN", "ÉLIE MARC", "ECG", "0644444444"},
                        {"", "PATIENT N° 5 ABSENT DE LA TABLE", "RESULTATS", ""}};

// The fields are placed in the same order as the rows of FridayRows, so entries can be compared
// with QCOMPARE.
Listed listedOf(const QList<AgendaEntry> &entries) {
    Listed rows;
    for (const AgendaEntry &entry : entries)
        rows << QStringList{entry.hour, entry.name, entry.reason, entry.telephone};
    return rows;
}

// Reads the cells the list shows, so a comparison checks what the user sees rather than the
// entries behind it.
Listed rowsOf(const ReportList *list) {
    Listed rows;
    for (int row = 0; row < list->rowCount(); ++row)
        rows << list->rowCells(row);
    return rows;
}

// Each column of the week table, top to bottom.
QList<QStringList> weekColumns(const QTableWidget *table) {
    // There is one list per column, even for an empty day. Empty cells are skipped, so a column
    // holds only the texts it shows.
    QList<QStringList> columns(table->columnCount());
    for (int column = 0; column < table->columnCount(); ++column)
        for (int row = 0; row < table->rowCount(); ++row)
            if (const QTableWidgetItem *item = table->item(row, column))
                columns[column] << item->text();
    return columns;
}

// The header of the medical record that `open` shows, closed at once; empty when none opens.
PatientHeader headerOfRecordOpenedBy(const std::function<void()> &open) {
    PatientHeader shown;
    // The single-shot is queued before open() runs. If open() shows the record in an event loop of
    // its own, the timer fires inside that loop, reads the header and closes the window so open()
    // can return.
    QTimer::singleShot(0, [&shown] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *record = qobject_cast<MedicalRecordWindow *>(widget); record && record->isVisible()) {
                shown = record->header();
                record->closeWindow();
            }
    });
    open();
    // Without this, a lambda that was never fired could run later in another test, writing through
    // a reference to the local that has already gone.
    QCoreApplication::processEvents(); // the check runs even when no record opened
    return shown;
}

} // namespace

class TestAgenda : public QObject {
    Q_OBJECT

private slots:
    // Each test gets its own environment and the same practice, so changes made by one test never
    // reach the next.
    void init() {
        m_environment = std::make_unique<TestEnvironment>();
        storePractice();
    }
    // Resetting the environment ends this test's data before the next init makes a new one.
    void cleanup() { m_environment.reset(); }

    void hoursAreReadAsTimes_data() {
        QTest::addColumn<QString>("hour");
        // For example, 10H30 reads as 10 × 60 + 30 = 630.
        QTest::addColumn<int>("minutes"); // -1: names no time
        QTest::newRow("10H30") << "10H30" << 630;
        QTest::newRow("9h") << "9h" << 540;
        QTest::newRow("10:30") << "10:30" << 630;
        QTest::newRow("10.30") << "10.30" << 630;
        // The surrounding and inner spaces are ignored, so this reads as 14 × 60 = 840.
        QTest::newRow("spaced 14 H 00") << " 14 H 00 " << 840;
        // A bare hour means minute zero: 8 × 60 = 480.
        QTest::newRow("hours alone") << "8" << 480;
        QTest::newRow("a word") << "MATIN" << -1;
        QTest::newRow("empty") << "" << -1;
        // Out-of-range parts make the whole hour untimed: hour 25, or minute 75 in the next row.
        QTest::newRow("no such hour") << "25H" << -1;
        QTest::newRow("no such minute") << "10H75" << -1;
    }
    void hoursAreReadAsTimes() {
        QFETCH(QString, hour);
        QFETCH(int, minutes);
        // An hour that names no time maps to -1 here through value_or.
        QCOMPARE(hourMinutes(hour).value_or(-1), minutes);
    }

    void rowsOfDaysAndWeeks_data() {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<Listed>("rows");
        QTest::newRow("a day: by hour, then by name at one hour, untimed and empty hours last")
            << Friday << Friday << FridayRows;
        // The week runs from weekStart (the Monday) to six days later. The Monday certificate and
        // the Thursday dressing come before the Friday rows, and the Sunday emergency follows
        // them. The appointment on the next Monday is left out.
        QTest::newRow("a week: by day, then by hour")
            << weekStart(Friday) << weekStart(Friday).addDays(6)
            << Listed{{"14H", "AZOULAY SARA", "CERTIFICAT", "0622222222"},
                      {"8H", "DUPONT JEAN", "PANSEMENT", "0633333333"}} +
                   FridayRows + Listed{{"11H", "BENALI AHMED", "URGENCE", "0611111111"}};
        QTest::newRow("a day without appointments") << Friday.addDays(1) << Friday.addDays(1) << Listed{};
        // Days of this month are expected to list nothing, whatever their date numbers turn out to
        // be.
        QTest::newRow("days without a date number") << QDate(1969, 12, 1) << QDate(1969, 12, 31) << Listed{};
    }
    void rowsOfDaysAndWeeks() {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(Listed, rows);
        QCOMPARE(listedOf(agendaEntries(first, last)), rows);
    }

    // A day is a range of the index on the date number, not a walk through ten years of appointments.
    void aDayIsReadThroughTheDateNumberIndex() {
        // The query is asked for its plan instead of run. Both bounds are the same date number, as
        // when a single day is read.
        const Rows plan = db(Db::Dbrv).query(
            QStringLiteral("explain query plan Select Codepatient,dateEx,datenum,heure,motif from fRv where datenum>=? "
                           "and datenum<=? order by datenum"),
            {"1710460800", "1710460800"});
        QVERIFY(!plan.isEmpty());
        // The detail column of the first plan step must name the index. The failure message prints
        // that step so the chosen plan can be seen.
        QVERIFY2(plan.first().last().contains(QStringLiteral("USING INDEX idx_fRv_datenum")),
                 qPrintable(plan.first().last()));
    }

    void aTakenSlotNamesTheOtherPatient_data() {
        QTest::addColumn<QString>("patient");
        QTest::addColumn<QString>("hour");
        QTest::addColumn<QString>("holder"); // empty: the slot is free
        // Patient 3 asks for 10.30. That reads as 630, like patient 1's 10H30 and patient 3's own
        // 10:30, and only the other patient's appointment is reported.
        QTest::newRow("the same hour typed otherwise, the patient's own skipped") << "3"
                                                                                  << "10.30"
                                                                                  << "BENALI AHMED";
        // Untimed hours are compared as words regardless of letter case: matin meets ÉLIE MARC's
        // MATIN.
        QTest::newRow("an hour that names no time, in other letters") << "2"
                                                                      << "matin"
                                                                      << "ÉLIE MARC";
        // Patient 4's own MATIN appointment does not block the slot.
        QTest::newRow("the patient's own appointment") << "4"
                                                       << "MATIN"
                                                       << "";
        QTest::newRow("a free hour") << "2"
                                     << "11H"
                                     << "";
        // An empty hour is free even though patient 5 has an appointment with no hour on the
        // Friday.
        QTest::newRow("no hour") << "2"
                                 << ""
                                 << "";
    }
    void aTakenSlotNamesTheOtherPatient() {
        QFETCH(QString, patient);
        QFETCH(QString, hour);
        QFETCH(QString, holder);
        // The day is passed as the text of its date number, the same form the appointment table
        // stores.
        const std::optional<QString> taken = slotTakenBy(patient, QString::number(dateNumber(Friday)), hour);
        QCOMPARE(taken.value_or(QString()), holder);
    }

    void theWindowOpensOnTodayWithItsButtonsNamed() {
        // The callback ignores the code: this test never opens a record.
        AgendaWindow window([](const QString &) {});
        QCOMPARE(window.windowTitle(), QStringLiteral("Agenda du cabinet"));
        QCOMPARE(window.findChild<DateField *>("dayField")->text(), QStringLiteral("15/03/2024"));
        QCOMPARE(rowsOf(window.findChild<ReportList *>("dayList")), FridayRows);
        // The title counts all five Friday appointments, including the one whose patient is
        // missing.
        QCOMPARE(window.findChild<QLabel *>("agendaTitle")->text(),
                 QStringLiteral("vendredi 15 mars 2024 : 5 rendez-vous"));
        for (QWidget *widget : window.findChildren<QPushButton *>())
            QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
        QVERIFY(!window.findChild<DateField *>("dayField")->accessibleName().isEmpty());
    }

    // The keys and buttons that change the day, as the user presses them, and the day's list that follows.
    void keysAndButtonsChangeTheDay_data() {
        // Gestures are key names, button object names, or "type "/"keys " followed by text: "type"
        // presses Enter after the text and "keys" does not.
        QTest::addColumn<QStringList>("gestures");
        QTest::addColumn<QDate>("day");
        QTest::newRow("Page Down: the day after") << QStringList{"PageDown"} << Friday.addDays(1);
        QTest::newRow("Page Up: the day before") << QStringList{"PageUp"} << Friday.addDays(-1);
        // Going two days back and then pressing F8 returns to today, the Friday.
        QTest::newRow("Page Up twice then F8: today") << QStringList{"PageUp", "PageUp", "F8"} << Friday;
        QTest::newRow("next-day button then today button") << QStringList{"dayAfterButton", "todayButton"} << Friday;
        QTest::newRow("previous-day button") << QStringList{"dayBeforeButton"} << Friday.addDays(-1);
        QTest::newRow("a date typed whole") << QStringList{"type 18/3/2024"} << QDate(2024, 3, 18);
        // Page Down must start from the date still being typed, not from the day shown. From the
        // last day of a year it lands on the first day of the next.
        QTest::newRow("Page Down from a date typed without Enter")
            << QStringList{"keys 31/12/2024", "PageDown"} << QDate(2025, 1, 1);
        QTest::newRow("Page Down from a typed date") << QStringList{"type 31/12/2024", "PageDown"} << QDate(2025, 1, 1);
    }
    void keysAndButtonsChangeTheDay() {
        QFETCH(QStringList, gestures);
        QFETCH(QDate, day);
        AgendaWindow window([](const QString &) {});
        window.show();
        // The window must be active so that key clicks sent to the focus widget reach it.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        DateField *field = window.findChild<DateField *>("dayField");
        for (const QString &gesture : gestures) {
            if (gesture == "PageDown" || gesture == "PageUp" || gesture == "F8") {
                const Qt::Key key = gesture == "PageDown" ? Qt::Key_PageDown
                                    : gesture == "PageUp" ? Qt::Key_PageUp
                                                          : Qt::Key_F8;
                // The key goes to whatever has focus, as a user's key press would, so the window
                // has to handle it from every child.
                QTest::keyClick(QApplication::focusWidget(), key);
            } else if (gesture.startsWith("type ") || gesture.startsWith("keys ")) {
                field->setFocus();
                // mid(5) drops the five-character prefix "type " or "keys ".
                QTest::keyClicks(field, gesture.mid(5));
                if (gesture.startsWith("type "))
                    QTest::keyClick(field, Qt::Key_Return);
            } else {
                QTest::mouseClick(window.findChild<QPushButton *>(gesture), Qt::LeftButton);
            }
        }
        QCOMPARE(window.day(), day);
        QCOMPARE(field->text(), dateText(day));
        // The list shown must match a fresh read of the same day.
        QCOMPARE(rowsOf(window.findChild<ReportList *>("dayList")), listedOf(agendaEntries(day, day)));
        // Valid dates and moves must never show a message.
        QVERIFY(m_environment->messages().isEmpty());
    }

    void aWrongTypedDateIsRefusedAndTheDayStays() {
        AgendaWindow window([](const QString &) {});
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        DateField *field = window.findChild<DateField *>("dayField");
        field->setFocus();
        // The 31st of February does not exist, so the date is refused.
        QTest::keyClicks(field, "31/02/2024");
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(m_environment->messages().texts(), QStringList{WrongDateMessage});
        QCOMPARE(window.day(), Friday);
        // Nor does Page Down go on from another day than the one typed.
        QTest::keyClick(field, Qt::Key_PageDown);
        // Page Down from a refused date gives the same message again instead of moving on from the
        // day still shown.
        QCOMPARE(m_environment->messages().texts(), QStringList({WrongDateMessage, WrongDateMessage}));
        QCOMPARE(window.day(), Friday);
        // The refused text stays in the field so the user can correct it.
        QCOMPARE(field->text(), QStringLiteral("31/02/2024"));
        QCOMPARE(rowsOf(window.findChild<ReportList *>("dayList")), FridayRows);
    }

    // Enter or a double click opens the record of the row's patient; a patient no longer in the table is
    // reported instead.
    void enterAndDoubleClickOpenThePatientsRecord() {
        QStringList opened;
        // Opened codes are collected so that the order of openings can be checked.
        AgendaWindow window([&opened](const QString &code) { opened << code; });
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        ReportList *list = window.findChild<ReportList *>("dayList");
        // The day list has focus when the window opens, so Enter and the arrows work at once.
        QCOMPARE(QApplication::focusWidget(), list);
        // Down moves from row 0 to row 1, BENALI AHMED with code 1, and Return opens it.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        // A double click: its first press chooses the row, the second opens it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(2).center());
        // Row 2 is DUPONT JEAN with code 3.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(2).center());
        QCOMPARE(opened, QStringList({"1", "3"}));
        QCOMPARE(list->currentRowIndex(), 2); // the row opened stays chosen when the record closes
        // Row 4 is patient 5, missing from the patient table.
        list->selectRow(4);
        QTest::keyClick(list, Qt::Key_Return);
        // The missing patient adds no code: the callback is never called for it.
        QCOMPARE(opened.size(), 2);
        QCOMPARE(
            m_environment->messages().texts(),
            QStringList{"Ce patient n'est plus dans la table des patients : son dossier ne peut pas être ouvert."});
    }

    void theRecordOpensWithThePatientCurrent() {
        // openPatientRecord opens the record itself. The helper reads the header shown, then
        // closes the window.
        const PatientHeader shown = headerOfRecordOpenedBy([] { openPatientRecord("1"); });
        QCOMPARE(shown.code, QStringLiteral("1"));
        QCOMPARE(shown.name, QStringLiteral("BENALI AHMED"));
        QCOMPARE(shown.telephone, QStringLiteral("0611111111"));
        // Opening a record also makes that patient the program's current patient.
        QCOMPARE(programState().currentPatientCode, QStringLiteral("1"));
        QVERIFY(m_environment->messages().isEmpty());
        // A patient no longer in the table: said so, and no record opens.
        QVERIFY(headerOfRecordOpenedBy([] { openPatientRecord("5"); }).code.isEmpty());
        QCOMPARE(m_environment->messages().texts(), QStringList{PatientGoneMessage});
    }

    // F9 shows the week of the day, one column a day; Page Down moves the chosen day and, after Sunday, the
    // week; Enter opens the record of the chosen cell.
    void theWeekShowsOneColumnADay() {
        QStringList opened;
        AgendaWindow window([&opened](const QString &code) { opened << code; });
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // F9 goes to the focus widget, which here is the day list, and switches to the week.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        QVERIFY(window.weekShown());
        QTableWidget *table = window.findChild<QTableWidget *>("weekTable");
        QVERIFY(table->isVisible());
        QVERIFY(!window.findChild<ReportList *>("dayList")->isVisible());
        QStringList headers;
        for (int column = 0; column < table->columnCount(); ++column)
            headers << table->horizontalHeaderItem(column)->text();
        // Headers run from Monday to Sunday, each a day abbreviation followed by day/month.
        QCOMPARE(headers, QStringList({"LUN 11/03", "MAR 12/03", "MER 13/03", "JEU 14/03", "VEN 15/03", "SAM 16/03",
                                       "DIM 17/03"}));
        // A cell joins the hour and name, or shows the name alone when the hour is empty. Days
        // without appointments give empty columns.
        QCOMPARE(weekColumns(table), QList<QStringList>({{"14H AZOULAY SARA"},
                                                         {},
                                                         {},
                                                         {"8H DUPONT JEAN"},
                                                         {"9H AZOULAY SARA", "10H30 BENALI AHMED", "10:30 DUPONT JEAN",
                                                          "MATIN ÉLIE MARC", "PATIENT N° 5 ABSENT DE LA TABLE"},
                                                         {},
                                                         {"11H BENALI AHMED"}}));
        // Column 4 is the Friday, since the Monday is column 0.
        QCOMPARE(table->currentColumn(), 4);
        // Under the week, dayEntries still holds the chosen day's appointments in list order.
        QCOMPARE(listedOf(window.dayEntries()), FridayRows);
        QTest::keyClick(table, Qt::Key_Return);
        // Enter opens the first cell of the Friday column: AZOULAY SARA, code 2.
        QCOMPARE(opened, QStringList{"2"});
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        // Three Page Downs go Friday, Saturday, Sunday, then the next Monday, so the table moves
        // on to the next week.
        QCOMPARE(window.day(), QDate(2024, 3, 18));
        QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("LUN 18/03"));
        // In the new week, column 0 holds the appointment stored three days after the Friday.
        QCOMPARE(weekColumns(table).first(), QStringList{"9H BENALI AHMED"});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        QVERIFY(!window.weekShown());
        // Leaving the week keeps the day reached there, and the day list shows it.
        QCOMPARE(window.day(), QDate(2024, 3, 18));
        QCOMPARE(rowsOf(window.findChild<ReportList *>("dayList")),
                 Listed({{"9H", "BENALI AHMED", "SEMAINE SUIVANTE", "0611111111"}}));
    }

    void escapeCloses() {
        AgendaWindow window([](const QString &) {});
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // isClosing is checked because the window, made on the stack, must not be destroyed while
        // the test still uses it.
        QVERIFY(window.isClosing());
    }

    // F4 prints the day's list under the practice's letterhead: the title, the day, then one line per
    // appointment in the list's order, each cell in its column.
    void theDayListIsPrintedOneLineAnAppointment() {
        // The capture stands in for the print dialog and records the page drawn, so nothing
        // reaches a printer.
        PrintCapture capture;
        AgendaWindow window([](const QString &) {});
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        // F4 must ask for a printer exactly once.
        QCOMPARE(capture.dialogsAsked(), 1);
        const RecordingPage *page = capture.lastRecording();
        QVERIFY(page && page->ended());
        QVERIFY(page->findText("AGENDA DU CABINET"));
        QVERIFY(page->findText("Rendez-vous du vendredi 15/03/2024"));
        for (const PageOperation &text : page->operations(PageOperation::Kind::Text))
            QVERIFY2(!text.text.startsWith("Période"), qPrintable(text.text));
        const Units units(*page);
        // Rows must go strictly down the page in FridayRows order; starting at 0 means the first
        // name only has to be below the top.
        int previousY = 0;
        for (const QStringList &row : FridayRows) {
            const PageOperation *name = page->findText(row[1]);
            QVERIFY2(name, qPrintable(row[1]));
            // The name column begins at 2.8 units with an inset of 0.2, both converted through the
            // page's Units.
            QCOMPARE(name->x, units.x(2.8) + units.x(0.2));
            QVERIFY(name->y > previousY);
            // The row with no hour draws no hour text, so its hour is not looked for.
            if (!row[0].isEmpty()) {
                const PageOperation *hour = page->findText(row[0]);
                QVERIFY(hour);
                QCOMPARE(hour->y, name->y);
                QCOMPARE(hour->x, units.x(1.2) + units.x(0.15));
            }
            QCOMPARE(page->findText(row[2])->y, name->y);
            previousY = name->y;
        }
        // Only the first telephone position is checked, at 16.6 plus 0.2 units.
        QCOMPARE(page->findText("0611111111")->x, units.x(16.6) + units.x(0.2));
    }

    void theDayListLandsOnPaper() {
        // The test is skipped, not failed, where the PDF cannot be read back as text.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed: the printed PDF cannot be read back");
        PrintCapture capture;
        const QString pdf = QDir(m_environment->workingFolder()).filePath("agenda.pdf");
        capture.toPdf(pdf);
        // printDayList is called directly with the Friday entries, bypassing the window.
        QVERIFY(printDayList(Friday, agendaEntries(Friday, Friday)));
        const QString text = pdfText(pdf);
        for (const QString &expected :
             QStringList{"AGENDA DU CABINET", "Rendez-vous du vendredi 15/03/2024", "Motif du rendez-vous", "10H30",
                         "BENALI AHMED", "CONTROLE", "0611111111", "ÉLIE MARC"})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + text));
        // The extracted text must keep the list order: AZOULAY at 9H comes before BENALI at 10H30.
        QVERIFY(text.indexOf("AZOULAY SARA") < text.indexOf("BENALI AHMED"));
    }

    void anEmptyDayAsksNoPrinter() {
        PrintCapture capture;
        AgendaWindow window([](const QString &) {});
        // The day after the Friday has no appointments.
        window.showDay(Friday.addDays(1));
        QTest::mouseClick(window.findChild<QPushButton *>("printButton"), Qt::LeftButton);
        // No print dialog is opened for an empty list; a message is shown instead.
        QCOMPARE(capture.dialogsAsked(), 0);
        QCOMPARE(m_environment->messages().texts(), QStringList{"Il n'y a rien à imprimer ! "});
    }

private:
    // Owned here so that cleanup can end it before the next init.
    std::unique_ptr<TestEnvironment> m_environment;
};

QTEST_MAIN(TestAgenda)
#include "TestAgenda.moc"
