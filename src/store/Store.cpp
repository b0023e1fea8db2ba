#include "store/Store.h"

#include "platform/Files.h"
#include "store/CleanClose.h"
#include "store/FileChecks.h"
#include "store/Schema.h"
#include "store/ServerCheck.h"
#include "store/ServerSchema.h"
#include "store/ServerSession.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// What a file made by this program holds besides its rows: its table and indexes. A file closed
// cleanly under the same layout needs neither checked nor made again.
QString tablesLayout() {
    static const QString layout = [] {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (const TableDefinition &definition : tableDefinitions()) {
            hash.addData(QByteArrayView(definition.file));
            hash.addData(createTableStatement(definition).toUtf8());
            for (const QString &columns : definition.indexedColumnSets)
                hash.addData(createIndexStatement(definition, columns).toUtf8());
        }
        return QString::fromLatin1(hash.result().toHex());
    }();
    return layout;
}

} // namespace

Store::Store() = default;
Store::~Store() = default;

Store &store() {
    static Store instance;
    return instance;
}

QString dataFolderOf(const QString &workingFolder) {
    return QDir(workingFolder).filePath(QStringLiteral("data"));
}

namespace {

void refuseOpening(Db db, const QString &reason = {}) {
    QString text = QStringLiteral("Ouverture %1 impossible!").arg(displayedPath(db));
    if (!reason.isEmpty())
        text += QLatin1Char('\n') + reason;
    StoreErrors::report({QStringLiteral("Info"), text, 0, QLatin1String(tableDefinition(db).file)});
}

bool readableAndWritable(const QString &path) {
    return ::access(QFile::encodeName(path).constData(), R_OK | W_OK) == 0;
}

void reportBusy(Db db) {
    StoreErrors::report({QStringLiteral("Info"),
                         QStringLiteral("Le fichier %1 est utilisé par un autre programme.\nFermez cet autre "
                                        "programme, puis relancez Vireska.")
                             .arg(displayedPath(db)),
                         SQLITE_BUSY, QLatin1String(tableDefinition(db).file)});
}

// Opens one file, writing into it only once it is known to hold our table undamaged (or nothing at
// all). A file exactly as the program left it at its last clean close, under the same layout, holds
// our table and indexes already: it is neither checked nor prepared again. False, after telling the
// user why, when the program cannot work with it.
bool openDataFile(Connection &connection, const TableDefinition &definition, const QDir &folder, bool closedCleanly,
                  const QElapsedTimer &sinceOpening, const SlowOpeningReport &slowOpening,
                  const std::function<void()> &beforeOpening) {
    const QString path = folder.filePath(QLatin1String(definition.file));
    const QFileInfo file(path);
    // Said now, not by the first window that would read the file.
    if (file.exists() && !readableAndWritable(path)) {
        refuseOpening(definition.db, QStringLiteral("Droits insuffisants : ce compte ne peut pas lire ou modifier ce "
                                                    "fichier."));
        return false;
    }
    if (closedCleanly) {
        // Not even opened until a window needs it.
        Files::tightenToOwner(path);
        connection.openKnownDatabase(path, beforeOpening);
        return true;
    }
    beforeOpening();
    // A new file is made owner-only before the engine writes into it; its journal takes the same rights.
    if (!file.exists())
        Files::createOwnerOnlyFile(path);

    switch (connection.open(path)) {
    case Connection::OpenResult::Opened:
        break;
    case Connection::OpenResult::Busy:
        reportBusy(definition.db);
        return false;
    case Connection::OpenResult::NotADatabase:
        refuseOpening(definition.db, QStringLiteral("fichier endommagé"));
        return false;
    case Connection::OpenResult::CannotOpen:
        refuseOpening(definition.db);
        return false;
    }
    // Checking every page and making missing indexes can take seconds on years of data.
    SlowOpeningWatch watch(connection.handle(), sinceOpening, slowOpening,
                           QStringLiteral("Vérification de %1 et mise en place de ses index de recherche...")
                               .arg(displayedPath(definition.db)));
    const FileCheck check = checkDataFile(connection.handle(), definition, true);
    if (check.outcome == FileCheck::Outcome::Busy) {
        connection.close();
        reportBusy(definition.db);
        return false;
    }
    if (check.outcome == FileCheck::Outcome::Refused) {
        connection.close();
        refuseOpening(definition.db, check.reason);
        return false;
    }
    // A file the program will not use is left wholly untouched; one it uses is its own from now on.
    if (file.isFile())
        Files::tightenToOwner(path);
    if (check.outcome == FileCheck::Outcome::Usable && !hasDeclaredTypes(connection, definition))
        watch.setReason(QStringLiteral("Mise à niveau de %1, venu d'une installation antérieure : ses codes et ses "
                                       "dates sont rangés comme des nombres...")
                            .arg(displayedPath(definition.db)));
    if (!connection.prepareForWriting() || !prepareTable(connection, definition)) {
        connection.close();
        refuseOpening(definition.db);
        return false;
    }
    return true;
}

} // namespace

bool Store::open(const QString &dataFolder, const SlowOpeningReport &slowOpening) {
    close();
    m_serverAddress = {};
    QElapsedTimer sinceOpening;
    sinceOpening.start();
    if (!Files::makeOwnerOnlyFolder(dataFolder)) {
        StoreErrors::report({QStringLiteral("Info"), QStringLiteral("Ouverture data impossible!"), 0, {}});
        return false;
    }
    Files::tightenToOwner(dataFolder); // a data folder left readable by others is the program's to close
    const QDir folder(dataFolder);
    m_folder = dataFolder;
    m_cleanCloseStands = true;
    m_recordAtClose = true;
    const QHash<QString, QString> closedCleanly = CleanClose::readRecord(dataFolder, tablesLayout());
    const auto beforeOpening = [this] { forgetCleanClose(); };
    // On the first file the program cannot work with, what was opened is closed and the later files
    // are neither opened nor created.
    for (const TableDefinition &definition : tableDefinitions()) {
        if (!openDataFile(at(definition.db), definition, folder, closedCleanly.contains(QLatin1String(definition.file)),
                          sinceOpening, slowOpening, beforeOpening)) {
            close();
            return false;
        }
    }
    m_open = true;
    return true;
}

bool Store::openServer(const ServerAddress &address, const SlowOpeningReport &slowOpening,
                       const QString &localDataFolder) {
    close();
    m_serverAddress = address;
    QElapsedTimer sinceOpening;
    sinceOpening.start();
    const auto refuse = [](const QString &reason) {
        StoreErrors::report(
            {QStringLiteral("Info"), QStringLiteral("Ouverture du serveur du cabinet impossible!\n") + reason, 0, {}});
        return false;
    };
    ServerConnection connection = connectToServer(address);
    if (!connectedAsRequired(connection.get(), address))
        return refuse(whyNotConnected(connection.get(), address).text);
    const ServerCheck found = checkedDatabase(connection.get(), address);
    if (found.state == ServerState::Empty) {
        if (slowOpening && sinceOpening.elapsed() >= 1000)
            slowOpening(QStringLiteral("Mise en place des tables du cabinet sur le serveur..."));
        if (const QString words = createServerTables(connection.get()); !words.isEmpty())
            return refuse(QStringLiteral("Les tables du cabinet n'ont pas pu être créées sur le serveur.\n") + words);
    } else if (found.state != ServerState::Ready) {
        return refuse(found.text);
    }
    m_session = std::make_unique<ServerSession>(std::move(connection));
    for (const TableDefinition &definition : tableDefinitions())
        at(definition.db).openOnServer(*m_session, definition);
    m_folder = localDataFolder;
    m_cleanCloseStands = true; // no files: no record of a clean close
    m_open = true;
    return true;
}

void Store::checkEveryFileAtNextStart() {
    m_recordAtClose = false;
    forgetCleanClose();
}

void Store::forgetCleanClose() {
    if (!m_cleanCloseStands)
        return;
    m_cleanCloseStands = false;
    if (!onServer())
        CleanClose::removeRecord(m_folder);
}

void Store::close() {
    for (Connection &connection : m_connections)
        connection.close();
    // A session that opened no file leaves the record as it found it, still true of every file.
    if (m_open && !m_session && !m_cleanCloseStands && m_recordAtClose) {
        QStringList files;
        for (const TableDefinition &definition : tableDefinitions())
            files << QLatin1String(definition.file);
        CleanClose::writeRecord(m_folder, files, tablesLayout());
    }
    m_session.reset();
    m_open = false;
}
