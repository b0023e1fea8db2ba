#pragma once

#include "common/NameSearch.h"
#include "patients/PatientFields.h"
#include "ui/CompactRows.h"
#include "ui/ReportList.h"

#include <QObject>

class QLineEdit;

// A window's list of patients, one row per patient (PatientFields::listRow). It is filled once when the
// window opens and then kept in step, row by row, by the saves and deletes of that window. What the user
// types in the name field narrows it, at each key, to the patients whose name matches (NameSearch); the
// field emptied, every patient is shown again in the list's order.
class PatientList : public QObject {
    Q_OBJECT
public:
    // Lives as long as the list it fills.
    explicit PatientList(ReportList &view);

    ReportList &view() const { return m_view; }

    // Fills the list with every stored patient, in name order, read straight into compact rows (the list of
    // a large practice opens at once and keeps little memory), and shows them all.
    void fill();

    // A saved patient: the first row holding its code gets the new values (the code cell stays), or a row
    // is added at the end when there is none. Shown if it matches what is typed.
    void put(const PatientFields &patient);

    // Removes the first row holding the code, if any.
    void remove(const QString &code);

    // Shows the patients whose name matches the typed text, every patient when nothing is typed.
    void showNamesMatching(QStringView typed);

    // Narrows the list as the user types in the field; the field emptied, by the user or by the form
    // being cleared, shows every patient again.
    void followNameField(QLineEdit *field);

    bool isNarrowed() const { return m_narrowed; }
    // Every patient of the list, shown or not.
    int patientCount() const { return m_narrowed ? m_every.size() : m_view.rowCount(); }

signals:
    // The list shows other rows (narrowed or shown whole again): their cell colours are to be set again.
    void rowsShown();

private:
    int everyRowOf(const QString &code) const;
    void showMatches();
    void makeKeys();

    ReportList &m_view;
    // Every patient while the list is narrowed; otherwise empty, the view holding them all.
    CompactRows m_every;
    // Every patient's name as the search compares it, in the order of every patient's row, once a name
    // has been typed.
    SearchKeys m_keys;
    bool m_keysReady = false;
    NameSearch m_search;
    bool m_narrowed = false;
};

// The same row operations on any report list of patients.

// The first row holding the code gets the patient's values (the code cell stays), or a row is added.
void putPatientRow(ReportList &list, const PatientFields &patient);

// Removes the first row holding the code, if any.
void removePatientRow(ReportList &list, const QString &code);

// The index of the first row holding the code, or -1.
int patientRowOf(const ReportList &list, const QString &code);
