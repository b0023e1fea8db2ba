/*
 * Runs statements against the server over one libpq connection of its own. Each distinct program
 * text is prepared once under a generated name, and later runs of the same text reuse that name.
 * run sends the values as text and reads every cell, so the time it takes includes fetching the
 * results.
 */
#include "DirectServer.h"

#include "store/ServerDialect.h"
#include "store/ServerSession.h"

#include <QList>
#include <cstdio>
#include <libpq-fe.h>
#include <vector>

DirectServer::DirectServer(const ServerAddress &address) {
    m_connection = connectToServer(address).release();
}

DirectServer::~DirectServer() {
    if (m_connection)
        PQfinish(m_connection);
}

bool DirectServer::connected() const {
    return m_connection && PQstatus(m_connection) == CONNECTION_OK;
}

int DirectServer::run(const QString &sql, const QStringList &values) {
    QByteArray name = m_prepared.value(sql);
    if (name.isEmpty()) {
        // Names follow the count of prepared statements, so each text on this connection gets its
        // own name.
        name = "floor" + QByteArray::number(m_prepared.size());
        PGresult *made =
            PQprepare(m_connection, name.constData(), serverStatement(sql).toUtf8().constData(), 0, nullptr);
        if (PQresultStatus(made) != PGRES_COMMAND_OK)
            std::fprintf(stderr, "floor statement refused: %s\n", PQerrorMessage(m_connection));
        PQclear(made);
        m_prepared.insert(sql, name);
    }
    // Pointers are taken only once all texts exist, and the texts outlive the call that reads
    // them.
    QList<QByteArray> texts;
    std::vector<const char *> pointers;
    for (const QString &value : values)
        texts << value.toUtf8();
    for (const QByteArray &text : std::as_const(texts))
        pointers.push_back(text.constData());
    PGresult *result =
        PQexecPrepared(m_connection, name.constData(), int(pointers.size()), pointers.data(), nullptr, nullptr, 0);
    const int rows = PQntuples(result);
    const int columns = PQnfields(result);
    // Each cell is fetched but not used, so the work of reading results is counted.
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            PQgetvalue(result, row, column);
    PQclear(result);
    return rows;
}

void DirectServer::execute(const char *sql) {
    PQclear(PQexec(m_connection, sql));
}
