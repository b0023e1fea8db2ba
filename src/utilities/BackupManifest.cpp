/*
 * Writes and checks a tab-separated text manifest inside a backup folder: a heading line, a state
 * line, then for a complete backup the version, the date and one line per file giving size, row
 * count, SHA-256 and relative path. markUnderWay writes only the heading and the under-way state;
 * write later replaces that with the full listing, using the facts in `known` and reading the
 * other files itself. mismatch reads the manifest back, checks every listed file against the disk,
 * then looks for top-level databases it does not list. Failures come back as French messages,
 * success as an empty string.
 */
#include "utilities/BackupManifest.h"

#include "common/FileDigest.h"
#include "platform/Files.h"
#include "store/DatabaseCopy.h"
#include "store/Tables.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {

const QByteArray Heading = "Sauvegarde Vireska";
const QByteArray StateComplete = "etat\tcomplete";
const QByteArray StateUnderWay = "etat\ten cours";
const QByteArray FileLine = "fichier\t";

QString manifestPath(const QString &folder) {
    return QDir(folder).filePath(QString::fromLatin1(BackupManifest::FileName));
}

// An empty digest from fileSha256 is the only sign here that the file could not be read.
QByteArray sha256Of(const QString &path, bool &read) {
    const QByteArray digest = fileSha256(path);
    read = !digest.isEmpty();
    return digest;
}

// Every file of the folder but the manifest, by relative path.
QStringList filesOf(const QString &folder) {
    QStringList files;
    // Hidden and system files count too, and sub-folders are walked; paths come back relative with
    // '/'. Only a manifest directly in the folder is skipped, since isManifest compares the whole
    // relative path.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    const QDir root(folder);
    while (it.hasNext()) {
        const QString relative = root.relativeFilePath(it.next());
        if (!BackupManifest::isManifest(relative))
            files << relative;
    }
    // Sorting keeps the manifest's file lines in one stable order.
    files.sort();
    return files;
}

bool isTopLevelDatabase(const QString &relative) {
    // "Clients.DB" counts, "archive/Clients.db" does not.
    return !relative.contains(u'/') && relative.endsWith(QStringLiteral(".db"), Qt::CaseInsensitive);
}

QString writeText(const QString &folder, const QByteArray &text) {
    if (const QString cause = Files::writeWholeFile(manifestPath(folder), text); !cause.isEmpty())
        return QStringLiteral("Le fichier %1 ne peut pas être écrit : %2")
            .arg(QString::fromLatin1(BackupManifest::FileName), cause);
    return {};
}

} // namespace

namespace BackupManifest {

bool isManifest(const QString &fileName) {
    return fileName.compare(QLatin1String(FileName), Qt::CaseInsensitive) == 0;
}

QString markUnderWay(const QString &folder) {
    return writeText(folder, Heading + '\n' + StateUnderWay + '\n');
}

// `rows` is set only for a known table file lying directly in the folder; otherwise it keeps what
// `facts` held, -1 for a fresh FileFacts.
bool readFacts(const QString &folder, const QString &relative, FileFacts &facts) {
    const QString path = folder + u'/' + relative;
    facts.size = QFileInfo(path).size();
    bool read = false;
    facts.sha256 = sha256Of(path, read);
    if (!read)
        return false;
    if (const TableDefinition *definition = tableDefinitionForFile(relative);
        definition && isTopLevelDatabase(relative))
        facts.rows = tableRowCount(path, *definition);
    return true;
}

QString write(const QString &folder, const QDateTime &made, const QHash<QString, FileFacts> &known) {
    QByteArray text = Heading + '\n' + StateComplete + '\n';
    text += "version\t" VIRESKA_VERSION "\n";
    text += "date\t" + made.toString(Qt::ISODate).toUtf8() + '\n';
    for (const QString &relative : filesOf(folder)) {
        FileFacts facts = known.value(relative);
        // A file found in `known` is taken as described there and not read again.
        if (!known.contains(relative) && !readFacts(folder, relative, facts))
            return QStringLiteral("Le fichier %1 de la sauvegarde ne peut pas être relu.")
                .arg(QDir::toNativeSeparators(QDir(folder).filePath(relative)));
        // The path goes last so that a tab inside it cannot shift the other fields; non-database
        // files are written with a row count of -1.
        text += FileLine + QByteArray::number(facts.size) + '\t' + QByteArray::number(facts.rows) + '\t' +
                facts.sha256 + '\t' + relative.toUtf8() + '\n';
    }
    return writeText(folder, text);
}

bool isPresent(const QString &folder) {
    return QFileInfo(manifestPath(folder)).isFile();
}

QString mismatch(const QString &folder) {
    QFile file(manifestPath(folder));
    // A folder without a manifest raises no objection.
    if (!file.exists())
        return {};
    const QString manifestName = QString::fromLatin1(FileName);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 : illisible (%2)").arg(manifestName, file.errorString());
    const QList<QByteArray> lines = file.readAll().split('\n');
    if (lines.value(0) != Heading)
        return QStringLiteral("%1 : ce n'est pas le manifeste d'une sauvegarde de Vireska").arg(manifestName);
    if (lines.value(1) != StateComplete)
        return QStringLiteral("la sauvegarde est incomplète (interrompue pendant son écriture)");
    const QDir root(folder);
    QStringList listed;
    for (const QByteArray &line : lines) {
        if (!line.startsWith(FileLine))
            continue;
        // The path starts after the three fields and their three tabs: in
        // "12\t-1\tabc\tsub/a\tb.txt" it starts at 2+2+3+3 = 10, keeping "sub/a\tb.txt" whole.
        const QList<QByteArray> fields = line.mid(FileLine.size()).split('\t');
        if (fields.size() < 4)
            return QStringLiteral("%1 : ligne illisible").arg(manifestName);
        // The path is the rest of the line, whatever it holds.
        const QString relative =
            QString::fromUtf8(line.mid(FileLine.size() + fields[0].size() + fields[1].size() + fields[2].size() + 3));
        listed << relative;
        const QString path = root.filePath(relative);
        const QFileInfo info(path);
        if (!info.isFile())
            return QStringLiteral("%1 : manque dans la sauvegarde").arg(relative);
        bool read = false;
        // The hash is computed only when the sizes agree; `read` then stays false on a size
        // difference, so the message below says "contenu différent", and "illisible" only when
        // equal sizes met an unreadable file.
        if (info.size() != fields[0].toLongLong() || sha256Of(path, read) != fields[2])
            return QStringLiteral("%1 : ne correspond pas au fichier enregistré lors de la sauvegarde (%2)")
                .arg(relative, read || info.size() != fields[0].toLongLong() ? QStringLiteral("contenu différent")
                                                                             : QStringLiteral("illisible"));
    }
    // Extra files are tolerated except databases lying directly in the folder, which must be
    // listed.
    for (const QString &relative : filesOf(folder))
        if (isTopLevelDatabase(relative) && !listed.contains(relative))
            return QStringLiteral("%1 : ne fait pas partie de cette sauvegarde").arg(relative);
    return {};
}

} // namespace BackupManifest
