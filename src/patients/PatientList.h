#pragma once

#include "common/NameSearch.h"
#include "patients/PatientFields.h"
#include "ui/CompactRows.h"
#include "ui/ReportList.h"

#include <QObject>
#include <memory>

class QLineEdit;
struct SavedPatient;

// A window's list of patients, one row per patient (PatientFields::listRow), in name order. The list
// reads from the store only the rows it shows, as the user scrolls, so it opens at once whatever the size
// of the practice. The saves and deletes of its window change it row by row: a patient saved again is
// read again where it stands, a new patient is added at the end. What the user types in the name field
// narrows it, at each key, to the patients whose name matches (NameSearch); the field emptied, every
// patient is shown again.
class PatientList : public QObject {
    Q_OBJECT
public:
    // Lives as long as the list it fills.
    explicit PatientList(ReportList &view);
    ~PatientList() override;

    ReportList &view() const { return m_view; }

    // Shows every stored patient, in name order, from the first (the patients added since are then
    // among them, in their places).
    void fill();

    // A saved patient: read again where it stands, or added at the end when it was new. Shown if it
    // matches what is typed.
    void put(const SavedPatient &saved);

    // A deleted patient leaves the list.
    void remove(const QString &code);

    // Shows the patients whose name matches the typed text, every patient when nothing is typed. Every
    // name is read once, at the first name typed, not when the list opens.
    void showNamesMatching(QStringView typed);

    // Narrows the list as the user types in the field; the field emptied, by the user or by the form
    // being cleared, shows every patient again.
    void followNameField(QLineEdit *field);

    bool isNarrowed() const { return !m_search.isEmpty(); }
    // Every patient of the list, shown or not.
    int patientCount() const;

    struct Patients;

private:
    void showEveryPatient();
    void showMatches();
    // The rows shown were changed by a save or a delete.
    void followChange();

    ReportList &m_view;
    std::shared_ptr<Patients> m_patients;
    NameSearch m_search;
};

// The same row operations on any report list of patients holding its rows.

// The first row holding the code gets the patient's values (the code cell stays), or a row is added.
void putPatientRow(ReportList &list, const PatientFields &patient);

// Removes the first row holding the code, if any.
void removePatientRow(ReportList &list, const QString &code);

// The index of the first row holding the code, or -1.
int patientRowOf(const ReportList &list, const QString &code);
