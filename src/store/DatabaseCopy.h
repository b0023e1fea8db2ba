#pragma once

#include "store/Connection.h"
#include "store/Tables.h"

#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Whole-database copies through SQLite's online backup: a file SQLite holds open is never copied byte by
// byte, and a copy lands completely or not at all. Each function returns an empty text when done, or the
// reason it could not be done, in French.

// Told, as a copy goes on, how many more bytes of the database were copied.
using CopiedBytes = std::function<void(qint64 bytes)>;

// The size of the open connection's database, in bytes.
qint64 databaseSize(Connection &connection);

// Where the replaced content of a file is kept while a copy writes over it.
enum class CopyJournal {
    OnDisk,   // the rollback journal beside the file: even a crash half way leaves the file whole
    InMemory, // half the writing: a failure still leaves the file whole, a crash does not, so only a caller
              // that keeps a copy of its own to put back after a crash (a restore's safety copy) uses it
};

// Replaces the whole content of the open connection with the database stored in `path`, in one write:
// the live file is fully old or fully new, and the connection goes on with the new content, in the
// program's journal mode, its pages checked. Nothing is written beside `path`.
QString copyFileIntoDatabase(const QString &path, Connection &destination, CopyJournal journal = CopyJournal::OnDisk,
                             const CopiedBytes &copied = {});

// Copies made one after the other on this thread, each read back and checked on two checking threads while
// the next ones are written: writing a copy mostly waits for the disk, and checking one mostly reads. What
// a check finds is told by failure() and finish(), naming the file.
class CheckedCopies {
public:
    // Run on the checking thread once a copy written by toFile() is sound and in its place; empty when
    // done, otherwise why not (a backup reads the file back there for its manifest).
    using AfterCheck = std::function<QString(const QString &path)>;

    // Without `pagesChecked`, a copy written by toFile() is taken as it is and only read back by
    // `afterCheck`.
    explicit CheckedCopies(bool pagesChecked = true, AfterCheck afterCheck = {});
    ~CheckedCopies(); // waits for the checks under way
    CheckedCopies(const CheckedCopies &) = delete;
    CheckedCopies &operator=(const CheckedCopies &) = delete;

    // Writes the open connection's database into a new owner-only file beside `path` now; on a checking
    // thread its pages are checked, and it takes the place of `path` (an older copy, even read-only, is
    // replaced only once the new one is complete and sound). Empty when written, otherwise why not.
    QString toFile(Connection &source, const QString &path, const CopiedBytes &copied = {});
    // As copyFileIntoDatabase(), without the check of the connection's pages: the caller asks for it with
    // checkLater() once it has done its own writing on that file.
    QString intoDatabase(const QString &path, Connection &destination, CopyJournal journal,
                         const CopiedBytes &copied = {});
    // Reads the connection's file back on a checking thread through a connection of its own; the
    // connection's file must not be written until finish().
    void checkLater(Connection &live);

    struct Failure {
        QString path;   // the copy or the live file that failed
        QString reason; // in French; empty while none has failed
        bool failed() const { return !reason.isEmpty(); }
    };
    // The first failure found so far, without waiting.
    Failure failure() const;
    // Waits for every check; the first failure, if any.
    Failure finish();

private:
    void runLater(const QString &path, std::function<QString()> check);
    void checkWhatComes();

    bool m_pagesChecked;
    AfterCheck m_afterCheck;
    mutable std::mutex m_mutex;
    std::condition_variable m_queued;
    std::condition_variable m_idle;
    std::deque<std::pair<QString, std::function<QString()>>> m_queue;
    int m_checking = 0;
    bool m_ending = false;
    Failure m_failure;
    std::vector<std::thread> m_threads;
};

// Why the file is no sound copy of a database (empty when it is one): not a database, damaged
// (`PRAGMA quick_check`), or, with a definition, without its table and columns. Nothing is written
// beside the file, not even by the engine.
QString databaseFileProblem(const QString &path, const TableDefinition *definition = nullptr);

// The number of rows of the definition's table in a database file; -1 when it cannot be read.
qint64 tableRowCount(const QString &path, const TableDefinition &definition);

// The folder of the open data files (on the server, this computer's data folder).
QString openDataFolder();
