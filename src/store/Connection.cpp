/*
 * Puts one local SQLite file, or one table on a server session, behind the same query calls. A
 * local connection opens at once through open() or openFile(), or on first use through
 * openKnownDatabase(); a server connection is set by openOnServer(). Each public call takes the
 * server path when m_server is set. Otherwise it goes through Statement, which finishes any
 * pending opening, reuses a cached prepared statement and binds every value as text. Failures are
 * kept in m_lastError and shown unless the connection is quiet. Transaction chooses BEGIN or a
 * savepoint depending on whether a transaction is already open.
 */
#include "store/Connection.h"

#include "store/Failures.h"
#include "store/ServerSession.h"
#include "store/Tables.h"

#include <QFileInfo>
#include <libpq-fe.h>
#include <sqlite3.h>

Connection::~Connection() {
    close();
}

namespace {

// Shared by every connection. setBusyTimeout affects files opened afterwards and the value
// BriefQuietReads restores, not handles already open.
int busyTimeout = 5000;
constexpr int BriefWait = 50; // milliseconds: shorter than a keystroke

} // namespace

void Connection::setBusyTimeout(int milliseconds) {
    busyTimeout = milliseconds;
}

bool Connection::openFile(const QString &path) {
    // Drops any earlier file, cached statements and pending opening, so a connection holds one
    // file at a time.
    close();
    const QByteArray file = path.toUtf8();
    // The program has one thread: each connection is used by it alone, so the engine need not lock it on
    // every call.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    // SQLite usually returns a handle even when opening fails; close() releases it.
    if (sqlite3_open_v2(file.constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        close();
        return false;
    }
    m_path = path;
    // A double-quoted word is an identifier, never a text literal.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // A connection opened while quiet waits only briefly on a locked file.
    sqlite3_busy_timeout(m_db, m_quiet ? BriefWait : busyTimeout);
    return true;
}

void Connection::openKnownDatabase(const QString &path, const std::function<void()> &beforeOpening) {
    close();
    // The callback runs once, just before the real opening in completeOpening(); close() forgets
    // it.
    m_beforeOpening = beforeOpening;
    // Opening a connection and reading the file's schema for the journal and sync settings cost a start
    // that opens 23 files more than the rest of its work: each file pays it when it is first used.
    m_path = path;
    m_openingPending = true;
}

void Connection::completeOpening() {
    if (m_openingPending) {
        m_openingPending = false;
        if (m_beforeOpening)
            m_beforeOpening();
        const QString path = m_path;
        if (!openFile(path)) {
            m_path = path; // what the failure reports name
            return;
        }
        m_settingsPending = true;
    }
    if (!m_settingsPending || !m_db)
        return;
    m_settingsPending = false;
    // Tried again before the next statement if the file was busy.
    m_settingsPending = !prepareForWriting();
}

Connection::OpenResult Connection::open(const QString &path) {
    // A folder is refused before SQLite sees it.
    if (QFileInfo(path).isDir() || !openFile(path))
        return OpenResult::CannotOpen;
    // The first read tells a database from any other file.
    const int status = sqlite3_exec(m_db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr);
    if (status == SQLITE_OK)
        return OpenResult::Opened;
    // Masking keeps the primary result code, so extended codes such as a busy-recovery code still
    // count as busy.
    const int code = sqlite3_errcode(m_db) & 0xff;
    close();
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
        return OpenResult::Busy;
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? OpenResult::NotADatabase : OpenResult::CannotOpen;
}

bool Connection::prepareForWriting() {
    // The data folder stays plain .db files that any copy can take: never a write-ahead log. Deleted rows
    // are overwritten in the file, not merely unlinked: a deleted patient's text must not stay readable in
    // free pages. Each is said here, whatever the engine's build or the file defaults to.
    return execute(QStringLiteral("PRAGMA journal_mode=DELETE")) &&
           execute(QStringLiteral("PRAGMA synchronous=FULL")) && execute(QStringLiteral("PRAGMA secure_delete=ON"));
}

bool Connection::inTransaction() const {
    if (m_server)
        return m_server->inTransaction();
    // Autocommit is off exactly while a BEGIN or a savepoint is open.
    return m_db && !sqlite3_get_autocommit(m_db);
}

void Connection::openOnServer(ServerSession &session, const TableDefinition &definition) {
    // Only pointers to the session and the definition are kept, so both must stay alive while the
    // connection uses them.
    close();
    m_server = &session;
    m_table = &definition;
}

void Connection::close() {
    m_server = nullptr;
    m_table = nullptr;
    // Statements are finalised before sqlite3_close_v2, so the handle is freed now instead of
    // waiting for them.
    for (sqlite3_stmt *statement : std::as_const(m_statements))
        sqlite3_finalize(statement);
    m_statements.clear();
    m_settingsPending = false;
    m_openingPending = false;
    m_beforeOpening = nullptr;
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_path.clear();
}

// A prepared statement with its values bound. Statements are prepared once per connection and kept;
// a statement still stepping (a query run from inside another one's rows) gets a fresh copy.
class Connection::Statement {
public:
    Statement(Connection &connection, const QString &sql, const QStringList &values) {
        connection.completeOpening();
        sqlite3 *db = connection.m_db;
        if (!db) {
            m_code = SQLITE_MISUSE;
            m_error = QStringLiteral("base de données fermée");
            return;
        }
        // The cache is keyed by the SQL text itself.
        m_statement = connection.m_statements.value(sql, nullptr);
        // A cached statement still stepping belongs to an outer loop. A second copy is prepared
        // and not cached, so the outer rows are not reset.
        if (!m_statement || sqlite3_stmt_busy(m_statement)) {
            const QByteArray text = sql.toUtf8();
            const bool keep = !m_statement;
            m_statement = nullptr;
            // The persistent hint goes only to the copy that will be cached.
            if (sqlite3_prepare_v3(db, text.constData(), int(text.size()), keep ? SQLITE_PREPARE_PERSISTENT : 0,
                                   &m_statement, nullptr) != SQLITE_OK) {
                keepError(db);
                // sqlite3_finalize accepts a null statement, so this also covers a prepare that
                // gave none.
                sqlite3_finalize(m_statement);
                m_statement = nullptr;
                return;
            }
            if (keep)
                connection.m_statements.insert(sql, m_statement);
            else
                m_temporary = true;
        }
        // A mismatch is refused with SQLITE_RANGE before any binding: two values for a query with
        // one parameter fail here.
        if (sqlite3_bind_parameter_count(m_statement) != values.size()) {
            m_code = SQLITE_RANGE;
            m_error = QStringLiteral("%1 valeurs pour %2 paramètres")
                          .arg(values.size())
                          .arg(sqlite3_bind_parameter_count(m_statement));
            return;
        }
        for (int i = 0; i < values.size(); ++i) {
            const QByteArray value = values[i].toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since value is destroyed at the end of
            // each iteration.
            if (sqlite3_bind_text(m_statement, i + 1, value.constData(), int(value.size()), SQLITE_TRANSIENT) !=
                SQLITE_OK) {
                keepError(db);
                return;
            }
        }
        m_ready = true;
    }
    ~Statement() {
        if (!m_statement)
            return;
        // The unkept copy is finalised. A cached statement is reset and unbound instead, which
        // also ends its stepping, so the next call with the same SQL can reuse it.
        if (m_temporary) {
            sqlite3_finalize(m_statement);
        } else {
            sqlite3_reset(m_statement);
            sqlite3_clear_bindings(m_statement);
        }
    }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool ready() const { return m_ready; }
    sqlite3_stmt *get() const { return m_statement; }
    // Steps once; a failure keeps the engine's text for the message.
    int step() {
        const int status = sqlite3_step(m_statement);
        // Only a real failure keeps the engine's text; reaching the last row is not a failure.
        if (status != SQLITE_ROW && status != SQLITE_DONE)
            keepError(sqlite3_db_handle(m_statement));
        return status;
    }
    const QString &error() const { return m_error; }
    int code() const { return m_code; }

private:
    void keepError(sqlite3 *db) {
        m_code = sqlite3_extended_errcode(db);
        m_error = QString::fromUtf8(sqlite3_errmsg(db));
    }

    sqlite3_stmt *m_statement = nullptr;
    bool m_temporary = false;
    bool m_ready = false;
    int m_code = SQLITE_OK;
    QString m_error;
};

void Connection::reportFailure(const char *title, const Statement &statement) {
    const QString file = QFileInfo(m_path).fileName();
    // The message names the file only, not its folder.
    m_lastError = {QString::fromLatin1(title), failureText(statement.code(), file, statement.error()), statement.code(),
                   file};
    if (!m_quiet)
        StoreErrors::report(m_lastError);
}

namespace {

constexpr const char *QueryTitle = "Erreur Check DatabaseQuery";
constexpr const char *UpdateTitle = "Erreur Check DatabaseUpdate";

} // namespace

void Connection::reportServerFailure(const char *title, const ServerFailure &failure) {
    // Server failures name the table and carry SQLITE_ERROR as their code, whatever the server
    // answered.
    const QString table = m_table ? QLatin1String(m_table->table) : QString();
    const QString cause = failure.lost ? QStringLiteral("Le serveur du cabinet ne répond pas.")
                                       : QStringLiteral("La base de données a refusé l'opération.");
    m_lastError = {QString::fromLatin1(title), QStringLiteral("%1 (%2)\n%3").arg(cause, table, failure.words),
                   SQLITE_ERROR, table};
    if (!m_quiet)
        StoreErrors::report(m_lastError);
}

bool Connection::serverRows(const char *title, const QString &sql, const QStringList &values,
                            const std::function<bool(const StoredRow &)> &onRow, bool firstRowOnly) {
    ServerFailure failure;
    const ServerResult result = m_server->run(sql, values, &failure, firstRowOnly);
    if (!result) {
        reportServerFailure(title, failure);
        return false;
    }
    // The whole answer is at hand: a statement run from inside these rows does not disturb them.
    const int rows = PQntuples(result.get());
    // The row callback returning false stops the loop early.
    for (int row = 0; row < rows; ++row)
        if (!onRow(StoredRow(result.get(), row)))
            break;
    return true;
}

namespace {

Row readStoredRow(const StoredRow &stored) {
    Row row;
    const int columns = stored.columns();
    row.reserve(columns);
    for (int c = 0; c < columns; ++c)
        row << stored.cell(c);
    return row;
}

Row readRow(sqlite3_stmt *statement, int columns) {
    Row row;
    row.reserve(columns);
    for (int c = 0; c < columns; ++c) {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, c));
        row << (text ? QString::fromUtf8(text, sqlite3_column_bytes(statement, c)) : QString());
    }
    return row;
}

} // namespace

std::optional<Row> Connection::findRow(const QString &sql, const QStringList &values,
                                       const std::function<bool(const Row &)> &accept) {
    if (m_server) {
        std::optional<Row> found;
        serverRows(QueryTitle, sql, values, [&](const StoredRow &stored) {
            Row row = readStoredRow(stored);
            // Rows the filter refuses keep the loop going; the first accepted row ends it.
            if (!accept(row))
                return true;
            found = std::move(row);
            return false;
        });
        return found;
    }
    Statement statement(*this, sql, values);
    if (!statement.ready()) {
        reportFailure(QueryTitle, statement);
        return std::nullopt;
    }
    const int columns = sqlite3_column_count(statement.get());
    int status;
    while ((status = statement.step()) == SQLITE_ROW) {
        Row row = readRow(statement.get(), columns);
        // Returns on the first accepted row. The Statement's destructor then resets the query
        // partway through.
        if (accept(row))
            return row;
    }
    // Running out of rows is not reported; only an engine error is.
    if (status != SQLITE_DONE)
        reportFailure(QueryTitle, statement);
    return std::nullopt;
}

bool Connection::forEachRow(const QString &sql, const QStringList &values,
                            const std::function<void(const Row &)> &onRow) {
    if (m_server)
        return serverRows(QueryTitle, sql, values, [&onRow](const StoredRow &stored) {
            onRow(readStoredRow(stored));
            return true;
        });
    Statement statement(*this, sql, values);
    if (!statement.ready()) {
        reportFailure(QueryTitle, statement);
        return false;
    }
    const int columns = sqlite3_column_count(statement.get());
    int status;
    while ((status = statement.step()) == SQLITE_ROW)
        onRow(readRow(statement.get(), columns));
    if (status != SQLITE_DONE) {
        reportFailure(QueryTitle, statement);
        return false;
    }
    return true;
}

QByteArrayView StoredRow::text(int column) const {
    if (m_result) {
        if (PQgetisnull(m_result, m_row, column))
            return {};
        return QByteArrayView(PQgetvalue(m_result, m_row, column), PQgetlength(m_result, m_row, column));
    }
    // The text first, then its length: the engine measures the text it has just made.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    return text ? QByteArrayView(text, sqlite3_column_bytes(m_statement, column)) : QByteArrayView();
}

qint64 StoredRow::integer(int column) const {
    // On the server every value is text, so a text that is not a number gives 0.
    if (m_result)
        return text(column).toByteArray().toLongLong();
    return sqlite3_column_int64(m_statement, column);
}

int StoredRow::columns() const {
    return m_result ? PQnfields(m_result) : sqlite3_column_count(m_statement);
}

QString StoredRow::cell(int column) const {
    const QByteArrayView bytes = text(column);
    // A NULL cell gives a null QString, which callers can tell apart from an empty text.
    return bytes.isNull() ? QString() : QString::fromUtf8(bytes);
}

bool Connection::forEachStoredRow(const QString &sql, const QStringList &values,
                                  const std::function<void(const StoredRow &)> &onRow) {
    if (m_server)
        return serverRows(QueryTitle, sql, values, [&onRow](const StoredRow &stored) {
            onRow(stored);
            return true;
        });
    Statement statement(*this, sql, values);
    if (!statement.ready()) {
        reportFailure(QueryTitle, statement);
        return false;
    }
    int status;
    while ((status = statement.step()) == SQLITE_ROW)
        onRow(StoredRow(statement.get()));
    if (status != SQLITE_DONE) {
        reportFailure(QueryTitle, statement);
        return false;
    }
    return true;
}

Rows Connection::query(const QString &sql, const QStringList &values, bool *ok) {
    Rows rows;
    const bool success = forEachRow(sql, values, [&rows](const Row &row) { rows.append(row); });
    if (ok)
        *ok = success;
    // On failure, any rows read before the error are dropped and the result is empty.
    return success ? rows : Rows{};
}

bool Connection::exists(const QString &sql, const QStringList &values, bool *ok) {
    if (m_server) {
        bool found = false;
        const bool success = serverRows(
            QueryTitle, sql, values,
            [&found](const StoredRow &) {
                found = true;
                return false;
            },
            true);
        if (ok)
            *ok = success;
        return found;
    }
    Statement statement(*this, sql, values);
    int status = SQLITE_ERROR;
    if (statement.ready())
        status = statement.step();
    const bool success = status == SQLITE_ROW || status == SQLITE_DONE;
    if (!success)
        reportFailure(QueryTitle, statement);
    if (ok)
        *ok = success;
    // SQLITE_DONE with no row is a success, so ok is true and the result is false.
    return status == SQLITE_ROW;
}

qint64 Connection::queryInteger(const QString &sql, const QStringList &values, bool *ok) {
    if (m_server) {
        qint64 value = 0;
        const bool success = serverRows(QueryTitle, sql, values, [&value](const StoredRow &stored) {
            // Takes column 0 of the first row, then stops.
            value = stored.columns() > 0 ? stored.integer(0) : 0;
            return false;
        });
        if (ok)
            *ok = success;
        return value;
    }
    Statement statement(*this, sql, values);
    int status = SQLITE_ERROR;
    if (statement.ready())
        status = statement.step();
    const bool success = status == SQLITE_ROW || status == SQLITE_DONE;
    if (!success)
        reportFailure(QueryTitle, statement);
    if (ok)
        *ok = success;
    // No row gives 0 with ok still true.
    return status == SQLITE_ROW ? sqlite3_column_int64(statement.get(), 0) : 0;
}

bool Connection::update(const QString &sql, const QStringList &values) {
    if (m_server)
        return serverRows(UpdateTitle, sql, values, [](const StoredRow &) { return false; });
    Statement statement(*this, sql, values);
    if (!statement.ready()) {
        reportFailure(UpdateTitle, statement);
        return false;
    }
    const int status = statement.step();
    // SQLITE_ROW is accepted too: a statement that returns rows counts as done after its first
    // step.
    if (status != SQLITE_DONE && status != SQLITE_ROW) {
        reportFailure(UpdateTitle, statement);
        return false;
    }
    return true;
}

bool Connection::execute(const QString &sql) {
    if (m_server) {
        ServerFailure failure;
        // On the server the failure is neither stored nor reported; only the result is returned.
        return bool(m_server->runPlain(sql, &failure));
    }
    completeOpening();
    if (!m_db)
        return false;
    // sqlite3_exec runs every statement in the text, which lets rollbackTransaction pass two
    // statements in one call.
    return sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

Connection::BriefQuietReads::BriefQuietReads(Connection &connection) : m_connection(connection) {
    // While this object lives, failures are stored but not shown, and locks are waited on only
    // briefly.
    m_connection.m_quiet = true;
    m_connection.completeOpening(); // a file opened now waits briefly for its settings too
    if (m_connection.m_db)
        sqlite3_busy_timeout(m_connection.m_db, BriefWait);
}

Connection::BriefQuietReads::~BriefQuietReads() {
    m_connection.m_quiet = false;
    // The wait goes back to the shared timeout, not to whatever value the handle had before.
    if (m_connection.m_db)
        sqlite3_busy_timeout(m_connection.m_db, busyTimeout);
}

bool Connection::beginTransaction(bool nested) {
    if (m_server) {
        ServerFailure failure;
        // The server gets the table's database number, or 0 when no table is set.
        if (m_server->begin(m_table ? int(m_table->db) : 0, nested, &failure))
            return true;
        reportServerFailure(UpdateTitle, failure);
        return false;
    }
    // IMMEDIATE takes the write lock at once, so a busy file fails here rather than at the first
    // write.
    return update(nested ? QStringLiteral("SAVEPOINT inner_write") : QStringLiteral("BEGIN IMMEDIATE"));
}

bool Connection::commitTransaction(bool nested) {
    if (m_server) {
        ServerFailure failure;
        if (m_server->commit(nested, &failure))
            return true;
        reportServerFailure(UpdateTitle, failure);
        return false;
    }
    return update(nested ? QStringLiteral("RELEASE inner_write") : QStringLiteral("COMMIT"));
}

void Connection::rollbackTransaction(bool nested) {
    if (m_server)
        m_server->rollback(nested);
    else if (nested)
        execute(QStringLiteral("ROLLBACK TO inner_write; RELEASE inner_write"));
    else
        execute(QStringLiteral("ROLLBACK"));
}

Transaction::Transaction(Connection &connection) : m_connection(connection) {
    // Whether the transaction nests is decided once, here, from the connection's state.
    m_nested = m_connection.inTransaction();
    // A failed begin leaves m_open false: commit() then returns false and the destructor does
    // nothing.
    m_open = m_connection.beginTransaction(m_nested);
}

Transaction::~Transaction() {
    if (m_open)
        m_connection.rollbackTransaction(m_nested);
}

bool Transaction::commit() {
    if (!m_open)
        return false;
    if (m_nested) {
        // A nested transaction counts as closed whether or not its release succeeds, so the
        // destructor never rolls it back.
        m_open = false;
        if (m_connection.commitTransaction(true))
            return true;
        // The server's savepoint is still there: undone, so the session's count of transactions holds.
        if (m_connection.onServer())
            m_connection.rollbackTransaction(true);
        return false;
    }
    if (!m_connection.commitTransaction(false)) {
        // Still open: the destructor rolls it back, so nothing of it lands.
        return false;
    }
    m_open = false;
    return true;
}
