#include "store/DataFolderLock.h"

#include "platform/SystemErrors.h"

#include <QDir>
#include <QFile>
#include <cerrno>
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
    m_failureCause.clear();
    const int descriptor = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        // A read-only folder, or a lock file of another account: nobody holds the folder, it cannot be used.
        m_failureCause = SystemErrors::text(errno);
        return false;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(descriptor);
        if (error != EWOULDBLOCK)
            m_failureCause = SystemErrors::text(error);
        return false;
    }
    ::fchmod(descriptor, 0600); // a lock file left by an older version may be readable by others
    m_descriptor = descriptor;
    return true;
}

QString DataFolderLock::fileName() {
    return QStringLiteral("Vireska.lock");
}
