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

using Row = QStringList;
using Rows = QList<Row>;

// One row of a statement while it is read, for a reader that takes its cells as the engine's UTF-8
// without a text object made per cell (long lists). Valid only during the call that hands it over.
class StoredRow {
public:
    explicit StoredRow(sqlite3_stmt *statement) : m_statement(statement) {}
    // The cell's text (a null cell reads empty).
    QByteArrayView text(int column) const;
    QString string(int column) const { return QString::fromUtf8(text(column)); }

private:
    sqlite3_stmt *m_statement;
};

// One open database file. Statements keep their text shapes with `?` where a value goes; the values
// are always bound as text, never spliced, so whatever the user typed is stored exactly as typed.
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
    void close();
    bool isOpen() const { return m_db != nullptr || m_openingPending; }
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

    // Runs statements without values or messages (schema, pragmas); false on failure.
    bool execute(const QString &sql);

    // The engine's handle, for the whole-file copies of backup and restore.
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
    class Statement;
    void reportFailure(const char *title, const Statement &statement);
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
};

// Groups statements so they land together or not at all. The outermost one takes the file's write
// lock at once (BEGIN IMMEDIATE), so what it reads stays true until it commits; one opened inside
// another is a savepoint of it. When it cannot begin, the user has been told why and the caller must
// write nothing: isOpen() is false and commit() fails.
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
