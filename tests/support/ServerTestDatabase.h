#pragma once

#include "store/ServerAddress.h"

#include <QString>
#include <optional>

// The throwaway server the tests are given (VIRESKA_TEST_SERVER, libpq's "host=… port=… user=…" form),
// with a new empty database of its own for each test.
namespace ServerTestDatabase {

// Why the server tests cannot run here (empty when they can).
QString unavailableReason();

// A new empty database on the test server; nothing when the server is not given or refuses.
std::optional<ServerAddress> create();

// Runs a statement on the database; empty when done, otherwise the server's words.
QString run(const ServerAddress &address, const QString &sql);

// Column 0 of the first row, as text ("" when there is none).
QString value(const ServerAddress &address, const QString &sql);

} // namespace ServerTestDatabase
