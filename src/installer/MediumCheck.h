#pragma once

#include "installer/InstallPaths.h"

#include <QList>

// What `setup --check` reports: whether this installer runs on what its medium carries (Qt's libraries,
// plugins and French texts, the fonts) rather than on what the computer happens to have.
namespace Install {

struct CheckLine {
    QString what;  // "Bibliothèques Qt", "Textes français", ...
    QString found; // the file or value found
    bool ok = false;
};

// Adds the fonts the medium carries to this program's fonts (the installer draws with them too).
void loadMediumFonts(const Places &places);

// Needs a running QApplication with the French texts, the medium's fonts and the font substitutes installed.
QList<CheckLine> checkMedium(const Places &places);

} // namespace Install
