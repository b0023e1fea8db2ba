#pragma once

#include "print/JournalPrint.h"

// The credits journal, and the patient's account statement printed from the payments window in the same
// columns under its own title.
const JournalPrintLayout &creditsJournalLayout();
const JournalPrintLayout &accountStatementLayout();
