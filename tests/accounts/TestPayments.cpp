/*
 * Tests for the payments window and the account helpers behind it, run on the sample program that
 * ClinicalProgram sets up, where the current patient has code 7. Each test gets a fresh program
 * and a window on its record from init(), and cleanup() drops the window before the program. The
 * tests save lines through the window's fields, keys and buttons, or through savePaymentLine().
 * They also write rows straight into the fReg table with storeLine() and open a new window to read
 * them. They then check the stored rows, both lists (the window's and the record's payments
 * section), the error messages and the printed statement.
 */
#include "accounts/PaymentWindow.h"
#include "accounts/Payments.h"
#include "acts/AccountLines.h"
#include "common/Amounts.h"
#include "print/ScreenFonts.h"
#include "record/ClinicalTestHelpers.h"
#include "support/DateFieldGestures.h"
#include "support/PrintCapture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

// The date the payment window's date field starts on (checked in showsItsWidgetsAtTheirPlaces), so
// lines saved on Today are lines of the opening day.
const QString Today = QStringLiteral("15/03/2024");
// The text an invalid date brings up, both when saving and when deleting.
const QString WrongDate = QStringLiteral("La date est incorrecte! (doit être sous la forme JJ/MM/AAAA)");
// Colours of the balance cell on the last row of a list that has more than one row; a list with a
// single row leaves that cell uncoloured.
const QColor BalanceBackground{12, 74, 182};
const QColor BalanceText{255, 209, 93};

// The whole fReg table for all patients in stored form, ordered by its date number, so lines saved
// in any order come back by date.
Rows storedAccount() {
    return storedRows(Db::DbReg, "select Codepatient,dateEx,datenum,des,debit,credit from fReg order by datenum");
}

// The first column of each row of the file's table, in the table's own order, for the designation
// and tariff choice tables.
QStringList column0(Db file) {
    QStringList values;
    for (const Row &row : storedRows(file, QStringLiteral("select * from %1").arg(tableDefinition(file).table)))
        values << row.value(0);
    return values;
}

// Writes one fReg row as stored, with amounts already in cents, and derives the date number from
// the date text, e.g. "02/01/2023" gives "1672617600".
void storeLine(const QString &code, const QString &date, const QString &designation, const QString &debit,
               const QString &credit) {
    storeRow(Db::DbReg, {code, date, dateNumberText(date), designation, debit, credit});
}

// What a list shows: each row's cells, then the colours of its balance.
QList<QStringList> shownWithColours(const ReportList *list) {
    // Adds the balance column's background and text colour names to each row, so comparisons of
    // whole lists also cover the colouring.
    QList<QStringList> shown = listRows(list);
    for (int row = 0; row < shown.size(); ++row)
        shown[row] << list->cellBackground(row, 4).name() << list->cellTextColour(row, 4).name();
    return shown;
}

} // namespace

// The program and window are rebuilt for every test, so the stored rows, messages and lists seen
// by one test start empty apart from what it writes.
class TestPayments : public QObject {
    Q_OBJECT

private slots:
    // The window is built on the program's record, so it opens on that record's patient, code 7.
    void init() {
        m_program = std::make_unique<ClinicalProgram>();
        m_window = std::make_unique<PaymentWindow>(m_program->record);
    }
    // The window goes first, as it was built on the program's record.
    void cleanup() {
        m_window.reset();
        m_program.reset();
    }

    // Lists show stored amounts through a one-pass route for plain digits; it must give what the
    // general rules give for every stored form.
    void storedAmountsShowAsTheGeneralRulesShowThem_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        // Stored amounts are whole cents, two places shown after the point: 150000 cents is
        // 1500.00, grouped as 1 500.00.
        QTest::newRow("a fee") << "150000"
                               << "1 500.00";
        // The minus counts as a character in the grouping: "-50000" gives "-500.00", and its four
        // characters "-500" group as "- 500".
        QTest::newRow("a minus grouped as a character") << "-50000"
                                                        << "- 500.00";
        QTest::newRow("five cents") << "5"
                                    << "0.05";
        QTest::newRow("minus five cents") << "-5"
                                          << "-0.05";
        QTest::newRow("fifty cents") << "50"
                                     << "0.50";
        QTest::newRow("zero") << "0"
                              << "0.00";
        // A sign before zeros only, an empty text and a lone minus all show as zero.
        QTest::newRow("zeros with a minus") << "-000"
                                            << "0.00";
        QTest::newRow("an empty amount") << ""
                                         << "0.00";
        QTest::newRow("a minus alone") << "-"
                                       << "0.00";
        // Leading zeros are not stripped, so "0150000" gives "01500.00" and groups as "01 500.00".
        QTest::newRow("leading zeros are kept") << "0150000"
                                                << "01 500.00";
        QTest::newRow("leading zeros after a minus") << "-000005"
                                                     << "-0 000.05";
        // Twenty-one digits are beyond any 64-bit integer; the text route still shows every digit.
        QTest::newRow("beyond 64 bits") << "123456789012345678901"
                                        << "1 234 567 890 123 456 789.01";
        // The outer spaces are dropped before the cents are split off, so " 1500 " shows as 15.00.
        QTest::newRow("outer spaces") << " 1500 "
                                      << "15.00";
        QTest::newRow("a point inside") << "15.00"
                                        << "15.00";
        // For these two forms the test only asks that both routes agree, whatever they show.
        QTest::newRow("a plus sign") << "+5" << GroupThousands(CentsToAmount("+5"));
        QTest::newRow("digits of another script")
            << QString::fromUtf8("\u0661\u0662") << GroupThousands(CentsToAmount(QString::fromUtf8("\u0661\u0662")));
    }
    void storedAmountsShowAsTheGeneralRulesShowThem() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(shownStoredAmount(stored), shown);
        // Checks that the expected text is also what CentsToAmount followed by GroupThousands
        // gives, so the table stays tied to the general rules.
        QCOMPARE(shown, GroupThousands(CentsToAmount(stored)));
        // Read from the stored bytes, as the long lists read them: the same text, the same value in the balance.
        StoredAccountReader account;
        // The paid side is "-100", shown as "-1.00"; the balance due minus paid is then stored
        // plus 100 cents, e.g. 150000 gives 150100, shown "1 501.00".
        account.take(stored.toUtf8(), "-100");
        QCOMPARE(QString::fromUtf8(account.due()), shown);
        QCOMPARE(QString::fromUtf8(account.paid()), QStringLiteral("-1.00"));
        // The balance is worked out from the stored value as a CentsSum, so shownCents() is
        // checked against the reader on the same sum.
        CentsSum balance(integerValue(stored));
        balance.add(100);
        QCOMPARE(QString::fromUtf8(account.balance()), shownCents(balance));
    }
    void everyNumberOfCentsShowsAsTheGeneralRulesShowIt() {
        // The far ends of qint64 come first: the minimum plus one, and the maximum.
        QList<qint64> amounts{std::numeric_limits<qint64>::min() + 1, std::numeric_limits<qint64>::max()};
        // A step of 997 from -2 000 000 to 2 000 000 gives about four thousand values with all
        // kinds of last digits and groupings.
        for (qint64 cents = -2'000'000; cents <= 2'000'000; cents += 997)
            amounts << cents;
        // Powers of ten from 1 up to 10^17 with their neighbours on both sides, where the number
        // of digits and the thousands groups change; 10^18 ends the loop before any product can
        // overflow.
        for (qint64 power = 1; power < 1'000'000'000'000'000'000; power *= 10)
            amounts << power << power - 1 << -power << 1 - power;
        for (const qint64 cents : amounts) {
            const QString stored = QString::number(cents);
            // shownCents() works on the number, while the general rules work on its decimal text;
            // both must give the same string.
            QCOMPARE(shownCents(cents), GroupThousands(CentsToAmount(stored)));
        }
    }

    void showsItsWidgetsAtTheirPlaces() {
        PaymentWindow &window = *m_window;
        QCOMPARE(window.windowTitle(), QStringLiteral("REGLEMENTS ET SOLDES"));
        QCOMPARE(window.size(), QSize(700, 510));
        // Labels are looked up by their text, so two labels with the same text would leave only
        // one of them in the hash.
        QHash<QString, QLabel *> labels;
        for (QLabel *label : window.findChildren<QLabel *>())
            labels.insert(label->text(), label);
        const QList<std::pair<QString, QRect>> captions{{"REGLEMENTS / SOLDES", {20, 10, 300, 20}},
                                                        {"Date:", {420, 10, 65, 20}},
                                                        {"DESIGNATION", {20, 102, 250, 20}},
                                                        {"TARIF A PAYER", {280, 102, 100, 20}},
                                                        {"MONTANT VERSE", {440, 102, 100, 20}}};
        // A missing caption would give a null label here and crash the test instead of failing a
        // comparison.
        for (const auto &[text, place] : captions)
            QCOMPARE(labels.value(text)->geometry(), place);
        QCOMPARE(labels["REGLEMENTS / SOLDES"]->font(), screenFont(ScreenFont::Trebuchet11Bold));
        QCOMPARE(labels["TARIF A PAYER"]->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);

        const QList<std::pair<const char *, QRect>> fields{{"dateField", {470, 10, 80, 20}},
                                                           {"designationField", {20, 58, 250, 20}},
                                                           {"tariffField", {280, 58, 100, 20}},
                                                           {"paidField", {440, 58, 100, 20}}};
        for (const auto &[name, place] : fields)
            QCOMPARE(window.findChild<QLineEdit *>(name)->geometry(), place);
        // The date field opens on the program's current day.
        QCOMPARE(window.findChild<QLineEdit *>("dateField")->text(), Today);
        QCOMPARE(window.findChild<QComboBox *>("designationChoice")->geometry(), QRect(20, 80, 250, 20));
        QCOMPARE(window.findChild<QComboBox *>("tariffChoice")->geometry(), QRect(280, 80, 100, 20));
        const QList<std::tuple<const char *, QRect, QString>> buttons{
            {"quitButton", {10, 138, 120, 30}, "(#ESC) Quitter"},
            {"deleteButton", {200, 138, 180, 30}, "(#ALT+SUP) Supprimer"},
            {"validateButton", {450, 138, 110, 30}, "(#F5) Valider"},
            {"printButton", {260, 438, 120, 30}, "(#F4) Imprimer"}};
        for (const auto &[name, place, caption] : buttons) {
            QCOMPARE(window.findChild<QPushButton *>(name)->geometry(), place);
            QCOMPARE(window.findChild<QPushButton *>(name)->text(), caption);
        }

        const ReportList *lines = window.findChild<ReportList *>("linesList");
        QCOMPARE(lines->geometry(), QRect(10, 178, 550, 250));
        const QList<std::tuple<QString, int, Qt::Alignment>> columns{{"Date", 80, Qt::AlignHCenter},
                                                                     {"Designation", 200, Qt::AlignLeft},
                                                                     {"Débit", 80, Qt::AlignRight},
                                                                     {"Crédit", 80, Qt::AlignRight},
                                                                     {"Solde", 80, Qt::AlignRight}};
        for (int c = 0; c < columns.size(); ++c) {
            QCOMPARE(lines->headerText(c), std::get<0>(columns[c]));
            QCOMPARE(lines->columnWidth(c), std::get<1>(columns[c]));
            QCOMPARE(lines->columnAlignment(c), std::get<2>(columns[c]));
        }
        // The lines list shows white text on a dark red base.
        QCOMPARE(lines->palette().color(QPalette::Text), QColor(255, 255, 255));
        QCOMPARE(lines->palette().color(QPalette::Base), QColor(102, 12, 65));
    }

    // The user types the line, going on with Enter; Enter in the paid field saves.
    void theEnterChainSavesAndTheBalanceRuns() {
        QVERIFY(showActive(*m_window));
        auto *date = m_window->findChild<QLineEdit *>("dateField");
        auto *designation = m_window->findChild<QLineEdit *>("designationField");
        auto *tariff = m_window->findChild<QLineEdit *>("tariffField");
        auto *paid = m_window->findChild<QLineEdit *>("paidField");
        // A fee line with the paid field left empty, then a payment line with a zero tariff.
        const QList<QStringList> typed{{"02/01/2023", "consultation", "1500", ""},
                                       {"05/01/2023", "versement", "0", "1000"}};
        for (const QStringList &line : typed) {
            // After each save the focus is back on the date field, ready for the next line.
            QCOMPARE(QApplication::focusWidget(), date);
            date->selectAll();
            typeText(date, line[0]);
            QTest::keyClick(date, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), designation);
            typeText(designation, line[1]);
            QTest::keyClick(designation, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), tariff);
            typeText(tariff, line[2]);
            QTest::keyClick(tariff, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), paid);
            typeText(paid, line[3]);
            // Enter in the paid field is the save; no F5 is pressed in this test.
            QTest::keyClick(paid, Qt::Key_Return);
            // The form shows the line as stored.
            QCOMPARE(designation->text(), line[1].toUpper());
            QCOMPARE(date->text(), line[0]);
        }
        QVERIFY(m_program->environment.messages().isEmpty());
        // The designation is stored upper-cased and amounts are in cents. An empty or zero amount
        // is stored as "000", and each date number is the day's midnight in seconds: 1672876800 −
        // 1672617600 = 259200, three days of 86400 s.
        QCOMPARE(storedAccount(), Rows({{"7", "02/01/2023", "1672617600", "CONSULTATION", "150000", "000"},
                                        {"7", "05/01/2023", "1672876800", "VERSEMENT", "000", "100000"}}));
        const ReportList *lines = m_window->findChild<ReportList *>("linesList");
        QCOMPARE(listRows(lines), QList<QStringList>({{"02/01/2023", "CONSULTATION", "1 500.00", "0.00", "1 500.00"},
                                                      {"05/01/2023", "VERSEMENT", "0.00", "1 000.00", "500.00"}}));
        // The running balance is 1500 − 0 = 1500 and then 1500 − 1000 = 500, and only the last
        // row's balance is coloured.
        QCOMPARE(lines->cellBackground(1, 4), BalanceBackground);
        QCOMPARE(lines->cellTextColour(1, 4), BalanceText);
        QCOMPARE(lines->cellBackground(0, 4), QColor());
        // The record's payments list follows.
        QCOMPARE(listColumn(m_program->record.sectionList(Section::Payments), 4), QStringList({"1 500.00", "500.00"}));
    }

    void aSingleLineKeepsTheListColours() {
        // A fresh window is built after the save, so its list is read from the store with one row.
        QVERIFY(savePaymentLine("7", {Today, "CONSULTATION", "1500", ""}) == SaveOutcome::Saved);
        m_window = std::make_unique<PaymentWindow>(m_program->record);
        const ReportList *lines = m_window->findChild<ReportList *>("linesList");
        QCOMPARE(lines->rowCount(), 1);
        QCOMPARE(lines->cellBackground(0, 4), QColor());
        QCOMPARE(lines->cellTextColour(0, 4), QColor());
    }

    void aLineSavedOnADateReplacesItsLineAndLinesRunInDateOrder() {
        // The third entry has the same date as the first and replaces it; a comma is read as the
        // decimal point, so "2500,5" is stored as 250050 cents.
        for (const PaymentEntry &entry : {PaymentEntry{"10/03/2024", "ECHO", "3000", ""},
                                          PaymentEntry{"01/02/2024", "CONSULTATION", "1500", "1500"},
                                          PaymentEntry{"10/03/2024", "ECHOGRAPHIE", "2500,5", "500"}})
            QVERIFY(savePaymentLine("7", entry) == SaveOutcome::Saved);
        // The February line saved second comes first, as lines run by date and not by order of
        // saving.
        QCOMPARE(storedAccount(), Rows({{"7", "01/02/2024", "1706745600", "CONSULTATION", "150000", "150000"},
                                        {"7", "10/03/2024", "1710028800", "ECHOGRAPHIE", "250050", "50000"}}));
        const AccountLines lines = paymentLines("7");
        QCOMPARE(lines.rows, QList<QStringList>({{"01/02/2024", "CONSULTATION", "1 500.00", "1 500.00", "0.00"},
                                                 {"10/03/2024", "ECHOGRAPHIE", "2 500.50", "500.00", "2 000.50"}}));
        // The final balance in cents: (150000 − 150000) + (250050 − 50000) = 200050.
        QCOMPARE(lines.balance, 200050);
    }

    // Saves and deletes change both lists in place, from the changed line on: they then show what lists
    // filled again from the store show, rows, balances and the final balance's colours alike.
    void savesAndDeletesLeaveTheListsAsIfReadAgain_data() {
        QTest::addColumn<QStringList>("actions"); // "date|designation|tariff|paid" saves, "date" deletes
        // Patient 7's stored balances run 1500, 500, 3500, 1500, 1500; each row here adds, changes
        // or removes a line at a different place in that run.
        QTest::newRow("a line after the last") << QStringList{"10/02/2023|CONSULTATION|1500|"};
        QTest::newRow("a line before the first") << QStringList{"01/01/2023|CONSULTATION|1500|200"};
        QTest::newRow("a line between two") << QStringList{"07/01/2023|VERSEMENT|0|300"};
        QTest::newRow("a payment changed") << QStringList{"05/01/2023|VERSEMENT|0|500"};
        // Same date, same amounts as the stored ECHO line: only the designation changes, so no
        // balance after it moves.
        QTest::newRow("a designation changed, the balance kept") << QStringList{"10/01/2023|ECHOGRAPHIE|3000|"};
        QTest::newRow("the last line changed") << QStringList{"01/02/2023|RADIO|800|0"};
        QTest::newRow("the first line deleted") << QStringList{"02/01/2023"};
        QTest::newRow("a line between deleted") << QStringList{"10/01/2023"};
        QTest::newRow("the last line deleted") << QStringList{"01/02/2023"};
        // Four deletes leave only 20/01, the fifth empties the account, and two lines are then
        // added; the payment line has an empty tariff.
        QTest::newRow("down to one line, then two") << QStringList{"02/01/2023",
                                                                   "05/01/2023",
                                                                   "10/01/2023",
                                                                   "01/02/2023",
                                                                   "20/01/2023",
                                                                   "03/03/2023|ECHO|100|",
                                                                   "04/03/2023|VERSEMENT||100"};
        // Patient 8 has a line on 03/01/2023 but patient 7 has none, so nothing of patient 7 may
        // change and patient 8's line must stay.
        QTest::newRow("a date without line deleted") << QStringList{"03/01/2023"};
    }
    void savesAndDeletesLeaveTheListsAsIfReadAgain() {
        QFETCH(QStringList, actions);
        // Amounts here are already in cents, as fReg stores them.
        storeLine("7", "02/01/2023", "CONSULTATION", "150000", "0");
        storeLine("7", "05/01/2023", "VERSEMENT", "0", "100000");
        storeLine("7", "10/01/2023", "ECHO", "300000", "0");
        storeLine("7", "20/01/2023", "VERSEMENT", "0", "200000");
        storeLine("7", "01/02/2023", "RADIO", "80000", "80000");
        // A line of another patient, which no action on patient 7 may touch or show.
        storeLine("8", "03/01/2023", "CONSULTATION", "150000", "0");
        applyAndCompareWithListsReadAgain(actions);
    }

    // A long account runs its balance from sums kept every few hundred lines: lines added and deleted before,
    // between and after them, one after the other, still leave the lists as if read again.
    void aLongAccountChangedAnywhereShowsAsIfReadAgain() {
        // Day n is 2018-01-01 plus n days, written as the date field takes it.
        const QDate first(2018, 1, 1);
        const auto day = [&first](int n) { return first.addDays(n).toString(QStringLiteral("dd/MM/yyyy")); };
        {
            // The 700 inserts run in one transaction, which must commit before the window reads
            // them.
            Transaction writing(db(Db::DbReg));
            // Lines fall on even days 0 to 1398; two of every three are a 1500 fee, every third a
            // 2500 payment.
            for (int n = 0; n < 700; ++n) // a line every other day
                storeLine("7", day(2 * n), "CONSULTATION", n % 3 ? "150000" : "0", n % 3 ? "0" : "250000");
            QVERIFY(writing.commit());
        }
        // Odd days add lines between existing ones, day 1399 comes after the last line, and even
        // days 600 and 1024 delete existing lines, mixed so changes land before, between and after
        // one another.
        applyAndCompareWithListsReadAgain({day(1301) + "|RADIO|800|", day(11) + "|VERSEMENT|0|100",
                                           day(1201) + "|ECHO|300|", day(600), day(1399) + "|RADIO|800|800", day(1024),
                                           day(509) + "|ECHO|1|", day(1025) + "|CONSULTATION|1500|"});
    }

    void aRefusedSaveWritesNothing_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("designation");
        QTest::addColumn<QString>("tariff");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("message");
        // 31 February does not exist, so the date is refused before anything else is checked.
        QTest::newRow("wrong date") << "31/02/2024"
                                    << "CONSULTATION"
                                    << "1500"
                                    << "" << WrongDate;
        QTest::newRow("no designation") << Today << ""
                                        << "1500"
                                        << ""
                                        << "Indiquez la designation !";
        QTest::newRow("both amounts empty") << Today << "CONSULTATION"
                                            << ""
                                            << ""
                                            << "Valeurs incorrectes ! ";
        QTest::newRow("both amounts 0") << Today << "CONSULTATION"
                                        << "0"
                                        << "0"
                                        << "Valeurs incorrectes ! ";
        // An amount below one whole unit counts as no amount, in either decimal separator.
        QTest::newRow("no whole unit") << Today << "CONSULTATION"
                                       << "0.50"
                                       << "0,50"
                                       << "Valeurs incorrectes ! ";
        QTest::newRow("a tariff that is no number") << Today << "CONSULTATION"
                                                    << "mille"
                                                    << "1000"
                                                    << "Valeurs incorrectes ! ";
        QTest::newRow("a payment that is no number") << Today << "CONSULTATION"
                                                     << "1500"
                                                     << "15OO"
                                                     << "Valeurs incorrectes ! ";
        // Thirteen digits before the point are one more than a field takes.
        QTest::newRow("a tariff of thirteen digits") << Today << "CONSULTATION"
                                                     << "1000000000000"
                                                     << ""
                                                     << "Valeurs incorrectes ! ";
        // Spaces group the digits and the comma is the decimal point; there are still thirteen
        // digits before it.
        QTest::newRow("a payment of thirteen digits") << Today << "VERSEMENT"
                                                      << ""
                                                      << "1 000 000 000 000,00"
                                                      << "Valeurs incorrectes ! ";
        // A tariff of spaces counts as no tariff, and with no payment the line has no amount.
        QTest::newRow("a tariff of spaces and no payment") << Today << "CONSULTATION"
                                                           << "   "
                                                           << ""
                                                           << "Valeurs incorrectes ! ";
    }
    void aRefusedSaveWritesNothing() {
        QFETCH(QString, date);
        QFETCH(QString, designation);
        QFETCH(QString, tariff);
        QFETCH(QString, paid);
        QFETCH(QString, message);
        QVERIFY(showActive(*m_window));
        const QList<std::pair<const char *, QString>> typed{
            {"dateField", date}, {"designationField", designation}, {"tariffField", tariff}, {"paidField", paid}};
        for (const auto &[name, text] : typed)
            m_window->findChild<QLineEdit *>(name)->setText(text);
        // F5 on the window is the save key.
        QTest::keyClick(m_window.get(), Qt::Key_F5);
        QCOMPARE(m_program->environment.messages().titles(), QStringList{"Erreur"});
        QCOMPARE(m_program->environment.messages().texts(), QStringList{message});
        // A refused save writes no fReg row and adds no designation to the choices table.
        QVERIFY(storedAccount().isEmpty());
        QVERIFY(column0(Db::tableDes).isEmpty());
        for (const auto &[name, text] : typed)
            QCOMPARE(m_window->findChild<QLineEdit *>(name)->text(), text); // the fields keep what was typed
    }

    // The largest amount a field takes, twelve digits before the point; a tariff of spaces is no tariff.
    void amountsUpToTwelveDigitsAreStored_data() {
        QTest::addColumn<QString>("tariff");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("shown");
        // Fourteen digits in cents are stored, and the balance equals the tariff.
        QTest::newRow("the largest tariff") << "999999999999.99"
                                            << "" << QStringList{"99999999999999", "000"}
                                            << QStringList{"999 999 999 999.99", "0.00", "999 999 999 999.99"};
        // The balance "-999999999999" has thirteen characters, so the minus takes a group of its
        // own: "- 999 999 999 999.99", whereas -1500 groups as "-1 500.00".
        QTest::newRow("the largest payment, grouped as typed")
            << ""
            << "999 999 999 999,99" << QStringList{"000", "99999999999999"}
            << QStringList{"0.00", "999 999 999 999.99", "- 999 999 999 999.99"};
        // A tariff of spaces is stored as zero when a payment is there.
        QTest::newRow("a tariff of spaces is 0")
            << "   "
            << "1500" << QStringList{"000", "150000"} << QStringList{"0.00", "1 500.00", "-1 500.00"};
    }
    void amountsUpToTwelveDigitsAreStored() {
        QFETCH(QString, tariff);
        QFETCH(QString, paid);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, shown);
        QVERIFY(savePaymentLine("7", {Today, "CONSULTATION", tariff, paid}) == SaveOutcome::Saved);
        QVERIFY(m_program->environment.messages().isEmpty());
        // 1710460800 is the date number of Today, 15/03/2024.
        QCOMPARE(storedAccount(), Rows({QStringList{"7", Today, "1710460800", "CONSULTATION"} + stored}));
        QCOMPARE(paymentLines("7").rows, QList<QStringList>({QStringList{Today, "CONSULTATION"} + shown}));
    }

    // Lines that files of earlier versions may hold, beyond what a field takes: the balance and the
    // record's list run on without turning round.
    void balancesOfHugeStoredAmountsKeepTheirValue() {
        // Each of these is 9×10^18 cents; the two fees sum to 1.8×10^19, beyond the qint64 maximum
        // of about 9.22×10^18.
        storeLine("7", "01/03/2024", "HONORAIRES", "9000000000000000000", "00");
        storeLine("7", "02/03/2024", "HONORAIRES", "9000000000000000000", "00");
        storeLine("7", "03/03/2024", "VERSEMENT", "00", "9000000000000000000");
        m_window = std::make_unique<PaymentWindow>(m_program->record);
        // The running balance shows the true sum 180 000 000 000 000 000.00 and comes back to 90
        // 000 000 000 000 000.00 after the payment, with no wrap to a negative value.
        QCOMPARE(listColumn(m_window->findChild<ReportList *>("linesList"), 4),
                 QStringList({"90 000 000 000 000 000.00", "180 000 000 000 000 000.00", "90 000 000 000 000 000.00"}));
        QCOMPARE(listColumn(m_program->record.sectionList(Section::Payments), 4),
                 QStringList({"90 000 000 000 000 000.00", "180 000 000 000 000 000.00", "90 000 000 000 000 000.00"}));
    }

    void designationsAndTariffsJoinTheirChoicesOnce() {
        // "1500" and "1 500,00" are the same tariff; an empty or zero tariff is no tariff and is
        // not offered.
        for (const PaymentEntry &entry :
             {PaymentEntry{"01/02/2024", "CONSULTATION", "1500", ""},
              PaymentEntry{"02/02/2024", "CONSULTATION", "1 500,00", ""},
              PaymentEntry{"03/02/2024", "VERSEMENT", "", "2000"}, PaymentEntry{"04/02/2024", "VISITE", "0", "100"}})
            QVERIFY(savePaymentLine("7", entry) == SaveOutcome::Saved);
        // Designations are joined once each, in the order first saved.
        QCOMPARE(column0(Db::tableDes), QStringList({"CONSULTATION", "VERSEMENT", "VISITE"}));
        // Tariffs are joined in the form with a point and two decimals, once for both typings.
        QCOMPARE(column0(Db::tableTarif), QStringList{"1500.00"});

        // Offered from the next opening on; a choice fills its field and moves on.
        auto *designationChoice = m_window->findChild<QComboBox *>("designationChoice");
        // The window opened before the saves loaded its choices then and still offers none.
        QCOMPARE(designationChoice->count(), 0);
        // A second window opened after the saves finds them in its choices.
        PaymentWindow window(m_program->record);
        QVERIFY(showActive(window));
        designationChoice = window.findChild<QComboBox *>("designationChoice");
        auto *tariffChoice = window.findChild<QComboBox *>("tariffChoice");
        QCOMPARE(chooserDates(designationChoice), QStringList({"CONSULTATION", "VERSEMENT", "VISITE"}));
        QCOMPARE(designationChoice->currentIndex(), -1);
        // Choosing an entry copies it into the field, clears the choice back to -1 and moves the
        // focus to the next field.
        designationChoice->setCurrentIndex(2);
        QCOMPARE(window.findChild<QLineEdit *>("designationField")->text(), QStringLiteral("VISITE"));
        QCOMPARE(designationChoice->currentIndex(), -1);
        QCOMPARE(QApplication::focusWidget(), window.findChild<QLineEdit *>("tariffField"));
        tariffChoice->setCurrentIndex(0);
        QCOMPARE(window.findChild<QLineEdit *>("tariffField")->text(), QStringLiteral("1500.00"));
        QCOMPARE(QApplication::focusWidget(), window.findChild<QLineEdit *>("paidField"));
    }

    // Escape in an open drop-down list closes the list, and the window keeps what was typed; the next
    // Escape closes the window.
    void escapeInAnOpenListClosesTheListFirst_data() {
        QTest::addColumn<QString>("choiceName");
        QTest::newRow("designations") << "designationChoice";
        QTest::newRow("tariffs") << "tariffChoice";
    }
    void escapeInAnOpenListClosesTheListFirst() {
        QFETCH(QString, choiceName);
        // A stored designation and tariff give both drop-down lists an entry.
        QVERIFY(savePaymentLine("7", {"01/02/2024", "CONSULTATION", "1500", ""}) == SaveOutcome::Saved);
        m_window = std::make_unique<PaymentWindow>(m_program->record);
        QVERIFY(showActive(*m_window));
        m_window->findChild<QLineEdit *>("paidField")->setText("500");
        auto *choice = m_window->findChild<QComboBox *>(choiceName);
        choice->setFocus();
        // With the popup open, the keyboard goes to the popup's view, not to the window.
        choice->showPopup();
        QWidget *list = QApplication::activePopupWidget();
        QVERIFY(list);
        // The key goes to whatever widget has the focus, which is the popup's view, as a real key
        // would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); // the list's view has the keyboard
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(!m_window->isClosing());
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->findChild<QLineEdit *>("paidField")->text(), QStringLiteral("500"));
        QCOMPARE(choice->currentIndex(), -1);
        // With the popup closed, the same key now reaches the window and starts its closing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(m_window->isClosing());
    }

    // A click on a line brings it back into the form; F5 then stores the same amounts again.
    void aClickedLineSavesUnchanged() {
        // 150050 cents is 1500.50 and a stored "5" is 0.05.
        storeLine("7", "02/01/2023", "CONSULTATION", "150050", "5");
        m_window = std::make_unique<PaymentWindow>(m_program->record);
        QVERIFY(showActive(*m_window));
        clickRow(m_window->findChild<ReportList *>("linesList"), 0);
        QCOMPARE(m_window->findChild<QLineEdit *>("dateField")->text(), QStringLiteral("02/01/2023"));
        QCOMPARE(m_window->findChild<QLineEdit *>("designationField")->text(), QStringLiteral("CONSULTATION"));
        // The clicked line's amounts come back in the form with a point and two decimals.
        QCOMPARE(m_window->findChild<QLineEdit *>("tariffField")->text(), QStringLiteral("1500.50"));
        QCOMPARE(m_window->findChild<QLineEdit *>("paidField")->text(), QStringLiteral("0.05"));
        QTest::keyClick(m_window.get(), Qt::Key_F5);
        // Saving unchanged gives the same values; the credit of 5 cents is now written "005", the
        // three-digit form saves use.
        QCOMPARE(storedAccount(), Rows({{"7", "02/01/2023", "1672617600", "CONSULTATION", "150050", "005"}}));
    }

    void deletingTakesTheLineOfTheDateField_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("withButton");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QStringList>("messages");
        // Alt+Delete on the window deletes the line of the date field, as the delete button does.
        QTest::newRow("Alt+Delete") << "02/01/2023" << false << QStringList{"05/01/2023"} << QStringList{};
        QTest::newRow("the delete button") << "05/01/2023" << true << QStringList{"02/01/2023"} << QStringList{};
        QTest::newRow("a date without line")
            << "03/01/2023" << false << QStringList{"02/01/2023", "05/01/2023"} << QStringList{};
        // Day 32 does not exist, so the date message comes and nothing is deleted.
        QTest::newRow("a wrong date") << "32/01/2023" << false << QStringList{"02/01/2023", "05/01/2023"}
                                      << QStringList{WrongDate};
    }
    void deletingTakesTheLineOfTheDateField() {
        QFETCH(QString, date);
        QFETCH(bool, withButton);
        QFETCH(QStringList, left);
        QFETCH(QStringList, messages);
        storeLine("7", "02/01/2023", "CONSULTATION", "150000", "0");
        storeLine("7", "05/01/2023", "VERSEMENT", "0", "100000");
        storeLine("8", "02/01/2023", "CONSULTATION", "150000", "0");
        m_window = std::make_unique<PaymentWindow>(m_program->record);
        QVERIFY(showActive(*m_window));
        m_window->findChild<QLineEdit *>("dateField")->setText(date);
        // A text in the designation field shows whether the form was cleared after the delete.
        m_window->findChild<QLineEdit *>("designationField")->setText("X");
        if (withButton)
            m_window->findChild<QPushButton *>("deleteButton")->click();
        else
            QTest::keyClick(m_window.get(), Qt::Key_Delete, Qt::AltModifier);
        QCOMPARE(m_program->environment.messages().texts(), messages);
        QCOMPARE(listColumn(m_window->findChild<ReportList *>("linesList"), 0), left);
        QCOMPARE(listColumn(m_program->record.sectionList(Section::Payments), 0), left);
        // Patient 8's line on the same date as a deleted line of patient 7 stays.
        QCOMPARE(storedRows(Db::DbReg, "select * from fReg where Codepatient=8").size(), 1);
        // The two cases that delete leave one line; the form is emptied only then.
        const bool deleted = left.size() == 1;
        QCOMPARE(m_window->findChild<QLineEdit *>("designationField")->text(), deleted ? QString() : "X");
    }

    // F4 prints the account statement on the journals' page: the lines, then the totals.
    void printsTheAccountStatement() {
        // The capture stands in for the print dialog, so the test sees what would be printed
        // without printing.
        PrintCapture capture;
        QVERIFY(showActive(*m_window));
        QTest::keyClick(m_window.get(), Qt::Key_F4);
        // With no lines, F4 only gives a message and asks for no print dialog.
        QCOMPARE(m_program->environment.messages().texts(), QStringList{"Il n'y a rien à imprimer ! "});
        QCOMPARE(capture.dialogsAsked(), 0);

        // These lines are stored after the window opened, and the statement still prints them, so
        // printing reads the store and not the list filled when the window opened.
        storeLine("7", "02/01/2023", "CONSULTATION", "150000", "0");
        storeLine("7", "05/01/2023", "VERSEMENT", "0", "100000");
        m_window->findChild<QPushButton *>("printButton")->click();
        QCOMPARE(capture.dialogsAsked(), 1);
        const RecordingPage *page = capture.lastRecording();
        QVERIFY(page);
        // The period spans the first and last line dates, and the patient's name comes from the
        // sample record.
        for (const QString &text : QStringList{"RELEVE DE COMPTE", "Période du 02/01/2023 au 05/01/2023", "DUPONT JEAN",
                                               "VERSEMENT", "               T O T A U X ... "})
            QVERIFY2(page->findText(text), qPrintable(text));
    }

    void theSectionButtonOpensItOnTheCurrentPatient() {
        m_window.reset();
        QString opened;
        // The timer fires inside the modal loop the click starts, takes the title of the window it
        // opened and closes it so the click can return.
        QTimer::singleShot(0, this, [&opened] {
            if (QWidget *window = QApplication::activeModalWidget()) {
                opened = window->windowTitle();
                window->close();
            }
        });
        // The record's icon with the object name "icon9" opens the payments window.
        m_program->record.findChild<QToolButton *>(QStringLiteral("icon9"))->click();
        QCOMPARE(opened, QStringLiteral("REGLEMENTS ET SOLDES"));
        QCOMPARE(programState().currentPatientCode, QStringLiteral("7"));
    }

    void nothingOpensWithoutAPatient() {
        m_window.reset();
        // A record with no patient loaded, unlike the program's record.
        MedicalRecordWindow record; // shows its sample header only
        bool opened = false;
        // If a modal window did open, this closes it so the test can finish and fail.
        QTimer::singleShot(0, this, [&opened] {
            if (QWidget *window = QApplication::activeModalWidget()) {
                opened = true;
                window->close();
            }
        });
        record.findChild<QToolButton *>(QStringLiteral("sectionButton%1").arg(int(Section::Payments)))->click();
        // Lets the zero-time timer run, so a window opened by the click would have been seen.
        QCoreApplication::processEvents();
        QVERIFY(!opened);
    }

    // The day's line comes into the form when the window opens on its date or when its date is typed:
    // a later payment of the day is typed into that line, which keeps one fee and both payments.
    void theDaysLineIsEditedInTheForm_data() {
        QTest::addColumn<bool>("typedDate");
        QTest::newRow("the window opens on the day") << false;
        QTest::newRow("the day is typed, one-digit day and month") << true;
    }
    void theDaysLineIsEditedInTheForm() {
        QFETCH(bool, typedDate);
        // Either the window opens on Today with a line already on it, or the line is on another
        // day that is typed.
        const QString day = typedDate ? QStringLiteral("02/01/2024") : Today;
        storeLine("7", "01/01/2024", "ANCIENNE", "50000", "50000");
        // Fee 2000 with 1500 paid on the day, after an older line that is already settled.
        storeLine("7", day, "CONSULTATION", "200000", "150000");
        PaymentWindow window(m_program->record);
        QVERIFY(showActive(window));
        auto *date = window.findChild<DateField *>("dateField");
        auto *paid = window.findChild<QLineEdit *>("paidField");
        if (typedDate) {
            QCOMPARE(window.findChild<QLineEdit *>("designationField")->text(), QString());
            // "2/1/2024" is filled out to "02/01/2024" and finds the stored line of that day.
            typeDate(date, "2/1/2024");
        }
        QCOMPARE(date->text(), day);
        QCOMPARE(window.findChild<QLineEdit *>("designationField")->text(), QStringLiteral("CONSULTATION"));
        QCOMPARE(window.findChild<QLineEdit *>("tariffField")->text(), QStringLiteral("2000.00"));
        QCOMPARE(paid->text(), QStringLiteral("1500.00"));

        // The payment typed replaces the paid amount of the day's line; it is not added to it.
        paid->setFocus();
        paid->selectAll();
        typeText(paid, "2000");
        QTest::keyClick(paid, Qt::Key_Return);
        QVERIFY(m_program->environment.messages().isEmpty());
        // One line for the day, now with 2000 paid against the 2000 fee; no second line is
        // written.
        QCOMPARE(storedAccount(), Rows({{"7", "01/01/2024", "1704067200", "ANCIENNE", "50000", "50000"},
                                        {"7", day, dateNumberText(day), "CONSULTATION", "200000", "200000"}}));
        // Both lines settle, so each running balance is 0.00.
        QCOMPARE(listColumn(window.findChild<ReportList *>("linesList"), 4), QStringList({"0.00", "0.00"}));
        QCOMPARE(paid->text(), QStringLiteral("2000.00"));
    }

    // A date typed in a short form is the same day as its two-digit form: one line.
    void aShortDateNamesTheSameLine() {
        storeLine("7", "05/03/2024", "CONSULTATION", "200000", "0");
        // " 5/3/2024" with a leading space is read as 05/03/2024, so this save replaces the stored
        // line rather than adding one.
        QVERIFY(savePaymentLine("7", {" 5/3/2024", "CONSULTATION", "2000", "2000"}) == SaveOutcome::Saved);
        QCOMPARE(storedAccount(), Rows({{"7", "05/03/2024", "1709596800", "CONSULTATION", "200000", "200000"}}));
    }

private:
    // Saves ("date|designation|tariff|paid") and deletes ("date") in the payments window, then compares both
    // lists with lists filled again from the store.
    void applyAndCompareWithListsReadAgain(const QStringList &actions) {
        // A new window reads the lines stored by the test before any action.
        m_window = std::make_unique<PaymentWindow>(m_program->record);
        QVERIFY(showActive(*m_window));
        for (const QString &action : actions) {
            // One part is a delete of the date's line; four parts are a save.
            const QStringList parts = action.split(u'|');
            m_window->findChild<QLineEdit *>("dateField")->setText(parts[0]);
            // remove() and save() are called directly, without keys, so the checks cover only what
            // they change in the lists.
            if (parts.size() == 1) {
                m_window->remove();
                continue;
            }
            m_window->findChild<QLineEdit *>("designationField")->setText(parts[1]);
            m_window->findChild<QLineEdit *>("tariffField")->setText(parts[2]);
            m_window->findChild<QLineEdit *>("paidField")->setText(parts[3]);
            m_window->save();
        }
        // Every action must be accepted; a refused one would leave the lists unchanged and hide a
        // wrong comparison.
        QVERIFY(m_program->environment.messages().isEmpty());
        const ReportList *recordLines = m_program->record.sectionList(Section::Payments);
        const QList<QStringList> windowShows = shownWithColours(m_window->findChild<ReportList *>("linesList"));
        const QList<QStringList> recordShows = shownWithColours(recordLines);

        // A window opened now fills its list from the store, which is the reference for the
        // window's list updated in place.
        const PaymentWindow readAgain(m_program->record);
        QCOMPARE(windowShows, shownWithColours(readAgain.findChild<ReportList *>("linesList")));
        // Reloading the record's payments section refills the same list object, so its content
        // before the reload was captured first.
        m_program->record.loadSection(Section::Payments);
        QCOMPARE(recordShows, shownWithColours(recordLines));
        // The window lists exactly as many lines as paymentLines() reads for patient 7, so no line
        // is missing or doubled.
        QCOMPARE(windowShows.size(), paymentLines("7").rows.size());
    }

    // Built before the window, which takes its record.
    std::unique_ptr<ClinicalProgram> m_program;
    // Reset before the program in cleanup(), as it was built on the program's record.
    std::unique_ptr<PaymentWindow> m_window;
};

// Runs the tests in a QApplication, which the windows, the focus and the key events need.
QTEST_MAIN(TestPayments)
#include "TestPayments.moc"
