#pragma once

#include "store/Connection.h"
#include "store/ServerAddress.h"
#include "store/SlowOpening.h"
#include "store/Tables.h"

#include <QString>
#include <array>
#include <memory>

class ServerSession;

// The 23 connections, opened once at start-up and kept until the program ends: on the 23 files of the
// data folder, or on the 23 tables of the practice's server.
class Store {
public:
    Store();
    ~Store();

    // Opens every file of `dataFolder` in the fixed order, creating a missing file with its table and
    // indexes. On the first file that cannot be opened it reports "Info" / "Ouverture data\<file> impossible!"
    // to the store's listener, closes what it had opened, leaves the later files untouched and returns false.
    // A long opening (files checked in full, indexes made) is told to `slowOpening` with its reason.
    bool open(const QString &dataFolder, const SlowOpeningReport &slowOpening = {});
    // Opens the practice's database on the server: an empty one gets the 23 tables and their indexes, one
    // holding them is checked (tables and columns). When the server cannot be used it reports "Info" /
    // "Ouverture du serveur du cabinet impossible!" with the reason to the store's listener and returns false.
    // `localDataFolder` is this computer's data folder: what stays on each workstation (the document
    // models) is kept there, and it is what openDataFolder() names.
    bool openServer(const ServerAddress &address, const SlowOpeningReport &slowOpening = {},
                    const QString &localDataFolder = {});
    void close();
    bool isOpen() const { return m_open; }
    bool onServer() const { return m_session != nullptr; }
    // The server the store was last asked to open (kept after it closes); none after the files were opened.
    const ServerAddress &serverAddress() const { return m_serverAddress; }
    // The data folder of the files, or on the server this computer's data folder (empty when none given).
    QString dataFolder() const { return m_folder; }

    Connection &at(Db db) { return m_connections[static_cast<int>(db)]; }

    // The files are no longer known to be as the program wants them (a restore that could not be put
    // back): no record of a clean close is written, so the next start checks every file.
    void checkEveryFileAtNextStart();

private:
    // The record of the last clean close goes before the first file is opened.
    void forgetCleanClose();

    std::array<Connection, DatabaseCount> m_connections; // closed until opened
    std::unique_ptr<ServerSession> m_session;            // the 23 tables' session, on the server
    QString m_folder;
    ServerAddress m_serverAddress;
    bool m_open = false;
    bool m_cleanCloseStands = false; // no file opened yet: the record on disk still describes them all
    bool m_recordAtClose = true;
};

Store &store();

// The connection of one file, as every statement of the program reaches it.
inline Connection &db(Db which) {
    return store().at(which);
}

// The data folder inside a working folder.
QString dataFolderOf(const QString &workingFolder);
