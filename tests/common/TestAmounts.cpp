/*
 * Data-driven Qt tests for the amount helpers. integerValue reads a leading whole number.
 * AmountToCents turns a typed amount into a text of cents, CentsToAmount turns cents back into a
 * two-decimal display text, and GroupThousands spaces the integer part in threes. checkAmount
 * bounds what may be typed, and CentsSum keeps sums of cents exact beyond the 64-bit range. Two
 * tests chain the conversions in that order, from a typed amount or a stored balance to the text
 * shown. The last tests check that SetColumnAlignment changes one ReportList column, header and
 * cells alike, and ignores columns it cannot reach.
 */
#include "common/Amounts.h"
#include "ui/ColumnAlignment.h"
#include "ui/ReportList.h"

#include <QHeaderView>
#include <QtTest>
#include <limits>

class TestAmounts : public QObject {
    Q_OBJECT

private slots:
    // Blanks and tabs before an optional sign are skipped, and reading stops at the first
    // character that is not a digit. A text with no digit directly after the sign gives 0. Too
    // many digits clamp to the nearest 64-bit limit instead of wrapping.
    void integerValue_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("stored cents") << "150050" << qint64(150050);
        QTest::newRow("negative stored cents") << "-150000" << qint64(-150000);
        QTest::newRow("a display amount reads its integer part") << "12.75" << qint64(12);
        // The space ends the digits, so only the 1 of the thousands group is read, not 1500.
        QTest::newRow("a grouped amount stops at the first space") << "1 500.50" << qint64(1);
        QTest::newRow("leading blanks and tabs are skipped") << " \t 42" << qint64(42);
        QTest::newRow("a plus sign") << "+7" << qint64(7);
        QTest::newRow("digits up to a letter") << "-42abc" << qint64(-42);
        QTest::newRow("an empty text") << "" << qint64(0);
        QTest::newRow("no digits") << "abc" << qint64(0);
        QTest::newRow("a sign alone") << "-" << qint64(0);
        // The sign must be followed directly by a digit; a blank between them leaves no number,
        // hence 0.
        QTest::newRow("a space after the sign") << "- 5" << qint64(0);
        QTest::newRow("the largest 64-bit value") << "9223372036854775807" << std::numeric_limits<qint64>::max();
        QTest::newRow("the smallest 64-bit value") << "-9223372036854775808" << std::numeric_limits<qint64>::min();
        QTest::newRow("too many digits stay at the largest value")
            << "99999999999999999999" << std::numeric_limits<qint64>::max();
        QTest::newRow("too many digits stay at the smallest value")
            << "-99999999999999999999" << std::numeric_limits<qint64>::min();
    }
    // The free function is called through the global scope operator because this slot has the same
    // name and would hide it inside the class.
    void integerValue() {
        QFETCH(QString, text);
        QFETCH(qint64, expected);
        QCOMPARE(::integerValue(text), expected);
    }

    // The stored text is the integer part as typed, with its spaces removed, followed by exactly
    // two decimal digits. A comma counts as the point, a short decimal part is padded with zeros
    // and a long one is cut. Traced, 12.345 keeps 12 and the decimals 34, giving 1234; 1500.5
    // gives 1500 and 50, so 150050.
    void amountToCents_data() {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("stored");
        QTest::newRow("a whole amount") << "1500"
                                        << "150000";
        QTest::newRow("one decimal") << "1500.5"
                                     << "150050";
        QTest::newRow("a space and a decimal comma") << "1 500,25"
                                                     << "150025";
        QTest::newRow("extra decimals are truncated, not rounded") << "12.345"
                                                                   << "1234";
        QTest::newRow("a negative amount") << "-3.5"
                                           << "-350";
        QTest::newRow("a point with nothing after it") << "100."
                                                       << "10000";
        // With no digits at all only the two padding decimals remain, so the stored text is 00
        // rather than 0.
        QTest::newRow("an empty text") << ""
                                       << "00";
        QTest::newRow("spaces around the amount") << "  1500,5  "
                                                  << "150050";
        QTest::newRow("spaces around the point") << "12 . 5"
                                                 << "1250";
        // The leading zero of the integer part survives, so five cents is stored as 005;
        // CentsToAmount still reads it back as 0.05.
        QTest::newRow("five cents") << "0,05"
                                    << "005";
        // No integer digit is supplied after the sign: the minus stays and is followed by the
        // padded decimals 50.
        QTest::newRow("minus fifty cents without a zero") << "-,5"
                                                          << "-50";
    }
    void amountToCents() {
        QFETCH(QString, entered);
        QFETCH(QString, stored);
        QCOMPARE(AmountToCents(entered), stored);
    }

    // The last two digits become the cents after a point, and what stands before them is the whole
    // part, at least 0. A point or comma already present is dropped before that split, surrounding
    // spaces are trimmed and a zero amount loses its minus. For example 5 gives 0.05, and -005
    // gives -0.05.
    void centsToAmount_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("display");
        QTest::newRow("cents") << "150050"
                               << "1500.50";
        QTest::newRow("a whole amount") << "150000"
                                        << "1500.00";
        QTest::newRow("three zeros") << "000"
                                     << "0.00";
        QTest::newRow("one zero") << "0"
                                  << "0.00";
        QTest::newRow("a negative zero") << "-00"
                                         << "0.00";
        QTest::newRow("an empty text") << ""
                                       << "0.00";
        QTest::newRow("a negative amount") << "-150000"
                                           << "-1500.00";
        QTest::newRow("a text that already holds a point") << "1500.50"
                                                           << "1500.50";
        QTest::newRow("a decimal comma is dropped too") << "1500,50"
                                                        << "1500.50";
        QTest::newRow("spaces around the cents") << "  150050 "
                                                 << "1500.50";
        QTest::newRow("one unit") << "100"
                                  << "1.00";
        QTest::newRow("minus one unit") << "-100"
                                        << "-1.00";
        QTest::newRow("five cents") << "5"
                                    << "0.05";
        QTest::newRow("fifty cents") << "50"
                                     << "0.50";
        QTest::newRow("five cents with a leading zero") << "05"
                                                        << "0.05";
        QTest::newRow("minus five cents") << "-5"
                                          << "-0.05";
        QTest::newRow("minus fifty cents") << "-50"
                                           << "-0.50";
        QTest::newRow("minus five cents as typed with a zero") << "-005"
                                                               << "-0.05";
    }
    void centsToAmount() {
        QFETCH(QString, stored);
        QFETCH(QString, display);
        QCOMPARE(CentsToAmount(stored), display);
    }

    // Spaces go between groups of three characters of the integer part, counted leftwards from the
    // point or comma, or from the end when there is none. A minus counts like a digit, and the
    // decimal tail is kept as it is. Grouped or short texts come back unchanged, an empty text
    // stays empty, and a bare 0 gains .00.
    void groupThousands_data() {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("grouped");
        QTest::newRow("thousands") << "1500.50"
                                   << "1 500.50";
        QTest::newRow("millions") << "1234567.80"
                                  << "1 234 567.80";
        QTest::newRow("below a thousand") << "999.00"
                                          << "999.00";
        QTest::newRow("zero") << "0.00"
                              << "0.00";
        QTest::newRow("negative thousands") << "-1500.00"
                                            << "-1 500.00";
        // The integer part -150 has four characters, so the minus alone forms the first group and
        // is split from 150 by a space.
        QTest::newRow("the sign alone forms the leftmost group") << "-150.00"
                                                                 << "- 150.00";
        QTest::newRow("no decimal tail") << "12345"
                                         << "12 345";
        QTest::newRow("a bare zero") << "0"
                                     << "0.00";
        QTest::newRow("already grouped") << "1 500.50"
                                         << "1 500.50";
        QTest::newRow("a decimal comma tail") << "1500,50"
                                              << "1 500,50";
        QTest::newRow("eighteen integer characters") << "123456789012345678.00"
                                                     << "123 456 789 012 345 678.00";
        // Twenty digits lie beyond the 64-bit range and are still grouped in threes.
        QTest::newRow("beyond eighteen characters the grouping goes on") << "12345678901234567890.00"
                                                                         << "12 345 678 901 234 567 890.00";
        QTest::newRow("fifty cents") << "0.50"
                                     << "0.50";
        QTest::newRow("minus five cents") << "-0.05"
                                          << "-0.05";
        QTest::newRow("an empty text") << ""
                                       << "";
    }
    void groupThousands() {
        QFETCH(QString, display);
        QFETCH(QString, grouped);
        QCOMPARE(GroupThousands(display), grouped);
    }

    // A typed amount goes through AmountToCents, CentsToAmount and GroupThousands in that order.
    // Traced, 1 500,25 is stored as 150025, displayed as 1500.25 and grouped as 1 500.25.
    void typedAmountsShowGroupedWithTwoDecimals_data() {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a whole amount") << "1500"
                                        << "1 500.00";
        QTest::newRow("a space and a decimal comma") << "1 500,25"
                                                     << "1 500.25";
        QTest::newRow("extra decimals are truncated") << "12.345"
                                                      << "12.34";
        QTest::newRow("a negative amount") << "-3.5"
                                           << "-3.50";
        // -150 is stored as -15000 and displayed as -150.00, whose four-character integer part
        // makes the minus its own group.
        QTest::newRow("a negative amount above a hundred") << "-150"
                                                           << "- 150.00";
        QTest::newRow("a point with nothing after it") << "100."
                                                       << "100.00";
        QTest::newRow("millions") << "1234567.8"
                                  << "1 234 567.80";
        QTest::newRow("an empty text") << ""
                                       << "0.00";
        QTest::newRow("zero") << "0"
                              << "0.00";
        QTest::newRow("five cents") << "0,05"
                                    << "0.05";
        QTest::newRow("fifty cents") << "0.5"
                                     << "0.50";
        QTest::newRow("minus five cents") << "-0.05"
                                          << "-0.05";
        QTest::newRow("minus fifty cents") << "-,5"
                                           << "-0.50";
    }
    void typedAmountsShowGroupedWithTwoDecimals() {
        QFETCH(QString, entered);
        QFETCH(QString, shown);
        QCOMPARE(GroupThousands(CentsToAmount(AmountToCents(entered))), shown);
    }

    // Starts from a balance held as a qint64 count of cents and shows it through its decimal text.
    // The second comparison checks that integerValue reads that same text back to the same count.
    void balancesShowFromTheirNumberOfCents_data() {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a debt of five cents") << qint64(-5) << "-0.05";
        QTest::newRow("a credit of fifty cents") << qint64(50) << "0.50";
        QTest::newRow("settled") << qint64(0) << "0.00";
        // -123456789 cents display as -1234567.89, whose eight-character integer part groups as -1
        // 234 567.
        QTest::newRow("a large debt") << qint64(-123456789) << "-1 234 567.89";
    }
    void balancesShowFromTheirNumberOfCents() {
        QFETCH(qint64, cents);
        QFETCH(QString, shown);
        const QString stored = QString::number(cents);
        QCOMPARE(GroupThousands(CentsToAmount(stored)), shown);
        QCOMPARE(::integerValue(stored), cents);
    }

    // An amount may have at most twelve integer digits. Spaces between groups, a minus and a
    // decimal part of any length are not counted. Thirteen digits are refused in every spelling,
    // as are a text with no number and an empty text, while .50 with no integer digit is accepted.
    void checkAmount_data() {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("twelve digits and cents") << "999999999999.99" << true;
        QTest::newRow("twelve digits grouped by spaces") << "999 999 999 999,99" << true;
        QTest::newRow("twelve digits with a minus") << "-999999999999" << true;
        QTest::newRow("twelve digits and many decimals") << "100000000000.123456" << true;
        QTest::newRow("thirteen digits") << "1000000000000" << false;
        QTest::newRow("thirteen digits and cents") << "1000000000000.00" << false;
        QTest::newRow("thirteen digits grouped by spaces") << "1 000 000 000 000" << false;
        QTest::newRow("twenty nines") << "99999999999999999999" << false;
        QTest::newRow("a point before any digit") << ".50" << true;
        QTest::newRow("no number") << "mille" << false;
        QTest::newRow("empty") << "" << false;
    }
    void checkAmount() {
        QFETCH(QString, entered);
        QFETCH(bool, accepted);
        QCOMPARE(::checkAmount(entered), accepted);
    }

    // Sums of the largest amounts a file can hold, in either direction, keep their exact value.
    void aSumOfCentsNeverOverflows_data() {
        // The expected sums are decimal texts because several do not fit a qint64. Traced, adding
        // the largest value three times and subtracting it once leaves 2 × 9223372036854775807 =
        // 18446744073709551614. Subtracting the smallest twice gives 2 × 9223372036854775808 =
        // 18446744073709551616.
        constexpr qint64 largest = std::numeric_limits<qint64>::max();
        constexpr qint64 smallest = std::numeric_limits<qint64>::min();
        QTest::addColumn<QList<qint64>>("added");
        QTest::addColumn<QList<qint64>>("subtracted");
        QTest::addColumn<QString>("sum");
        QTest::newRow("nothing") << QList<qint64>{} << QList<qint64>{} << "0";
        QTest::newRow("a fee and a payment") << QList<qint64>{150000} << QList<qint64>{100000} << "50000";
        QTest::newRow("more paid than due") << QList<qint64>{5} << QList<qint64>{150000} << "-149995";
        // Each value of 9 000 000 000 000 000 000 cents fits a qint64, but their sum is almost
        // twice its maximum.
        QTest::newRow("two fees of 90 000 000 000 000 000")
            << QList<qint64>{9'000'000'000'000'000'000, 9'000'000'000'000'000'000} << QList<qint64>{}
            << "18000000000000000000";
        QTest::newRow("three of the largest, one taken back")
            << QList<qint64>{largest, largest, largest} << QList<qint64>{largest} << "18446744073709551614";
        QTest::newRow("the smallest subtracted")
            << QList<qint64>{} << QList<qint64>{smallest, smallest} << "18446744073709551616";
        QTest::newRow("the smallest added twice")
            << QList<qint64>{smallest, smallest} << QList<qint64>{} << "-18446744073709551616";
        // The total climbs past the 64-bit range and then comes back down to exactly -1.
        QTest::newRow("back below the high part")
            << QList<qint64>{largest, largest} << QList<qint64>{largest, largest, 1} << "-1";
        // Values that fit a qint64 must keep their small remainder exactly, and the negated sum
        // must carry its sign.
        QTest::newRow("a high part with a small remainder")
            << QList<qint64>{1'000'000'000'000'000'000, 7} << QList<qint64>{} << "1000000000000000007";
        QTest::newRow("a negative high part with a small remainder")
            << QList<qint64>{} << QList<qint64>{1'000'000'000'000'000'000, 7} << "-1000000000000000007";
    }
    // One total takes every addition before any subtraction and is checked through text(). A
    // second total takes the same values in the opposite order and must compare equal with ==, so
    // a sum that depended on the order of the calls fails here.
    void aSumOfCentsNeverOverflows() {
        QFETCH(QList<qint64>, added);
        QFETCH(QList<qint64>, subtracted);
        QFETCH(QString, sum);
        CentsSum total;
        for (const qint64 cents : added)
            total.add(cents);
        for (const qint64 cents : subtracted)
            total.subtract(cents);
        QCOMPARE(total.text(), sum);
        // The same value reached in another order is the same sum.
        CentsSum reversed;
        for (const qint64 cents : subtracted)
            reversed.subtract(cents);
        for (const qint64 cents : added)
            reversed.add(cents);
        QVERIFY(reversed == total);
    }

    void setColumnAlignment_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("alignment");
        QTest::newRow("kind 1 aligns right") << 1 << int(Qt::AlignRight);
        QTest::newRow("kind 2 centres") << 2 << int(Qt::AlignHCenter);
        QTest::newRow("kind 0 aligns left") << 0 << int(Qt::AlignLeft);
        QTest::newRow("any other kind aligns left") << 7 << int(Qt::AlignLeft);
    }
    // Column 2 is set right and column 1 centred before the row's kind is applied to column 1, so
    // that last call must replace the centring and leave its neighbours alone. The row added after
    // the calls must take the same alignments as the row added before. Cell texts must stay as
    // added.
    void setColumnAlignment() {
        QFETCH(int, kind);
        QFETCH(int, alignment);
        ReportList list(nullptr, {{"Date", 80}, {"Montant", 100}, {"Solde", 100}});
        list.addRow({"15/03/2024", "1 500.00", "0.00"});
        // A right-aligned neighbour shows that only the chosen column changes.
        SetColumnAlignment(&list, 2, 1);
        SetColumnAlignment(&list, 1, 2);
        SetColumnAlignment(&list, 1, kind);
        list.addRow({"16/03/2024", "- 150.00", "-150.00"});

        QCOMPARE(int(list.columnAlignment(1)), alignment);
        QCOMPARE(int(list.headerAlignment(1)), alignment);
        for (int row = 0; row < list.rowCount(); ++row) {
            QCOMPARE(int(list.cellAlignment(row, 1)), alignment);
            QCOMPARE(int(list.cellAlignment(row, 0)), int(Qt::AlignLeft));
            QCOMPARE(int(list.cellAlignment(row, 2)), int(Qt::AlignRight));
        }
        QCOMPARE(int(list.headerAlignment(0)), int(Qt::AlignLeft));
        QCOMPARE(int(list.headerAlignment(2)), int(Qt::AlignRight));
        // Row 1, column 1 is the cell added after the alignment calls, and its text is untouched
        // by them.
        QCOMPARE(list.cell(1, 1), QStringLiteral("- 150.00"));
    }

    // Column indexes past the end or below zero, and a null list, are ignored: the calls must not
    // fail, and both columns keep their default left alignment.
    void setColumnAlignmentOutsideTheListChangesNothing() {
        ReportList list(nullptr, {{"Date", 80}, {"Montant", 100}});
        list.addRow({"15/03/2024", "1 500.00"});
        SetColumnAlignment(&list, 5, 1);
        SetColumnAlignment(&list, -1, 1);
        SetColumnAlignment(nullptr, 0, 1);
        QCOMPARE(int(list.columnAlignment(0)), int(Qt::AlignLeft));
        QCOMPARE(int(list.columnAlignment(1)), int(Qt::AlignLeft));
    }
};

// Expands to a main that creates the application object and runs every private slot. The moc
// include supplies the meta-object code for a Q_OBJECT class declared in this .cpp file.
QTEST_MAIN(TestAmounts)
#include "TestAmounts.moc"
