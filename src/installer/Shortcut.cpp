/*
 * Builds the desktop entry for an installation folder, writes it, and later recognises it.
 * desktopEntry passes each value through entryString and the program path through execCommand.
 * writeShortcut saves the file in one step with QSaveFile and then makes it executable.
 * shortcutLeadsTo compares the Exec value of a saved file with one generated again for a given
 * folder. This lets an uninstallation tell its own shortcut from one made for another folder.
 */
#include "installer/Shortcut.h"

#include "installer/InstallPaths.h"

#include <QDir>
#include <QSaveFile>

#include <algorithm>

namespace Install {
namespace {

// A value of the entry file: backslashes and control characters are escaped.
QString entryString(const QString &text) {
    // Example: the text a\b becomes a\\b, and a newline becomes the two characters \n.
    QString escaped;
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            escaped += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n'))
            escaped += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            escaped += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            escaped += QStringLiteral("\\r");
        else
            escaped += c;
    }
    return escaped;
}

// The command of the Exec key: a path holding a reserved character is quoted, and inside the quotes
// '"', '`', '$' and '\' are escaped; '%' is doubled so it is not read as a field code.
QString execCommand(const QString &program) {
    // Any of these characters in the path makes the command quoted.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString command = program;
    // Doubling comes first, and '%' alone does not force quotes: "/opt/50%/Vireska" becomes
    // "/opt/50%%/Vireska".
    command.replace(QLatin1Char('%'), QStringLiteral("%%"));
    const bool needsQuotes = std::any_of(command.begin(), command.end(), [](QChar c) { return reserved.contains(c); });
    if (needsQuotes) {
        QString quoted;
        for (const QChar c : command) {
            // The backslashes added here are doubled again by entryString. For "/a b/x$y", the
            // space forces quotes, the '$' gets one backslash, and the file holds "/a b/x\\$y".
            if (QStringLiteral("\"`$\\").contains(c))
                quoted += QLatin1Char('\\');
            quoted += c;
        }
        command = QLatin1Char('"') + quoted + QLatin1Char('"');
    }
    return entryString(command);
}

// The value of a key in the entry's text, as written.
QString entryValue(const QString &entry, const QString &key) {
    // Returns the first line starting with "Key="; a key that is absent gives an empty string.
    const QString prefix = key + QLatin1Char('=');
    for (const QString &line : entry.split(QLatin1Char('\n')))
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    return {};
}

} // namespace

QString shortcutFileName() {
    return ProductWord + QStringLiteral(".desktop");
}

QString desktopEntry(const QString &destination) {
    const QStringList lines{
        QStringLiteral("[Desktop Entry]"),
        QStringLiteral("Type=Application"),
        QStringLiteral("Version=1.0"),
        QStringLiteral("Name=") + entryString(ProductWord),
        QStringLiteral("Comment=") + entryString(ShortcutDescription),
        QStringLiteral("Exec=") + execCommand(programFileOf(destination)),
        QStringLiteral("Path=") + entryString(destination + QLatin1Char('/')),
        QStringLiteral("Icon=") + entryString(iconFileOf(destination)),
        QStringLiteral("Terminal=false"),
        QStringLiteral("Categories=Office;MedicalSoftware;"),
    };
    // Lines are joined with LF and the text ends with a final newline.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool writeShortcut(const QString &folder, const QString &entry) {
    // A missing folder is created; an empty folder name or a failed creation returns false before
    // anything is written.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    QSaveFile file(folder + QLatin1Char('/') + shortcutFileName());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A failed write is caught by commit, which then does not replace the target file.
    file.write(entry.toUtf8());
    if (!file.commit())
        return false;
    // Sets rwxr-xr-x, and the result of this call is the function's result.
    return QFile::setPermissions(file.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner | QFileDevice::ReadUser |
                                                      QFileDevice::WriteUser | QFileDevice::ExeUser |
                                                      QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                      QFileDevice::ReadOther | QFileDevice::ExeOther);
}

bool shortcutLeadsTo(const QString &file, const QString &destination) {
    QFile shortcut(file);
    if (!shortcut.open(QIODevice::ReadOnly))
        return false;
    // Reads at most the first 64 KiB of the file.
    const QString entry = QString::fromUtf8(shortcut.read(64 * 1024));
    const QString exec = entryValue(entry, QStringLiteral("Exec"));
    // An empty Exec never matches, so an unreadable or unrelated file counts as leading elsewhere.
    return !exec.isEmpty() && exec == entryValue(desktopEntry(destination), QStringLiteral("Exec"));
}

} // namespace Install
