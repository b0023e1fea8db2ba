#include "store/DataTransfer.h"

#include "platform/Files.h"
#include "store/Schema.h"
#include "store/ServerCheck.h"
#include "store/ServerSchema.h"
#include "store/ServerSession.h"
#include "store/Tables.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <libpq-fe.h>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <vector>

namespace {

// A stored value: its bytes as the engine gives them (UTF-8 text, or a number's digits), or none (NULL).
using Value = std::optional<QByteArray>;
using ValueRow = std::vector<Value>;
using RowReader = std::function<bool(const ValueRow &)>;

// Rows bound in one insert on the server: one round trip for many rows, within the server's limit of
// bound values per statement.
constexpr int RowsPerInsert = 1000;
constexpr int ValuesPerInsert = 30000;

QString fileName(const TableDefinition &definition) {
    return QLatin1String(definition.file);
}

QString columnList(const TableDefinition &definition) {
    return definition.columns.join(QStringLiteral(", "));
}

QString selectAll(const TableDefinition &definition) {
    return QStringLiteral("SELECT %1 FROM %2").arg(columnList(definition), QLatin1String(definition.table));
}

// Both engines number the rows in the order they were written: the files by their own row numbers, the
// server in a column of its tables of the same name.
QString selectAllInOrder(const TableDefinition &definition) {
    return selectAll(definition) + QStringLiteral(" ORDER BY rowid");
}

QString countAll(const TableDefinition &definition) {
    return QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(definition.table));
}

// ----- the server side

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

QString serverText(const char *text) {
    return QString::fromUtf8(text).trimmed();
}

// One session on the practice's database, for whole-table copies.
class ServerLink {
public:
    QString open(const ServerAddress &address) {
        m_owned = connectToServer(address);
        m_connection = m_owned.get();
        if (!connectedAsRequired(m_connection, address))
            return QStringLiteral("La connexion au serveur du cabinet a échoué : ") +
                   whyNotConnected(m_connection, address).text;
        return {};
    }

    // Whether the database holds no table yet (`reason` says what else it holds).
    ServerState state(QString &reason) { return inspectServerDatabase(m_connection, &reason); }

    // Runs a statement without values; empty when done, otherwise the server's words.
    QString run(const QString &sql) {
        const Result result(PQexec(m_connection, sql.toUtf8().constData()), &PQclear);
        return failure(result.get());
    }

    // Column 0 of the first row as a number; -1 when the statement fails (`error` says why).
    qint64 number(const QString &sql, QString &error) {
        const Result result(PQexec(m_connection, sql.toUtf8().constData()), &PQclear);
        error = failure(result.get());
        if (!error.isEmpty() || PQntuples(result.get()) < 1)
            return -1;
        return QByteArray(PQgetvalue(result.get(), 0, 0)).toLongLong();
    }

    // Runs a statement with its values bound as text (a missing value as NULL).
    QString runBound(const QString &sql, const std::vector<const char *> &values, const std::vector<int> &lengths) {
        const Result result(PQexecParams(m_connection, sql.toUtf8().constData(), int(values.size()), nullptr,
                                         values.data(), lengths.data(), nullptr, 0),
                            &PQclear);
        return failure(result.get());
    }

    // Hands over the rows of a statement one at a time, never holding the whole table.
    QString forEachRow(const QString &sql, const RowReader &onRow) {
        if (!PQsendQuery(m_connection, sql.toUtf8().constData()) || !PQsetSingleRowMode(m_connection))
            return serverText(PQerrorMessage(m_connection));
        QString error;
        bool reading = true;
        ValueRow row;
        while (PGresult *raw = PQgetResult(m_connection)) {
            const Result result(raw, &PQclear);
            if (PQresultStatus(raw) == PGRES_SINGLE_TUPLE) {
                if (!reading)
                    continue; // the rest of the answer is read off and dropped
                const int columns = PQnfields(raw);
                row.assign(size_t(columns), std::nullopt);
                for (int column = 0; column < columns; ++column)
                    if (!PQgetisnull(raw, 0, column))
                        row[size_t(column)] = QByteArray(PQgetvalue(raw, 0, column), PQgetlength(raw, 0, column));
                if (!onRow(row)) {
                    reading = false;
                    error = QStringLiteral("la copie a été interrompue");
                }
            } else if (error.isEmpty()) {
                error = failure(raw);
            }
        }
        return error;
    }

private:
    QString failure(const PGresult *result) const {
        const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_SINGLE_TUPLE)
            return {};
        const QString text = serverText(result ? PQresultErrorMessage(result) : PQerrorMessage(m_connection));
        return text.isEmpty() ? serverText(PQerrorMessage(m_connection)) : text;
    }

    ServerConnection m_owned;
    PGconn *m_connection = nullptr;
};

// Gathers rows and inserts them many at a time, values bound.
class ServerInserts {
public:
    ServerInserts(ServerLink &link, const TableDefinition &definition)
        : m_link(link), m_definition(definition), m_columns(int(definition.columns.size())),
          m_batch(qMax(1, qMin(RowsPerInsert, ValuesPerInsert / m_columns))) {}

    // False when the row cannot be stored or the insert failed (`error()` says why).
    bool add(const ValueRow &row) {
        for (int column = 0; column < m_columns; ++column) {
            Value value = row[size_t(column)];
            if (isNumericColumn(m_definition.columns[column]) && value) {
                // The server keeps these columns as numbers: an empty text is no number at all.
                bool isNumber = false;
                value->toLongLong(&isNumber);
                if (value->isEmpty())
                    value.reset();
                else if (!isNumber) {
                    m_error = QStringLiteral("la colonne %1 contient « %2 », qui n'est pas un nombre entier")
                                  .arg(m_definition.columns[column], QString::fromUtf8(*value));
                    return false;
                }
            }
            m_values.push_back(std::move(value));
        }
        return ++m_rows < m_batch || flush();
    }

    bool flush() {
        if (m_rows == 0)
            return true;
        QStringList rows;
        int place = 0;
        for (int row = 0; row < m_rows; ++row) {
            QStringList places;
            for (int column = 0; column < m_columns; ++column)
                places << QStringLiteral("$%1").arg(++place);
            rows << QLatin1Char('(') + places.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        std::vector<const char *> values;
        std::vector<int> lengths;
        for (const Value &value : m_values) {
            values.push_back(value ? value->constData() : nullptr);
            lengths.push_back(value ? int(value->size()) : 0);
        }
        m_error = m_link.runBound(
            QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                .arg(QLatin1String(m_definition.table), columnList(m_definition), rows.join(QLatin1Char(','))),
            values, lengths);
        m_rows = 0;
        m_values.clear();
        return m_error.isEmpty();
    }

    QString error() const { return m_error; }

private:
    ServerLink &m_link;
    const TableDefinition &m_definition;
    const int m_columns;
    const int m_batch;
    int m_rows = 0;
    std::vector<Value> m_values;
    QString m_error;
};

// ----- the files side

// One database file opened for reading, or made new for writing.
class DataFile {
public:
    ~DataFile() {
        for (sqlite3_stmt *statement : {m_read, m_insert})
            sqlite3_finalize(statement);
        if (m_db)
            sqlite3_close(m_db);
    }

    bool openForReading(const QString &path) {
        return sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    }

    // A new owner-only file with the program's table, journalled as the program's files are.
    bool create(const QString &path, const TableDefinition &definition) {
        return Files::createOwnerOnlyFile(path) &&
               sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) ==
                   SQLITE_OK &&
               run("PRAGMA journal_mode=DELETE") && run("PRAGMA synchronous=FULL") &&
               run(createTableStatement(definition).toUtf8()) && run("BEGIN");
    }

    QString error() const { return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("fichier absent"); }

    qint64 count(const TableDefinition &definition) {
        sqlite3_stmt *statement = nullptr;
        qint64 rows = -1;
        if (sqlite3_prepare_v2(m_db, countAll(definition).toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            rows = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
        return rows;
    }

    // The rows in the order they were stored; false when the file could not be read to its end.
    bool forEachRow(const TableDefinition &definition, const RowReader &onRow) {
        if (sqlite3_prepare_v2(m_db, selectAllInOrder(definition).toUtf8().constData(), -1, &m_read, nullptr) !=
            SQLITE_OK)
            return false;
        const int columns = int(definition.columns.size());
        ValueRow row(static_cast<size_t>(columns));
        int step = SQLITE_ROW;
        while ((step = sqlite3_step(m_read)) == SQLITE_ROW) {
            for (int column = 0; column < columns; ++column) {
                if (sqlite3_column_type(m_read, column) == SQLITE_NULL) {
                    row[size_t(column)].reset();
                    continue;
                }
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_read, column));
                row[size_t(column)] = QByteArray(text ? text : "", sqlite3_column_bytes(m_read, column));
            }
            if (!onRow(row))
                return false;
        }
        return step == SQLITE_DONE;
    }

    // Values bound as text: the file's declared types make codes, date numbers and orders numbers again.
    bool insert(const TableDefinition &definition, const ValueRow &row) {
        if (!m_insert) {
            QStringList places;
            for (qsizetype column = 0; column < definition.columns.size(); ++column)
                places << QStringLiteral("?");
            const QString sql =
                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(QLatin1String(definition.table), columnList(definition), places.join(QLatin1Char(',')));
            if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &m_insert, nullptr) != SQLITE_OK)
                return false;
        }
        sqlite3_reset(m_insert);
        for (size_t column = 0; column < row.size(); ++column) {
            const int place = int(column) + 1;
            if (row[column])
                sqlite3_bind_text(m_insert, place, row[column]->constData(), int(row[column]->size()),
                                  SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(m_insert, place);
        }
        return sqlite3_step(m_insert) == SQLITE_DONE;
    }

    // Commits the rows and makes the program's indexes.
    bool finish(const TableDefinition &definition) {
        if (!run("COMMIT"))
            return false;
        for (const QString &columns : definition.indexedColumnSets)
            if (!run(createIndexStatement(definition, columns).toUtf8()))
                return false;
        return true;
    }

private:
    bool run(const QByteArray &sql) {
        return sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_read = nullptr;
    sqlite3_stmt *m_insert = nullptr;
};

// Counts copied rows and tells the progress now and then, not at every row.
class RowCount {
public:
    RowCount(const DataTransfer::Progress &progress, qint64 total) : m_progress(progress), m_total(total) { tell(); }
    void add() {
        if (++m_done % 500 == 0)
            tell();
    }
    void tell() const {
        if (m_progress)
            m_progress(qMin(m_done, m_total), m_total);
    }

private:
    const DataTransfer::Progress &m_progress;
    qint64 m_total;
    qint64 m_done = 0;
};

QString tableFailure(const TableDefinition &definition, const QString &cause) {
    return QStringLiteral("La copie de la table %1 (fichier %2) a échoué : %3")
        .arg(QLatin1String(definition.table), fileName(definition), cause);
}

QString countMismatch(const TableDefinition &definition, qint64 expected, qint64 found) {
    return tableFailure(definition, QStringLiteral("%1 lignes à copier, %2 lignes arrivées.").arg(expected).arg(found));
}

QString nothingChangedOnServer(const QString &failure) {
    return failure + QStringLiteral("\nRien n'a été modifié sur le serveur.");
}

// The files of the folder, each with its row count, for the tables it holds.
struct SourceFiles {
    QList<const TableDefinition *> tables;
    QList<qint64> counts;
    qint64 total = 0;
};

std::optional<SourceFiles> sourceFiles(const QString &folder, QString &error) {
    SourceFiles sources;
    const QDir dir(folder);
    for (const TableDefinition &definition : tableDefinitions()) {
        const QString path = dir.filePath(fileName(definition));
        if (!QFile::exists(path))
            continue;
        DataFile file;
        const qint64 rows = file.openForReading(path) ? file.count(definition) : -1;
        if (rows < 0) {
            error = QStringLiteral("Le fichier %1 ne peut pas être lu : %2").arg(fileName(definition), file.error());
            return std::nullopt;
        }
        sources.tables << &definition;
        sources.counts << rows;
        sources.total += rows;
    }
    return sources;
}

// Copies one file's rows into the server's table, within the caller's transaction, and checks the count.
QString copyFileToServer(ServerLink &link, const QString &folder, const TableDefinition &definition, qint64 expected,
                         RowCount &count) {
    DataFile file;
    if (!file.openForReading(QDir(folder).filePath(fileName(definition))))
        return tableFailure(definition, file.error());
    ServerInserts inserts(link, definition);
    const bool read = file.forEachRow(definition, [&](const ValueRow &row) {
        count.add();
        return inserts.add(row);
    });
    if (!inserts.error().isEmpty())
        return tableFailure(definition, inserts.error());
    if (!read)
        return tableFailure(definition, file.error());
    if (!inserts.flush())
        return tableFailure(definition, inserts.error());
    QString error;
    const qint64 arrived = link.number(countAll(definition), error);
    if (!error.isEmpty())
        return tableFailure(definition, error);
    return arrived == expected ? QString() : countMismatch(definition, expected, arrived);
}

// Copies into an open transaction; on failure the caller's link is dropped, which rolls it back.
QString copyFilesInTransaction(ServerLink &link, const QString &folder, const SourceFiles &sources,
                               const DataTransfer::Progress &progress, bool replacing) {
    RowCount count(progress, sources.total);
    for (qsizetype i = 0; i < sources.tables.size(); ++i) {
        const TableDefinition &definition = *sources.tables[i];
        if (replacing) {
            if (const QString error = link.run(QStringLiteral("DELETE FROM %1").arg(QLatin1String(definition.table)));
                !error.isEmpty())
                return tableFailure(definition, error);
        }
        if (const QString error = copyFileToServer(link, folder, definition, sources.counts[i], count);
            !error.isEmpty())
            return error;
    }
    count.tell();
    return {};
}

// The folder's files counted, the link opened and its transaction begun: what every copy into the server
// starts with. None, with the cause in `error` (`cannotBegin` before the server's words when the transaction
// could not begin), when the copy cannot go on.
std::optional<SourceFiles> beginCopyToServer(const QString &folder, const ServerAddress &address, ServerLink &link,
                                             const QString &cannotBegin, QString &error) {
    std::optional<SourceFiles> sources = sourceFiles(folder, error);
    if (!sources)
        return std::nullopt;
    if (error = link.open(address); !error.isEmpty())
        return std::nullopt;
    if (error = link.run(QStringLiteral("BEGIN")); !error.isEmpty()) {
        error = nothingChangedOnServer(cannotBegin + error);
        return std::nullopt;
    }
    return sources;
}

} // namespace

namespace DataTransfer {

QString filesToEmptyServer(const QString &folder, const ServerAddress &address, const Progress &progress) {
    QString error;
    ServerLink link;
    const std::optional<SourceFiles> sources = beginCopyToServer(
        folder, address, link, QStringLiteral("La copie vers le serveur n'a pas pu commencer : "), error);
    if (!sources)
        return error;
    // The lock a workstation takes to make the tables on an empty database: none makes them meanwhile.
    if (error = link.run(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(ServerTablesMadeLock));
        !error.isEmpty())
        return nothingChangedOnServer(QStringLiteral("La base du serveur ne peut pas être réservée : ") + error);
    QString reason;
    if (link.state(reason) != ServerState::Empty)
        return nothingChangedOnServer(QStringLiteral("La base de données %1 du serveur n'est pas vide : les données "
                                                     "de cet ordinateur ne sont copiées que dans une base vide.")
                                          .arg(address.database));
    for (const TableDefinition &definition : tableDefinitions()) {
        if (error = link.run(serverCreateTableStatement(definition)); !error.isEmpty())
            return nothingChangedOnServer(tableFailure(definition, error));
    }
    if (error = copyFilesInTransaction(link, folder, *sources, progress, false); !error.isEmpty())
        return nothingChangedOnServer(error);
    // Indexes once the rows are in: one sort each instead of an update at every row.
    for (const TableDefinition &definition : tableDefinitions())
        for (const QString &columns : definition.indexedColumnSets)
            if (error = link.run(createIndexStatement(definition, columns)); !error.isEmpty())
                return nothingChangedOnServer(tableFailure(definition, error));
    if (error = link.run(QStringLiteral("COMMIT")); !error.isEmpty())
        return QStringLiteral("La copie vers le serveur n'a pas pu être validée : %1\nRien n'a été modifié sur le "
                              "serveur.")
            .arg(error);
    return {};
}

QString filesIntoServer(const QString &folder, const ServerAddress &address, const Progress &progress) {
    QString error;
    ServerLink link;
    const std::optional<SourceFiles> sources = beginCopyToServer(
        folder, address, link, QStringLiteral("La restauration sur le serveur n'a pas pu commencer : "), error);
    if (!sources)
        return error;
    // The other workstations wait for the whole replacement rather than read half of it.
    QStringList tables;
    for (const TableDefinition *definition : sources->tables)
        tables << QLatin1String(definition->table);
    if (!tables.isEmpty()) {
        if (error = link.run(QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(tables.join(QStringLiteral(", "))));
            !error.isEmpty())
            return nothingChangedOnServer(QStringLiteral("Les tables du serveur ne peuvent pas être réservées : ") +
                                          error);
    }
    if (error = copyFilesInTransaction(link, folder, *sources, progress, true); !error.isEmpty())
        return nothingChangedOnServer(error);
    if (error = link.run(QStringLiteral("COMMIT")); !error.isEmpty())
        return nothingChangedOnServer(QStringLiteral("La restauration sur le serveur n'a pas pu être validée : ") +
                                      error);
    return {};
}

QString serverToFiles(const ServerAddress &address, const QString &folder, const Progress &progress) {
    const QDir dir(folder);
    for (const TableDefinition &definition : tableDefinitions())
        if (QFile::exists(dir.filePath(fileName(definition))))
            return QStringLiteral("Le dossier %1 contient déjà le fichier %2.")
                .arg(QDir::toNativeSeparators(folder), fileName(definition));
    ServerLink link;
    if (const QString error = link.open(address); !error.isEmpty())
        return error;
    // Every table as it stood at one moment, whatever the other workstations save meanwhile.
    if (const QString error = link.run(QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY"));
        !error.isEmpty())
        return QStringLiteral("La lecture du serveur n'a pas pu commencer : ") + error;
    QList<qint64> counts;
    qint64 total = 0;
    for (const TableDefinition &definition : tableDefinitions()) {
        QString error;
        counts << link.number(countAll(definition), error);
        if (!error.isEmpty())
            return QStringLiteral("La table %1 du serveur ne peut pas être lue : %2")
                .arg(QLatin1String(definition.table), error);
        total += counts.last();
    }
    RowCount count(progress, total);
    const auto removeWritten = [&dir] {
        for (const TableDefinition &definition : tableDefinitions()) {
            Files::removeFile(dir.filePath(fileName(definition)));
            Files::removeFile(dir.filePath(fileName(definition) + QStringLiteral("-journal")));
        }
    };
    for (const TableDefinition &definition : tableDefinitions()) {
        const qint64 expected = counts[int(definition.db)];
        QString error;
        {
            DataFile file;
            if (!file.create(dir.filePath(fileName(definition)), definition)) {
                error = tableFailure(definition, file.error());
            } else {
                bool written = true;
                error = link.forEachRow(selectAllInOrder(definition), [&](const ValueRow &row) {
                    count.add();
                    written = file.insert(definition, row);
                    return written;
                });
                if (!written || (error.isEmpty() && !file.finish(definition)))
                    error = tableFailure(definition, file.error());
                else if (!error.isEmpty())
                    error = tableFailure(definition, error);
                else if (const qint64 arrived = file.count(definition); arrived != expected)
                    error = countMismatch(definition, expected, arrived);
            }
        }
        if (!error.isEmpty()) {
            removeWritten();
            return error;
        }
    }
    link.run(QStringLiteral("COMMIT"));
    count.tell();
    return {};
}

} // namespace DataTransfer
