/*
 * Works out the installer's paths: the default and typed installation folders, the program, icon
 * and data paths inside one, the medium's folders, and the desktop, menu and font folders. A
 * one-line path record on the medium keeps the chosen destination. offeredFolder reads it back and
 * falls back to the home-folder default when the record is absent or rejected.
 */
#include "installer/InstallPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace Install {

QString defaultFolder() {
    return QDir::homePath() + QLatin1Char('/') + ProductWord;
}

QString destinationFor(const QString &path) {
    // The test is on the text only, so any path whose last characters are the product word is kept
    // as typed.
    if (path.endsWith(ProductWord))
        return path;
    // "/opt/" and "/opt" both get the product word after one slash.
    return path.endsWith(QLatin1Char('/')) ? path + ProductWord : path + QLatin1Char('/') + ProductWord;
}

QString typedFolder(const QString &text) {
    const QString path = text.trimmed();
    // Blank or spaces-only input gives an empty path.
    if (path.isEmpty())
        return {};
    if (path == QLatin1String("~"))
        return QDir::homePath();
    // "~/x" becomes the home folder followed by "/x"; a relative "x" becomes home + "/x".
    if (path.startsWith(QLatin1String("~/")))
        return QDir::homePath() + path.mid(1);
    if (QDir::isRelativePath(path))
        return QDir::homePath() + QLatin1Char('/') + path;
    return path;
}

QString programFileOf(const QString &destination) {
    return destination + QLatin1Char('/') + ProductWord;
}

QString iconFileOf(const QString &destination) {
    return programFileOf(destination) + QStringLiteral(".png");
}

QString dataFolderOf(const QString &destination) {
    return destination + QStringLiteral("/data");
}

QString Places::sourceFolder() const {
    return medium + QStringLiteral("/DataFile");
}

QString Places::pathRecord() const {
    return medium + QStringLiteral("/PathFile.txt");
}

QString Places::mediumFonts() const {
    return sourceFolder() + QStringLiteral("/fonts");
}

Places systemPlaces() {
    Places places;
    places.medium = QCoreApplication::applicationDirPath();
    // Qt reads the desktop's name from the user's XDG folder settings (~/Bureau on a French system).
    places.desktopFolder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString bureau = QDir::homePath() + QStringLiteral("/Bureau");
    // ~/Bureau is used only when Qt's desktop folder is missing and Bureau exists.
    if (!QDir(places.desktopFolder).exists() && QDir(bureau).exists())
        places.desktopFolder = bureau;
    places.menuFolder = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    places.fontsFolder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/fonts/") + ProductWord;
    return places;
}

bool writePathRecord(const QString &file, const QString &destination) {
    // The old record is removed first, and a failed removal is ignored; open decides the result.
    QFile::remove(file);
    QFile record(file);
    if (!record.open(QIODevice::WriteOnly))
        return false;
    // CRLF ending; readPathRecord strips any trailing CR and LF.
    const QByteArray line = destination.toUtf8() + "\r\n";
    const bool written = record.write(line) == line.size();
    // True only when every byte was written and the flush succeeded.
    return record.flush() && written;
}

QString readPathRecord(const QString &file) {
    QFile record(file);
    if (!record.open(QIODevice::ReadOnly))
        return {};
    // One line is all a record holds; a longer one is not ours.
    const QByteArray line = record.readLine(4096);
    QString path = QString::fromUtf8(line);
    while (path.endsWith(QLatin1Char('\n')) || path.endsWith(QLatin1Char('\r')))
        path.chop(1);
    // Empty, relative or NUL-bearing paths are rejected, and so is any line that reached 4095
    // bytes, since it may have been cut.
    if (path.isEmpty() || !QDir::isAbsolutePath(path) || path.contains(QChar(0)) || line.size() >= 4095)
        return {};
    return path;
}

QString offeredFolder(const Places &places) {
    const QString recorded = readPathRecord(places.pathRecord());
    // Any rejected or missing record gives the default folder.
    return recorded.isEmpty() ? defaultFolder() : recorded;
}

} // namespace Install
