/*
 * Converts amounts between typed, stored and shown text, and sums stored cents exactly. Typed text
 * becomes whole cents by joining the integer part with two decimals. Cents become display text by
 * putting the point back before the last two digits, and that text is then grouped by threes.
 * CentsSum splits a running total into units of 10^18 cents and a remainder, carrying between them
 * after each step.
 */
#include "common/Amounts.h"

#include <QStringList>

namespace {

// Any text without a digit from 1 to 9 counts as zero, so "000", "-0" and text of only spaces all
// show as 0.00.
bool isZeroAmount(const QString &text) {
    for (const QChar c : text)
        if (c >= u'1' && c <= u'9')
            return false;
    return true;
}

// Where the high part of a sum of cents starts.
constexpr qint64 HighUnit = 1'000'000'000'000'000'000;

constexpr int MostWholeDigits = 12;

} // namespace

bool checkAmount(const QString &entered) {
    if (!checkNumber(entered))
        return false;
    int wholeDigits = 0;
    for (const QChar c : entered) {
        if (c == u'.' || c == u',')
            break;
        wholeDigits += c >= u'0' && c <= u'9';
    }
    return wholeDigits <= MostWholeDigits;
}

void CentsSum::add(qint64 cents) {
    // Splitting 2 500 000 000 000 000 000 gives 2 in the high part and 500 000 000 000 000 000 in
    // the low part.
    m_high += cents / HighUnit;
    m_low += cents % HighUnit;
    carry();
}

void CentsSum::subtract(qint64 cents) {
    m_high -= cents / HighUnit;
    m_low -= cents % HighUnit;
    carry();
}

// Both parts below 10^18 before a step stay below 2 × 10^18 after it, well inside 64 bits.
void CentsSum::carry() {
    if (m_low >= HighUnit) {
        m_low -= HighUnit;
        ++m_high;
    } else if (m_low <= -HighUnit) {
        m_low += HighUnit;
        --m_high;
    }
    // Keeps both parts of one sign: high 1 with low -5 becomes high 0 with low 10^18 - 5.
    if (m_high > 0 && m_low < 0) {
        m_low += HighUnit;
        --m_high;
    } else if (m_high < 0 && m_low > 0) {
        m_low -= HighUnit;
        ++m_high;
    }
}

QString CentsSum::text() const {
    if (m_high == 0)
        return QString::number(m_low);
    // The low part is padded to 18 digits without its sign, and the high part carries the sign:
    // high -2 with low -5 gives "-2", then 17 zeros and "5".
    return QString::number(m_high) + QString::number(qAbs(m_low)).rightJustified(18, u'0');
}

QString AmountToCents(const QString &entered) {
    const QString amount = trimSpaces(entered);
    qsizetype point = 0;
    while (point < amount.size() && amount[point] != u'.' && amount[point] != u',')
        ++point;
    QString cents;
    if (point == amount.size()) {
        cents = amount + QStringLiteral("00");
    } else {
        // At most two decimals are taken, so "12.345" gives "1234", while "1500,5" pads to
        // "150050".
        const QString fraction = trimSpaces(amount.mid(point + 1, 2));
        cents = trimSpaces(amount.left(point)) + fraction.leftJustified(2, u'0');
    }
    return cents.remove(u' ');
}

QString CentsToAmount(const QString &stored) {
    QString cents = trimSpaces(stored);
    cents.remove(u'.');
    cents.remove(u',');
    cents = trimSpaces(cents);
    if (isZeroAmount(cents))
        return QStringLiteral("0.00");
    // The sign is set aside so that a few cents keep it in front: -5 shows as -0.05.
    const bool negative = cents.startsWith(u'-');
    const QString digits = negative ? cents.mid(1) : cents;
    QString amount;
    // "7" gives "0.07", "42" gives "0.42" and "150050" gives "1500.50".
    if (digits.size() == 1)
        amount = QStringLiteral("0.0") + digits;
    else if (digits.size() == 2)
        amount = QStringLiteral("0.") + digits;
    else
        amount = trimSpaces(digits.left(digits.size() - 2) + u'.' + digits.right(2));
    return negative ? u'-' + amount : amount;
}

QString GroupThousands(const QString &display) {
    QString text = display;
    text.remove(u' ');
    const qsizetype n = text.size();
    const bool hasTail = n >= 3 && (text[n - 3] == u'.' || text[n - 3] == u',');
    const QString tail = hasTail ? text.right(3) : QString();
    const QString integerPart = hasTail ? text.left(n - 3) : text;

    // Integer parts longer than eighteen characters keep being grouped the same way.
    QStringList groups;
    for (qsizetype end = integerPart.size(); end > 0; end -= 3) {
        const qsizetype begin = qMax<qsizetype>(0, end - 3);
        // Groups are cut from the right: "1234567" becomes "1 234 567".
        groups.prepend(integerPart.mid(begin, end - begin));
    }
    const QString grouped = trimSpaces(groups.join(u' ') + tail);
    return grouped == QStringLiteral("0") ? QStringLiteral("0.00") : grouped;
}
