#include "store/DataPlace.h"

#include "store/DatabaseCopy.h"
#include "store/Store.h"

#include <QFileInfo>

namespace {

struct OpenPlace {
    QString workingFolder;
    ServerAddress server;
};

OpenPlace &openPlace() {
    static OpenPlace place;
    return place;
}

} // namespace

namespace DataPlace {

bool open(const QString &folder, const ServerAddress *address, const SlowOpeningReport &slowOpening) {
    openPlace() = {folder, address ? *address : ServerAddress{}};
    return address ? store().openServer(*address, slowOpening, dataFolderOf(folder))
                   : store().open(dataFolderOf(folder), slowOpening);
}

bool onServer() {
    return store().isOpen() && store().onServer();
}

const ServerAddress &server() {
    return openPlace().server;
}

// The store's own data folder, however it was opened.
QString workingFolder() {
    const QString data = openDataFolder();
    return data.isEmpty() ? openPlace().workingFolder : QFileInfo(data).absolutePath();
}

QString dataFolder() {
    const QString data = openDataFolder();
    return data.isEmpty() && !openPlace().workingFolder.isEmpty() ? dataFolderOf(openPlace().workingFolder) : data;
}

} // namespace DataPlace
