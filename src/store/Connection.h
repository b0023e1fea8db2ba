#pragma once

#include "store/StoreError.h"

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;
typedef struct pg_result PGresult;
class ServerSession;
struct ServerFailure;
struct TableDefinition;

using Row = QStringList;
using Rows = QList<Row>;

// One row of a statement while it is read, for a reader that takes its cells as the engine's UTF-8
// without a text object made per cell (long lists). Valid only during the call that hands it over.
class StoredRow {
public:
    explicit StoredRow(sqlite3_stmt *statement) : m_statement(statement) {}
    // A row of the server's answer.
    StoredRow(const PGresult *result, int row) : m_result(result), m_row(row) {}
    // The cell's text (a null cell reads empty).
    QByteArrayView text(int column) const;
    QString string(int column) const { return QString::fromUtf8(text(column)); }
    // The cell as a whole number (0 when it is none).
    qint64 integer(int column) const;
    int columns() const;
    // The cell as a text: a null cell is a null text, an empty one an empty text.
    QString cell(int column) const;

private:
    sqlite3_stmt *m_statement = nullptr;
    const PGresult *m_result = nullptr;
    int m_row = 0;
};

// One open database file, or one table of the practice's server. Statements keep their text shapes with `?` where a
// value goes; the values are always bound as text, never spliced, so whatever the user typed is stored exactly as
// typed.
class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    enum class OpenResult { Opened, CannotOpen, NotADatabase, Busy };

    // Opens (or creates) the file and reads it once, writing nothing into it; only an opened file stays open.
    OpenResult open(const QString &path);
    // Takes a file known to be one of ours, exactly as the program left it: it is opened, with the
    // settings prepareForWriting() gives, before its first statement, right after `beforeOpening`.
    void openKnownDatabase(const QString &path, const std::function<void()> &beforeOpening = {});
    // What every connection writes with: a rollback journal beside the file, each commit on the disk,
    // deleted rows overwritten.
    bool prepareForWriting();
    // Takes the definition's table in the server's session, shared by the 23 connections.
    void openOnServer(ServerSession &session, const TableDefinition &definition);
    void close();
    bool isOpen() const { return m_db != nullptr || m_openingPending || m_server != nullptr; }
    bool onServer() const { return m_server != nullptr; }
    bool inTransaction() const;

    // How long a statement waits for a file another program holds before it fails (tests shorten it).
    static void setBusyTimeout(int milliseconds);

    // Runs a statement that yields rows, every column read back as text (null as empty text).
    // A statement the engine refuses is reported as "Erreur Check DatabaseQuery" with the engine's text,
    // sets *ok to false and yields no rows.
    Rows query(const QString &sql, const QStringList &values = {}, bool *ok = nullptr);

    // The same, handing the rows over one at a time without keeping them.
    bool forEachRow(const QString &sql, const QStringList &values, const std::function<void(const Row &)> &onRow);

    // The same, handing over each row as it is read, for a reader that takes the cells itself (a long
    // list read without a text list per row).
    bool forEachStoredRow(const QString &sql, const QStringList &values,
                          const std::function<void(const StoredRow &)> &onRow);

    // The first row the predicate accepts; the rows after it are not read.
    std::optional<Row> findRow(const QString &sql, const QStringList &values,
                               const std::function<bool(const Row &)> &accept);

    // True when the statement yields at least one row.
    bool exists(const QString &sql, const QStringList &values = {}) { return exists(sql, values, nullptr); }

    // True when the statement yields at least one row; a refused statement sets *ok to false.
    bool exists(const QString &sql, const QStringList &values, bool *ok);

    // Column 0 of the first row as an integer; no row or a null value reads 0; a refused statement
    // sets *ok to false.
    qint64 queryInteger(const QString &sql, const QStringList &values = {}, bool *ok = nullptr);

    // Runs a statement that changes data. A statement the engine refuses is reported as
    // "Erreur Check DatabaseUpdate" with the engine's text and changes nothing.
    bool update(const QString &sql, const QStringList &values = {});

    // Runs statements without values or messages (schema, pragmas); false on failure. On the server they
    // are sent as written.
    bool execute(const QString &sql);

    // The engine's handle, for the whole-file copies of backup and restore (null on the server).
    sqlite3 *handle() {
        completeOpening();
        return m_db;
    }
    QString path() const { return m_path; }

    // The last statement the engine refused on this connection (reported to the store's listener as
    // it happened, unless the read was a brief quiet one).
    const StoreError &lastError() const { return m_lastError; }

    // Reads that must not keep the user waiting (suggestions as a key is typed): a file held by another
    // program is waited for only briefly, and a failed read is not reported; the caller shows nothing.
    class BriefQuietReads {
    public:
        explicit BriefQuietReads(Connection &connection);
        ~BriefQuietReads();
        BriefQuietReads(const BriefQuietReads &) = delete;
        BriefQuietReads &operator=(const BriefQuietReads &) = delete;

    private:
        Connection &m_connection;
    };

private:
    friend class Transaction;
    class Statement;
    void reportFailure(const char *title, const Statement &statement);
    void reportServerFailure(const char *title, const ServerFailure &failure);
    // The server's side of the reads: the rows handed over until `onRow` says stop.
    bool serverRows(const char *title, const QString &sql, const QStringList &values,
                    const std::function<bool(const StoredRow &)> &onRow, bool firstRowOnly = false);
    bool beginTransaction(bool nested);
    bool commitTransaction(bool nested);
    void rollbackTransaction(bool nested);
    bool openFile(const QString &path);
    void completeOpening();

    sqlite3 *m_db = nullptr;
    bool m_openingPending = false; // a known file, opened before its first statement
    std::function<void()> m_beforeOpening;
    bool m_settingsPending = false; // opened without a read: prepareForWriting() comes first
    QString m_path;
    QHash<QString, sqlite3_stmt *> m_statements;
    bool m_quiet = false;
    StoreError m_lastError;
    ServerSession *m_server = nullptr; // the shared session, when the data is on the server
    const TableDefinition *m_table = nullptr;
};

// Groups statements so they land together or not at all. The outermost one takes the file's write
// lock at once (BEGIN IMMEDIATE), so what it reads stays true until it commits; one opened inside
// another is a savepoint of it. On the server the 23 tables share one session: the outermost transaction
// of the session begins it and one opened while it runs is a savepoint, each taking its table's lock
// (every workstation's writes to one table follow one another). When it cannot begin, the user has been told why and
// the caller must write nothing: isOpen() is false and commit() fails.
class Transaction {
public:
    explicit Transaction(Connection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool isOpen() const { return m_open; }
    bool commit();

private:
    Connection &m_connection;
    bool m_open = false;
    bool m_nested = false;
};
