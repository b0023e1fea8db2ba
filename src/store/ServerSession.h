#pragma once

#include "store/ServerAddress.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

struct ServerResultFree {
    void operator()(PGresult *result) const;
};
// What the server answered to one statement, freed with it.
using ServerResult = std::unique_ptr<PGresult, ServerResultFree>;

struct ServerConnectionFree {
    void operator()(PGconn *connection) const;
};
using ServerConnection = std::unique_ptr<PGconn, ServerConnectionFree>;

// A server is on this computer when the address is a socket folder or the loopback: only then may the
// connection go unencrypted and without a password.
bool isThisComputer(const QString &host);

// Connects to the address (to `database` instead of the address's own when given): a connection to
// another computer is encrypted and must have been asked for a password. Null only when out of memory;
// otherwise the connection's status tells whether it succeeded.
ServerConnection connectToServer(const ServerAddress &address, const QString &database = {});

// An address written as libpq's words, "host=… port=… dbname=… user=…" (tools and tests pass it so; the
// password is never written there).
ServerAddress serverAddressFromText(const QString &text);

// True when a server answers at the address at all, whoever it lets in.
bool serverAnswers(const ServerAddress &address);

// Why a connection that is up may not be used (empty when it may): from another computer, the server
// must have asked for the password and keep its passwords as SCRAM-SHA-256 (a server keeping them as MD5
// would check them by that older method).
QString unsafeConnection(PGconn *connection, const ServerAddress &address);

// True when the connection is up and safe to use.
bool connectedAsRequired(PGconn *connection, const ServerAddress &address);

// Why one statement failed on the server.
struct ServerFailure {
    bool lost = false; // the server did not answer: stopped, restarted or the network cut
    QString words;     // the server's (or the connection's) own words
};

// The one session the 23 tables share on the practice's server. Statements are prepared once per text in
// the server's spelling; values go as text, and a null cell reads as an empty text. A session lost
// outside a transaction is opened again before the next statement; one lost inside a transaction fails
// every statement until that transaction has ended, so nothing of it is taken as written.
class ServerSession {
public:
    explicit ServerSession(ServerConnection connection) : m_connection(std::move(connection)) {}

    // A statement written for the files, with its values; with `firstRowOnly`, the server sends at most
    // one row (a read that only asks whether a row exists).
    ServerResult run(const QString &sql, const QStringList &values, ServerFailure *failure, bool firstRowOnly = false);
    // Statements without values, sent as they are (transaction control, schema).
    ServerResult runPlain(const QString &sql, ServerFailure *failure, const char *expectedStatus = nullptr);

    bool inTransaction() const { return m_transactionDepth > 0; }
    // Transactions begin and end only through these, so the session knows when it may be opened again.
    bool begin(int lockNumber, bool nested, ServerFailure *failure);
    bool commit(bool nested, ServerFailure *failure);
    void rollback(bool nested);

    PGconn *get() const { return m_connection.get(); }

private:
    struct Prepared {
        QByteArray name;
        QList<unsigned int> parameterTypes;
    };
    bool usable(ServerFailure *failure);
    const Prepared *prepared(const QString &sql, bool firstRowOnly, ServerFailure *failure);
    void keepFailure(const PGresult *result, ServerFailure *failure) const;

    ServerConnection m_connection;
    QHash<QString, Prepared> m_prepared[2]; // by text: every row, the first row only
    int m_preparedCount = 0;
    int m_transactionDepth = 0;
};
