#pragma once

#include "acts/Sections.h"

#include <QString>

class QWidget;
class ReportList;

// What the record header shows of the current patient.
struct PatientHeader {
    QString code;
    QString name;
    QString age; // age and unit joined by one space
    QString telephone;
    QString disease; // the patient's category
};

// What the windows opened from the medical record see of it: the patient of its header and its section
// lists, which they refill after each change. The record window is the one implementation; the section
// and patient windows know only this.
class RecordLink {
public:
    virtual PatientHeader header() const = 0;
    // The code a section window works on: the header's code, or empty while no patient was chosen.
    virtual QString patientCodeForSections() const = 0;
    // Makes a patient current: the header shows it.
    virtual void showPatient(const PatientHeader &patient) = 0;
    // Refills one section list (or all twelve, in order) for the current patient code.
    virtual void loadSection(Section section) = 0;
    virtual void loadAllSections() = 0;
    // The list of one section, for a window that changes a few of its rows in place.
    virtual ReportList *sectionList(Section section) const = 0;
    // The window the patient window opens over.
    virtual QWidget *recordWindow() = 0;

protected:
    ~RecordLink() = default;
};
