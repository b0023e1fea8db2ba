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
    return address ? store().openServer(*address, slowOpening) : store().open(dataFolderOf(folder), slowOpening);
}

bool onServer() {
    return store().isOpen() && store().onServer();
}

const ServerAddress &server() {
    return openPlace().server;
}

QString workingFolder() {
    if (onServer())
        return openPlace().workingFolder;
    // On the files, the folder of the files open, however the store was opened.
    const QString data = openDataFolder();
    return data.isEmpty() ? openPlace().workingFolder : QFileInfo(data).absolutePath();
}

QString dataFolder() {
    const QString folder = workingFolder();
    return folder.isEmpty() ? QString() : dataFolderOf(folder);
}

} // namespace DataPlace
