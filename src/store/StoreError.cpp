/*
 * Holds one process-wide listener; report() passes each store error to it and does nothing when
 * none is set.
 */
#include "store/StoreError.h"

namespace StoreErrors {

namespace {

Listener &listener() {
    static Listener current;
    return current;
}

} // namespace

void setListener(Listener newListener) {
    listener() = std::move(newListener);
}

void report(const StoreError &error) {
    if (listener())
        listener()(error);
}

} // namespace StoreErrors
