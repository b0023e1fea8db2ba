#include "agenda/PatientRecordOpening.h"

#include "common/FieldRules.h"
#include "common/ProgramState.h"
#include "patients/PatientRecords.h"
#include "platform/Messages.h"
#include "record/MedicalRecordWindow.h"

void openPatientRecord(const QString &patientCode) {
    const std::optional<PatientFields> patient = storedPatient(patientCode);
    if (!patient) {
        Messages::error(PatientGoneMessage);
        return;
    }
    // As when the patient is chosen in the record: the header shows the patient, whose sections are loaded.
    programState().today = todayText();
    programState().currentPatientCode = patient->code;
    MedicalRecordWindow window;
    window.setOpensMaximised(true);
    window.showPatient({patient->code, patient->name, patient->ageText(), patient->telephone, patient->category});
    window.loadAllSections();
    window.run();
}
