#pragma once

#include "journals/JournalQueries.h"

#include <QStringList>

// The practice's takings over a period (its two date numbers): every patient's account lines with the patient's
// name after the date, by date, then name, then patient, then in the order they were written, the balance running
// over the whole list, closed by the totals line.
JournalResult practiceTakings(const QStringList &bounds, const JournalProgress &progress);
