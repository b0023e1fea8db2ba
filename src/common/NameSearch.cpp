#include "common/NameSearch.h"

#include <QChar>
#include <numeric>

namespace {

constexpr char Separator = ' ';

bool isAscii(QByteArrayView text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Starts the next word unless one was just started.
void separate(QByteArray &key) {
    if (!key.endsWith(Separator))
        key += Separator;
}

// Latin letters that no decomposition takes apart, spelt as the letters a French reader sees in them.
QByteArrayView latinSpelling(char32_t c) {
    switch (c) {
    case U'ß':
    case U'ẞ':
        return "SS";
    case U'Œ':
    case U'œ':
        return "OE";
    case U'Æ':
    case U'æ':
        return "AE";
    case U'Ø':
    case U'ø':
        return "O";
    case U'Đ':
    case U'đ':
        return "D";
    case U'Ł':
    case U'ł':
        return "L";
    case U'ı':
        return "I";
    default:
        return {};
    }
}

bool isMark(char32_t c) {
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

// Most names are plain ASCII: their key is made byte by byte.
QByteArray asciiKey(QByteArrayView name) {
    QByteArray key;
    key.reserve(name.size() + 1);
    key += Separator;
    for (const char c : name) {
        if (c >= 'a' && c <= 'z')
            key += char(c - 'a' + 'A');
        else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            key += c;
        else
            separate(key);
    }
    if (key.size() > 1 && key.endsWith(Separator))
        key.chop(1);
    return key;
}

QByteArray unicodeKey(QStringView name) {
    // The compatibility decomposition takes the accents off the letters (é → e + ´) and spells the
    // ligatures and other forms (ﬁ → fi); the marks are then dropped.
    const QString decomposed = name.toString().normalized(QString::NormalizationForm_KD);
    QString kept;
    kept.reserve(decomposed.size());
    for (const char32_t c : decomposed.toUcs4()) {
        if (isMark(c))
            continue;
        if (const QByteArrayView spelt = latinSpelling(c); !spelt.isEmpty()) {
            kept += QLatin1String(spelt);
        } else if (QChar::isLetterOrNumber(c)) {
            const char32_t capital = QChar::toUpper(c);
            kept += QString::fromUcs4(&capital, 1);
        } else {
            kept += QLatin1Char(Separator);
        }
    }
    const QByteArray utf8 = kept.toUtf8();
    QByteArray key;
    key.reserve(utf8.size() + 1);
    key += Separator;
    for (const char c : utf8) {
        if (c == Separator)
            separate(key);
        else
            key += c;
    }
    if (key.size() > 1 && key.endsWith(Separator))
        key.chop(1);
    return key;
}

} // namespace

QByteArray searchKey(QByteArrayView utf8Name) {
    if (isAscii(utf8Name))
        return asciiKey(utf8Name);
    return unicodeKey(QString::fromUtf8(utf8Name));
}

QByteArray searchKey(QStringView name) {
    for (const QChar c : name)
        if (c.unicode() >= 0x80)
            return unicodeKey(name);
    return asciiKey(name.toLatin1());
}

void SearchKeys::clear() {
    m_text = QByteArray();
    m_starts = QList<qsizetype>();
}

void SearchKeys::reserve(int rows, qsizetype bytes) {
    m_starts.reserve(rows);
    m_text.reserve(bytes);
}

void SearchKeys::append(QByteArrayView utf8Name) {
    m_starts.append(m_text.size());
    m_text += searchKey(utf8Name);
}

QByteArrayView SearchKeys::at(int row) const {
    if (row < 0 || row >= size())
        return {};
    const qsizetype start = m_starts.at(row);
    const qsizetype end = row + 1 < size() ? m_starts.at(row + 1) : m_text.size();
    return QByteArrayView(m_text).sliced(start, end - start);
}

void SearchKeys::replace(int row, QByteArrayView utf8Name) {
    if (row < 0 || row >= size())
        return;
    const QByteArray key = searchKey(utf8Name);
    const qsizetype length = at(row).size();
    m_text.replace(m_starts.at(row), length, key);
    for (int later = row + 1; later < size(); ++later)
        m_starts[later] += key.size() - length;
}

void SearchKeys::remove(int row) {
    if (row < 0 || row >= size())
        return;
    const qsizetype length = at(row).size();
    m_text.remove(m_starts.at(row), length);
    m_starts.removeAt(row);
    for (int later = row; later < size(); ++later)
        m_starts[later] -= length;
}

NameSearch::NameSearch(QStringView typed) {
    const QByteArray key = searchKey(typed);
    // The key is " WORD WORD": each word is searched with the space before it, which only a word start has.
    qsizetype start = 0;
    while (start < key.size()) {
        qsizetype end = key.indexOf(Separator, start + 1);
        if (end < 0)
            end = key.size();
        if (end - start > 1)
            m_words << key.sliced(start, end - start);
        start = end;
    }
}

bool NameSearch::matchesKey(QByteArrayView key) const {
    for (const QByteArray &word : m_words)
        if (key.indexOf(word) < 0)
            return false;
    return true;
}

QList<int> NameSearch::matchingRows(const SearchKeys &keys) const {
    QList<int> rows;
    if (isEmpty()) {
        rows.resize(keys.size());
        std::iota(rows.begin(), rows.end(), 0);
        return rows;
    }
    for (int row = 0; row < keys.size(); ++row)
        if (matchesKey(keys.at(row)))
            rows << row;
    return rows;
}
