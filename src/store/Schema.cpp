#include "store/Schema.h"

#include "store/Connection.h"

#include <sqlite3.h>

namespace {

QString declaredType(const QString &column) {
    return isNumericColumn(column) ? QStringLiteral("INTEGER") : QStringLiteral("TEXT");
}

QString columnsWithTypes(const TableDefinition &definition) {
    QStringList columns;
    for (const QString &column : definition.columns)
        columns << column + QLatin1Char(' ') + declaredType(column);
    return columns.join(QStringLiteral(", "));
}

// The table copied into one with the program's declared types: a code or date number stored as text
// ('999') becomes the number it spells, and anything else is kept exactly as it was.
bool convertToDeclaredTypes(Connection &connection, const TableDefinition &definition) {
    // SELECT * fills the new columns by position, so the old table must hold them in the
    // definition's order; INTEGER affinity turns text such as '999' into 999. Any failed step
    // stops the chain, and prepareTable's rollback undoes the drop.
    const QString table = QLatin1String(definition.table);
    const QString converted = table + QStringLiteral("_types");
    return connection.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(converted)) &&
           connection.execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(converted, columnsWithTypes(definition))) &&
           connection.execute(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(converted, table)) &&
           connection.execute(QStringLiteral("DROP TABLE %1").arg(table)) &&
           connection.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(converted, table));
}

} // namespace

// The match ignores case: 'CODEPATIENT' and 'Datenum' are numeric too.
bool isNumericColumn(const QString &column) {
    return column.compare(QLatin1String("Codepatient"), Qt::CaseInsensitive) == 0 ||
           column.compare(QLatin1String("datenum"), Qt::CaseInsensitive) == 0 ||
           column.compare(QLatin1String("ordre"), Qt::CaseInsensitive) == 0;
}

QString createTableStatement(const TableDefinition &definition) {
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)")
        .arg(QLatin1String(definition.table), columnsWithTypes(definition));
}

QString createIndexStatement(const TableDefinition &definition, const QString &columns) {
    // Table T with columns "a,b" gives idx_T_a_b, since a comma cannot stand in the name.
    QString name = QStringLiteral("idx_%1_%2").arg(QLatin1String(definition.table), columns);
    name.replace(QLatin1Char(','), QLatin1Char('_'));
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
        .arg(name, QLatin1String(definition.table), columns);
}

bool hasDeclaredTypes(Connection &connection, const TableDefinition &definition) {
    sqlite3 *db = connection.handle();
    if (!db)
        return false;
    sqlite3_stmt *statement = nullptr;
    // Any failure to read the types answers false, and prepareTable then rebuilds the table.
    if (sqlite3_prepare_v2(db, "select type from pragma_table_info(?)", -1, &statement, nullptr) != SQLITE_OK)
        return false;
    const QByteArray table = QByteArray(definition.table);
    // SQLITE_STATIC has the engine read the bytes of `table` in place; they live until the
    // finalize below.
    sqlite3_bind_text(statement, 1, table.constData(), int(table.size()), SQLITE_STATIC);
    int column = 0;
    bool same = true;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto *type = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
        // Each column's type is checked at its position: for Codepatient, nom the file must list
        // INTEGER then TEXT. An extra column or a missing type string makes the result unequal.
        same = same && column < definition.columns.size() &&
               QString::fromUtf8(type ? type : "")
                       .compare(declaredType(definition.columns[column]), Qt::CaseInsensitive) == 0;
        ++column;
    }
    sqlite3_finalize(statement);
    // A file without the table has nothing to convert.
    return same && (column == 0 || column == definition.columns.size());
}

bool prepareTable(Connection &connection, const TableDefinition &definition) {
    // The immediate transaction takes the write lock before the types are read, so the check and
    // the rebuild see the same table.
    if (!connection.execute(QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    const bool tableReady = hasDeclaredTypes(connection, definition)
                                ? connection.execute(createTableStatement(definition))
                                : convertToDeclaredTypes(connection, definition);
    if (!tableReady) {
        // Rolling back undoes a half-done rebuild and leaves the table as it was.
        connection.execute(QStringLiteral("ROLLBACK"));
        return false;
    }
    for (const QString &columns : definition.indexedColumnSets)
        connection.execute(createIndexStatement(definition, columns)); // an index is a speed-up, not a need
    return connection.execute(QStringLiteral("COMMIT"));
}
