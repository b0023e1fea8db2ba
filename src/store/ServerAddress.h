#pragma once

#include <QString>

// Where the practice's server is and who the program is on it. Read from the practice's choice beside the
// data folder; the password stays in memory only for the connection.
struct ServerAddress {
    QString host; // a name, an address, or a socket folder (starting with '/')
    int port = 5432;
    QString database;
    QString user;
    QString password;
};

// What a connection attempt found on the server, for the practice's data window to tell the user.
enum class ServerState {
    Ready,           // a database holding the program's 23 tables
    Empty,           // a database without any table: ready to receive a practice's data
    Unreachable,     // no answer (stopped, wrong host or port, network cut)
    WrongPassword,   // the server refused the user or the password
    MissingDatabase, // the server answered but has no database by that name
    NotOurs,         // a database holding other tables than the program's
};

struct ServerCheck {
    ServerState state = ServerState::Unreachable;
    QString text; // what the user is told, in French, with the server's own words when they help
};

// Connects once, looks at the database and disconnects. Never writes anything.
ServerCheck checkServer(const ServerAddress &address);
