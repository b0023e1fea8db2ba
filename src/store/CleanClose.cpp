/*
 * Keeps a small text file in the data folder with a stamp for each file the program closed, and
 * reads it back to find the files still unchanged. writeRecord builds the file, with an optional
 * layout line first and then one "name<TAB>stamp" line per file. readRecord accepts a line only
 * when the layout matches and the file's current stamp equals the recorded one. takeRecord reads
 * the record, then deletes it.
 */
#include "store/CleanClose.h"

#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>

namespace CleanClose {

QString recordFileName() {
    return QStringLiteral("Vireska.checked");
}

// Size, modification time to the nanosecond, device and inode: rewriting the file, or replacing it
// by another file under the same name, changes the stamp.
QString stamp(const QString &path) {
    struct stat status;
    // A missing or unreadable file gives an empty stamp, which writeRecord leaves out and
    // readRecord never accepts.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return QStringLiteral("%1 %2.%3 %4 %5")
        .arg(qint64(status.st_size))
        .arg(qint64(status.st_mtim.tv_sec))
        .arg(qint64(status.st_mtim.tv_nsec))
        .arg(quint64(status.st_dev))
        .arg(quint64(status.st_ino));
}

namespace {
const QByteArray LayoutLine = "layout\t";
} // namespace

QHash<QString, QString> takeRecord(const QString &dataFolder, const QString &layout) {
    QHash<QString, QString> unchanged = readRecord(dataFolder, layout);
    removeRecord(dataFolder);
    return unchanged;
}

void removeRecord(const QString &dataFolder) {
    QFile::remove(QDir(dataFolder).filePath(recordFileName()));
}

QHash<QString, QString> readRecord(const QString &dataFolder, const QString &layout) {
    QHash<QString, QString> unchanged;
    QFile file(QDir(dataFolder).filePath(recordFileName()));
    if (!file.open(QIODevice::ReadOnly))
        return unchanged;
    const QList<QByteArray> lines = file.readAll().split('\n');
    file.close();
    // Only the first line may carry the layout. Without one, the recorded layout is empty and
    // matches only an empty layout argument.
    const QByteArray recordedLayout =
        !lines.isEmpty() && lines.first().startsWith(LayoutLine) ? lines.first().mid(LayoutLine.size()) : QByteArray();
    if (recordedLayout != layout.toUtf8())
        return unchanged;
    for (const QByteArray &line : lines) {
        if (line.startsWith(LayoutLine))
            continue;
        const qsizetype tab = line.indexOf('\t');
        // Skips lines with no tab or with an empty name, including the empty piece after the final
        // newline.
        if (tab <= 0)
            continue;
        const QString name = QString::fromUtf8(line.left(tab));
        const QString recorded = QString::fromUtf8(line.mid(tab + 1));
        // The stamp is taken again now, so a file changed since the record was written drops out
        // of the result.
        if (!recorded.isEmpty() && recorded == stamp(QDir(dataFolder).filePath(name)))
            unchanged.insert(name, recorded);
    }
    return unchanged;
}

void writeRecord(const QString &dataFolder, const QStringList &fileNames, const QString &layout) {
    QByteArray text;
    if (!layout.isEmpty())
        text += LayoutLine + layout.toUtf8() + '\n';
    for (const QString &name : fileNames) {
        const QString fileStamp = stamp(QDir(dataFolder).filePath(name));
        if (!fileStamp.isEmpty())
            text += name.toUtf8() + '\t' + fileStamp.toUtf8() + '\n';
    }
    // Written aside and renamed into place, without waiting for the disk: a record lost or cut short by
    // a crash right after closing stands for fewer files, and those are only checked again.
    const QString path = QDir(dataFolder).filePath(recordFileName());
    const QString aside = path + QStringLiteral(".new");
    QFile::remove(aside);
    QFile file(aside);
    if (!file.open(QIODevice::WriteOnly))
        return;
    // Owner-only permissions are set on the aside file before any text goes in.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const bool written = file.write(text) == text.size();
    file.close();
    // The old record is removed first, because QFile::rename does not overwrite an existing file.
    QFile::remove(path);
    // If the write or the rename failed, the aside file is removed and no record is left, so every
    // file is checked in full next time.
    if (!written || !QFile::rename(aside, path))
        QFile::remove(aside);
}

} // namespace CleanClose
