/*
 * Turns text into capitals one character at a time, reading a surrogate pair as one character.
 * Latin ligatures become their capital letters spelt out. The micro sign, the dotless i, Greek
 * letters and non-spacing marks are copied unchanged, and any other character takes its simple
 * one-to-one capital.
 */
#include "common/Capitals.h"

namespace {

bool isGreek(char32_t c) {
    // The Greek and Coptic block and the Greek Extended block.
    return (c >= 0x0370 && c <= 0x03FF) || (c >= 0x1F00 && c <= 0x1FFF);
}

bool keepsItsCase(char32_t c) {
    constexpr char32_t MicroSign = 0x00B5;
    constexpr char32_t DotlessI = 0x0131;
    return c == MicroSign || c == DotlessI || isGreek(c) || QChar::category(c) == QChar::Mark_NonSpacing;
}

// The Latin ligatures U+FB00 to U+FB06 spelt in capitals; empty for any other character.
QStringView ligatureCapitals(char32_t c) {
    static constexpr QStringView spelt[] = {u"FF", u"FI", u"FL", u"FFI", u"FFL", u"ST", u"ST"};
    if (c < 0xFB00 || c > 0xFB06)
        return {};
    // c - 0xFB00 indexes the table, so U+FB03 gives "FFI".
    return spelt[c - 0xFB00];
}

} // namespace

QString toCapitals(QStringView text) {
    QString capitals;
    capitals.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        if (pair)
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
        if (const QStringView letters = ligatureCapitals(c); !letters.isEmpty()) {
            capitals += letters;
        } else if (keepsItsCase(c)) {
            // A kept pair is copied as both of its code units.
            capitals += text.mid(i, pair ? 2 : 1);
        } else {
            // The simple mapping: one character for one, so ß and ŉ keep themselves.
            const char32_t capital = QChar::toUpper(c);
            if (QChar::requiresSurrogates(capital)) {
                capitals += QChar(QChar::highSurrogate(capital));
                capitals += QChar(QChar::lowSurrogate(capital));
            } else {
                capitals += QChar(char16_t(capital));
            }
        }
        // Skips the low surrogate that was read together with its high one.
        if (pair)
            ++i;
    }
    return capitals;
}
