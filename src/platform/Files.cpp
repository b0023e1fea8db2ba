/*
 * File helpers that limit files and folders to their owner, and that replace a file only with a
 * complete one. writeWholeFile writes through QSaveFile; copyWholeFile copies into a partial name
 * and then renames it over the destination. Failures come back as the system's error text, or as a
 * CopyFailure holding the error number and a flag that is true when the failure was on the source.
 * realPath and isSameOrInside compare paths after resolving the links of the part that exists.
 */
#include "platform/Files.h"

#include "platform/SystemErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <filesystem>
#include <system_error>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

constexpr QFileDevice::Permissions OwnerReadWrite =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
// Folders also need the execute bit so their owner can enter them.
constexpr QFileDevice::Permissions OwnerFolder = OwnerReadWrite | QFileDevice::ExeOwner | QFileDevice::ExeUser;

// std::filesystem gets native separators and a wide string, so non-ASCII names pass unchanged.
std::filesystem::path nativePath(const QString &path) {
    return std::filesystem::path(QDir::toNativeSeparators(path).toStdWString());
}

// A descriptor closed when it goes.
class Descriptor {
public:
    // Takes ownership of the descriptor; a negative value means there is nothing to close.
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
        // Set to -1 so the destructor does not close a second time.
        m_descriptor = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int m_descriptor;
};

// The bytes of `from` written into the new file `to` with the given rights, on the disk when it returns.
Files::CopyFailure writeCopy(const QString &from, const QString &to, Files::CopyRights rights,
                             const std::function<void(qint64)> &copied) {
    // The flag true marks the source's failures (open and read); destination failures carry false.
    Descriptor in(::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0)
        return {errno, true};
    // Starts at owner read and write; SourceForOwner adds the source's permission bits, so a 0644
    // source gives 0644 and a 0400 source gives 0600.
    mode_t mode = S_IRUSR | S_IWUSR;
    if (rights == Files::CopyRights::SourceForOwner) {
        struct stat status {};
        if (::fstat(in.get(), &status) == 0)
            mode |= status.st_mode & 0777;
    }
    // O_TRUNC empties a file already at that name before the copy starts.
    Descriptor out(::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode));
    if (out.get() < 0)
        return {errno, false};
    // A 1 MiB buffer, reused for every read.
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t read = ::read(in.get(), buffer.data(), size_t(buffer.size()));
        // A read interrupted by a signal is retried.
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return {errno, true};
        if (read == 0)
            break;
        // write may take fewer bytes than asked, so the loop runs until the whole chunk is
        // written.
        for (ssize_t written = 0; written < read;) {
            const ssize_t step = ::write(out.get(), buffer.constData() + written, size_t(read - written));
            if (step < 0 && errno == EINTR)
                continue;
            if (step < 0)
                return {errno, false};
            written += step;
        }
        // Reports each chunk once it is written: a 2.5 MiB file gives 1 MiB, 1 MiB and then 0.5
        // MiB.
        if (copied)
            copied(read);
    }
    // The umask had its say at creation: the rights asked for are set whatever it was.
    if (::fchmod(out.get(), mode) != 0 || ::fsync(out.get()) != 0)
        return {errno, false};
    // The close result is returned too, so a failure that appears only at close still counts; 0
    // means it succeeded.
    return {out.close(), false};
}

} // namespace

namespace Files {

void restrictNewFilesToOwner() {
#ifdef Q_OS_UNIX
    ::umask(077);
#endif
}

bool makeOwnerOnlyFolder(const QString &path) {
    const QFileInfo info(path);
    // An existing folder is accepted as it is, with its rights untouched; an existing non-folder
    // fails.
    if (info.isDir())
        return true;
    if (info.exists())
        return false;
    // Each missing level is created owner-only, the outermost first.
    const QString parent = info.absolutePath();
    // The recursion stops at the root, where the parent path equals the path itself.
    if (parent != info.absoluteFilePath() && !makeOwnerOnlyFolder(parent))
        return false;
    return QDir().mkdir(path) && QFile::setPermissions(path, OwnerFolder);
}

bool createOwnerOnlyFile(const QString &path) {
#ifdef Q_OS_UNIX
    // Without O_TRUNC an existing file keeps its content; 0600 applies only when the file is
    // created here.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    ::close(descriptor);
    // Also reached for a file that already existed, whose wider rights are cut back here.
    tightenToOwner(path);
    return true;
#else
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Append);
#endif
}

void tightenToOwner(const QString &path) {
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    struct stat status;
    // lstat does not follow links, so a symbolic link, or a file the effective user does not own,
    // is left alone.
    if (::lstat(name.constData(), &status) != 0 || status.st_uid != ::geteuid() || S_ISLNK(status.st_mode))
        return;
    // Keeps only the owner bits: 0644 becomes 0600.
    if ((status.st_mode & 077) != 0)
        ::chmod(name.constData(), status.st_mode & 0700);
#else
    Q_UNUSED(path);
#endif
}

bool setOwnerOnly(const QString &file) {
    return QFile::setPermissions(file, OwnerReadWrite);
}

QString moveIntoPlace(const QString &completed, const QString &destination) {
    // A read-only mark on the old copy must not stop the new one (it does on some systems).
    if (QFileInfo::exists(destination))
        QFile::setPermissions(destination, QFile::permissions(destination) | QFileDevice::WriteOwner);
    std::error_code error;
    // The rename replaces the destination in one step; on failure the completed file is deleted
    // and the error text returned, and an empty string means success.
    std::filesystem::rename(nativePath(completed), nativePath(destination), error);
    if (error) {
        QFile::remove(completed);
        return SystemErrors::text(error.value());
    }
    return {};
}

QString writeWholeFile(const QString &path, const QByteArray &bytes) {
    QSaveFile file(path);
    // Unbuffered: a write the disk refuses fails here, never later at a commit that would still put an
    // empty file in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return SystemErrors::text(file);
    // On a short write cancelWriting leaves any earlier file at the path as it was.
    if (file.write(bytes) != bytes.size()) {
        const QString cause = SystemErrors::text(file);
        file.cancelWriting();
        return cause;
    }
    if (!file.commit())
        return SystemErrors::text(file);
    // The rights are narrowed only after the commit has put the new file in place.
    setOwnerOnly(path);
    return {};
}

CopyFailure copyWholeFile(const QString &from, const QString &to, const QString &partialEnding, CopyRights rights,
                          const std::function<void(qint64 bytes)> &copied) {
    const QString partial = to + partialEnding;
    std::error_code ignored;
    // Clears whatever an earlier run left at the partial name, a folder included, before writing
    // there.
    std::filesystem::remove_all(nativePath(partial), ignored);
    if (const CopyFailure failure = writeCopy(from, partial, rights, copied)) {
        // The partial file goes, so no half copy stays beside the destination.
        removeFile(partial);
        return failure;
    }
    if (QFileInfo::exists(to))
        QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner);
    std::error_code error;
    std::filesystem::rename(nativePath(partial), nativePath(to), error);
    if (error) {
        removeFile(partial);
        // A failed rename is a destination failure, so its flag is false.
        return {error.value(), false};
    }
    return {};
}

bool removeFile(const QString &path) {
    // A file that does not exist counts as removed.
    if (!QFileInfo::exists(path))
        return true;
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    return QFile::remove(path);
}

QString realPath(const QString &path) {
    // Walks up to the nearest existing ancestor, keeping the missing names in order; only that
    // ancestor is resolved, so /a/link/new, where /a/link points to /data, becomes /data/new.
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList missing;
    while (!QFileInfo::exists(existing)) {
        const QFileInfo info(existing);
        if (info.isRoot() || info.absolutePath() == existing)
            break;
        missing.prepend(info.fileName());
        existing = info.absolutePath();
    }
    const QString resolved = QFileInfo(existing).canonicalFilePath();
    const QString base = resolved.isEmpty() ? existing : resolved;
    return missing.isEmpty() ? base : QDir::cleanPath(base + QLatin1Char('/') + missing.join(QLatin1Char('/')));
}

bool isSameOrInside(const QString &inner, const QString &outer) {
    const QString in = realPath(inner);
    const QString out = realPath(outer);
    // Adding "/" keeps "/home/ab" from counting as inside "/home/a"; a root already ending in "/"
    // is used as it is.
    return in == out || in.startsWith(out.endsWith(u'/') ? out : out + u'/');
}

} // namespace Files
