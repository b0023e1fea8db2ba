#include "acts/AccountLines.h"

#include "common/Amounts.h"

#include <optional>

namespace {

constexpr int DateColumn = 1;
constexpr int DesignationColumn = 3;
constexpr int DebitColumn = 4;
constexpr int CreditColumn = 5;

// The form nearly every stored amount has, digits with perhaps a minus in front, shown in one pass with
// exactly what the general rules make of it: cents below one unit keep a "0" before the point, and the
// minus counts as a character of the integer part when it is grouped ("-50000" shows "- 500.00").
// Nothing for any other form, which the general rules read.
std::optional<QString> shownPlainCents(QStringView stored) {
    const bool negative = stored.startsWith(u'-');
    const QStringView digits = negative ? stored.sliced(1) : stored;
    constexpr qsizetype MostDigits = 40;
    if (digits.isEmpty() || digits.size() > MostDigits)
        return std::nullopt;
    bool zero = true;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        zero = zero && c == u'0';
    }
    if (zero)
        return QStringLiteral("0.00");
    char16_t integer[MostDigits + 1];
    qsizetype integerSize = 0;
    if (negative)
        integer[integerSize++] = u'-';
    const qsizetype wholeDigits = digits.size() - 2;
    if (wholeDigits <= 0)
        integer[integerSize++] = u'0';
    for (qsizetype i = 0; i < wholeDigits; ++i)
        integer[integerSize++] = digits[i].unicode();
    QString shown;
    shown.reserve(integerSize + integerSize / 3 + 3);
    for (qsizetype i = 0; i < integerSize; ++i) {
        if (i > 0 && (integerSize - i) % 3 == 0)
            shown += u' ';
        shown += QChar(integer[i]);
    }
    shown += u'.';
    shown += digits.size() == 1 ? QChar(u'0') : digits[digits.size() - 2];
    shown += digits.back();
    return shown;
}

} // namespace

QString shownStoredAmount(const QString &stored) {
    // A list shows thousands of amounts: the common form does not go through a dozen texts each.
    if (std::optional<QString> shown = shownPlainCents(stored))
        return *shown;
    return GroupThousands(CentsToAmount(stored));
}

QString shownCents(qint64 cents) {
    return shownStoredAmount(QString::number(cents));
}

QString shownCents(const CentsSum &cents) {
    return shownStoredAmount(cents.text());
}

QStringList takeAccountAmounts(AccountLines &lines, const QString &debit, const QString &credit) {
    const qint64 due = integerValue(debit);
    const qint64 paid = integerValue(credit);
    lines.balance.add(due);
    lines.balance.subtract(paid);
    lines.totalDue.add(due);
    lines.totalPaid.add(paid);
    return {shownStoredAmount(debit), shownStoredAmount(credit), shownCents(lines.balance)};
}

AccountLines accountLinesFrom(const Rows &stored) {
    AccountLines lines;
    for (const Row &row : stored)
        lines.rows.append(QStringList{row.value(DateColumn), row.value(DesignationColumn)} +
                          takeAccountAmounts(lines, row.value(DebitColumn), row.value(CreditColumn)));
    return lines;
}

QStringList accountTotalsRow(const AccountLines &lines) {
    return {QString(), TotalsLabel, shownCents(lines.totalDue), shownCents(lines.totalPaid), shownCents(lines.balance)};
}
