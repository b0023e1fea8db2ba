/*
 * Opens the window of one section of a record for the patient shown in the record header. The
 * patient's code goes into the program state first, then the section picks its window. Several
 * sections share one window type and differ only in the kind passed to it.
 */
#include "record/SectionWindows.h"

#include "accounts/PaymentWindow.h"
#include "common/ProgramState.h"
#include "documents/AppointmentWindow.h"
#include "documents/HistoryWindow.h"
#include "documents/LetterWindow.h"
#include "documents/SevenLineWindow.h"
#include "patients/PatientWindow.h"
#include "record/DatedLineWindow.h"
#include "record/ExaminationWindow.h"
#include "ui/RecordLink.h"

void openPatientWindowFor(RecordLink &record) {
    // A plain forward to openPatientWindow with the same record.
    openPatientWindow(record);
}

void openSectionWindow(Section section, RecordLink &record) {
    // Section windows work on the patient of the record header; before a patient is chosen the header
    // only shows sample texts, and no act may be written for them.
    const QString code = record.patientCodeForSections();
    if (code.isEmpty())
        return;
    // Set before the switch, so it already holds this patient when the chosen window opens.
    programState().currentPatientCode = code;
    switch (section) {
    case Section::Examination:
        openExaminationWindow(record);
        break;
    case Section::Prescription:
        // Prescription, analyses and radiology all use the dated-line window, told apart by their
        // kind.
        openDatedLineWindow(prescriptionKind(), record);
        break;
    case Section::Analyses:
        openDatedLineWindow(analysesKind(), record);
        break;
    case Section::Radiology:
        openDatedLineWindow(radiologyKind(), record);
        break;
    case Section::Payments:
        openPaymentWindow(record);
        break;
    case Section::SickLeave:
        openSevenLineWindow(sickLeaveKind(), record);
        break;
    case Section::Appointments:
        openAppointmentWindow(record);
        break;
    case Section::Certificate:
        openSevenLineWindow(certificateKind(), record);
        break;
    case Section::Letters:
        openLetterWindow(record);
        break;
    case Section::MedicalHistory:
        openHistoryWindow(medicalHistoryKind(), record);
        break;
    case Section::SurgicalHistory:
        openHistoryWindow(surgicalHistoryKind(), record);
        break;
    case Section::FamilyHistory:
        openHistoryWindow(familyHistoryKind(), record);
        break;
    }
}
