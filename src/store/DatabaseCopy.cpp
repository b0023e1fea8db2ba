#include "store/DatabaseCopy.h"

#include "platform/Files.h"
#include "store/Failures.h"
#include "store/Store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <sqlite3.h>

namespace {

constexpr int ReservedPatientColumn = 12;
constexpr int PagesPerStep = 256; // a progress report every megabyte or so

QString engineFailure(int code, const QString &engineText) {
    return QStringLiteral("%1 (%2)").arg(failureCause(code), engineText);
}

QString engineFailure(sqlite3 *db) {
    return engineFailure(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

// Column 0 of every row, as text; false with the engine's reason when the statement fails.
bool columnValues(sqlite3 *db, const QString &sql, QStringList &values, QString &error) {
    sqlite3_stmt *statement = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK) {
        error = engineFailure(db);
        return false;
    }
    int status;
    while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto *value = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
        values << QString::fromUtf8(value ? value : "");
    }
    if (status != SQLITE_DONE)
        error = engineFailure(db);
    sqlite3_finalize(statement);
    return status == SQLITE_DONE;
}

// The engine's page check; empty when every page is sound.
QString pagesProblem(sqlite3 *db) {
    QStringList check;
    QString error;
    if (!columnValues(db, QStringLiteral("PRAGMA quick_check"), check, error))
        return error;
    if (check != QStringList{QStringLiteral("ok")})
        return QStringLiteral("Le fichier est endommagé (%1)")
            .arg(check.mid(0, 3).join(QStringLiteral(" ; ")).simplified());
    return {};
}

// A connection of our own on a file, closed when it goes.
class FileConnection {
public:
    FileConnection(const QString &path, int flags) { open(path.toUtf8(), flags); }
    ~FileConnection() { sqlite3_close(m_db); }
    FileConnection(const FileConnection &) = delete;
    FileConnection &operator=(const FileConnection &) = delete;

    sqlite3 *get() const { return m_db; }
    const QString &error() const { return m_error; }
    bool column(const QString &sql, QStringList &values) { return columnValues(m_db, sql, values, m_error); }

protected:
    FileConnection() = default;
    void open(const QByteArray &name, int flags) {
        if (sqlite3_open_v2(name.constData(), &m_db, flags, nullptr) != SQLITE_OK) {
            m_error = m_db ? engineFailure(m_db) : QStringLiteral("Le fichier ne peut pas être ouvert.");
            sqlite3_close(m_db);
            m_db = nullptr;
            return;
        }
        // A file the program itself is writing on another thread is waited for, not taken as failed.
        sqlite3_busy_timeout(m_db, 5000);
    }

private:
    sqlite3 *m_db = nullptr;
    QString m_error;
};

// A database file read where it lies without writing anything beside it: no journal, no shared-memory
// file, whatever mode it was left in. A file with a write-ahead log of its own is read from a private
// copy of the two, so that the log's rows are read too.
class SourceDatabase : public FileConnection {
public:
    explicit SourceDatabase(const QString &path) {
        const QFileInfo log(path + QStringLiteral("-wal"));
        if (log.isFile() && log.size() > 0 && m_copy.isValid()) {
            const QString copy = m_copy.filePath(QStringLiteral("copie.db"));
            if (QFile::copy(path, copy) && QFile::copy(log.filePath(), copy + QStringLiteral("-wal"))) {
                open(copy.toUtf8(), SQLITE_OPEN_READWRITE);
                return;
            }
        }
        QByteArray uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded();
        uri += "?immutable=1";
        open(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    }

private:
    QTemporaryDir m_copy;
};

// Copies every page of one database into another, a step at a time so the progress can be told; the
// destination's write is rolled back when a step fails.
QString backUp(sqlite3 *from, sqlite3 *to, const CopiedBytes &copied) {
    sqlite3_backup *backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup)
        return engineFailure(to);
    QStringList pageSize;
    QString ignored;
    columnValues(from, QStringLiteral("PRAGMA page_size"), pageSize, ignored);
    const qint64 bytesPerPage = pageSize.value(0).toLongLong();
    int status = SQLITE_OK;
    int pagesDone = 0;
    while (status == SQLITE_OK) {
        status = sqlite3_backup_step(backup, PagesPerStep);
        const int done = sqlite3_backup_pagecount(backup) - sqlite3_backup_remaining(backup);
        if (copied && done > pagesDone)
            copied((done - pagesDone) * bytesPerPage);
        pagesDone = done;
    }
    sqlite3_backup_finish(backup);
    if (status == SQLITE_DONE)
        return {};
    return engineFailure(status, QString::fromUtf8(sqlite3_errstr(status)));
}

// Writes the open connection's database into a new owner-only file, closed and not yet checked.
QString writeUncheckedCopy(Connection &source, const QString &partial, const CopiedBytes &copied) {
    if (!source.isOpen() || !source.handle())
        return QStringLiteral("La base de données est fermée.");
    Files::removeFile(partial);
    {
        // An empty file is an empty database; made first so the copy is owner-only from its first byte.
        QFile file(partial);
        if (!file.open(QIODevice::WriteOnly))
            return QStringLiteral("Le fichier %1 ne peut pas être créé (%2).")
                .arg(QDir::toNativeSeparators(partial), file.errorString());
        file.close();
        Files::setOwnerOnly(partial);
    }
    QString error;
    {
        FileConnection copy(partial, SQLITE_OPEN_READWRITE);
        error = copy.get() ? backUp(source.handle(), copy.get(), copied) : copy.error();
    }
    if (!error.isEmpty())
        Files::removeFile(partial);
    return error;
}

// What was written is read back from the file before the copy counts, and takes the place of `path`.
QString checkAndPlace(const QString &partial, const QString &path) {
    QString error;
    {
        FileConnection copy(partial, SQLITE_OPEN_READONLY);
        error = copy.get() ? pagesProblem(copy.get()) : copy.error();
    }
    if (!error.isEmpty()) {
        Files::removeFile(partial);
        return error;
    }
    return Files::moveIntoPlace(partial, path);
}

QString partialOf(const QString &path) {
    return path + QStringLiteral(".tmp");
}

// Replaces the connection's content with the file's, the program's settings back whatever happened.
QString replaceContent(const QString &path, Connection &destination, CopyJournal journal, const CopiedBytes &copied) {
    if (!destination.isOpen() || !destination.handle())
        return QStringLiteral("La base de données est fermée.");
    if (!QFileInfo(path).isFile())
        return QStringLiteral("Le fichier est introuvable.");
    QString error;
    {
        const SourceDatabase source(path);
        if (!source.get())
            return source.error();
        if (journal == CopyJournal::InMemory)
            sqlite3_exec(destination.handle(), "PRAGMA journal_mode=MEMORY", nullptr, nullptr, nullptr);
        error = backUp(source.get(), destination.handle(), copied);
    }
    // The copy brings the source's journal mode with its first page: the live file keeps the program's,
    // whatever happened.
    const bool settingsBack = destination.prepareForWriting();
    if (!error.isEmpty())
        return error;
    if (!settingsBack)
        return engineFailure(destination.handle());
    return {};
}

} // namespace

qint64 databaseSize(Connection &connection) {
    sqlite3 *db = connection.handle();
    if (!db)
        return 0;
    QStringList pages;
    QStringList pageSize;
    QString ignored;
    columnValues(db, QStringLiteral("PRAGMA page_count"), pages, ignored);
    columnValues(db, QStringLiteral("PRAGMA page_size"), pageSize, ignored);
    return pages.value(0).toLongLong() * pageSize.value(0).toLongLong();
}

QString copyFileIntoDatabase(const QString &path, Connection &destination, CopyJournal journal,
                             const CopiedBytes &copied) {
    if (const QString error = replaceContent(path, destination, journal, copied); !error.isEmpty())
        return error;
    return pagesProblem(destination.handle());
}

CheckedCopies::CheckedCopies(bool pagesChecked, AfterCheck afterCheck)
    : m_pagesChecked(pagesChecked), m_afterCheck(std::move(afterCheck)) {
    // Two at once: a large file's check never holds up the smaller ones behind it.
    for (int i = 0; i < 2; ++i)
        m_threads.emplace_back([this] { checkWhatComes(); });
}

CheckedCopies::~CheckedCopies() {
    {
        const std::lock_guard lock(m_mutex);
        m_ending = true;
    }
    m_queued.notify_all();
    for (std::thread &thread : m_threads)
        thread.join();
}

void CheckedCopies::checkWhatComes() {
    for (;;) {
        std::unique_lock lock(m_mutex);
        m_queued.wait(lock, [this] { return !m_queue.empty() || m_ending; });
        if (m_queue.empty())
            return;
        auto [path, check] = std::move(m_queue.front());
        m_queue.pop_front();
        ++m_checking;
        lock.unlock();
        const QString reason = check();
        lock.lock();
        if (!reason.isEmpty() && !m_failure.failed())
            m_failure = {path, reason};
        --m_checking;
        if (m_queue.empty() && m_checking == 0)
            m_idle.notify_all();
    }
}

QString CheckedCopies::toFile(Connection &source, const QString &path, const CopiedBytes &copied) {
    const QString partial = partialOf(path);
    if (const QString error = writeUncheckedCopy(source, partial, copied); !error.isEmpty())
        return error;
    runLater(path, [this, partial, path] {
        if (failure().failed()) {
            // The whole series fails already: this copy takes no place.
            Files::removeFile(partial);
            return QString();
        }
        QString error = m_pagesChecked ? checkAndPlace(partial, path) : Files::moveIntoPlace(partial, path);
        if (error.isEmpty() && m_afterCheck)
            error = m_afterCheck(path);
        return error;
    });
    return {};
}

QString CheckedCopies::intoDatabase(const QString &path, Connection &destination, CopyJournal journal,
                                    const CopiedBytes &copied) {
    return replaceContent(path, destination, journal, copied);
}

void CheckedCopies::checkLater(Connection &live) {
    const char *file = live.handle() ? sqlite3_db_filename(live.handle(), "main") : nullptr;
    const QString path = file ? QString::fromUtf8(file) : QString();
    runLater(path, [path] {
        if (path.isEmpty())
            return QStringLiteral("La base de données est fermée.");
        FileConnection check(path, SQLITE_OPEN_READONLY);
        return check.get() ? pagesProblem(check.get()) : check.error();
    });
}

void CheckedCopies::runLater(const QString &path, std::function<QString()> check) {
    {
        const std::lock_guard lock(m_mutex);
        m_queue.emplace_back(path, std::move(check));
    }
    m_queued.notify_one();
}

CheckedCopies::Failure CheckedCopies::failure() const {
    const std::lock_guard lock(m_mutex);
    return m_failure;
}

CheckedCopies::Failure CheckedCopies::finish() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_queue.empty() && m_checking == 0; });
    return m_failure;
}

QString databaseFileProblem(const QString &path, const TableDefinition *definition) {
    if (!QFileInfo(path).isFile())
        return QStringLiteral("ce n'est pas un fichier");
    SourceDatabase file(path);
    if (!file.get())
        return file.error();
    if (const QString problem = pagesProblem(file.get()); !problem.isEmpty())
        return problem;
    if (!definition)
        return {};
    // The table and its columns, in order; names compare without regard to case, as statements do. The
    // patient table's reserved column is never named by a statement, so its name does not matter.
    QStringList columns;
    const QString table = QLatin1String(definition->table);
    if (!file.column(QStringLiteral("select name from pragma_table_info('%1')").arg(table), columns))
        return file.error();
    QStringList expected = definition->columns;
    if (definition->db == Db::Dbpatient && columns.size() == expected.size())
        columns[ReservedPatientColumn] = expected[ReservedPatientColumn];
    if (columns.join(u',').compare(expected.join(u','), Qt::CaseInsensitive) != 0)
        return QStringLiteral("la table %1 manque ou n'a pas les colonnes attendues").arg(table);
    return {};
}

qint64 tableRowCount(const QString &path, const TableDefinition &definition) {
    SourceDatabase file(path);
    QStringList count;
    if (!file.get() ||
        !file.column(QStringLiteral("select count(*) from %1").arg(QLatin1String(definition.table)), count))
        return -1;
    return count.value(0).toLongLong();
}

QString openDataFolder() {
    if (store().onServer())
        return store().dataFolder();
    sqlite3 *patients = db(Db::Dbpatient).handle();
    const char *file = patients ? sqlite3_db_filename(patients, "main") : nullptr;
    return file ? QFileInfo(QString::fromUtf8(file)).absolutePath() : QString();
}
