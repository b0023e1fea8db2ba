/*
 * Qt Test cases for the journal queries. Each case starts from a fresh environment holding the
 * January fixture, may store more patients, acts or account lines through the helpers, then calls
 * runJournal with a name and a period. It then compares the returned rows as text, the count and
 * the flags. The expected rows pin down the rules the queries keep: both ends of the period are
 * included, rows go by date and then by patient, codes compare as numbers, and deleted patients
 * are left out of acts but kept in credits. Amounts are held as cents and shown with spaced
 * thousands. Other cases cover journalPatientNames, progress reports and totals beyond 64 bits.
 */
#include "JournalTestHelpers.h"
#include "journals/JournalQueries.h"

namespace {

// Bounds of the fixture's month. A query passes a name, a first day and a last day.
const QDate January1{2024, 1, 1};
const QDate January31{2024, 1, 31};

} // namespace

class TestJournalQueries : public QObject {
    Q_OBJECT

private slots:
    // Qt calls init before each test function and each data row, so every case sees only the
    // fixture plus what it stores itself; the fixture needs the environment to exist first.
    void init() {
        m_environment = std::make_unique<TestEnvironment>();
        storeJanuaryPractice();
    }
    // Dropping the environment after each case keeps one case's stored lines out of the next.
    void cleanup() { m_environment.reset(); }

    void consultationsShowThePatientAndTheDiagnoses() {
        // An empty name asks for every patient.
        const JournalResult result = runJournal(Journal::Consultations, {"", January1, January31});
        QVERIFY(result.patientFound);
        // The first cell is the patient's code. The last joins the five diagnosis fields with
        // dots, empty ones kept, as "ANGINE..FIEVRE.." shows. Code 3 shares code 1's name but is
        // listed with its own age and family cell.
        QCOMPARE(rowTexts(result.rows), QList<QStringList>({
                                            {"1", "10/01/2024", "BENALI KARIM", "44 ans", "M 2", "ANGINE..FIEVRE.."},
                                            {"2", "15/01/2024", "MARTIN ANNE", "8 mois", "", "...."},
                                            {"3", "31/01/2024", "BENALI KARIM", "20 ans", "C 0", "HTA...."},
                                        }));
        QCOMPARE(result.count, 3);
    }

    void thePatientAndThePeriodChooseTheRows_data() {
        QTest::addColumn<int>("journal");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("firstCells");
        QTest::addColumn<int>("count");
        // Journals travel through the data columns as ints and are turned back with
        // Journal(journal) in the test.
        const int consultations = int(Journal::Consultations);
        const int analyses = int(Journal::Analyses);
        // A reversed period lists nothing and counts zero.
        QTest::newRow("a period ending before it starts lists nothing")
            << consultations << "" << January31 << January1 << QStringList{} << 0;
        QTest::newRow("one day, both ends included")
            << consultations << "" << QDate(2024, 1, 15) << QDate(2024, 1, 15) << QStringList{"2"} << 1;
        QTest::newRow("a named patient only")
            << consultations << "MARTIN ANNE" << January1 << QDate(2024, 12, 31) << QStringList{"2"} << 1;
        // Consultations start with the patient code, so two cells of "1" mean only code 1's acts
        // of the year are listed, not those of code 3 with the same name.
        QTest::newRow("a shared name takes the first patient of that name")
            << consultations << "BENALI KARIM" << January1 << QDate(2024, 12, 31) << QStringList{"1", "1"} << 2;
        // Analyses start with a running number, which stays 1, 2, 3: a skipped deleted patient's
        // line takes no number.
        QTest::newRow("analyses skip deleted patients without taking a number")
            << analyses << "" << January1 << January31 << QStringList{"1", "2", "3"} << 3;
        QTest::newRow("radiology of the period")
            << int(Journal::Radiology) << "" << January1 << January31 << QStringList{"1"} << 1;
    }
    void thePatientAndThePeriodChooseTheRows() {
        QFETCH(int, journal);
        QFETCH(QString, name);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, firstCells);
        QFETCH(int, count);
        const JournalResult result = runJournal(Journal(journal), {name, from, to});
        QStringList cells;
        for (const QStringList &row : rowTexts(result.rows))
            cells << row.value(0);
        QCOMPARE(cells, firstCells);
        QCOMPARE(result.count, count);
    }

    void analysesListEachLineOfTheAct() {
        const JournalResult result = runJournal(Journal::Analyses, {"", January1, January31});
        // One row per line of an analysis act, numbered across the journal: code 1's act of 10/01
        // gives rows 1 and 2.
        QCOMPARE(rowTexts(result.rows), QList<QStringList>({{"1", "10/01/2024", "BENALI KARIM", "NFS", "NORMALE"},
                                                            {"2", "10/01/2024", "BENALI KARIM", "GLYCEMIE", "1,10"},
                                                            {"3", "15/01/2024", "MARTIN ANNE", "VS", "12"}}));
    }

    // Lines of several patients written on one day, each patient's act in turn: the journal lists them
    // by patient (codes as numbers), each patient's lines in their order.
    void oneDaysLinesAreListedPatientByPatient_data() {
        QTest::addColumn<int>("journal");
        QTest::newRow("analyses") << int(Journal::Analyses);
        QTest::newRow("radiology") << int(Journal::Radiology);
    }
    void oneDaysLinesAreListedPatientByPatient() {
        QFETCH(int, journal);
        // Analyses and radiology lines sit in separate tables but are written by the same helper.
        const Db file = Journal(journal) == Journal::Analyses ? Db::Dbanal : Db::Dbradio;
        // Code 10 checks that codes compare as numbers: as text "10" would come before "2".
        storePatient("10", "ZOLA EMILE", "60", "ans", "M", "3");
        const QString day = QStringLiteral("22/01/2024");
        // Each entry is code, line number and text, written with patients interleaved so that the
        // journal's grouping by patient shows in the result.
        const QList<QStringList> written{{"2", "1", "A1"},  {"10", "1", "Z1"}, {"1", "1", "B1"},  {"2", "2", "A2"},
                                         {"10", "2", "Z2"}, {"1", "2", "B2"},  {"2", "10", "A10"}};
        for (const QStringList &line : written)
            storeActLine(file, line[0], day, line[1], line[2], "");
        // A line of the day before, written last, still comes first, because date orders before
        // patient.
        storeActLine(file, "10", "21/01/2024", "1", "Z0", "");
        const JournalResult result = runJournal(Journal(journal), {"", QDate(2024, 1, 21), QDate(2024, 1, 22)});
        QStringList listed;
        for (const QStringList &row : rowTexts(result.rows))
            listed << row.value(0) + ' ' + row.value(1) + ' ' + row.value(3);
        // On 22/01, code 1 gives B1 and B2, code 2 gives A1, A2 and A10, then code 10 gives Z1 and
        // Z2, numbered 2 to 8 after the 21/01 row.
        QCOMPARE(listed, QStringList({"1 21/01/2024 Z0", "2 22/01/2024 B1", "3 22/01/2024 B2", "4 22/01/2024 A1",
                                      "5 22/01/2024 A2", "6 22/01/2024 A10", "7 22/01/2024 Z1", "8 22/01/2024 Z2"}));
    }

    void anUnknownNameListsNothing() {
        // Every value from 0 to JournalCount - 1 is cast to Journal, so each of them must be a
        // journal.
        for (int journal = 0; journal < JournalCount; ++journal) {
            const JournalResult result = runJournal(Journal(journal), {"DURAND PAUL", January1, January31});
            QVERIFY(!result.patientFound);
            QVERIFY(result.rows.isEmpty());
        }
    }

    // The balance runs from the start of the period: earlier lines do not count.
    void creditsCloseWithTheirTotals() {
        // A line before the period is neither listed nor carried into the balance.
        storeAccountLine("2", "20/12/2023", "CONSULTATION", "99900", "000");
        // Amounts are cents written as text, so "100000" shows as "1 000.00".
        storeAccountLine("2", "05/01/2024", "VERSEMENT", "000", "100000");
        // Written after the 05/01 line but listed before it, by date.
        storeAccountLine("2", "02/01/2024", "CONSULTATION", "150000", "000");
        // Code 1's line stays out, since the query names code 2's patient.
        storeAccountLine("1", "03/01/2024", "CONSULTATION", "70000", "000");
        const JournalResult result = runJournal(Journal::Credits, {"MARTIN ANNE", January1, January31});
        // 150000 cents due gives a balance of 1 500.00; paying 100000 leaves 500.00. The totals
        // row has an empty date, the padded label and the final balance.
        QCOMPARE(rowTexts(result.rows),
                 QList<QStringList>({{"02/01/2024", "CONSULTATION", "1 500.00", "0.00", "1 500.00"},
                                     {"05/01/2024", "VERSEMENT", "0.00", "1 000.00", "500.00"},
                                     {"", "               T O T A U X ... ", "1 500.00", "1 000.00", "500.00"}}));
        // Highlighting is set when the period holds lines; the next case checks it stays unset
        // without them.
        QVERIFY(result.totalsHighlighted);
    }

    void creditsWithoutAccountLinesShowTheTotalsAlone_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("totals");
        // With a name the rows have five cells. Without one, a name column is added, so the totals
        // row carries one more empty cell.
        QTest::newRow("a patient without lines")
            << "BENALI KARIM" << January1 << January31
            << QStringList{"", "               T O T A U X ... ", "0.00", "0.00", "0.00"};
        QTest::newRow("every patient, a period without lines")
            << "" << QDate(2024, 2, 1) << QDate(2024, 2, 29)
            << QStringList{"", "", "               T O T A U X ... ", "0.00", "0.00", "0.00"};
    }
    void creditsWithoutAccountLinesShowTheTotalsAlone() {
        QFETCH(QString, name);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, totals);
        // The only stored line, code 2's payment of 05/01, falls outside both queries.
        storeAccountLine("2", "05/01/2024", "VERSEMENT", "000", "100000");
        const JournalResult result = runJournal(Journal::Credits, {name, from, to});
        QCOMPARE(rowTexts(result.rows), QList<QStringList>{totals});
        QVERIFY(!result.totalsHighlighted);
        // The totals row alone does not count.
        QCOMPARE(result.count, 0);
    }

    // Without a name, every patient's lines of the period: by date, then name, then patient (codes as numbers),
    // then as written; the balance runs over the whole list. A deleted patient's money still counts.
    void creditsWithoutANameListEveryPatient() {
        // A third BENALI KARIM, code 10, so that the order by code within a name shows.
        storePatient("10", "BENALI KARIM", "30", "ans", "", "");
        storeAccountLine("2", "20/12/2023", "CONSULTATION", "99900", "000");
        storeAccountLine("2", "05/01/2024", "VERSEMENT", "000", "100000");
        storeAccountLine("1", "05/01/2024", "CONSULTATION", "70000", "000");
        // An empty paid field is shown and summed as 0.00.
        storeAccountLine("10", "05/01/2024", "RADIO", "30000", "");
        storeAccountLine("2", "31/01/2024", "SOINS", "250050", "");
        storeAccountLine("3", "05/01/2024", "CONSULTATION", "150000", "");
        storeAccountLine("1", "05/01/2024", "VERSEMENT", "", "70000");
        // Code 9 names no patient. It is listed as "Patient supprimé (code 9)" and its payment
        // still counts.
        storeAccountLine("9", "03/01/2024", "VERSEMENT", "", "20000");
        storeAccountLine("2", "02/01/2024", "CONSULTATION", "150000", "000");
        storeAccountLine("1", "01/02/2024", "CONSULTATION", "70000", "000");
        const JournalResult result = runJournal(Journal::Credits, {"", January1, January31});
        QVERIFY(result.patientFound);
        // everyPatient is set when no name is given and goes with the six-cell rows.
        QVERIFY(result.everyPatient);
        // On 05/01, the BENALI KARIM lines come as code 1 (consultation, then payment in writing
        // order), code 3 and code 10, then MARTIN ANNE by name. The balance runs 1500, 1300, 2000,
        // 1300, 2800, 3100, 2100, 4600.50. Totals are 6 500.50 due and 1 900.00 paid.
        QCOMPARE(rowTexts(result.rows),
                 QList<QStringList>({
                     {"02/01/2024", "MARTIN ANNE", "CONSULTATION", "1 500.00", "0.00", "1 500.00"},
                     {"03/01/2024", "Patient supprimé (code 9)", "VERSEMENT", "0.00", "200.00", "1 300.00"},
                     {"05/01/2024", "BENALI KARIM", "CONSULTATION", "700.00", "0.00", "2 000.00"},
                     {"05/01/2024", "BENALI KARIM", "VERSEMENT", "0.00", "700.00", "1 300.00"},
                     {"05/01/2024", "BENALI KARIM", "CONSULTATION", "1 500.00", "0.00", "2 800.00"},
                     {"05/01/2024", "BENALI KARIM", "RADIO", "300.00", "0.00", "3 100.00"},
                     {"05/01/2024", "MARTIN ANNE", "VERSEMENT", "0.00", "1 000.00", "2 100.00"},
                     {"31/01/2024", "MARTIN ANNE", "SOINS", "2 500.50", "0.00", "4 600.50"},
                     {"", "", "               T O T A U X ... ", "6 500.50", "1 900.00", "4 600.50"},
                 }));
        QCOMPARE(result.count, 8);
        QVERIFY(result.totalsHighlighted);
    }

    // A month of a larger practice, past the size where the journal reads the whole patient table: the rows
    // and totals the test works out by itself from what it stored. Code 41 was deleted; code 11 is written twice
    // in the patient table, and its first row names it.
    void creditsOfEveryPatientMatchTheirLines() {
        // Names are picked by code % 5, so many codes share a name. The accented name sorts after
        // Z, because QString compares UTF-16 units.
        const QStringList names{"DURAND PAUL", "ABADA SAMIR", "MARTIN ANNE", "ZOLA EMILE", "ÉLISE ROY"};
        // One written line with what its row must show; written is the writing order, the last
        // sort key.
        struct Stored {
            int day;
            QString name;
            int code;
            int written;
            qint64 due;
            qint64 paid;
        };
        QList<Stored> stored;
        // The inserts run in one transaction on the DbReg connection, committed before the journal
        // runs.
        Transaction together(db(Db::DbReg));
        for (int code = 11; code <= 40; ++code)
            storePatient(QString::number(code), names[code % names.size()], "40", "ans", "", "");
        // A second row for code 11 must not rename it: nameOf(11) is names[1], "ABADA SAMIR".
        storePatient("11", "AARON LUC", "40", "ans", "", "");
        const auto nameOf = [&names](int code) {
            return code == 41 ? QStringLiteral("Patient supprimé (code 41)") : names[code % names.size()];
        };
        constexpr int Lines = 2100;
        for (int i = 0; i < Lines; ++i) {
            // Codes run from 11 to 41 and days from 1 to 29, February 2024 having 29 days. For i =
            // 1: code 18, day 14.
            const int code = 11 + (i * 7) % 31;
            const int day = 1 + (i * 13) % 29;
            // For i = 1, 2001 cents are due and 1000 paid (half, rounded down, on odd i). For i =
            // 0, 1000 cents are due and nothing is paid, so the paid field is written empty.
            const qint64 due = 1000 * (i % 9 + 1) + i % 100;
            const qint64 paid = i % 2 ? due / 2 : 0;
            storeAccountLine(QString::number(code), QStringLiteral("%1/02/2024").arg(day, 2, 10, QChar(u'0')),
                             QStringLiteral("ACTE %1").arg(i), QString::number(due),
                             paid ? QString::number(paid) : QString());
            stored.append({day, nameOf(code), code, i, due, paid});
        }
        QVERIFY(together.commit());
        // The journal's order: day, then name, then code, then writing order, compared as a tuple
        // from left to right.
        std::sort(stored.begin(), stored.end(), [](const Stored &a, const Stored &b) {
            return std::tuple(a.day, a.name, a.code, a.written) < std::tuple(b.day, b.name, b.code, b.written);
        });
        // Cents become shown text. 123456789 gives "1234567"; spaces go in at 4 and then 1, giving
        // "1 234 567", and ".89" is added. Inserting from the right leaves the earlier positions
        // in place.
        const auto shown = [](qint64 cents) {
            QString whole = QString::number(cents / 100);
            for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
                whole.insert(at, u' ');
            return whole + u'.' + QStringLiteral("%1").arg(cents % 100, 2, 10, QChar(u'0'));
        };
        QList<QStringList> expected;
        qint64 due = 0;
        qint64 paid = 0;
        for (const Stored &line : stored) {
            due += line.due;
            paid += line.paid;
            expected.append({QStringLiteral("%1/02/2024").arg(line.day, 2, 10, QChar(u'0')), line.name,
                             QStringLiteral("ACTE %1").arg(line.written), shown(line.due), shown(line.paid),
                             shown(due - paid)});
        }
        // The totals row repeats the final sums and balance.
        expected.append({"", "", "               T O T A U X ... ", shown(due), shown(paid), shown(due - paid)});

        qsizetype last = -1;
        bool reachedTheEnd = false;
        const JournalResult result = runJournal(Journal::Credits, {"", QDate(2024, 2, 1), QDate(2024, 2, 29)},
                                                [&](qsizetype done, qsizetype of) {
                                                    // Reports must never go backward, and the last one
                                                    // must reach the announced total.
                                                    QVERIFY(done >= last);
                                                    last = done;
                                                    reachedTheEnd = done == of;
                                                });
        QCOMPARE(rowTexts(result.rows), expected);
        // The count is the number of lines; the totals row is not counted.
        QCOMPARE(result.count, Lines);
        QVERIFY(reachedTheEnd);
    }

    // More patients than the journal looks up one by one: their cells come from one reading of the patient
    // table, kept for the patients of the acts gathered first, or for all when the acts are about as many as
    // the patients, their rows then written beside the reading in batches. Code 9000 was deleted and its act
    // takes no row; code 1001 is written twice, its first row naming it.
    void consultationsOfManyPatientsShowEachOne_data() {
        QTest::addColumn<int>("acts");
        QTest::addColumn<int>("patients");
        // 1200 acts over 2000 patients, then equal counts, then 5000 acts over 1200 patients.
        QTest::newRow("acts gathered, fewer than the patients") << 1200 << 2000;
        QTest::newRow("rows written beside the reading") << 1200 << 1200;
        QTest::newRow("rows written beside, several batches") << 5000 << 1200;
    }
    void consultationsOfManyPatientsShowEachOne() {
        QFETCH(int, acts);
        QFETCH(int, patients);
        {
            Transaction together(db(Db::Dbpatient));
            // The family fields follow the code: "M" for odd codes, "2" for codes not divisible by
            // 3.
            for (int code = 1001; code <= 1000 + patients; ++code)
                storePatient(QString::number(code), QStringLiteral("PATIENT %1").arg(code), QString::number(code % 90),
                             "ans", code % 2 ? "M" : "", code % 3 ? "2" : "");
            // A second row for code 1001; the expected name stays "PATIENT 1001".
            storePatient("1001", "AUTRE NOM", "1", "an", "", "");
            QVERIFY(together.commit());
        }
        QList<QStringList> expected;
        {
            Transaction together(db(Db::Dbexamen));
            for (int i = 0; i < acts; ++i) {
                // Multiplying by 37 spreads the acts over the patients. Act 600 takes code 9000,
                // which names nobody.
                const int code = i == 600 ? 9000 : 1001 + (i * 37) % patients;
                // i * 30 / acts stays below 30, so days run 1 to 30 in writing order and the
                // expected rows are already sorted. With 1200 acts, i = 600 gives day 16.
                const QString date = QStringLiteral("%1/03/2024").arg(1 + i * 30 / acts, 2, 10, QChar(u'0'));
                storeExamination(QString::number(code), date, {QStringLiteral("D%1").arg(i), "", "", "", ""});
                if (code == 9000)
                    continue;
                // Code 1003 gives "M 2", code 1004 gives " 2" trimmed to "2", and code 1002 gives
                // "".
                const QString family = QStringList{code % 2 ? "M" : "", code % 3 ? "2" : ""}.join(u' ').trimmed();
                expected.append({QString::number(code), date, QStringLiteral("PATIENT %1").arg(code),
                                 QStringLiteral("%1 ans").arg(code % 90), family, QStringLiteral("D%1....").arg(i)});
            }
            QVERIFY(together.commit());
        }
        const JournalResult result = runJournal(Journal::Consultations, {"", QDate(2024, 3, 1), QDate(2024, 3, 31)});
        QCOMPARE(rowTexts(result.rows), expected);
        // The act of code 9000 is neither listed nor counted.
        QCOMPARE(result.count, acts - 1);
    }

    // Years of fees pass 21 474 836.47, the most a 32-bit count of cents holds.
    void creditsTotalsPassThirtyTwoBits() {
        // Three lines of 1 000 000 000 cents each total 3 000 000 000 cents, above 2 147 483 647,
        // the largest 32-bit int.
        for (int day = 1; day <= 3; ++day)
            storeAccountLine("1", QStringLiteral("0%1/01/2024").arg(day), "HONORAIRES", "1000000000", "900000000");
        const JournalResult result = runJournal(Journal::Credits, {"BENALI KARIM", January1, January31});
        QCOMPARE(rowTexts(result.rows).last(), QStringList({"", "               T O T A U X ... ", "30 000 000.00",
                                                            "27 000 000.00", "3 000 000.00"}));
    }

    // Totals of amounts no field takes any more, as files of earlier versions may hold: exact, never
    // turned round.
    void creditsTotalsNeverOverflow() {
        // Each amount fits in a qint64, whose largest value is about 9.22e18. The three together,
        // 2.7e19 cents, do not. Paid is negative, so the balance reaches 5.4e19 cents.
        for (int day = 1; day <= 3; ++day)
            storeAccountLine("1", QStringLiteral("0%1/01/2024").arg(day), "HONORAIRES", "9000000000000000000",
                             "-9000000000000000000");
        const JournalResult result = runJournal(Journal::Credits, {"BENALI KARIM", January1, January31});
        // Negative totals are shown with a minus sign and a space before the digits.
        QCOMPARE(rowTexts(result.rows).last(),
                 QStringList({"", "               T O T A U X ... ", "270 000 000 000 000 000.00",
                              "- 270 000 000 000 000 000.00", "540 000 000 000 000 000.00"}));
    }

    void patientNamesOfferEveryPatientAndTheAccountsApart() {
        storeAccountLine("2", "05/01/2024", "VERSEMENT", "000", "100000");
        storeAccountLine("2", "06/01/2024", "VERSEMENT", "000", "100000");
        const JournalPatientNames names = journalPatientNames();
        // all keeps every patient, duplicates included, in sorted order. withAccount names each
        // patient with account lines once, so code 2's two lines give one entry.
        QCOMPARE(names.all, QStringList({"BENALI KARIM", "BENALI KARIM", "MARTIN ANNE"}));
        QCOMPARE(names.withAccount, QStringList{"MARTIN ANNE"});
    }

    // The choices keep the order of the names as texts, accented or beyond the basic plane alike.
    void patientNamesSortAsTexts() {
        // A full-width character followed by "BC".
        const QString fullWidth = QString(QChar(0xFF21)) + QStringLiteral("BC");
        // A character above U+FFFF, which QString stores as a surrogate pair.
        const QString beyond = QString::fromUcs4(U"\U0001D400BC");
        storePatient("4", fullWidth, "1", "ans", "", "");
        storePatient("5", beyond, "1", "ans", "", "");
        storePatient("6", QStringLiteral("ÉLODIE"), "1", "ans", "", "");
        QStringList expected{"BENALI KARIM", "BENALI KARIM", "MARTIN ANNE",
                             fullWidth,      beyond,         QStringLiteral("ÉLODIE")};
        // QString's operator< compares UTF-16 code units, the order the choices must follow.
        std::sort(expected.begin(), expected.end());
        QCOMPARE(journalPatientNames().all, expected);
        // The high surrogate is below 0xFF21, so beyond sorts before fullWidth, though it comes
        // after it by code point; this makes the case tell the two orders apart.
        QVERIFY(expected.indexOf(beyond) < expected.indexOf(fullWidth));
    }

    // A long journal reads the patients once and reports its progress to the end.
    void aLongJournalReportsItsProgress() {
        Transaction together(db(Db::Dbexamen));
        // 2500 acts on one day, spread over codes 1 to 3.
        for (int i = 0; i < 2500; ++i)
            storeExamination(QString::number(1 + i % 3), "20/01/2024", {"X", "", "", "", ""});
        QVERIFY(together.commit());
        qsizetype last = -1;
        qsizetype total = 0;
        const JournalResult result =
            runJournal(Journal::Consultations, {"", January1, January31}, [&](qsizetype done, qsizetype of) {
                QVERIFY(done >= last);
                last = done;
                total = of;
            });
        // The 2500 acts plus the three fixture consultations.
        QCOMPARE(result.count, 2503);
        // The announced total is one more than the rows, and the last report reaches it.
        QCOMPARE(total, 2504);
        QCOMPARE(last, total);
    }

    // The family cell is the situation and the children joined by a space, without outer spaces.
    void theFamilyCellJoinsSituationAndChildren_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("children");
        QTest::addColumn<QString>("cell");
        // Adds a data row under a plain C-string name.
        const auto row = [](const char *name, const QString &situation, const QString &children, const QString &cell) {
            QTest::newRow(name) << situation << children << cell;
        };
        row("both", "M", "2", "M 2");
        row("situation alone", " C  ", "", "C");
        row("children alone", "", " 3 ", "3");
        row("blank situation", "   ", "1", "1");
        row("blank children", "V", "  ", "V");
        // " M  " + " " + "  2 " loses only its outer spaces, keeping the five inner ones.
        row("inner spaces kept", " M  ", "  2 ", "M     2");
        row("neither", " ", " ", "");
    }
    void theFamilyCellJoinsSituationAndChildren() {
        QFETCH(QString, situation);
        QFETCH(QString, children);
        QFETCH(QString, cell);
        storePatient("4", "FAMILLE TEST", "40", "ans", situation, children);
        // One consultation with all diagnosis fields empty, so the last cell is "....".
        storeExamination("4", "05/01/2024", {"", "", "", "", ""});
        const JournalResult result = runJournal(Journal::Consultations, {"FAMILLE TEST", January1, January31});
        QCOMPARE(rowTexts(result.rows),
                 QList<QStringList>({{"4", "05/01/2024", "FAMILLE TEST", "40 ans", cell, "...."}}));
    }

    // Codes that are not numbers are found by their text, whether the journal looks each patient up or reads
    // them all, and an act whose code names no patient stays out.
    void patientsWhoseCodeIsTextAreFound_data() {
        QTest::addColumn<int>("otherActs");
        // With no extra acts the journal stays short; 2100 extra acts make it long.
        QTest::newRow("a short journal") << 0;
        QTest::newRow("a long journal") << 2100;
    }
    void patientsWhoseCodeIsTextAreFound() {
        QFETCH(int, otherActs);
        storePatient("A7", "LETTRE ALPHA", "5", "ans", "", "");
        Transaction together(db(Db::Dbexamen));
        // "A7" matches the patient just stored; "B8" names none and takes no row.
        storeExamination("A7", "03/01/2024", {"B", "", "", "", ""});
        storeExamination("B8", "04/01/2024", {"C", "", "", "", ""});
        for (int i = 0; i < otherActs; ++i)
            storeExamination("2", "20/01/2024", {"X", "", "", "", ""});
        QVERIFY(together.commit());
        const JournalResult result = runJournal(Journal::Consultations, {"", January1, January31});
        // Only the first three rows are checked. A7's act of 03/01 comes first by date, ahead of
        // the fixture's codes 1 and 2.
        QCOMPARE(rowTexts(result.rows).mid(0, 3),
                 QList<QStringList>({
                     {"A7", "03/01/2024", "LETTRE ALPHA", "5 ans", "", "B...."},
                     {"1", "10/01/2024", "BENALI KARIM", "44 ans", "M 2", "ANGINE..FIEVRE.."},
                     {"2", "15/01/2024", "MARTIN ANNE", "8 mois", "", "...."},
                 }));
        // A7's act, the three fixture acts and the extra ones; B8's act is not counted.
        QCOMPARE(result.count, 4 + otherActs);
    }

private:
    // Owned per test function: created in init, released in cleanup.
    std::unique_ptr<TestEnvironment> m_environment;
};

// QTEST_MAIN supplies main; the .moc include is needed because a Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestJournalQueries)
#include "TestJournalQueries.moc"
