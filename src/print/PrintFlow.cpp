/*
 * Asks for a job only when there is something to print, draws on it with fonts sized for its page,
 * then ends it.
 */
#include "print/PrintFlow.h"

#include "print/PrintJob.h"

PrintOutcome printDocument(int count, const DrawDocument &draw) {
    if (count <= 0)
        return {PrintOutcome::NothingToPrint};
    const std::unique_ptr<Page> page = PrintJob::start();
    if (!page)
        return {PrintOutcome::NotPrinted};
    const PrinterFonts fonts(*page);
    if (draw)
        draw(*page, fonts);
    page->endJob();
    return {PrintOutcome::Printed};
}
