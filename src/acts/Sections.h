#pragma once

#include "store/Connection.h"
#include "store/Tables.h"

#include <QList>
#include <QStringList>

// The twelve sections of the medical record, in the order "load all sections" runs their loaders.
enum class Section {
    Examination,
    Prescription,
    Analyses,
    Radiology,
    SickLeave,
    Appointments,
    Certificate,
    Letters,
    Payments,
    MedicalHistory,
    SurgicalHistory,
    FamilyHistory,
};

constexpr int SectionCount = 12;

QList<Section> allSections();

// One section of the record: its place in the record window's grid, its title and the query its loader
// runs.
struct SectionDescriptor {
    Section section;
    int row;
    int column;
    const char *title;
    Db db;
    const char *query; // one value: the patient code
};

const SectionDescriptor &sectionDescriptor(Section section);

// The rows of a section's list, computed from the stored rows of one patient.
struct SectionRows {
    QList<QStringList> rows;
};

// The cell a section's list of `rowCount` rows highlights: the payments' current balance. None (-1) for the
// other sections and an empty list.
struct HighlightedCell {
    int row = -1;
    int column = -1;
};
HighlightedCell highlightedCell(Section section, int rowCount);

SectionRows sectionRowsFrom(Section section, const Rows &stored);

// The seven text lines of a stored row from column `first`, as the lists show them: a line shows when
// it holds text, or when it is empty and the next one holds text, so a blank line inside a text stays
// and trailing blank lines go.
QStringList shownTextLines(const Row &row, int first);

// Runs the section's query for the patient and computes its rows.
SectionRows loadSectionRows(Section section, const QString &patientCode);
