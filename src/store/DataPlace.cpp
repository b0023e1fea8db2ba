#include "store/DataPlace.h"

#include "store/DatabaseCopy.h"
#include "store/Store.h"

#include <QFileInfo>

namespace {

// The working folder last opened; the server's address is the store's own.
QString &openWorkingFolder() {
    static QString folder;
    return folder;
}

} // namespace

namespace DataPlace {

bool open(const QString &folder, const ServerAddress *address, const SlowOpeningReport &slowOpening) {
    openWorkingFolder() = folder;
    return address ? store().openServer(*address, slowOpening, dataFolderOf(folder))
                   : store().open(dataFolderOf(folder), slowOpening);
}

bool onServer() {
    return store().isOpen() && store().onServer();
}

const ServerAddress &server() {
    return store().serverAddress();
}

// The store's own data folder, however it was opened.
QString workingFolder() {
    const QString data = openDataFolder();
    return data.isEmpty() ? openWorkingFolder() : QFileInfo(data).absolutePath();
}

QString dataFolder() {
    const QString data = openDataFolder();
    return data.isEmpty() && !openWorkingFolder().isEmpty() ? dataFolderOf(openWorkingFolder()) : data;
}

} // namespace DataPlace
