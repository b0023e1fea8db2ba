#pragma once

#include "print/Page.h"
#include "print/PrinterFonts.h"

#include <QString>
#include <functional>

// What every print action shows when its list is empty.
inline const QString NothingToPrintMessage = QStringLiteral("Il n'y a rien à imprimer ! ");

// Draws one document (header, body, frame) on a started job with that job's printer fonts. Documents
// are plain functions of (page, fonts, data), so they can be drawn on a recording page as well.
using DrawDocument = std::function<void(Page &page, const PrinterFonts &fonts)>;

// Called after each printed sheet with the sheets done and their number, so that a window can show how
// far the printing is.
using PrintProgress = std::function<void(int done, int total)>;

// How a print action ended; true when a job was printed. "Nothing to print" is for the window to tell
// (NothingToPrintMessage); a cancelled dialog or a job that could not start ends quietly.
struct PrintOutcome {
    enum Status { Printed, NothingToPrint, NotPrinted };
    Status status;
    explicit operator bool() const { return status == Printed; }
};

// The flow of every print action: an empty count asks no printer; otherwise the print dialog, one
// job, the printer fonts for its page, the drawing, the end of the job.
PrintOutcome printDocument(int count, const DrawDocument &draw);
