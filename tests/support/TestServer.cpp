/*
 * Reads the run's choice and the server address from two environment variables. TestDatabase names
 * a database from the process id and a counter, creates it through the server's postgres database,
 * and drops it in its destructor only when the creation succeeded.
 */
#include "support/TestServer.h"

#include "store/ServerSession.h"

#include <QCoreApplication>
#include <QDir>
#include <libpq-fe.h>

namespace TestServer {

bool requested() {
    return qEnvironmentVariable("VIRESKA_TEST_BACKEND") == u"server";
}

std::optional<ServerAddress> address() {
    const QString settings = qEnvironmentVariable("VIRESKA_TEST_SERVER");
    if (settings.isEmpty())
        return std::nullopt;
    return serverAddressFromText(settings);
}

QString scriptPath() {
    return QStringLiteral(VIRESKA_SOURCE_DIR "/scripts/test-server.sh");
}

} // namespace TestServer

namespace {

// False when the connection fails or the statement does not end as a completed command.
bool runOnServer(const ServerAddress &server, const QString &statement) {
    const ServerConnection connection = connectToServer(server, QStringLiteral("postgres"));
    if (!connection || PQstatus(connection.get()) != CONNECTION_OK)
        return false;
    const ServerResult result(PQexec(connection.get(), statement.toUtf8().constData()));
    return PQresultStatus(result.get()) == PGRES_COMMAND_OK;
}

} // namespace

TestDatabase::TestDatabase(const ServerAddress &server) : m_address(server) {
    static int made = 0;
    // The third TestDatabase of process 4321 is named vireska_test_4321_3, so tests in one
    // process, and processes run side by side, do not share a name.
    m_address.database = QStringLiteral("vireska_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
    m_made = runOnServer(server, QStringLiteral("CREATE DATABASE %1").arg(m_address.database));
}

TestDatabase::~TestDatabase() {
    if (m_made)
        runOnServer(m_address, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_address.database));
}
