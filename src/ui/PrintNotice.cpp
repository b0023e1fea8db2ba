/*
 * Only NothingToPrint gets a message; the outcome's bool is returned.
 */
#include "ui/PrintNotice.h"

#include "platform/Messages.h"

bool toldPrintOutcome(PrintOutcome outcome) {
    if (outcome.status == PrintOutcome::NothingToPrint)
        Messages::error(NothingToPrintMessage);
    return bool(outcome);
}
