#include "store/DataPlace.h"

#include "store/Store.h"

namespace {

struct OpenPlace {
    bool onServer = false;
    ServerAddress server;
    QString dataFolder;
};

OpenPlace &openPlace() {
    static OpenPlace place;
    return place;
}

} // namespace

namespace DataPlace {

bool onServer() {
    return openPlace().onServer && store().isOpen();
}

const ServerAddress &server() {
    return openPlace().server;
}

QString dataFolder() {
    return openPlace().dataFolder;
}

void remember(const QString &folder, const ServerAddress *address) {
    openPlace() = {address != nullptr, address ? *address : ServerAddress{}, folder};
}

} // namespace DataPlace
