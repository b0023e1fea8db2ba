#pragma once

#include "store/ServerAddress.h"

#include <QString>

// Where the practice's data lives, chosen once per working folder: the 23 files of its `data` folder
// (the default when nothing was chosen) or the practice's server. The choice is a small owner-only file
// beside the data folder. The server's password is never in it in clear: it is encrypted under a key kept
// in the user's own configuration folder, so a copy of the working folder carries no usable password.
namespace ServerChoice {

// The file's name inside the working folder.
inline constexpr const char *FileName = "serveur.json";

enum class Place { ThisComputer, PracticeServer };

struct Choice {
    Place place = Place::ThisComputer;
    ServerAddress address; // used only on the server
};

struct ReadOutcome {
    Choice choice;
    // What the user is to be told, in French (empty when the choice was read as written): a damaged file
    // (the program then works on this computer's files), or a password this account cannot read back.
    QString notice;
};

// The choice file of a working folder.
QString filePath(const QString &workingFolder);

// Reads the working folder's choice. A missing file is this computer; a damaged one is this computer with
// a notice, the file left as it is until the choice is saved again. A password that cannot be decrypted
// here (the folder was copied from another account or computer) reads empty, with a notice.
ReadOutcome read(const QString &workingFolder);

// Why the address cannot be kept (empty when it can): a missing host, database or user, a port out of range.
QString addressProblem(const ServerAddress &address);

// Writes the choice, owner-only, replacing the old file only once the new one is complete. Empty when done,
// otherwise the cause in French; the old file then stays as it was.
QString write(const QString &workingFolder, const Choice &choice);

// The file holding the key that encrypts the server's password, in the user's configuration folder.
QString keyPath();

} // namespace ServerChoice
