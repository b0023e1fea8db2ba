#pragma once

#include "store/ServerAddress.h"

#include <QString>

// Where the store is open: the 23 files of the working folder's data folder, or the practice's server. On
// the server the data folder still holds what belongs to this computer: the one-program lock, the practice
// details printed on letterheads and the document models.
namespace DataPlace {

// True while the store is open on the practice's server.
bool onServer();

// The server the store is open on (meaningful only on the server).
const ServerAddress &server();

// The data folder of the working folder the store was opened for, on the server too.
QString dataFolder();

// Remembers where the store is being opened: the data folder, and the server when it is given.
void remember(const QString &dataFolder, const ServerAddress *server);

} // namespace DataPlace
