#pragma once

#include "print/PrintFlow.h"

// Tells the user when a print action had nothing to print; true when a job was printed.
bool toldPrintOutcome(PrintOutcome outcome);
