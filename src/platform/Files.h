#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// The program's one set of file helpers. Patient data is readable by its owner alone: the data folder and
// what the program writes there, its backups and safety copies, are owner-only (folders 0700, files 0600)
// whatever the user's umask. Files are replaced by writing a new one beside them and renaming it into place.
namespace Files {

// Every file and folder the process creates from now on is owner-only.
void restrictNewFilesToOwner();

// Creates the folder and its missing parents, each owner-only; a folder that already exists keeps its
// permissions (a key's root or a folder the user chose is not the program's to change). False when it
// cannot be created.
bool makeOwnerOnlyFolder(const QString &path);

// Creates an empty owner-only file if nothing is there yet; false when it cannot.
bool createOwnerOnlyFile(const QString &path);

// Takes group and other rights away from a file or folder of the user's that has them. A file of
// another account, a link, or one that cannot be changed, is left as it is.
void tightenToOwner(const QString &path);

// Gives a file the owner's read and write permission only.
bool setOwnerOnly(const QString &file);

// Puts a completed file in place of `destination` in one step, replacing a file there even when it is
// marked read-only. Empty when done, otherwise the cause in French.
QString moveIntoPlace(const QString &completed, const QString &destination);

// Writes the bytes into a new owner-only file beside `path`, on the disk, then puts it in place of
// `path`: the old file stays whole until the new one is complete. Empty when done, otherwise the cause in
// French (a full disk among them).
QString writeWholeFile(const QString &path, const QByteArray &bytes);

// The rights a whole-file copy takes.
enum class CopyRights {
    OwnerOnly,      // read and write for the owner alone (the practice's data and its copies)
    SourceForOwner, // the source's own rights, readable and writable by the owner (a program stays runnable)
};

// Why a whole-file copy failed: the system's error number, and whether it concerns the source (which
// could not be read) or the copy. No error number: the copy is done.
struct CopyFailure {
    int error = 0;
    bool onSource = false;
    explicit operator bool() const { return error != 0; }
};

// Copies `from` into a new file beside `to` (its name followed by `partialEnding`), flushed to the disk,
// then puts it in place of `to`, even over a read-only file: the old file stays whole until the new one
// is complete. `copied` is told the bytes as they are written.
CopyFailure copyWholeFile(const QString &from, const QString &to, const QString &partialEnding, CopyRights rights,
                          const std::function<void(qint64 bytes)> &copied = {});

// Removes a file, even one marked read-only; true when no file is left there.
bool removeFile(const QString &path);

// A path with every link of its existing part followed, so that two spellings of one folder compare
// equal; the part that does not exist yet is kept as written.
QString realPath(const QString &path);

// True when `inner` is `outer` or lies inside it, links followed (also for a path not made yet).
bool isSameOrInside(const QString &inner, const QString &outer);

} // namespace Files
