#include "platform/DiskSpace.h"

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
    const QStorageInfo disk(path);
    return disk.isValid() ? disk.bytesAvailable() : -1;
}

void setHandler(Handler replacement) {
    handler() = std::move(replacement);
}

} // namespace DiskSpace
