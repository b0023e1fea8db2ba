#pragma once

#include <QString>
#include <QTemporaryDir>

// A real small disk for tests of full disks: a memory file system of the given size mounted on a
// temporary folder. Only the system's administrator can mount one; elsewhere isMounted() is false and
// the test says it was skipped.
class SmallDisk {
public:
    explicit SmallDisk(qint64 bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool isMounted() const { return m_mounted; }
    QString path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    bool m_mounted = false;
};
