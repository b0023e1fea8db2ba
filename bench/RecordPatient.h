#pragma once

#include "common/ProgramState.h"
#include "record/MedicalRecordWindow.h"

#include <QString>

// The record window and the windows opened from it work on the patient of its own header: a measure makes
// the patient current there, as choosing them in the patient window does.
inline void makeRecordCurrent(MedicalRecordWindow &record, const QString &code) {
    programState().currentPatientCode = code;
    record.showPatient({code, {}, {}, {}, {}});
}
