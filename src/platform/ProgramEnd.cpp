#include "platform/ProgramEnd.h"

#include <QCoreApplication>

namespace {

ProgramEnd::Handler &handler() {
    static ProgramEnd::Handler instance;
    return instance;
}

} // namespace

namespace ProgramEnd {

void request() {
    if (handler())
        handler()();
    else
        QCoreApplication::exit(0); // every event loop of the thread is told to return, the windows' too
}

void setHandler(Handler replacement) {
    handler() = std::move(replacement);
}

} // namespace ProgramEnd
