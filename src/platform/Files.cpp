#include "platform/Files.h"

#include "platform/SystemErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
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
constexpr QFileDevice::Permissions OwnerFolder = OwnerReadWrite | QFileDevice::ExeOwner | QFileDevice::ExeUser;

std::filesystem::path nativePath(const QString &path) {
    return std::filesystem::path(QDir::toNativeSeparators(path).toStdWString());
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
    if (info.isDir())
        return true;
    if (info.exists())
        return false;
    // Each missing level is created owner-only, the outermost first.
    const QString parent = info.absolutePath();
    if (parent != info.absoluteFilePath() && !makeOwnerOnlyFolder(parent))
        return false;
    return QDir().mkdir(path) && QFile::setPermissions(path, OwnerFolder);
}

bool createOwnerOnlyFile(const QString &path) {
#ifdef Q_OS_UNIX
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    ::close(descriptor);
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
    if (::lstat(name.constData(), &status) != 0 || status.st_uid != ::geteuid() || S_ISLNK(status.st_mode))
        return;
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
    if (file.write(bytes) != bytes.size()) {
        const QString cause = SystemErrors::text(file);
        file.cancelWriting();
        return cause;
    }
    if (!file.commit())
        return SystemErrors::text(file);
    setOwnerOnly(path);
    return {};
}

bool removeFile(const QString &path) {
    if (!QFileInfo::exists(path))
        return true;
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    return QFile::remove(path);
}

QString realPath(const QString &path) {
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
    return in == out || in.startsWith(out.endsWith(u'/') ? out : out + u'/');
}

} // namespace Files
