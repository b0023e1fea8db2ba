#pragma once

#include <QString>

// Opens the medical record with that patient current and runs it until it closes. Defined in app/, where
// every window is known, so that the agenda and the record know nothing of each other.
void openPatientRecord(const QString &patientCode);
