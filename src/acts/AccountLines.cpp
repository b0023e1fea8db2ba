#include "acts/AccountLines.h"

#include "common/Amounts.h"

#include <charconv>
#include <iterator>

namespace {

int character(QChar c) {
    return c.unicode();
}

int character(char c) {
    return static_cast<unsigned char>(c);
}

// The form nearly every stored amount has, digits with perhaps a minus in front, shown in one pass with
// exactly what the general rules make of it: cents below one unit keep a "0" before the point, and the
// minus counts as a character of the integer part when it is grouped ("-50000" shows "- 500.00").
// An empty amount is 0.00. False for any other form, which the general rules read. Stored texts and list cells
// alike take it.
template <typename Text> bool writePlainCents(Text stored, std::string &shown) {
    if (stored.isEmpty()) {
        shown = "0.00";
        return true;
    }
    const bool negative = character(stored.front()) == '-';
    const Text digits = negative ? stored.sliced(1) : stored;
    constexpr qsizetype MostDigits = 40;
    if (digits.isEmpty() || digits.size() > MostDigits)
        return false;
    bool zero = true;
    for (const auto c : digits) {
        if (character(c) < '0' || character(c) > '9')
            return false;
        zero = zero && character(c) == '0';
    }
    if (zero) {
        shown = "0.00";
        return true;
    }
    // Written backwards from the cents: two digits, the point, then the integer part in groups of three.
    char text[2 * MostDigits];
    char *start = std::end(text);
    const auto put = [&start](char c) { *--start = c; };
    qsizetype next = digits.size() - 1;
    const auto digitOrZero = [&] { return next >= 0 ? char(character(digits[next--])) : '0'; };
    put(digitOrZero());
    put(digitOrZero());
    put('.');
    qsizetype written = 0;
    do {
        if (written > 0 && written % 3 == 0)
            put(' ');
        put(digitOrZero());
        ++written;
    } while (next >= 0);
    if (negative) {
        if (written % 3 == 0)
            put(' ');
        put('-');
    }
    shown.assign(start, size_t(std::end(text) - start));
    return true;
}

// A stored amount's number of cents and its shown form, the common form read without a text made for it.
qint64 readStoredAmount(QByteArrayView stored, std::string &shown) {
    shown.clear();
    constexpr qsizetype SafeDigits = 18; // any number of up to 18 digits fits a qint64
    if (writePlainCents(stored, shown)) {
        const qsizetype digits = stored.size() - (stored.startsWith('-') ? 1 : 0);
        qint64 cents = 0;
        if (digits <= SafeDigits) {
            std::from_chars(stored.data(), stored.data() + stored.size(), cents);
            return cents;
        }
    }
    const QString text = QString::fromUtf8(stored);
    if (shown.empty())
        shown = shownStoredAmount(text).toStdString();
    return integerValue(text);
}

} // namespace

QString shownStoredAmount(const QString &stored) {
    // A list shows thousands of amounts: the common form does not go through a dozen texts each.
    std::string shown;
    if (writePlainCents(QStringView(stored), shown))
        return QString::fromLatin1(shown.data(), qsizetype(shown.size()));
    return GroupThousands(CentsToAmount(stored));
}

QString shownCents(qint64 cents) {
    return shownStoredAmount(QString::number(cents));
}

QString shownCents(const CentsSum &cents) {
    return shownStoredAmount(cents.text());
}

void StoredAccountReader::take(QByteArrayView debit, QByteArrayView credit) {
    const qint64 due = readStoredAmount(debit, m_due);
    const qint64 paid = readStoredAmount(credit, m_paid);
    m_balanceRun.add(due, m_lines.balance);
    m_balanceRun.subtract(paid, m_lines.balance);
    m_dueRun.add(due, m_lines.totalDue);
    m_paidRun.add(paid, m_lines.totalPaid);
    // The balance of nearly every account fits 64 bits: its text is then made without a QString.
    m_balanceFits = m_balanceFits && !__builtin_add_overflow(m_balance, due, &m_balance) &&
                    !__builtin_sub_overflow(m_balance, paid, &m_balance);
    if (m_balanceFits) {
        char digits[24];
        const auto written = std::to_chars(std::begin(digits), std::end(digits), m_balance);
        writePlainCents(QByteArrayView(digits, written.ptr - digits), m_balanceText);
    } else {
        m_balanceText = shownCents(sums().balance).toStdString();
    }
}

void StoredAccountReader::RunningSum::add(qint64 cents, CentsSum &exact) {
    qint64 sum = 0;
    if (!__builtin_add_overflow(part, cents, &sum)) {
        part = sum;
        return;
    }
    exact.add(part);
    exact.add(cents);
    part = 0;
}

void StoredAccountReader::RunningSum::subtract(qint64 cents, CentsSum &exact) {
    qint64 difference = 0;
    if (!__builtin_sub_overflow(part, cents, &difference)) {
        part = difference;
        return;
    }
    exact.add(part);
    exact.subtract(cents);
    part = 0;
}

AccountLines StoredAccountReader::sums() const {
    AccountLines lines = m_lines;
    lines.balance.add(m_balanceRun.part);
    lines.totalDue.add(m_dueRun.part);
    lines.totalPaid.add(m_paidRun.part);
    return lines;
}

AccountLines accountLinesFrom(const Rows &stored) {
    StoredAccountReader account;
    QList<QStringList> rows;
    rows.reserve(stored.size());
    for (const Row &row : stored) {
        account.take(row.value(AccountColumn::Debit).toUtf8(), row.value(AccountColumn::Credit).toUtf8());
        rows.append({row.value(AccountColumn::Date), row.value(AccountColumn::Designation),
                     QString::fromUtf8(account.due()), QString::fromUtf8(account.paid()),
                     QString::fromUtf8(account.balance())});
    }
    AccountLines lines = account.sums();
    lines.rows = std::move(rows);
    return lines;
}

QStringList accountTotalsRow(const AccountLines &lines) {
    return {QString(), TotalsLabel, shownCents(lines.totalDue), shownCents(lines.totalPaid), shownCents(lines.balance)};
}
