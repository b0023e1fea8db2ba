#pragma once

#include <QString>

// One program per data folder: two copies writing the same files would give two patients one code.
// The lock is the system's own lock on a file of the data folder: held while the program runs, released
// by the system when it ends however it ends, so a program that crashed leaves nothing to take over.
class DataFolderLock {
public:
    explicit DataFolderLock(const QString &dataFolder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock &) = delete;
    DataFolderLock &operator=(const DataFolderLock &) = delete;

    // False when another running program holds the folder, or when the lock file cannot be opened
    // (failureCause() then says why).
    bool tryLock();

    // Why the last tryLock() failed although no other program holds the folder, in French; empty when
    // another program holds it.
    QString failureCause() const { return m_failureCause; }

    static QString fileName(); // the lock file's name inside the data folder

private:
    QString m_path;
    int m_descriptor = -1;
    QString m_failureCause;
};
