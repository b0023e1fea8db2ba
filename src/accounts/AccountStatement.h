#pragma once

#include "print/JournalPrint.h"

#include <QString>

// The patient's account statement: every line of the account with its running balance and the totals
// line, from the first line's date to the last, on the journals' page.
JournalDocument accountStatement(const QString &patientCode, const QString &patientName);

// Prints it; an empty account asks no printer.
PrintOutcome printAccountStatement(const QString &patientCode, const QString &patientName);
