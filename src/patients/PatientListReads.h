#pragma once

#include "common/NameSearch.h"
#include "ui/CompactRows.h"

#include <QList>
#include <QString>
#include <optional>

// What a patient list reads of the patient table, no more than it shows: the rows in the list's order
// (name, birth date, then the order they were stored in) a range at a time, the rows of a few patients,
// and every name for the search as the user types. Each read leaves out the stored rows given in `left`
// (the patients a window added while open: it shows them after the others). A read the store refuses
// gives nothing and the user is told; the rows read while a list is painted tell it once the painting is
// over.

// The rows of a patient list: code, name, birth date, age and unit ("45 ans"), sex, family situation,
// children, profession, address, telephone, category, social-security number.
constexpr int PatientListCellCount = 12;

// How many stored patients the list shows.
int storedPatientCount(const QList<qint64> &left);

// The `count` rows from `first` on, of `total` in all (read from whichever end is nearer, so the last
// rows come as fast as the first).
CompactRows storedPatientRange(int first, int count, int total, const QList<qint64> &left);

// Every patient's name alone, the `count` from `first` on, of `total` in all.
CompactRows storedPatientNameRange(int first, int count, int total);

// How many patients come before the first one named `name` in the list's order.
int storedPatientsNamedBefore(const QString &name);

// The rows of these stored rows, in the order given (a row no longer stored reads empty).
CompactRows storedPatientRows(const QList<qint64> &rowIds);

// Every name in the list's order, each beside its stored row.
struct StoredNames {
    QList<qint64> rowIds;
    SearchKeys keys;
};
StoredNames storedPatientNames(const QList<qint64> &left);

// The stored row of the patient with this code (the last stored, should the code be there twice).
std::optional<qint64> storedRowOfPatient(const QString &code);
