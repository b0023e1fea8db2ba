/*
 * Tests toCapitals, which puts typed text into capitals, and CapitalsLineEdit, which shows what is
 * typed in capitals. The rows mark which characters change: accented Latin letters and one letter
 * outside the basic plane take their capital, ligatures are spelt out as several capitals, and
 * long s becomes S. ß, dotless ı, the micro sign, Greek letters and letters whose capital would be
 * two characters stay as typed. The field test sends each character as its own key event and
 * checks the text and the cursor.
 */
#include "common/Capitals.h"
#include "ui/CapitalsLineEdit.h"

#include <QtTest>

class TestCapitals : public QObject {
    Q_OBJECT

private slots:
    void capitalsKeepWhatTheirCapitalWouldChange_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("capitals");
        QTest::newRow("plain and accented French letters") << "lévothyroxine à l'œil ça"
                                                           << "LÉVOTHYROXINE À L'ŒIL ÇA";
        QTest::newRow("the micro sign of a dose") << "salbutamol 100 µg"
                                                  << "SALBUTAMOL 100 µG";
        QTest::newRow("the Greek mu typed for micro") << "50 μg"
                                                      << "50 μG";
        QTest::newRow("Greek letters as symbols") << "β-bloquant, γ-gt, α-foetoprotéine, κ"
                                                  << "β-BLOQUANT, γ-GT, α-FOETOPROTÉINE, κ";
        QTest::newRow("sharp s keeps the length of the name") << "straße"
                                                              << "STRAßE";
        QTest::newRow("dotless i stays dotless") << "ılik"
                                                 << "ıLIK";
        QTest::newRow("dotted capital I stays") << "İzmir"
                                                << "İZMIR";
        // Each ligature becomes its letters in capitals, so the result is longer than the text
        // typed; ﬃ alone gives the three letters FFI.
        QTest::newRow("ligatures spelt out") << "ﬁbrome ﬂuor eﬀort oﬃce souﬄe ﬆ ﬅ"
                                             << "FIBROME FLUOR EFFORT OFFICE SOUFFLE ST ST";
        QTest::newRow("a letter whose capital is two characters") << "ŉ ǰ"
                                                                  << "ŉ ǰ";
        // The combining mark keeps its place after the letter and is not changed itself.
        QTest::newRow("a combining iota below stays a mark") << QString::fromUtf8("a\u0345") << "A\u0345";
        QTest::newRow("long s is an s") << "ſ"
                                        << "S";
        // This letter is one surrogate pair in a QString, and its capital is also one pair.
        QTest::newRow("a letter beyond the basic plane") << "𐐨"
                                                         << "𐐀";
        QTest::newRow("digits, signs and spaces unchanged") << " 1/2 cp, 3×j ; 5 ml "
                                                            << " 1/2 CP, 3×J ; 5 ML ";
        QTest::newRow("already in capitals") << "DOLIPRANE 1G"
                                             << "DOLIPRANE 1G";
        QTest::newRow("empty") << ""
                               << "";
    }
    void capitalsKeepWhatTheirCapitalWouldChange() {
        QFETCH(QString, typed);
        QFETCH(QString, capitals);
        QCOMPARE(toCapitals(typed), capitals);
        QCOMPARE(toCapitals(capitals), capitals); // capitals stay as they are
    }

    // Typing key by key in a capitals field, the cursor staying after what was typed.
    void aCapitalsFieldShowsWhatIsTypedInCapitals_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a dose in micrograms") << "salbutamol 100 µg"
                                              << "SALBUTAMOL 100 µG";
        QTest::newRow("a ligature, then more letters") << "ﬁbrome"
                                                       << "FIBROME";
        QTest::newRow("sharp s") << "weiß"
                                 << "WEIß";
    }
    // Each QChar is sent as a separate key press, with that character as its text and no key code.
    // The ligature row types one character and must leave FI with the cursor after both letters,
    // which the size of the expected text checks.
    void aCapitalsFieldShowsWhatIsTypedInCapitals() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        CapitalsLineEdit field;
        for (const QChar character : typed)
            QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_unknown, QString(character), Qt::NoModifier);
        QCOMPARE(field.text(), shown);
        QCOMPARE(field.cursorPosition(), shown.size());
    }
};

// Runs every private slot; the moc include provides the meta-object code for the class declared in
// this file.
QTEST_MAIN(TestCapitals)
#include "TestCapitals.moc"
