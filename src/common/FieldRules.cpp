/*
 * Reads and checks the dates, integers and number fields that forms hold as free text. A typed
 * date goes through typedDay, which accepts D/M/YYYY or DDMMYYYY and gives a QDate; dateText
 * writes that back as DD/MM/YYYY, and twoDigitDate chains the two so that the checks can read day,
 * month and year from fixed positions. Date numbers count whole days in seconds from 01/01/1970,
 * bounded by the two static days; history numbers move the lower bound back to 1900. Today's date
 * comes from Clock, so the checks' results change with the current day.
 */
#include "common/FieldRules.h"

#include "common/ProgramState.h"
#include "platform/Clock.h"

#include <QDate>
#include <limits>

namespace {

// Day, month and year as check date reads them, from their fixed places.
struct DateParts {
    qint64 day;
    qint64 month;
    qint64 year;
};

DateParts datePartsOf(const QString &trimmed) {
    // Characters 0–1, 3–4 and the last four are read with no look at what lies between, so
    // "15-03-2024" gives the same parts as "15/03/2024".
    return {integerValue(trimmed.left(2)), integerValue(trimmed.mid(3, 2)), integerValue(trimmed.right(4))};
}

bool existsOnCalendar(const DateParts &parts) {
    // The range tests come before the casts, so a saturated or huge value from integerValue never
    // reaches QDate::isValid truncated to int.
    return parts.day >= 1 && parts.day <= 31 && parts.month >= 1 && parts.month <= 12 && parts.year >= 1900 &&
           QDate::isValid(int(parts.year), int(parts.month), int(parts.day));
}

bool checkDateUpTo(const QString &text, qint64 lastYear) {
    const DateParts parts = datePartsOf(trimSpaces(twoDigitDate(text)));
    return existsOnCalendar(parts) && parts.year <= lastYear;
}

const QDate &firstDayWithNumber() {
    static const QDate day(1970, 1, 1);
    return day;
}

const QDate &lastDayWithNumber() {
    static const QDate day(2038, 1, 19);
    return day;
}

// Whole months from `birth` to `day`: a month counts once its day of the month is reached.
int wholeMonthsBetween(const QDate &birth, const QDate &day) {
    // Example: born 15/03/2023, on 14/03/2024 gives 12 + 0 = 12, then 14 < 15 takes one off, so 11
    // months.
    int months = (day.year() - birth.year()) * 12 + day.month() - birth.month();
    if (day.day() < birth.day())
        --months;
    return months;
}

// The text without the spaces before and after it.
QStringView withoutOuterSpaces(QStringView text) {
    while (text.startsWith(u' '))
        text = text.sliced(1);
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

} // namespace

QString trimSpaces(const QString &text) {
    const QStringView trimmed = withoutOuterSpaces(text);
    if (trimmed.size() == text.size())
        return text;
    // When the text is all spaces, the view's pointer is not used: position 0 with length 0 gives
    // an empty string.
    return text.mid(trimmed.isEmpty() ? 0 : trimmed.data() - text.constData(), trimmed.size());
}

qint64 integerValue(const QString &text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Accumulated as a negative number, whose range includes the smallest qint64.
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    qint64 value = 0;
    bool saturated = false;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        const int digit = text[i].unicode() - u'0';
        // Adding a digit would take the value below the smallest qint64, so reading stops and the
        // result saturates.
        if (value < (lowest + digit) / 10) {
            saturated = true;
            break;
        }
        value = value * 10 - digit;
    }
    if (saturated)
        return negative ? lowest : std::numeric_limits<qint64>::max();
    if (negative)
        return value;
    // "+9223372036854775808" accumulates to the smallest qint64, whose negation does not fit, so
    // the largest is returned instead.
    return value == lowest ? std::numeric_limits<qint64>::max() : -value;
}

QString todayText() {
    return dateText(Clock::today());
}

namespace {

// The number the text's digits spell, or -1 when it is empty or holds anything but the digits 0 to 9.
int digitsValue(QStringView digits) {
    if (digits.isEmpty())
        return -1;
    int value = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

QDate typedDay(const QString &text) {
    QStringView typed = withoutOuterSpaces(text);
    // A final line break was never part of the date.
    if (typed.endsWith(u'\n'))
        typed.chop(1);
    int day = -1, month = -1, year = -1;
    if (typed.contains(u'/')) {
        // D/M/YYYY, day and month of one or two digits.
        const qsizetype first = typed.indexOf(u'/');
        const qsizetype second = typed.indexOf(u'/', first + 1);
        // The day may take at most two characters, the month at most two and the year exactly
        // four. For "5/3/2024", first is 1 and second is 3, which passes. An empty part is refused
        // later by digitsValue.
        if (second < 0 || first > 2 || second - first - 1 > 2 || typed.size() - second - 1 != 4)
            return {};
        day = digitsValue(typed.first(first));
        month = digitsValue(typed.sliced(first + 1, second - first - 1));
        year = digitsValue(typed.sliced(second + 1));
    } else if (typed.size() == 8) {
        // DDMMYYYY
        day = digitsValue(typed.first(2));
        month = digitsValue(typed.sliced(2, 2));
        year = digitsValue(typed.sliced(4));
    }
    if (day < 0 || month < 0 || year < 0)
        return {};
    // A day that does not exist in its month, such as 31/02/2024, gives an invalid QDate.
    return QDate(year, month, day);
}

QString dateText(const QDate &day) {
    const int year = day.year();
    // Invalid dates and years that cannot be written in four digits fall back to zero-padded arg
    // formatting.
    if (!day.isValid() || year < 1 || year > 9999)
        return QStringLiteral("%1/%2/%3")
            .arg(day.day(), 2, 10, QLatin1Char('0'))
            .arg(day.month(), 2, 10, QLatin1Char('0'))
            .arg(year, 4, 10, QLatin1Char('0'));
    // Written out by hand: every list and field of dates goes through here.
    const auto digit = [](int value) { return char16_t(u'0' + value % 10); };
    // Each position keeps only its own digit through % 10: 05/03/2024 gives
    // '0','5','/','0','3','/','2','0','2','4'.
    const char16_t text[10] = {digit(day.day() / 10),
                               digit(day.day()),
                               u'/',
                               digit(day.month() / 10),
                               digit(day.month()),
                               u'/',
                               digit(year / 1000),
                               digit(year / 100),
                               digit(year / 10),
                               digit(year)};
    return QString(reinterpret_cast<const QChar *>(text), 10);
}

QString twoDigitDate(const QString &text) {
    const QDate day = typedDay(text);
    return day.isValid() ? dateText(day) : text;
}

bool checkDate(const QString &text) {
    return checkDateUpTo(text, Clock::today().year());
}

bool checkActDate(const QString &text) {
    // A date before 1970 passes checkDate but has no date number, so it is refused here.
    return checkDate(text) && dateNumber(text) != -1;
}

bool checkAppointmentDate(const QString &text) {
    if (checkDate(text))
        return true;
    // A later year is fine while the date can still be sorted and filtered by its number.
    return checkDateUpTo(text, lastDayWithNumber().year()) && dateNumber(text) != -1;
}

qint64 dateNumber(const QDate &date) {
    if (!date.isValid() || date < firstDayWithNumber() || date > lastDayWithNumber())
        return -1;
    // Example: 02/01/1970 is one day after the origin, so 86400.
    return (date.toJulianDay() - firstDayWithNumber().toJulianDay()) * 86400;
}

qint64 dateNumber(const QString &text) {
    return dateNumber(typedDay(text));
}

qint64 historyDateNumber(const QString &text) {
    static const QDate firstHistoryDay(1900, 1, 1);
    const QDate day = typedDay(text);
    if (!day.isValid() || day < firstHistoryDay || day > lastDayWithNumber())
        return -1;
    // The origin stays 1970 even though the lower bound is 1900, so on the days both accept, the
    // two numbers agree.
    return (day.toJulianDay() - firstDayWithNumber().toJulianDay()) * 86400;
}

bool checkHistoryDate(const QString &text) {
    if (!checkDate(text))
        return false;
    const QDate day = typedDay(text);
    // checkDate compares only the year with this year, so a later day of the current year passes
    // it; the comparison with today refuses it.
    return day.isValid() && day <= Clock::today() && historyDateNumber(text) != -1;
}

QString dateNumberText(const QString &text) {
    return QString::number(dateNumber(text));
}

AgeResult ageFrom(const QString &birthDate, const QString &today) {
    const QDate day = typedDay(today);
    const QDate birth = typedDay(birthDate);
    // The check uses the given today's year rather than the clock's, and birth > day refuses a
    // later day within the same year.
    if (!day.isValid() || !birth.isValid() || !checkDateUpTo(birthDate, day.year()) || birth > day)
        return {};
    // Doses and the printed prescription go by the real age: whole years from one year on, whole
    // months before.
    const int months = wholeMonthsBetween(birth, day);
    // Example: 14 whole months gives "1 ans", while 11 gives "11 mois".
    if (months >= 12)
        return {true, QString::number(months / 12), QStringLiteral("ans")};
    return {true, QString::number(months), QStringLiteral("mois")};
}

bool checkNumber(const QString &text) {
    QString number = trimSpaces(text);
    number.remove(u' ');
    if (number.startsWith(u'-'))
        number.remove(0, 1);
    if (number.isEmpty())
        return false;
    int separators = 0;
    for (const QChar c : number) {
        if (c == u',' || c == u'.')
            ++separators;
        else if (c < u'0' || c > u'9')
            return false;
    }
    // "1,5" passes, and so does "1." with a trailing separator; "1.2,3" has two separators and
    // fails.
    return separators <= 1;
}
