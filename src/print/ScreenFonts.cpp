/*
 * Builds a fixed table of 50 screen fonts and maps font families to the names the system has
 * installed, using Qt's substitution table. loadScreenFonts first installs the substitutes, then
 * fills the shared list once. screenFont loads the list on demand and indexes into it.
 * withInstalledFamily checks a font's family against a given list of installed families and falls
 * back through the registered substitutes, so it relies on installFontSubstitutes having run.
 */
#include "print/ScreenFonts.h"

#include <QApplication>
#include <QList>
#include <algorithm>

namespace {

QList<QFont> &fonts() {
    // Created on first use; an empty list means the fonts are not loaded yet.
    static QList<QFont> set;
    return set;
}

QFont makeFont(const QString &face, int points, bool bold) {
    QFont font(face);
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

} // namespace

void installFontSubstitutes() {
    // Repeated calls return at once, so the substitutions are inserted only once.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    const QList<std::pair<const char *, QStringList>> substitutes{
        {"Calibri", {"Carlito"}},     {"Candara", {"Carlito"}},      {"arial", {"Liberation Sans", "Arimo"}},
        {"Verdana", {"DejaVu Sans"}}, {"Ms Trebuchet", {"Carlito"}}, // DejaVu Sans runs a fifth wider than the labels
                                                                     // allow
    };
    for (const auto &[face, twins] : substitutes)
        QFont::insertSubstitutions(QString::fromLatin1(face), twins);
}

void loadScreenFonts() {
    if (!fonts().isEmpty())
        return;
    installFontSubstitutes();
    const QStringList faces{QStringLiteral("arial"), QStringLiteral("Ms Trebuchet"), QStringLiteral("Calibri")};
    // The 50 slots are 24 regular, 24 bold and 2 extra. For example, i = 2 and face = 1 give slot
    // 7 (Ms Trebuchet at 10 points) and bold slot 24 + 6 + 1 = 31 (Ms Trebuchet bold at 11
    // points).
    QList<QFont> set(50);
    for (int i = 0; i < 8; ++i) {
        for (int face = 0; face < 3; ++face) {
            set[3 * i + face] = makeFont(faces[face], 8 + i, false);
            set[24 + 3 * i + face] = makeFont(faces[face], 9 + i, true);
        }
    }
    set[48] = makeFont(faces[0], 8, true);
    set[49] = makeFont(faces[2], 18, true);
    fonts() = set;
}

const QFont &screenFont(int number) {
    loadScreenFonts();
    static const QFont fallback;
    // An out-of-range number gets a default QFont. It is static, so the returned reference stays
    // valid.
    return number >= 0 && number < fonts().size() ? fonts()[number] : fallback;
}

QFont withInstalledFamily(const QFont &font, const QStringList &installedFamilies) {
    const auto installed = [&installedFamilies](const QString &family) {
        // The comparison ignores case, so "arial" matches an installed "Arial".
        return std::find_if(installedFamilies.cbegin(), installedFamilies.cend(),
                            [&family](const QString &name) { return name.compare(family, Qt::CaseInsensitive) == 0; });
    };
    const QString face = font.family();
    if (installed(face) != installedFamilies.cend())
        return font;
    // Substitutes are tried in the order they were registered, and the first installed one wins.
    for (const QString &twin : QFont::substitutes(face)) {
        if (const auto found = installed(twin); found != installedFamilies.cend()) {
            QFont named = font;
            named.setFamily(*found); // as the system spells it
            return named;
        }
    }
    // When neither the face nor any substitute is installed, the font is returned as given.
    return font;
}
