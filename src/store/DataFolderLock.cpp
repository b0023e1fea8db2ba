#include "store/DataFolderLock.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

DataFolderLock::DataFolderLock(const QString &dataFolder) : m_path(QDir(dataFolder).filePath(fileName())) {}

DataFolderLock::~DataFolderLock() {
    // The file stays: removing it could let a program that opened it meanwhile lock a file no longer in
    // the folder while a third locks a new one.
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

bool DataFolderLock::tryLock() {
    if (m_descriptor >= 0)
        return true;
    // Nothing is written into the file and nothing waits for the disk: the lock is the system's, not the
    // file's contents.
    const int descriptor = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        return false;
    }
    ::fchmod(descriptor, 0600); // a lock file left by an older version may be readable by others
    m_descriptor = descriptor;
    return true;
}

QString DataFolderLock::fileName() {
    return QStringLiteral("Vireska.lock");
}
