#include "platform/DiskSpace.h"

#include <QFileInfo>
#include <QStorageInfo>

namespace {

DiskSpace::Handler &handler() {
    static DiskSpace::Handler instance;
    return instance;
}

} // namespace

namespace DiskSpace {

qint64 available(const QString &path) {
    if (handler())
        return handler()(path);
    // A folder not made yet is on the disk of its nearest existing parent.
    QFileInfo folder(path);
    while (!folder.exists() && !folder.isRoot() && folder.absolutePath() != folder.absoluteFilePath())
        folder = QFileInfo(folder.absolutePath());
    const QStorageInfo disk(folder.absoluteFilePath());
    return disk.isValid() ? disk.bytesAvailable() : -1;
}

void setHandler(Handler replacement) {
    handler() = std::move(replacement);
}

} // namespace DiskSpace
