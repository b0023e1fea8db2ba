/*
 * Opens plain SQLite connections on the practice's files and runs statements on them. Each file
 * gets one connection, opened when first used. Each statement is prepared once per file and SQL
 * text, then reset after each use. Values are bound as text borrowed from a list that stays alive
 * while the statement steps.
 */
#pragma once

#include "store/Tables.h"

#include <QByteArray>
#include <QDir>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <sqlite3.h>

// The floor's side: plain SQLite connections on the same files, each statement prepared once and every
// column read as text.
class DirectSqlite {
public:
    explicit DirectSqlite(const QString &dataFolder) : m_folder(dataFolder) {}
    DirectSqlite(const DirectSqlite &) = delete;
    DirectSqlite &operator=(const DirectSqlite &) = delete;
    // Statements are finalized before their connections are closed, because SQLite does not fully
    // close a connection that still has unfinalized statements.
    ~DirectSqlite() {
        for (sqlite3_stmt *statement : std::as_const(m_statements))
            sqlite3_finalize(statement);
        for (sqlite3 *db : std::as_const(m_connections))
            sqlite3_close(db);
    }

    // Steps through every row and reads each column as text, so the count's cost includes that
    // conversion.
    int run(Db file, const QString &sql, const QStringList &values = {}) {
        sqlite3_stmt *statement = prepared(file, sql);
        // `texts` is held until the reset below, because bind uses SQLITE_STATIC and SQLite reads
        // these buffers while stepping.
        const QList<QByteArray> texts = bind(statement, values);
        int rows = 0;
        const int columns = sqlite3_column_count(statement);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c)
                sqlite3_column_text(statement, c);
            ++rows;
        }
        sqlite3_reset(statement);
        // Clearing the bindings drops the borrowed pointers before `texts` is destroyed.
        sqlite3_clear_bindings(statement);
        return rows;
    }

    // Column 0 of every row, as text.
    QStringList firstColumn(Db file, const QString &sql, const QStringList &values) {
        sqlite3_stmt *statement = prepared(file, sql);
        const QList<QByteArray> texts = bind(statement, values);
        QStringList cells;
        while (sqlite3_step(statement) == SQLITE_ROW)
            cells << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return cells;
    }

    void execute(Db file, const QString &sql) {
        sqlite3_exec(connection(file), sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    }

private:
    // Binds the values as text; the engine reads them from the returned texts until the statement is reset.
    static QList<QByteArray> bind(sqlite3_stmt *statement, const QStringList &values) {
        QList<QByteArray> texts;
        for (const QString &value : values)
            texts << value.toUtf8();
        for (int i = 0; i < texts.size(); ++i)
            sqlite3_bind_text(statement, i + 1, texts[i].constData(), int(texts[i].size()), SQLITE_STATIC);
        return texts;
    }

    sqlite3 *connection(Db file) {
        if (!m_connections.contains(file)) {
            sqlite3 *db = nullptr;
            sqlite3_open(QDir(m_folder).filePath(tableDefinition(file).file).toUtf8().constData(), &db);
            // Waits up to 5,000 ms for a locked file instead of failing at once.
            sqlite3_busy_timeout(db, 5000);
            m_connections.insert(file, db);
        }
        return m_connections.value(file);
    }

    sqlite3_stmt *prepared(Db file, const QString &sql) {
        // The file number is part of the key because the same SQL text on two files needs two
        // statements.
        const QString key = QString::number(int(file)) + u'|' + sql;
        if (sqlite3_stmt *statement = m_statements.value(key))
            return statement;
        sqlite3_stmt *statement = nullptr;
        // SQLITE_PREPARE_PERSISTENT tells SQLite the statement will be kept and reused many times.
        sqlite3_prepare_v3(connection(file), sql.toUtf8().constData(), -1, SQLITE_PREPARE_PERSISTENT, &statement,
                           nullptr);
        m_statements.insert(key, statement);
        return statement;
    }

    QString m_folder;
    QHash<Db, sqlite3 *> m_connections;
    QHash<QString, sqlite3_stmt *> m_statements;
};
