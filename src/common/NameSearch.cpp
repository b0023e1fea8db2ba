#include "common/NameSearch.h"

#include <QChar>
#include <array>
#include <numeric>
#include <string_view>

namespace {

constexpr char Separator = ' ';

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

// The characters of French and most European names (up to U+017F, Latin Extended-A) folded once, as
// the whole rule folds them; a name made of them alone is folded byte by byte, a whole list at once.
constexpr char32_t FoldedAtOnce = 0x180;

const std::array<QByteArray, FoldedAtOnce> &foldings() {
    static const std::array<QByteArray, FoldedAtOnce> table = [] {
        std::array<QByteArray, FoldedAtOnce> folded;
        for (char32_t c = 0; c < FoldedAtOnce; ++c)
            folded[c] = unicodeKey(QString::fromUcs4(&c, 1)).mid(1); // empty: a separator
        return folded;
    }();
    return table;
}

// Appends the key of a name; false, with nothing appended, when a character needs the whole rule.
bool appendFastKey(QByteArray &key, QByteArrayView name) {
    const std::array<QByteArray, FoldedAtOnce> &folded = foldings();
    const qsizetype start = key.size();
    // A character of two bytes folds to three at most ("½" is "1 2").
    key.resize(start + 1 + 2 * name.size());
    char *const first = key.data() + start;
    char *out = first;
    *out++ = Separator;
    const auto separate = [&] {
        if (out[-1] != Separator)
            *out++ = Separator;
    };
    for (qsizetype i = 0; i < name.size();) {
        const auto lead = static_cast<unsigned char>(name[i]);
        char32_t c = lead;
        if (lead >= 0x80) {
            const bool pair = (lead & 0xE0) == 0xC0 && i + 1 < name.size() && (name[i + 1] & 0xC0) == 0x80;
            c = pair ? char32_t(lead & 0x1F) << 6 | char32_t(name[i + 1] & 0x3F) : FoldedAtOnce;
            if (c < 0x80 || c >= FoldedAtOnce) {
                key.resize(start);
                return false;
            }
            ++i;
        }
        ++i;
        const QByteArray &letters = folded[c];
        if (letters.isEmpty()) {
            separate();
            continue;
        }
        for (const char letter : letters) {
            if (letter == Separator)
                separate();
            else
                *out++ = letter;
        }
    }
    if (out - first > 1 && out[-1] == Separator)
        --out;
    key.resize(out - key.data());
    return true;
}

void appendKey(QByteArray &key, QByteArrayView utf8Name) {
    if (!appendFastKey(key, utf8Name))
        key += unicodeKey(QString::fromUtf8(utf8Name));
}

} // namespace

QByteArray searchKey(QByteArrayView utf8Name) {
    QByteArray key;
    appendKey(key, utf8Name);
    return key;
}

QByteArray searchKey(QStringView name) {
    return searchKey(QByteArrayView(name.toUtf8()));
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
    appendKey(m_text, utf8Name);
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
    const std::string_view text(key.data(), size_t(key.size()));
    for (const QByteArray &word : m_words)
        if (text.find(std::string_view(word.constData(), size_t(word.size()))) == std::string_view::npos)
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
