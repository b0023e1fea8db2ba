#include "store/DataPlace.h"

#include "store/Store.h"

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
    return openPlace().workingFolder;
}

QString dataFolder() {
    return openPlace().workingFolder.isEmpty() ? QString() : dataFolderOf(openPlace().workingFolder);
}

} // namespace DataPlace
