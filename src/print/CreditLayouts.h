#pragma once

#include "print/JournalPrint.h"

// The credits journal, and the patient's account statement printed from the payments window in the same
// columns under its own title.
const JournalPrintLayout &creditsJournalLayout();
const JournalPrintLayout &accountStatementLayout();

// The credits journal of every patient: each line's patient name after its date, the amounts and the period
// where the one-patient journal has them.
const JournalPrintLayout &takingsJournalLayout();
// Printed under the title of the credits journal of every patient, where a patient's name goes.
inline const QString EveryPatientCaption = QStringLiteral("Tous les patients");
