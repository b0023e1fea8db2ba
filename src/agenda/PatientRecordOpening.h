#pragma once

#include <QString>

// Why the record of a patient no longer in the patient table cannot be opened.
inline const QString PatientGoneMessage =
    QStringLiteral("Ce patient n'est plus dans la table des patients : son dossier ne peut pas être ouvert.");

// Opens the medical record with that patient current and runs it until it closes. Defined in app/, where
// every window is known, so that the agenda and the record know nothing of each other.
void openPatientRecord(const QString &patientCode);
