/*
 * Checks and builds the server's side of the program's tables. readColumns reads from the catalog
 * each relation of the current schema, with its columns as "name type". inspectServerDatabase
 * compares that map with the table definitions to call the database Ready, Empty or NotOurs.
 * createServerTables, under a transaction-scoped advisory lock, inspects again and creates tables
 * and indexes only when the database is empty. fitsServerColumn and serverRowProblem find cell
 * values that the integer columns could not hold.
 */
#include "store/ServerSchema.h"

#include "store/Schema.h"
#include "store/ServerSession.h"

#include <QHash>
#include <libpq-fe.h>

namespace {

// The columns of every table of the current schema, by table (lower case, as the server keeps names).
struct ColumnsRead {
    bool ok = false;
    QString words;
    QHash<QString, QStringList> columns; // "name type" in order
};

ColumnsRead readColumns(PGconn *connection) {
    ColumnsRead read;
    // The left join keeps a relation with no columns, as a key with an empty list. Views and
    // materialized, partitioned and foreign tables are listed too, so any of them makes the schema
    // non-empty.
    const ServerResult result(PQexec(connection,
                                     "select c.relname, a.attname, format_type(a.atttypid, a.atttypmod) "
                                     "from pg_class c join pg_namespace n on n.oid = c.relnamespace "
                                     "left join pg_attribute a on a.attrelid = c.oid and a.attnum > 0 "
                                     "and not a.attisdropped "
                                     "where n.nspname = current_schema() and c.relkind in ('r','v','m','p','f') "
                                     "order by c.relname, a.attnum"));
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
        read.words = QString::fromUtf8(PQerrorMessage(connection)).trimmed();
        return read;
    }
    for (int row = 0; row < PQntuples(result.get()); ++row) {
        // operator[] creates the table's entry on its first row, so the table is listed even when
        // that row carries a null column.
        QStringList &columns = read.columns[QString::fromUtf8(PQgetvalue(result.get(), row, 0))];
        if (!PQgetisnull(result.get(), row, 1))
            columns << QString::fromUtf8(PQgetvalue(result.get(), row, 1)) + QLatin1Char(' ') +
                           QString::fromUtf8(PQgetvalue(result.get(), row, 2));
    }
    read.ok = true;
    return read;
}

// Names are lowered because the create statement leaves them unquoted, and the server folds
// unquoted names to lower case. Text columns read as plain "text", since format_type leaves out
// the "C" collation. The identity row number reads as bigint.
QStringList expectedColumns(const TableDefinition &definition) {
    QStringList columns;
    for (const QString &column : definition.columns)
        columns << column.toLower() + (isNumericColumn(column) ? QStringLiteral(" bigint") : QStringLiteral(" text"));
    return columns << QStringLiteral("rowid bigint");
}

bool runAll(PGconn *connection, const QStringList &statements, QString *words) {
    for (const QString &statement : statements) {
        const ServerResult result(PQexec(connection, statement.toUtf8().constData()));
        if (PQresultStatus(result.get()) != PGRES_COMMAND_OK && PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
            *words = QString::fromUtf8(PQerrorMessage(connection)).trimmed();
            return false;
        }
    }
    return true;
}

} // namespace

QString serverCreateTableStatement(const TableDefinition &definition) {
    QStringList columns;
    for (const QString &column : definition.columns)
        columns << column +
                       (isNumericColumn(column) ? QStringLiteral(" bigint") : QStringLiteral(" text collate \"C\""));
    // The server numbers each inserted row itself, and inWrittenOrder sorts plain reads by this
    // number.
    columns << QStringLiteral("rowid bigint generated always as identity");
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(QLatin1String(definition.table), columns.join(QStringLiteral(", ")));
}

ServerState inspectServerDatabase(PGconn *connection, QString *reason) {
    const ColumnsRead read = readColumns(connection);
    if (!read.ok) {
        *reason = read.words;
        return ServerState::NotOurs;
    }
    const char *encoding = PQparameterStatus(connection, "server_encoding");
    // Checked before emptiness, so an empty database in another encoding is NotOurs, not Empty.
    if (!encoding || qstrcmp(encoding, "UTF8") != 0) {
        *reason = QStringLiteral("la base n'est pas en UTF-8 (%1)").arg(QString::fromUtf8(encoding ? encoding : ""));
        return ServerState::NotOurs;
    }
    if (read.columns.isEmpty())
        return ServerState::Empty;
    QStringList ours;
    for (const TableDefinition &definition : tableDefinitions())
        ours << QString::fromLatin1(definition.table).toLower();
    // Relations that are not ours are looked for first. Then each of ours must exist with exactly
    // the expected columns in order, and the reason names the first table that does not.
    for (auto table = read.columns.cbegin(); table != read.columns.cend(); ++table) {
        if (!ours.contains(table.key())) {
            *reason = QStringLiteral("elle contient d'autres tables (%1)").arg(table.key());
            return ServerState::NotOurs;
        }
    }
    for (const TableDefinition &definition : tableDefinitions()) {
        const QString table = QString::fromLatin1(definition.table).toLower();
        if (!read.columns.contains(table)) {
            *reason = QStringLiteral("la table %1 manque").arg(table);
            return ServerState::NotOurs;
        }
        if (read.columns.value(table) != expectedColumns(definition)) {
            *reason = QStringLiteral("la table %1 n'a pas les colonnes de Vireska").arg(table);
            return ServerState::NotOurs;
        }
    }
    return ServerState::Ready;
}

QString createServerTables(PGconn *connection) {
    QString words;
    // The advisory lock is held until COMMIT or ROLLBACK, so two workstations creating the tables
    // at once take turns.
    if (!runAll(connection,
                {QStringLiteral("BEGIN"), QStringLiteral("select pg_advisory_xact_lock(%1)").arg(ServerTablesMadeLock)},
                &words)) {
        runAll(connection, {QStringLiteral("ROLLBACK")}, &words);
        return words;
    }
    // Another workstation may have made them while this one waited for the lock.
    QString reason;
    const ServerState state = inspectServerDatabase(connection, &reason);
    QStringList statements;
    // Ready means the tables were made meanwhile, so only COMMIT runs. Empty gets each table and
    // its indexes in the same transaction, so a failure part way leaves none of them.
    if (state == ServerState::Empty) {
        for (const TableDefinition &definition : tableDefinitions()) {
            statements << serverCreateTableStatement(definition);
            for (const QString &columns : definition.indexedColumnSets)
                statements << createIndexStatement(definition, columns);
        }
    } else if (state != ServerState::Ready) {
        runAll(connection, {QStringLiteral("ROLLBACK")}, &words);
        return reason;
    }
    statements << QStringLiteral("COMMIT");
    if (!runAll(connection, statements, &words)) {
        QString ignored;
        // A separate string keeps the first error, not the rollback's.
        runAll(connection, {QStringLiteral("ROLLBACK")}, &ignored);
        return words;
    }
    return {};
}

bool fitsServerColumn(const QString &column, const QString &value) {
    // Text columns take anything, and an empty value passes in any column.
    if (!isNumericColumn(column) || value.isEmpty())
        return true;
    bool number = false;
    // toLongLong fails on a fraction, on letters or on a value beyond 64 bits: "12" fits, but
    // "1.5" and "99999999999999999999" do not.
    value.toLongLong(&number);
    return number;
}

QString serverRowProblem(const TableDefinition &definition, const QStringList &row) {
    // Only the cells that both the row and the definition have are checked, and the first one that
    // does not fit is reported.
    for (qsizetype i = 0; i < row.size() && i < definition.columns.size(); ++i)
        if (!fitsServerColumn(definition.columns[i], row[i]))
            return QStringLiteral("La table %1 contient « %2 » dans la colonne %3, qui n'est pas un nombre entier : le "
                                  "serveur du cabinet ne peut pas le ranger.")
                .arg(QLatin1String(definition.table), row[i], definition.columns[i]);
    return {};
}
