#pragma once

#include <QString>
#include <functional>

// The free space of a disk; tests can stand in for it.
namespace DiskSpace {

// Bytes the user can still write on the disk that holds `path` (an existing file or folder); -1 when
// the system cannot tell.
qint64 available(const QString &path);

using Handler = std::function<qint64(const QString &path)>;
void setHandler(Handler handler);

} // namespace DiskSpace
