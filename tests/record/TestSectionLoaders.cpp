/*
 * Checks the section loaders against rows written straight into the store. For each section the
 * tests store acts for one or more patients with store() and act(), then compare
 * loadSectionRows(section, code).rows with the exact table of strings expected, including the
 * empty rows that part dates. init() builds a new TestEnvironment before every test function and
 * cleanup() destroys it afterwards. The later tests build a MedicalRecordWindow on the same kind
 * of stored rows and check three things: compactSectionRows gives the loaders' rows, the window's
 * lists show them, and the last balance cell is highlighted and readable by the contrast helpers.
 */
#include "acts/Sections.h"
#include "common/ProgramState.h"
#include "record/MedicalRecordWindow.h"
#include "record/SectionLists.h"
#include "store/Store.h"
#include "support/TestEnvironment.h"
#include "ui/CompactRows.h"

#include <QtTest>
#include <algorithm>
#include <cmath>

namespace {

// Writes one stored row straight into a table, every column given in order.
void store(Db file, const QStringList &values) {
    // The number of placeholders follows the number of values given, so values must hold exactly
    // the table's column count in column order; otherwise the insert fails and QVERIFY marks the
    // running test failed.
    const TableDefinition &definition = tableDefinition(file);
    QStringList marks(values.size(), QStringLiteral("?"));
    QVERIFY(db(file).update(
        QStringLiteral("insert into %1 values(%2)").arg(QLatin1String(definition.table), marks.join(',')), values));
}

// Every stored act starts with the patient code, the date as dd/MM/yyyy text and its date number;
// rest holds the section's own columns, so act("1", "01/02/2023", "1675209600", {"TOUX"}) gives
// four values.
QStringList act(const QString &code, const QString &date, const QString &dateNumber, const QStringList &rest) {
    return QStringList{code, date, dateNumber} + rest;
}

using Table = QList<QStringList>;

// Relative luminance and contrast ratio of two colours, as the accessibility guidelines define them.
double luminance(const QColor &colour) {
    // Channels are sRGB values in 0..1: up to 0.03928 they are linearised by a straight division,
    // above it by the 2.4 power curve.
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

// The lighter luminance always goes on top, so the ratio runs from 1 for equal colours to 21 for
// white on black, (1 + 0.05) / (0 + 0.05).
double contrast(const QColor &one, const QColor &other) {
    const double first = luminance(one);
    const double second = luminance(other);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// Seconds from 1 January 1970 to midnight of the date: 01/02/2023 is 19389 days later, and 19389 ×
// 86400 = 1675209600, the number the tests store beside that date.
qint64 dateNumberOf(const QString &date) {
    return QDate(1970, 1, 1).daysTo(QDate::fromString(date, QStringLiteral("dd/MM/yyyy"))) * 86400;
}

} // namespace

class TestSectionLoaders : public QObject {
    Q_OBJECT

private slots:
    // init and cleanup run around every test function, so each test stores its rows into a
    // TestEnvironment of its own.
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    // Each of the five examination columns that holds text becomes its own row with the act's
    // date. An act whose columns are all empty gives no row, and patient 2's act is not read for
    // patient 1.
    void examinationShowsEachFilledLineWithItsDate() {
        store(Db::Dbexamen, act("1", "01/02/2023", "1675209600", {"TOUX", "", "ANGINE", "", ""}));
        store(Db::Dbexamen, act("1", "05/02/2023", "1675555200", {"", "", "", "", ""}));
        store(Db::Dbexamen, act("2", "05/02/2023", "1675555200", {"AUTRE PATIENT", "", "", "", ""}));
        QCOMPARE(loadSectionRows(Section::Examination, "1").rows,
                 Table({{"01/02/2023", "TOUX"}, {"01/02/2023", "ANGINE"}}));
    }

    // The lines of one date are followed by an empty row before the lines of the next date.
    void prescriptionLinesArePartedByDate() {
        store(Db::Dbord, act("1", "01/02/2023", "1675209600", {"1", "ASPIRINE", "1 CP"}));
        store(Db::Dbord, act("1", "01/02/2023", "1675209600", {"2", "DOLIPRANE", "3 CP"}));
        store(Db::Dbord, act("1", "01/02/2023", "1675209600", {"3", "SIROP", "1 C"}));
        store(Db::Dbord, act("1", "05/02/2023", "1675555200", {"1", "AMOXICILLINE", "2 G"}));
        store(Db::Dbord, act("1", "05/02/2023", "1675555200", {"2", "VITAMINE C", "1 CP"}));
        QCOMPARE(loadSectionRows(Section::Prescription, "1").rows, Table({{"01/02/2023", "ASPIRINE", "1 CP"},
                                                                          {"01/02/2023", "DOLIPRANE", "3 CP"},
                                                                          {"01/02/2023", "SIROP", "1 C"},
                                                                          {},
                                                                          {"05/02/2023", "AMOXICILLINE", "2 G"},
                                                                          {"05/02/2023", "VITAMINE C", "1 CP"}}));
    }

    // The line number column sets the order, not the order of insertion: NFS is stored second but
    // has number 1, so it comes first.
    void linesOfOneActFollowTheirOrderAndASingleDateHasNoSeparator() {
        store(Db::Dbanal, act("4", "01/02/2023", "1675209600", {"2", "GLYCEMIE", "1,10"}));
        store(Db::Dbanal, act("4", "01/02/2023", "1675209600", {"1", "NFS", "NORMALE"}));
        QCOMPARE(loadSectionRows(Section::Analyses, "4").rows,
                 Table({{"01/02/2023", "NFS", "NORMALE"}, {"01/02/2023", "GLYCEMIE", "1,10"}}));
        store(Db::Dbradio, act("4", "01/02/2023", "1675209600", {"1", "RADIO THORAX", ""}));
        QCOMPARE(loadSectionRows(Section::Radiology, "4").rows, Table({{"01/02/2023", "RADIO THORAX", ""}}));
    }

    // The act of 10/01/2022 is stored second but comes first because its date number is lower;
    // sorted by the date text, "05/02/2023" would come before "10/01/2022".
    void rowsComeInDateNumberOrderNotDateTextOrder() {
        store(Db::DbAntM, act("1", "05/02/2023", "1675555200", {"DIABETE"}));
        store(Db::DbAntM, act("1", "10/01/2022", "1641772800", {"ASTHME"}));
        QCOMPARE(loadSectionRows(Section::MedicalHistory, "1").rows,
                 Table({{"10/01/2022", "ASTHME"}, {"05/02/2023", "DIABETE"}}));
    }

    // Each sick leave and certificate act holds seven text lines. Trailing empty lines are
    // dropped, and in the last row the five empty lines between A and G show as one empty row.
    void textLinesShowBlankLinesInsideButNotTrailingOnes_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("lines 1, 2 and 4 show lines 1 to 4")
            << QStringList{"REPOS", "DE 3 JOURS", "", "A COMPTER DU", "", "", ""}
            << QStringList{"REPOS", "DE 3 JOURS", "", "A COMPTER DU"};
        QTest::newRow("a single line") << QStringList{"APTE", "", "", "", "", "", ""} << QStringList{"APTE"};
        QTest::newRow("an empty first line before text")
            << QStringList{"", "SUITE", "", "", "", "", ""} << QStringList{"", "SUITE"};
        QTest::newRow("the seventh line") << QStringList{"A", "", "", "", "", "", "G"} << QStringList{"A", "", "G"};
    }
    // The same seven lines go into both files, so both sections must show the same rows, each line
    // paired with the act's date.
    void textLinesShowBlankLinesInsideButNotTrailingOnes() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, shown);
        store(Db::Dbconge, act("1", "01/02/2023", "1675209600", lines));
        store(Db::Dbcertif, act("1", "01/02/2023", "1675209600", lines));
        Table expected;
        for (const QString &line : shown)
            expected.append({"01/02/2023", line});
        QCOMPARE(loadSectionRows(Section::SickLeave, "1").rows, expected);
        QCOMPARE(loadSectionRows(Section::Certificate, "1").rows, expected);
    }

    // Each act has nine columns: recipient, subject and seven text lines. Every non-empty text
    // line repeats the recipient and the subject, and an empty row parts the two dates.
    void lettersRepeatRecipientAndSubjectAndArePartedByDate() {
        store(Db::DbLR, act("1", "01/02/2023", "1675209600",
                            {"DR MARTIN", "AVIS", "CHER CONFRERE", "MERCI", "", "", "", "", ""}));
        store(Db::DbLR,
              act("1", "03/02/2023", "1675382400", {"DR DURAND", "BILAN", "BONJOUR", "", "", "", "", "", ""}));
        QCOMPARE(loadSectionRows(Section::Letters, "1").rows,
                 Table({{"01/02/2023", "DR MARTIN", "AVIS", "CHER CONFRERE"},
                        {"01/02/2023", "DR MARTIN", "AVIS", "MERCI"},
                        {},
                        {"03/02/2023", "DR DURAND", "BILAN", "BONJOUR"}}));
    }

    void appointmentsShowDateHourReasonAndRemarks() {
        store(Db::Dbrv, act("1", "20/03/2024", "1710892800", {"10:30", "CONTROLE", "A JEUN"}));
        QCOMPARE(loadSectionRows(Section::Appointments, "1").rows,
                 Table({{"20/03/2024", "10:30", "CONTROLE", "A JEUN"}}));
    }

    // Amounts are stored in hundredths: 150000 shows as 1 500.00, with a space between thousands.
    // The balance is the third column minus the fourth, summed: 1 500.00 after the first act, then
    // 1 500.00 − 1 000.00 = 500.00.
    void paymentsCarryARunningBalanceAndHighlightTheLast() {
        store(Db::DbReg, act("1", "01/02/2023", "1675209600", {"CONSULTATION", "150000", ""}));
        store(Db::DbReg, act("1", "03/02/2023", "1675382400", {"VERSEMENT", "", "100000"}));
        const SectionRows rows = loadSectionRows(Section::Payments, "1");
        QCOMPARE(rows.rows, Table({{"01/02/2023", "CONSULTATION", "1 500.00", "0.00", "1 500.00"},
                                   {"03/02/2023", "VERSEMENT", "0.00", "1 000.00", "500.00"}}));
        // highlightedCell takes the row count and points at the balance column 4 of the last row.
        // With no rows, or for any section other than Payments, its row is -1.
        const HighlightedCell last = highlightedCell(Section::Payments, int(rows.rows.size()));
        QCOMPARE(last.row, 1);
        QCOMPARE(last.column, 4);
        QCOMPARE(highlightedCell(Section::Payments, 0).row, -1);
        QCOMPARE(highlightedCell(Section::Examination, 2).row, -1);
    }

    // 300000000000 hundredths is 3 000 000 000.00, beyond a 32-bit signed integer (2 147 483 647)
    // whether counted in hundredths or in units, so the shown balance is exact only if it is
    // carried in more than 32 bits.
    void balanceBeyondThirtyTwoBitsStaysExact() {
        store(Db::DbReg, act("1", "01/02/2023", "1675209600", {"TRAVAUX", "300000000000", ""}));
        QCOMPARE(loadSectionRows(Section::Payments, "1").rows.last().last(), QStringLiteral("3 000 000 000.00"));
    }

    // The window reads the longest sections straight into its lists: the same rows as the loaders give.
    void compactRowsAreTheLoadersRows() {
        store(Db::Dbexamen, act("1", "01/02/2023", "1675209600", {"TOUX", "", "ANGINE", "", "HORS LISTE"}));
        store(Db::Dbexamen, act("1", "05/02/2023", "1675555200", {"", "", "", "", ""}));
        store(Db::Dbexamen, act("1", "07/02/2023", "1675728000", {"", "ÉRYTHÈME", "", "FIÈVRE", ""}));
        // In each of the three line files the dates are stored out of order (01, 05, 05, 01), and
        // each date number comes from dateNumberOf so the loaders can sort them. The patient 2
        // line must stay out of patient 1's rows.
        for (const QString &date : QStringList{"01/02/2023", "05/02/2023", "05/02/2023", "01/02/2023"})
            for (Db file : {Db::Dbord, Db::Dbanal, Db::Dbradio})
                store(file, act("1", date, QString::number(dateNumberOf(date)), {"1", "LIGNE " + date, ""}));
        store(Db::Dbord, act("2", "05/02/2023", "1675555200", {"1", "AUTRE PATIENT", ""}));
        // Values a file written by another program may hold: no text at all, or a number.
        QVERIFY(
            db(Db::Dbexamen)
                .execute(QStringLiteral("insert into fexamen values(1,'09/02/2023',1675900800,NULL,42,NULL,'',NULL)")));
        // A prescription line with a NULL date and a NULL designation, and the number 7 in its
        // last column.
        QVERIFY(db(Db::Dbord).execute(QStringLiteral("insert into fOrd values(1,NULL,1675900800,1,NULL,7)")));
        store(Db::DbReg, act("1", "01/02/2023", "1675209600", {"TRAVAUX", "300000000000", ""}));
        store(Db::DbReg, act("1", "03/02/2023", "1675382400", {"VERSEMENT", "", "12345"}));
        QVERIFY(
            db(Db::DbReg).execute(QStringLiteral("insert into fReg values(1,'04/02/2023',1675468800,NULL,NULL,7)")));
        store(Db::DbReg, act("2", "05/02/2023", "1675555200", {"ÉCHOGRAPHIE", "250000", "250000"}));
        // Patient 3 has no rows in any file, so the two forms must also agree on an empty table.
        // The comparison covers every row and cell, separators included.
        for (Section section :
             {Section::Examination, Section::Prescription, Section::Analyses, Section::Radiology, Section::Payments})
            for (const QString &code : QStringList{"1", "2", "3"}) {
                const std::optional<CompactRows> compact = compactSectionRows(section, code);
                QVERIFY(compact);
                Table rows;
                for (int row = 0; row < compact->size(); ++row)
                    rows << compact->cells(row);
                QCOMPARE(rows, loadSectionRows(section, code).rows);
            }
        // Letters has no compact form, so compactSectionRows gives an empty optional for it.
        QVERIFY(!compactSectionRows(Section::Letters, "1"));
    }

    void windowFillsItsListsFromTheLoaders() {
        programState().desktopWidth = 1366;
        MedicalRecordWindow window;
        store(Db::DbReg, act("1", "01/02/2023", "1675209600", {"CONSULTATION", "150000", ""}));
        store(Db::DbReg, act("1", "03/02/2023", "1675382400", {"VERSEMENT", "", "100000"}));
        store(Db::Dbexamen, act("1", "01/02/2023", "1675209600", {"TOUX", "", "", "", ""}));
        // The first field of the patient is the code that the stored rows carry.
        window.showPatient({"1", "MARTIN", "40", "", ""});
        window.loadAllSections();
        ReportList *payments = window.sectionList(Section::Payments);
        QCOMPARE(payments->rowCount(), 2);
        QCOMPARE(payments->cell(1, 4), QStringLiteral("500.00"));
        // Only the balance of the last row takes the light cyan (113, 232, 252); the balance above
        // it keeps another background.
        QCOMPARE(payments->cellBackground(1, 4), QColor(113, 232, 252));
        QVERIFY(payments->cellBackground(0, 4) != QColor(113, 232, 252));
        // The date column is centred, the label is left aligned, and the three amount columns are
        // right aligned.
        QCOMPARE(payments->columnAlignment(0), Qt::AlignHCenter);
        QCOMPARE(payments->columnAlignment(1), Qt::AlignLeft);
        for (int column : {2, 3, 4})
            QCOMPARE(payments->columnAlignment(column), Qt::AlignRight);
        QCOMPARE(window.sectionList(Section::Examination)->rowCount(), 1);
        // No letter is stored for patient 1, so its list exists but is empty.
        QCOMPARE(window.sectionList(Section::Letters)->rowCount(), 0);

        // Another patient: every list is emptied and refilled.
        window.showPatient({"2", "DURAND", "30", "", ""});
        window.loadAllSections();
        // Patient 2 has no stored rows, so every list being empty shows that patient 1's rows were
        // cleared and not left behind.
        for (Section section : allSections())
            QCOMPARE(window.sectionList(section)->rowCount(), 0);
    }

    // The current balance keeps its light cyan and reads on it; the other cells keep the list's white
    // on purple.
    void theBalanceCellIsReadable_data() {
        // With one line the highlighted row is also the first. With three lines the two rows above
        // it are checked against the list's own colours.
        QTest::addColumn<int>("lineCount");
        QTest::newRow("one line") << 1;
        QTest::newRow("three lines") << 3;
    }
    void theBalanceCellIsReadable() {
        QFETCH(int, lineCount);
        MedicalRecordWindow window;
        // Days 1 to lineCount give 01/02/2023, 02/02/2023 and so on; the single leading zero keeps
        // the dates valid only up to nine lines.
        for (int day = 1; day <= lineCount; ++day)
            store(Db::DbReg, act("1", QStringLiteral("0%1/02/2023").arg(day),
                                 QString::number(dateNumberOf(QStringLiteral("0%1/02/2023").arg(day))),
                                 {"CONSULTATION", "150000", ""}));
        window.showPatient({"1", "MARTIN", "40", "", ""});
        window.loadAllSections();
        const ReportList *payments = window.sectionList(Section::Payments);
        const int last = lineCount - 1;
        // A cell with no text colour of its own draws in the palette's Text colour, so the
        // contrast is measured with that colour.
        const auto shownText = [payments](int row, int column) {
            const QColor own = payments->cellTextColour(row, column);
            return own.isValid() ? own : payments->palette().color(QPalette::Text);
        };
        QCOMPARE(payments->cellBackground(last, 4), QColor(113, 232, 252));
        const double balance = contrast(shownText(last, 4), payments->cellBackground(last, 4));
        // 4.5 is the smallest ratio accepted; if the check fails, its message shows the measured
        // ratio.
        QVERIFY2(balance >= 4.5, qPrintable(QString::number(balance)));
        // Rows before the last keep white text, measured against the palette's Base colour.
        for (int row = 0; row < last; ++row) {
            QCOMPARE(shownText(row, 4), QColor(Qt::white));
            QVERIFY(contrast(shownText(row, 4), payments->palette().color(QPalette::Base)) >= 4.5);
        }
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
};

QTEST_MAIN(TestSectionLoaders)
#include "TestSectionLoaders.moc"
