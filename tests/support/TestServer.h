#pragma once

#include "store/ServerAddress.h"

#include <QString>
#include <optional>

// The PostgreSQL server the tests run the store on: test.sh starts a throwaway one
// (scripts/test-server.sh) and exports its settings as VIRESKA_TEST_SERVER ("host=<socket folder>
// port=<port> user=<user>"); a test registered a second time with VIRESKA_TEST_BACKEND=server runs on it.
namespace TestServer {

// True when this run of the tests is the one on the server.
bool requested();

// The test server's address (without a database); none when no server was started for the tests.
std::optional<ServerAddress> address();

// Why a test on the server cannot run here.
inline const char *missingReason() {
    return "no test server: VIRESKA_TEST_SERVER is set by ./test.sh (scripts/test-server.sh start)";
}

// The script that makes, halts, resumes and removes throwaway servers, for a test that stops a server of
// its own.
QString scriptPath();

} // namespace TestServer

// A fresh database on the test server, dropped (with whatever is still connected to it) at the end.
class TestDatabase {
public:
    explicit TestDatabase(const ServerAddress &server);
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    bool made() const { return m_made; }
    ServerAddress address() const { return m_address; }

private:
    ServerAddress m_address;
    bool m_made = false;
};

// Skips the test function when it should run on the server and none was started.
#define SKIP_WITHOUT_TEST_SERVER()                                                                                     \
    do {                                                                                                               \
        if (TestServer::requested() && !TestServer::address())                                                         \
            QSKIP(TestServer::missingReason());                                                                        \
    } while (false)
