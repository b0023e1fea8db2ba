/*
 * Tests the date rules, date numbers and ages, and then the DateField widget driven by mouse and
 * keys. checkDate, checkActDate, checkAppointmentDate and checkHistoryDate are checked side by
 * side, since each accepts a different range. dateNumber and historyDateNumber give the seconds
 * from 01/01/1970 to the date's midnight, or -1. typedDay and twoDigitDate parse a typed date and
 * rewrite it. The widget tests compare the text shown, the date taken, the dateEntered signal and
 * the messages recorded by the shared environment.
 */
#include "common/FieldRules.h"
#include "common/ProgramState.h"
#include "platform/Clock.h"
#include "support/DateFieldGestures.h"
#include "support/TestEnvironment.h"
#include "ui/AgeFields.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

// Dates, date numbers and ages. One environment serves every case (opening the store is the slow
// part); each case starts from fresh program-wide values and fixes its own today.
class TestDates : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanupTestCase() { m_env.reset(); }
    // 15 March 2024 is the today the rows assume; a case that needs another day calls
    // Clock::setToday after this. The recorded messages are emptied so each case sees only its
    // own.
    void init() {
        resetProgramState();
        Clock::setToday(QDate(2024, 3, 15));
        m_env->messages().clear();
    }

    // A single-digit day and month, as on 5 March, each get a leading zero.
    void todayIsWrittenWithTwoDigitDayAndMonth_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a day and month below ten get their zero") << QDate(2024, 3, 5) << "05/03/2024";
        QTest::newRow("the last day of the year") << QDate(2023, 12, 31) << "31/12/2023";
    }
    void todayIsWrittenWithTwoDigitDayAndMonth() {
        QFETCH(QDate, today);
        QFETCH(QString, expected);
        Clock::setToday(today);
        QCOMPARE(todayText(), expected);
    }

    // Each row sets its own today, because checkDate accepts dates from 01/01/1900 through 31
    // December of today's year. Day and month may have one or two digits, and eight bare digits
    // are read as day, month and year. Surrounding spaces are ignored, month lengths and leap
    // years are checked, and the year needs four digits.
    void checkDate_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        const QDate march(2024, 3, 15);
        QTest::newRow("a full date of this year") << march << "15/03/2024" << true;
        QTest::newRow("a one-digit day before the slash") << march << "5/03/2024" << true;
        QTest::newRow("the same day written in full") << march << "05/03/2024" << true;
        QTest::newRow("a one-digit day and month") << march << "5/3/2024" << true;
        QTest::newRow("a one-digit month after a two-digit day") << march << "15/3/2024" << true;
        QTest::newRow("eight digits without slashes") << march << "15032024" << true;
        QTest::newRow("eight digits naming no day") << march << "31022024" << false;
        QTest::newRow("a two-digit day with a one-digit month reads the month before the slash")
            << march << "05/3/2024" << true;
        QTest::newRow("a birth date in 1965") << march << "12/07/1965" << true;
        QTest::newRow("the first day of 1900") << march << "01/01/1900" << true;
        QTest::newRow("the last day of 1899") << march << "31/12/1899" << false;
        QTest::newRow("later this year") << march << "31/12/2024" << true;
        QTest::newRow("next year") << march << "01/01/2025" << false;
        // With today in December 2024, January 2025 is still next year and is refused, unlike in
        // checkAppointmentDate.
        QTest::newRow("next year's date entered in December") << QDate(2024, 12, 20) << "06/01/2025" << false;
        QTest::newRow("31 February does not exist") << march << "31/02/2024" << false;
        QTest::newRow("30 February does not exist") << march << "30/02/2024" << false;
        QTest::newRow("29 February of a leap year") << march << "29/02/2024" << true;
        QTest::newRow("29 February of a common year") << march << "29/02/2023" << false;
        QTest::newRow("29 February 2000, a leap century") << march << "29/02/2000" << true;
        // 2000 is divisible by 400 and so is a leap year; 1900 is divisible by 100 but not by 400,
        // so it is not.
        QTest::newRow("29 February 1900, a common century") << march << "29/02/1900" << false;
        QTest::newRow("31 April does not exist") << march << "31/04/2024" << false;
        QTest::newRow("30 April exists") << march << "30/04/2024" << true;
        QTest::newRow("a one-digit day that does not exist in February") << march << "30/02/2023" << false;
        QTest::newRow("day zero") << march << "00/03/2024" << false;
        QTest::newRow("day 32") << march << "32/01/2024" << false;
        QTest::newRow("month zero") << march << "15/00/2024" << false;
        QTest::newRow("month 13") << march << "15/13/2024" << false;
        QTest::newRow("spaces around the date are ignored") << march << "  15/03/2024  " << true;
        // checkDate accepts dashes, while dateNumber gives -1 for the same text, so the rules that
        // need a date number refuse it.
        QTest::newRow("other separators are not looked at") << march << "15-03-2024" << true;
        QTest::newRow("a two-digit year") << march << "15/03/24" << false;
        QTest::newRow("an empty text") << march << "" << false;
        QTest::newRow("a text of spaces") << march << "     " << false;
        QTest::newRow("letters") << march << "aa/bb/cccc" << false;
        QTest::newRow("a negative day") << march << "-5/03/2024" << false;
    }
    void checkDate() {
        QFETCH(QDate, today);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        Clock::setToday(today);
        QCOMPARE(::checkDate(text), valid);
    }

    // Today stays at 15 March 2024 from init. An act date must be no later than this year and also
    // have a date number, which starts in 1970. So dashes, a leading plus, 1965 and days that do
    // not exist are refused.
    void checkActDate_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("today") << "15/03/2024" << true;
        QTest::newRow("a short form") << "5/03/2024" << true;
        QTest::newRow("other separators pass check date but have no date number") << "15-03-2024" << false;
        QTest::newRow("a sign before the day") << "+5/03/2024" << false;
        QTest::newRow("a date before 1970") << "12/07/1965" << false;
        QTest::newRow("31 February") << "31/02/2024" << false;
        QTest::newRow("next year") << "15/03/2025" << false;
    }
    void checkActDate() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(::checkActDate(text), valid);
    }

    // No end-of-year limit applies: past dates and later years are accepted as long as the text
    // has a date number. The last day with a date number is 19/01/2038.
    void checkAppointmentDate_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        const QDate march(2024, 3, 15);
        QTest::newRow("today") << march << "15/03/2024" << true;
        QTest::newRow("a past date") << march << "02/01/2023" << true;
        QTest::newRow("next year") << march << "15/03/2025" << true;
        QTest::newRow("next January booked in December") << QDate(2024, 12, 20) << "06/01/2025" << true;
        QTest::newRow("a short form next year") << march << "5/03/2025" << true;
        // Midnight of 19/01/2038 is 2147472000 seconds. The next midnight, 2147558400, is above
        // 2147483647, the largest signed 32-bit value.
        QTest::newRow("the last day with a date number") << march << "19/01/2038" << true;
        QTest::newRow("the first day without a date number") << march << "20/01/2038" << false;
        QTest::newRow("a year after 2038") << march << "01/01/2039" << false;
        QTest::newRow("31 February next year") << march << "31/02/2025" << false;
        QTest::newRow("31 February this year") << march << "31/02/2024" << false;
        QTest::newRow("a one-digit month next year") << march << "5/3/2025" << true;
        QTest::newRow("a later year in a form without a date number") << march << "15-03-2025" << false;
        QTest::newRow("an empty text") << march << "" << false;
    }
    void checkAppointmentDate() {
        QFETCH(QDate, today);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        Clock::setToday(today);
        QCOMPARE(::checkAppointmentDate(text), valid);
    }

    // One day counts 86400 seconds. The result is -1 outside 01/01/1970 to 19/01/2038, for a day
    // that does not exist, for separators other than slashes, for a sign, or for a wrong digit
    // count. Before 1970 it is -1 rather than a negative count. Traced, 15/03/2024 is 19797 days
    // after 1970, and 19797 × 86400 = 1710460800.
    void dateNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("15 March 2024") << "15/03/2024" << qint64(1710460800);
        QTest::newRow("the first day with a number is zero") << "01/01/1970" << qint64(0);
        QTest::newRow("the next day is one day of seconds") << "02/01/1970" << qint64(86400);
        QTest::newRow("the day before 1970") << "31/12/1969" << qint64(-1);
        QTest::newRow("the last day with a number") << "19/01/2038" << qint64(2147472000);
        QTest::newRow("the day after it") << "20/01/2038" << qint64(-1);
        QTest::newRow("the last day of 2037") << "31/12/2037" << qint64(2145830400);
        QTest::newRow("a one-digit day") << "5/03/2024" << qint64(1709596800);
        QTest::newRow("the same day written in full") << "05/03/2024" << qint64(1709596800);
        QTest::newRow("a one-digit day and month") << "5/3/2024" << qint64(1709596800);
        QTest::newRow("29 February of a leap year") << "29/02/2024" << qint64(1709164800);
        QTest::newRow("29 February 2000") << "29/02/2000" << qint64(951782400);
        QTest::newRow("29 February of a common year") << "29/02/2023" << qint64(-1);
        QTest::newRow("31 February") << "31/02/2024" << qint64(-1);
        QTest::newRow("31 April") << "31/04/2024" << qint64(-1);
        QTest::newRow("31 June") << "31/06/2024" << qint64(-1);
        QTest::newRow("31 September") << "31/09/2024" << qint64(-1);
        QTest::newRow("31 November") << "31/11/2024" << qint64(-1);
        QTest::newRow("a birth date in 1965") << "12/07/1965" << qint64(-1);
        QTest::newRow("spaces around the date are ignored") << "  15/03/2024 " << qint64(1710460800);
        QTest::newRow("day zero") << "00/03/2024" << qint64(-1);
        QTest::newRow("month 13") << "15/13/2024" << qint64(-1);
        QTest::newRow("a three-digit day") << "015/03/2024" << qint64(-1);
        QTest::newRow("a five-digit year") << "15/03/02024" << qint64(-1);
        QTest::newRow("a two-digit year is a year before 1970") << "15/03/24" << qint64(-1);
        QTest::newRow("characters after the year") << "15/03/2024x" << qint64(-1);
        QTest::newRow("other separators") << "15-03-2024" << qint64(-1);
        QTest::newRow("a sign before the day") << "+5/03/2024" << qint64(-1);
        QTest::newRow("a space inside") << "15/03/ 2024" << qint64(-1);
        QTest::newRow("an empty text") << "" << qint64(-1);
    }
    // dateNumberText must be the decimal text of the same number, -1 included.
    void dateNumber() {
        QFETCH(QString, text);
        QFETCH(qint64, expected);
        QCOMPARE(::dateNumber(text), expected);
        QCOMPARE(dateNumberText(text), QString::number(expected));
    }

    // History reaches back to 1900, its date numbers below zero before 1970; the other acts keep theirs.
    void historyDatesFrom1900ToToday_data() {
        // Each row checks three rules on one text. checkHistoryDate accepts 01/01/1900 through
        // today, but not the rest of the year. historyDateNumber counts below zero before 1970,
        // and checkActDate still stops at 1970. Traced, 01/01/1900 is 25567 days before 1970, and
        // -25567 × 86400 = -2208988800.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("historyDate");
        QTest::addColumn<qint64>("number");
        QTest::addColumn<bool>("actDate");
        QTest::newRow("the first day of 1900") << "01/01/1900" << true << qint64(-2208988800) << false;
        QTest::newRow("a surgery in 1965") << "15/03/1965" << true << qint64(-151459200) << false;
        QTest::newRow("a one-digit day in 1965") << "5/03/1965" << true << qint64(-152323200) << false;
        QTest::newRow("the day before 1970") << "31/12/1969" << true << qint64(-86400) << false;
        QTest::newRow("the first day of 1970") << "01/01/1970" << true << qint64(0) << true;
        QTest::newRow("29 February 1904") << "29/02/1904" << true << qint64(-2077747200) << false;
        QTest::newRow("today") << "15/03/2024" << true << qint64(1710460800) << true;
        // Tomorrow is refused as history, while checkActDate accepts it as a date of this year,
        // and it keeps its number.
        QTest::newRow("tomorrow, still this year") << "16/03/2024" << false << qint64(1710547200) << true;
        // historyDateNumber gives -1 for days before 1900 and for days that do not exist.
        QTest::newRow("the last day of 1899") << "31/12/1899" << false << qint64(-1) << false;
        QTest::newRow("29 February 1900, not a leap year") << "29/02/1900" << false << qint64(-1) << false;
        QTest::newRow("31 April 1965") << "31/04/1965" << false << qint64(-1) << false;
        QTest::newRow("other separators") << "15-03-1965" << false << qint64(-1) << false;
        QTest::newRow("no date") << "" << false << qint64(-1) << false;
    }
    void historyDatesFrom1900ToToday() {
        QFETCH(QString, text);
        QFETCH(bool, historyDate);
        QFETCH(qint64, number);
        QFETCH(bool, actDate);
        QCOMPARE(::checkHistoryDate(text), historyDate);
        QCOMPARE(::historyDateNumber(text), number);
        QCOMPARE(::checkActDate(text), actDate);
    }

    // One parser reads every date typed; the two-digit form is the one written.
    void typedDayAndItsTwoDigitForm_data() {
        // typedDay returns the QDate a text names, or an invalid QDate. twoDigitDate rewrites a
        // text that names a day as DD/MM/YYYY and returns any other text unchanged. The rows
        // require trimming of surrounding whitespace, a final line break included. Day and month
        // may have one or two digits, with exactly two slashes, or the text may be eight bare
        // digits. The year needs four digits, only the digits 0 to 9 are read, and 1899 is not
        // refused.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("twoDigits");
        QTest::newRow("the two-digit form") << "05/11/2026" << QDate(2026, 11, 5) << "05/11/2026";
        QTest::newRow("a one-digit day after a space") << " 5/11/2026" << QDate(2026, 11, 5) << "05/11/2026";
        QTest::newRow("one-digit day and month") << "1/1/2025" << QDate(2025, 1, 1) << "01/01/2025";
        QTest::newRow("eight digits") << "01012025" << QDate(2025, 1, 1) << "01/01/2025";
        QTest::newRow("spaces around eight digits") << " 01012025 " << QDate(2025, 1, 1) << "01/01/2025";
        QTest::newRow("a date before 1900 is still a day") << "15/03/1899" << QDate(1899, 3, 15) << "15/03/1899";
        QTest::newRow("31 February is no day") << "31/02/2024" << QDate() << "31/02/2024";
        // Seven digits split as 1/01/2025 or as 10/1/2025, so no day is read.
        QTest::newRow("seven digits are ambiguous") << "1012025" << QDate() << "1012025";
        QTest::newRow("six digits") << "010125" << QDate() << "010125";
        QTest::newRow("a two-digit year") << "01/01/25" << QDate() << "01/01/25";
        QTest::newRow("dashes") << "01-01-2025" << QDate() << "01-01-2025";
        QTest::newRow("a three-digit day") << "001/01/2025" << QDate() << "001/01/2025";
        QTest::newRow("one slash missing") << "01/012025" << QDate() << "01/012025";
        QTest::newRow("a space inside") << "01/01/ 2025" << QDate() << "01/01/ 2025";
        QTest::newRow("a final line break") << "01/01/2025\n" << QDate(2025, 1, 1) << "01/01/2025";
        QTest::newRow("no day before the slash") << "/01/2025" << QDate() << "/01/2025";
        QTest::newRow("a third slash") << "1/1/20/5" << QDate() << "1/1/20/5";
        QTest::newRow("other digits than 0 to 9") << "٠١/٠١/٢٠٢٥" << QDate() << "٠١/٠١/٢٠٢٥";
        QTest::newRow("letters") << "HIER" << QDate() << "HIER";
        QTest::newRow("empty") << "" << QDate() << "";
    }
    void typedDayAndItsTwoDigitForm() {
        QFETCH(QString, text);
        QFETCH(QDate, day);
        QFETCH(QString, twoDigits);
        QCOMPARE(typedDay(text), day);
        QCOMPARE(twoDigitDate(text), twoDigits);
        // For texts that name a day, the typed spelling and its two-digit rewrite must give the
        // same date number.
        if (day.isValid())
            QCOMPARE(::dateNumber(text), ::dateNumber(twoDigits));
    }

    // The act date is passed as typed, spaces included. The text must be the number of that day,
    // or -1 for a day that does not exist.
    void actDateNumberFollowsTheActDate_data() {
        QTest::addColumn<QString>("actDate");
        QTest::addColumn<QString>("expected");
        QTest::newRow("today's date") << "15/03/2024"
                                      << "1710460800";
        QTest::newRow("a short form with spaces, as check date accepts it") << " 5/03/2024  "
                                                                            << "1709596800";
        QTest::newRow("a date that does not exist keeps the minus sign") << "31/02/2024"
                                                                         << "-1";
    }
    void actDateNumberFollowsTheActDate() {
        QFETCH(QString, actDate);
        QFETCH(QString, expected);
        QCOMPARE(dateNumberText(actDate), expected);
    }

    // QVERIFY2 prints the text that fails, since this loop has no data rows to name it.
    void everyDateCheckDateAcceptsThisYearHasANumber() {
        // The act date number is written beside every act: what check date lets through must sort.
        for (const QString &text : QStringList{"1/01/2024", "01/01/2024", " 29/02/2024 ", "31/12/2024", "15/03/2024"})
            QVERIFY2(::checkDate(text) && ::dateNumber(text) > 0, qPrintable(text));
    }

    // ageFrom takes the birth date and today as texts. From the first birthday the age is whole
    // years in ans; before it, whole completed months in mois. A birthday or monthly date not yet
    // reached does not count: 15/12/2025 to 11/01/2026 is 0 mois, and 31/12/2000 to 01/01/2024 is
    // 23 ans. A birth date after today, even in the same year, one that does not exist, or an
    // empty one gives valid false with an empty age and unit.
    void ageFrom_data() {
        QTest::addColumn<QString>("birthDate");
        QTest::addColumn<QString>("today");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("unit");
        QTest::newRow("four years to the day") << "15/03/2020"
                                               << "15/03/2024" << true << "4"
                                               << "ans";
        QTest::newRow("a birthday not reached yet this year") << "31/12/2000"
                                                              << "01/01/2024" << true << "23"
                                                              << "ans";
        QTest::newRow("birthday in a few days") << "15/12/1980"
                                                << "11/12/2026" << true << "45"
                                                << "ans";
        QTest::newRow("born in 1965") << "12/07/1965"
                                      << "15/03/2024" << true << "58"
                                      << "ans";
        QTest::newRow("one year old to the day") << "11/12/2025"
                                                 << "11/12/2026" << true << "1"
                                                 << "ans";
        QTest::newRow("a baby of four weeks, born last year") << "15/12/2025"
                                                              << "11/01/2026" << true << "0"
                                                              << "mois";
        QTest::newRow("a baby of eleven months") << "15/12/2025"
                                                 << "11/12/2026" << true << "11"
                                                 << "mois";
        QTest::newRow("a one-digit day is read as its own day") << "5/11/2024"
                                                                << "11/12/2026" << true << "2"
                                                                << "ans";
        QTest::newRow("a one-digit day, months") << "5/11/2026"
                                                 << "11/12/2026" << true << "1"
                                                 << "mois";
        QTest::newRow("a short birth date") << "5/03/2020"
                                            << "15/03/2024" << true << "4"
                                            << "ans";
        QTest::newRow("spaces around the birth date") << "  15/03/2020 "
                                                      << "15/03/2024" << true << "4"
                                                      << "ans";
        // From 20 January to 5 March, 20 February has been reached and 20 March has not, so one
        // whole month.
        QTest::newRow("whole months within the birth year") << "20/01/2024"
                                                            << "05/03/2024" << true << "1"
                                                            << "mois";
        QTest::newRow("born today") << "05/03/2024"
                                    << "05/03/2024" << true << "0"
                                    << "mois";
        QTest::newRow("a birth date after today") << "10/11/2024"
                                                  << "05/03/2024" << false << ""
                                                  << "";
        QTest::newRow("a birth date next year") << "01/01/2025"
                                                << "05/03/2024" << false << ""
                                                << "";
        QTest::newRow("a birth date that does not exist") << "31/02/2020"
                                                          << "05/03/2024" << false << ""
                                                          << "";
        QTest::newRow("a one-digit month") << "5/3/2020"
                                           << "05/03/2024" << true << "4"
                                           << "ans";
        QTest::newRow("an empty birth date") << ""
                                             << "05/03/2024" << false << ""
                                             << "";
    }
    void ageFrom() {
        QFETCH(QString, birthDate);
        QFETCH(QString, today);
        QFETCH(bool, valid);
        QFETCH(QString, age);
        QFETCH(QString, unit);
        const AgeResult result = ::ageFrom(birthDate, today);
        QCOMPARE(result.valid, valid);
        QCOMPARE(result.age, age);
        QCOMPARE(result.unit, unit);
    }

    void computeAgeFillsTheFormAndClearsTheErrorFlag_data() {
        QTest::addColumn<QString>("birthDate");
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("unit");
        QTest::newRow("years") << "31/12/2000"
                               << "23"
                               << "ans";
        QTest::newRow("months") << "20/01/2024"
                                << "1"
                                << "mois";
    }
    // The error flag is set and the age field holds 99, so the call must overwrite both. On
    // success computeAge returns true and writes the age and unit into the widgets and into
    // ageValue. It also clears the flag, leaves the birth date text untouched and shows no
    // message.
    void computeAgeFillsTheFormAndClearsTheErrorFlag() {
        QFETCH(QString, birthDate);
        QFETCH(QString, age);
        QFETCH(QString, unit);
        Clock::setToday(QDate(2024, 3, 5));
        programState().birthDateError = true; // left over from an earlier refused date
        QLineEdit birthField(birthDate);
        QLineEdit ageField(QStringLiteral("99"));
        QLabel unitLabel(QStringLiteral("ans"));

        QVERIFY(computeAge(&birthField, &ageField, &unitLabel));
        QCOMPARE(ageField.text(), age);
        QCOMPARE(unitLabel.text(), unit);
        QCOMPARE(programState().ageValue, age);
        QVERIFY(!programState().birthDateError);
        QCOMPARE(birthField.text(), birthDate);
        QVERIFY(m_env->messages().isEmpty());
    }

    void computeAgeReportsARefusedBirthDateAndKeepsTheForm_data() {
        QTest::addColumn<QString>("birthDate");
        QTest::newRow("a date that does not exist") << "31/02/2000";
        QTest::newRow("a date next year") << "01/01/2025";
        QTest::newRow("a date later this year") << "06/03/2024";
        QTest::newRow("an empty birth date") << "";
        QTest::newRow("letters") << "HIER";
    }
    // A refused birth date makes computeAge return false and record one Erreur message with only
    // an Ok button. It sets birthDateError and leaves the age field, the unit label, ageValue and
    // the birth date text as they were. With today at 5 March 2024, 06/03/2024 is refused although
    // it falls within this year.
    void computeAgeReportsARefusedBirthDateAndKeepsTheForm() {
        QFETCH(QString, birthDate);
        Clock::setToday(QDate(2024, 3, 5));
        programState().ageValue = QStringLiteral("40");
        QLineEdit birthField(birthDate);
        QLineEdit ageField(QStringLiteral("40"));
        QLabel unitLabel(QStringLiteral("ans"));

        QVERIFY(!computeAge(&birthField, &ageField, &unitLabel));
        QCOMPARE(m_env->messages().titles(), QStringList{"Erreur"});
        QCOMPARE(m_env->messages().texts(), QStringList{"Date de naissance incorrecte ! "});
        QCOMPARE(m_env->messages().shown.first().buttons, Messages::Buttons::Ok);
        QVERIFY(programState().birthDateError);
        QCOMPARE(ageField.text(), QStringLiteral("40"));
        QCOMPARE(unitLabel.text(), QStringLiteral("ans"));
        QCOMPARE(programState().ageValue, QStringLiteral("40"));
        QCOMPARE(birthField.text(), birthDate);
    }

    // The date field as the user works it: a date typed whole after a click anywhere in the field, in
    // every accepted spelling, is taken by Enter or by leaving the field, shown in its two-digit form;
    // every other text is refused by Enter with the date message and stays as typed, the date taken
    // before and the calendar untouched.
    void aDateFieldTakesADateTypedWhole_data() {
        // Each row gives the text typed and whether takeTypedDate is called or focus moves away.
        // It also gives the text expected afterwards and the date taken, where an invalid QDate
        // means none. The field's range runs from 01/01/1970 to 19/01/2038, so both edges are
        // taken and the days just outside are not.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QDate>("taken");
        const QDate none;
        QTest::newRow("with slashes, by Enter") << "01/01/2025" << true << "01/01/2025" << QDate(2025, 1, 1);
        QTest::newRow("with slashes, leaving the field") << "01/01/2025" << false << "01/01/2025" << QDate(2025, 1, 1);
        QTest::newRow("one-digit day and month") << "1/1/2025" << true << "01/01/2025" << QDate(2025, 1, 1);
        QTest::newRow("one-digit day, leaving") << "5/11/2026" << false << "05/11/2026" << QDate(2026, 11, 5);
        QTest::newRow("without slashes") << "01012025" << true << "01/01/2025" << QDate(2025, 1, 1);
        QTest::newRow("the first day of the range") << "01/01/1970" << true << "01/01/1970" << QDate(1970, 1, 1);
        QTest::newRow("the last day of the range") << "19/01/2038" << true << "19/01/2038" << QDate(2038, 1, 19);
        QTest::newRow("31 February") << "31/02/2025" << true << "31/02/2025" << none;
        // Leaving the field keeps a text that names no day and takes nothing, without recording a
        // message.
        QTest::newRow("31 February, leaving: kept as typed, no message")
            << "31/02/2025" << false << "31/02/2025" << none;
        QTest::newRow("the day before the range") << "31/12/1969" << true << "31/12/1969" << none;
        QTest::newRow("the day after the range") << "20/01/2038" << true << "20/01/2038" << none;
        QTest::newRow("a two-digit year") << "01/01/25" << true << "01/01/25" << none;
        QTest::newRow("seven digits") << "1012025" << true << "1012025" << none;
        QTest::newRow("dashes") << "01-01-2025" << true << "01-01-2025" << none;
        QTest::newRow("letters") << "HIER" << true << "HIER" << none;
    }
    // The field starts on 13 March 2024. After each row, field.date() must equal the expected
    // date, which is an invalid QDate in the refused rows.
    void aDateFieldTakesADateTypedWhole() {
        QFETCH(QString, typed);
        QFETCH(bool, byEnter);
        QFETCH(QString, shown);
        QFETCH(QDate, taken);
        QWidget window;
        window.resize(300, 100);
        DateField field(&window, {10, 10, 100, 20}, QDate(1970, 1, 1), QDate(2038, 1, 19));
        QLineEdit next(&window);
        next.setGeometry(10, 40, 100, 20);
        field.setDate(QDate(2024, 3, 13));
        QSignalSpy entered(&field, &DateField::dateEntered);
        // The window must be active for the click and the focus change to reach the field; the
        // case stops here if it never becomes active.
        QVERIFY(showWindow(window));

        // The click lands on the month; typing still starts a new date.
        QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(30, 10));
        QTest::keyClicks(&field, typed);
        if (byEnter)
            field.takeTypedDate();
        else
            next.setFocus(Qt::TabFocusReason);

        QCOMPARE(field.text(), shown);
        QCOMPARE(field.date(), taken);
        // dateEntered is emitted once for a date taken and never for a refusal; its first argument
        // carries the date.
        QCOMPARE(entered.size(), taken.isValid() ? 1 : 0);
        if (taken.isValid())
            QCOMPARE(entered.first().first().toDate(), taken);
        // The wrong-date message is expected only for a refusal through takeTypedDate, and the
        // calendar must stay closed either way.
        const bool refused = byEnter && !taken.isValid();
        QCOMPARE(m_env->messages().texts(), refused ? QStringList{WrongDateMessage} : QStringList());
        QVERIFY(!field.calendarIsOpen());
    }

    // Once the date is taken, a second click places the cursor: the keys then edit the date shown.
    void aSecondClickEditsTheDateShown() {
        // After typeDate takes 15/03/2024, the click at x 90, near the right end, places the
        // cursor instead of starting a new date. End, Backspace and 5 then turn the year 2024 into
        // 2025, which takeTypedDate accepts and shows.
        QWidget window;
        window.resize(300, 100);
        DateField field(&window, {10, 10, 100, 20}, QDate(1970, 1, 1), QDate(2038, 1, 19));
        field.setDate(QDate(2024, 3, 13));
        QVERIFY(showWindow(window));
        typeDate(&field, "15/03/2024");
        QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(90, 10));
        QTest::keyClick(&field, Qt::Key_End);
        QTest::keyClick(&field, Qt::Key_Backspace);
        QTest::keyClicks(&field, "5");
        QVERIFY(field.takeTypedDate());
        QCOMPARE(field.text(), QStringLiteral("15/03/2025"));
    }

    // Alt+Down opens the calendar on the date shown (today when the text names no day); a day picked
    // there is taken, Escape leaves the date as it was.
    void altDownOpensTheCalendar_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QDate>("calendarOpensOn");
        QTest::newRow("on the date shown") << "02/01/2025" << QDate(2025, 1, 2);
        QTest::newRow("on today when the text is no date") << "31/02" << QDate(2024, 3, 15);
    }
    // Alt+Down opens the calendar on the date read from the text. When the text, like 31/02, names
    // no day, it opens on today from init. The calendar's limits are the field's range. Escape
    // sent to the calendar's item view must close it without changing the text or emitting
    // dateEntered.
    void altDownOpensTheCalendar() {
        QFETCH(QString, shown);
        QFETCH(QDate, calendarOpensOn);
        QWidget window;
        window.resize(300, 100);
        DateField field(&window, {10, 10, 100, 20}, QDate(1970, 1, 1), QDate(2038, 1, 19));
        field.setText(shown);
        QSignalSpy entered(&field, &DateField::dateEntered);
        QVERIFY(showWindow(window));
        field.setFocus();

        QTest::keyClick(&field, Qt::Key_Down, Qt::AltModifier);
        QVERIFY(field.calendarIsOpen());
        QCOMPARE(field.calendar()->selectedDate(), calendarOpensOn);
        QCOMPARE(field.calendar()->minimumDate(), QDate(1970, 1, 1));
        QCOMPARE(field.calendar()->maximumDate(), QDate(2038, 1, 19));
        QTest::keyClick(field.calendar()->findChild<QAbstractItemView *>(), Qt::Key_Escape);
        QVERIFY(!field.calendarIsOpen());
        QCOMPARE(field.text(), shown);
        QCOMPARE(entered.size(), 0);

        // The day picked must show in two-digit form, emit dateEntered once, return focus to the
        // field and record no message.
        pickInCalendar(&field, QDate(2025, 6, 30));
        QCOMPARE(field.text(), QStringLiteral("30/06/2025"));
        QCOMPARE(entered.size(), 1);
        QCOMPARE(QApplication::focusWidget(), &field);
        QVERIFY(m_env->messages().isEmpty());
    }

private:
    // Shows the window and waits, with QTest's default timeout, until it becomes the active
    // window. It returns false if that never happens, so callers can fail with QVERIFY.
    static bool showWindow(QWidget &window) {
        window.show();
        return QTest::qWaitForWindowActive(&window);
    }

    // Owns the environment from initTestCase to cleanupTestCase; its messages() hold what the code
    // under test reported.
    std::unique_ptr<TestEnvironment> m_env;
};

// Runs every private slot, calling initTestCase once, init before each case and cleanupTestCase at
// the end.
QTEST_MAIN(TestDates)
#include "TestDates.moc"
