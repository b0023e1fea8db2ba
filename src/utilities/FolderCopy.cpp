#include "utilities/FolderCopy.h"

#include "platform/Files.h"
#include "platform/SystemErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString copyFailure(const QString &file, const QString &reason) {
    return QStringLiteral("La copie du fichier %1 a échoué : %2").arg(QDir::toNativeSeparators(file), reason);
}

// A descriptor closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
    ~Descriptor() {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_descriptor; }
    // Closes now; the system's error number when closing fails (a write the disk refused late), else 0.
    int close() {
        const int result = ::close(m_descriptor);
        m_descriptor = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int m_descriptor;
};

// The bytes of `from` written into a new owner-only file `to`, on the disk when it returns; the system's
// error number, and which of the two files it concerns, when it fails.
int writeCopy(const QString &from, const QString &to, const CopiedFileBytes &copied, bool &onSource) {
    onSource = true;
    Descriptor in(::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0)
        return errno;
    onSource = false;
    Descriptor out(::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (out.get() < 0)
        return errno;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t read = ::read(in.get(), buffer.data(), size_t(buffer.size()));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0) {
            onSource = true;
            return errno;
        }
        if (read == 0)
            break;
        for (ssize_t written = 0; written < read;) {
            const ssize_t step = ::write(out.get(), buffer.constData() + written, size_t(read - written));
            if (step < 0 && errno == EINTR)
                continue;
            if (step < 0)
                return errno;
            written += step;
        }
        if (copied)
            copied(read);
    }
    if (::fsync(out.get()) != 0)
        return errno;
    return out.close();
}

QFileInfoList entriesOf(const QString &folder) {
    return QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                      QDir::Name);
}

} // namespace

bool isLiveOnlyFile(const QString &name) {
    for (const char *ending : {".lock", ".checked", "-journal", "-wal", "-shm", ".tmp", ".en-cours", ".precedente"})
        if (name.endsWith(QLatin1String(ending), Qt::CaseInsensitive))
            return true;
    return false;
}

QString copyOneFile(const QString &from, const QString &to, const CopiedFileBytes &copied) {
    const QString partial = to + QStringLiteral(".tmp");
    Files::removeFile(partial);
    bool onSource = false;
    if (const int error = writeCopy(from, partial, copied, onSource); error != 0) {
        Files::removeFile(partial);
        return copyFailure(onSource ? from : to, SystemErrors::text(error));
    }
    Files::setOwnerOnly(partial);
    if (const QString error = Files::moveIntoPlace(partial, to); !error.isEmpty())
        return copyFailure(to, error);
    return {};
}

QString copyFolderFiles(const QString &source, const QString &destination,
                        const std::function<bool(const QString &name)> &leaveOut, const CopiedFileBytes &copied) {
    if (source.isEmpty() || destination.isEmpty())
        return QStringLiteral("La copie est impossible sans dossier source et dossier de destination.");
    if (!Files::makeOwnerOnlyFolder(destination))
        return QStringLiteral("Le dossier %1 ne peut pas être créé.").arg(QDir::toNativeSeparators(destination));
    const QDir to(destination);
    for (const QFileInfo &entry : entriesOf(source)) {
        const QString name = entry.fileName();
        if (isLiveOnlyFile(name) || (leaveOut && leaveOut(name)))
            continue;
        const QString error = entry.isDir() ? copyFolderFiles(entry.filePath(), to.filePath(name), {}, copied)
                                            : copyOneFile(entry.filePath(), to.filePath(name), copied);
        if (!error.isEmpty())
            return error;
    }
    return {};
}

qint64 folderFilesSize(const QString &source, const std::function<bool(const QString &name)> &leaveOut) {
    qint64 size = 0;
    for (const QFileInfo &entry : entriesOf(source)) {
        if (isLiveOnlyFile(entry.fileName()) || (leaveOut && leaveOut(entry.fileName())))
            continue;
        size += entry.isDir() ? folderFilesSize(entry.filePath(), {}) : entry.size();
    }
    return size;
}
