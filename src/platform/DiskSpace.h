#pragma once

#include <QString>
#include <functional>

// The free space of a disk; tests can stand in for it.
namespace DiskSpace {

// Bytes the user can still write on the disk that holds `path` (or would hold it: a folder not made yet
// is on its nearest existing parent's disk); -1 when the system cannot tell.
qint64 available(const QString &path);

using Handler = std::function<qint64(const QString &path)>;
void setHandler(Handler handler);

} // namespace DiskSpace
