/*
 * Installs a store error listener that shows each error's title and text through Messages.
 */
#include "ui/StoreErrorMessages.h"

#include "platform/Messages.h"
#include "store/StoreError.h"

void showStoreErrorsToTheUser() {
    StoreErrors::setListener([](const StoreError &error) { Messages::show(error.title, error.text); });
}
