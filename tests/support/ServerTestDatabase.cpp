/*
 * Gives the tests throwaway databases on a PostgreSQL server named in an environment variable.
 * givenServer() parses those settings with libpq's own parser. create() uses them to make a
 * uniquely named database. run() and value() each open a short-lived connection that a unique_ptr
 * closes with PQfinish when the call returns.
 */
#include "support/ServerTestDatabase.h"

#include <QUuid>
#include <libpq-fe.h>
#include <memory>

namespace {

const char *const Variable = "VIRESKA_TEST_SERVER";

// The server's settings as given, taken apart by libpq itself.
std::optional<ServerAddress> givenServer() {
    // An unset or empty variable means no server was given.
    const QByteArray settings = qgetenv(Variable);
    if (settings.isEmpty())
        return std::nullopt;
    // A null result means the settings could not be parsed. With a null error pointer, no message
    // is allocated.
    PQconninfoOption *options = PQconninfoParse(settings.constData(), nullptr);
    if (!options)
        return std::nullopt;
    ServerAddress address;
    // The default database is used when no dbname is given, so CREATE DATABASE runs from a
    // database that exists.
    address.database = QStringLiteral("postgres");
    // The option array ends at an entry with a null keyword. Entries that were not given have a
    // null val and are skipped.
    for (PQconninfoOption *option = options; option->keyword; ++option) {
        if (!option->val)
            continue;
        const QString keyword = QString::fromLatin1(option->keyword);
        const QString value = QString::fromUtf8(option->val);
        if (keyword == QLatin1String("host"))
            address.host = value;
        else if (keyword == QLatin1String("port"))
            address.port = value.toInt();
        else if (keyword == QLatin1String("user"))
            address.user = value;
        else if (keyword == QLatin1String("password"))
            address.password = value;
        else if (keyword == QLatin1String("dbname"))
            address.database = value;
    }
    PQconninfoFree(options);
    return address;
}

using Connection = std::unique_ptr<PGconn, decltype(&PQfinish)>;

Connection connect(const ServerAddress &address) {
    // The byte arrays live until PQconnectdbParams returns, so the pointers in values stay valid
    // during the call. The final 0 takes dbname literally, not as a connection string.
    const QByteArray host = address.host.toUtf8(), port = QByteArray::number(address.port),
                     database = address.database.toUtf8(), user = address.user.toUtf8(),
                     password = address.password.toUtf8();
    const char *keywords[] = {"host", "port", "dbname", "user", "password", nullptr};
    const char *values[] = {host.constData(), port.constData(),     database.constData(),
                            user.constData(), password.constData(), nullptr};
    return Connection(PQconnectdbParams(keywords, values, 0), &PQfinish);
}

} // namespace

namespace ServerTestDatabase {

QString unavailableReason() {
    if (!givenServer())
        return QStringLiteral("no test server: VIRESKA_TEST_SERVER is not set (./test.sh starts one, or "
                              "eval \"$(scripts/test-server.sh start)\")");
    return {};
}

std::optional<ServerAddress> create() {
    std::optional<ServerAddress> address = givenServer();
    if (!address)
        return std::nullopt;
    // Id128 gives 32 hex digits with no braces or dashes; 16 of them after "vireska_test_" form a
    // plain identifier, fresh for each call.
    const QString name = QStringLiteral("vireska_test_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
    // Any error text, including a failed connection, means no database was made.
    if (!run(*address, QStringLiteral("CREATE DATABASE %1").arg(name)).isEmpty())
        return std::nullopt;
    address->database = name;
    return address;
}

QString run(const ServerAddress &address, const QString &sql) {
    const Connection connection = connect(address);
    // A failed connection returns libpq's message, so the caller sees a non-empty error.
    if (PQstatus(connection.get()) != CONNECTION_OK)
        return QString::fromUtf8(PQerrorMessage(connection.get()));
    PGresult *result = PQexec(connection.get(), sql.toUtf8().constData());
    const ExecStatusType status = PQresultStatus(result);
    // Both a command without rows and a query with rows count as success.
    const QString error = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK
                              ? QString()
                              : QString::fromUtf8(PQresultErrorMessage(result));
    PQclear(result);
    return error;
}

QString value(const ServerAddress &address, const QString &sql) {
    const Connection connection = connect(address);
    PGresult *result = PQexec(connection.get(), sql.toUtf8().constData());
    // An empty string is returned both when the query yields no row and when it does not yield
    // rows at all.
    const QString text = PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) > 0
                             ? QString::fromUtf8(PQgetvalue(result, 0, 0))
                             : QString();
    PQclear(result);
    return text;
}

} // namespace ServerTestDatabase
