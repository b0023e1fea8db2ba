#pragma once

#include "store/ServerAddress.h"

typedef struct pg_conn PGconn;

// The user's reasons, in French, for what checkServer() and the store's opening find.

// Why the connection failed (or was refused: another computer that asked no password).
ServerCheck whyNotConnected(PGconn *connection, const ServerAddress &address);

// What the connected database holds: the program's tables, nothing, or something else.
ServerCheck checkedDatabase(PGconn *connection, const ServerAddress &address);
