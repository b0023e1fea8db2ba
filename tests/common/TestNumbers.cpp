/*
 * Checks two helpers with QtTest data-driven tests: each _data slot builds a table of named rows,
 * and QtTest runs the slot of the same name once per row, reading the columns with QFETCH.
 * checkNumber is tried on texts that must be accepted or refused. nextPatientCode is tried on
 * patient tables filled with given codes inside a fresh TestEnvironment.
 */
#include "common/FieldRules.h"
#include "common/ProgramState.h"
#include "store/PatientCodes.h"
#include "store/Store.h"
#include "support/TestEnvironment.h"

#include <QtTest>

class TestNumbers : public QObject {
    Q_OBJECT

private slots:
    // Accepted: an optional minus at the start, spaces around the whole text and after the minus,
    // a space between digit groups, and one decimal comma or point, with or without digits after
    // it. Refused: a comma mixed with a point, a plus sign, a tab, a minus at the end or doubled,
    // and any text without a digit.
    void checkNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isNumber");
        QTest::newRow("digits with a space and a decimal comma") << "1 234,5" << true;
        QTest::newRow("a negative whole number") << "-12" << true;
        QTest::newRow("a decimal point") << "1500.5" << true;
        QTest::newRow("spaces around a negative number") << "  -12  " << true;
        QTest::newRow("a space after the minus sign") << "- 12" << true;
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("a decimal point with nothing after it") << "100." << true;
        QTest::newRow("two decimal points") << "1.2.3" << false;
        QTest::newRow("a comma and a point") << "1,234.5" << false;
        QTest::newRow("a letter after the digits") << "12a" << false;
        QTest::newRow("an empty text") << "" << false;
        QTest::newRow("a text of spaces") << "   " << false;
        QTest::newRow("a minus sign alone") << "-" << false;
        QTest::newRow("two minus signs") << "--12" << false;
        QTest::newRow("a minus sign at the end") << "12-" << false;
        QTest::newRow("a plus sign") << "+12" << false;
        QTest::newRow("a tab inside") << "12\t3" << false;
    }
    void checkNumber() {
        QFETCH(QString, text);
        QFETCH(bool, isNumber);
        QCOMPARE(::checkNumber(text), isNumber);
    }

    void nextPatientCodeFollowsTheLargestCode_data() {
        QTest::addColumn<QList<int>>("existingCodes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the first patient gets code 1") << QList<int>{} << "1";
        QTest::newRow("after codes 1 to 10 comes 11, not 10 as text would sort")
            << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10} << "11";
        QTest::newRow("a deleted code in the middle is not reused") << QList<int>{1, 3, 12} << "13";
    }
    void nextPatientCodeFollowsTheLargestCode() {
        QFETCH(QList<int>, existingCodes);
        QFETCH(QString, expected);
        // A fresh TestEnvironment is made for each row. The first row's expected code of 1 relies
        // on the patient table starting empty.
        TestEnvironment env;
        for (int code : existingCodes)
            QVERIFY(db(Db::Dbpatient)
                        .update(QStringLiteral("insert into fpatient (Codepatient,nom) values(?,?)"),
                                {QString::number(code), QStringLiteral("PATIENT %1").arg(code)}));

        // The largest code is read as a number. With {1, 3, 12} the answer is 13. A text order
        // would take "3" as the largest and give 4.
        QCOMPARE(nextPatientCode(), expected);
        // Nothing is stored: a new patient form that is abandoned leaves the same code for the next one.
        QCOMPARE(db(Db::Dbpatient).queryInteger(QStringLiteral("Select count(*) from fpatient")),
                 qint64(existingCodes.size()));
        QCOMPARE(nextPatientCode(), expected);
        QVERIFY(env.messages().isEmpty());
    }
};

QTEST_MAIN(TestNumbers)
#include "TestNumbers.moc"
