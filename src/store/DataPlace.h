#pragma once

#include "store/ServerAddress.h"
#include "store/SlowOpening.h"

#include <QString>

// Where the store is open: the 23 files of the working folder's data folder, or the practice's server. On
// the server the data folder still holds what belongs to this computer: the one-program lock, the practice
// details printed on letterheads and the document models.
namespace DataPlace {

// Opens the store on the working folder's data folder, or on the server when `server` is given, and
// remembers where. False when it could not be opened (the store's listener has been told why).
bool open(const QString &workingFolder, const ServerAddress *server, const SlowOpeningReport &slowOpening = {});

// True while the store is open on the practice's server.
bool onServer();

// The server the store was last opened on.
const ServerAddress &server();

// The working folder of the data open, and its data folder (on the server: this computer's).
QString workingFolder();
QString dataFolder();

} // namespace DataPlace
