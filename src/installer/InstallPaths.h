#pragma once

#include <QString>

// Where an installation goes and where its pieces come from.
namespace Install {

// Names the installation folder, the program file and the shortcut.
inline const QString ProductWord = QStringLiteral("Vireska");
inline const QString ShortcutDescription = QStringLiteral("Logiciel de gestion médicale");

// The folder the field shows at start: the user's home followed by the product word.
QString defaultFolder();

// The folder rule: a path that already ends with the product word (same letter case) is kept; otherwise
// the product word is appended, with a "/" between them when the path does not end with one.
QString destinationFor(const QString &path);

// What the user typed, as an absolute path: a leading "~" is the home folder and a relative path is read
// from the home folder. Empty when nothing was typed.
QString typedFolder(const QString &text);

QString programFileOf(const QString &destination);
QString iconFileOf(const QString &destination);
QString dataFolderOf(const QString &destination);

// The places one installation works with; tests give temporary folders.
struct Places {
    QString medium;        // the installer's own folder: DataFile and PathFile.txt
    QString desktopFolder; // the user's desktop, where the shortcut goes
    QString menuFolder;    // the user's applications menu, which gets the same entry
    QString fontsFolder;   // the folder of the user's fonts that receives the fonts the program draws with

    QString sourceFolder() const; // medium/DataFile
    QString pathRecord() const;   // medium/PathFile.txt
    QString mediumFonts() const;  // medium/DataFile/fonts
};

// The places of this computer: the folder holding the running installer, the user's desktop folder (as the
// system names it, ~/Desktop or ~/Bureau), the user's applications folder and ~/.local/share/fonts/Vireska.
Places systemPlaces();

// Deletes the path record and writes it anew: the destination followed by CR LF, UTF-8 without a
// byte-order mark. False when the medium cannot be written (the installation goes on without it).
bool writePathRecord(const QString &file, const QString &destination);

// The destination an earlier installation recorded: its first line, when it is an absolute path; empty
// otherwise (no record, or one that cannot be read).
QString readPathRecord(const QString &file);

// The folder the field offers at start: the one of the earlier installation, so that installing again
// replaces it and keeps its data, otherwise the default folder.
QString offeredFolder(const Places &places);

} // namespace Install
