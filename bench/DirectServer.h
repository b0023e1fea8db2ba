#pragma once

#include "store/ServerAddress.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

typedef struct pg_conn PGconn;

// The floor's side on the server: one libpq connection of its own, each statement prepared once in the
// server's spelling, every value sent as text and every cell of every row read as text.
class DirectServer {
public:
    explicit DirectServer(const ServerAddress &address);
    ~DirectServer();
    DirectServer(const DirectServer &) = delete;
    DirectServer &operator=(const DirectServer &) = delete;

    bool connected() const;
    // Runs a statement written as the program writes it (`?` where a value goes); the rows it yielded.
    int run(const QString &sql, const QStringList &values = {});
    // A statement without values, sent as it is (transaction control).
    void execute(const char *sql);

private:
    PGconn *m_connection = nullptr;
    QHash<QString, QByteArray> m_prepared; // statement name by the program's text
};
