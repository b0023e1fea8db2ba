#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A patient's whole record as one document reads it: the patient's details, then every section with its
// dated acts, oldest first. Plain data, gathered from the store and laid out on paper elsewhere.

// One column of a section: its title, its share of the width left of the date, and whether its cells are
// amounts, aligned on the right.
struct PatientFileColumn {
    QString title;
    int share;
    bool amount = false;
};

// One act: its date and its lines, each line one cell per column.
struct PatientFileAct {
    QString date;
    QList<QStringList> lines;
};

struct PatientFileSection {
    QString title;
    QList<PatientFileColumn> columns;
    QList<PatientFileAct> acts;
    QStringList closingLines; // said under the acts (the account's totals and balance)
};

struct PatientFile {
    QString code;
    QString name;
    QList<std::pair<QString, QString>> details; // label and value, in reading order
    QList<PatientFileSection> sections;
    bool complete = true; // false when a table could not be read (the store has said why)

    bool found() const { return !name.isEmpty() || !details.isEmpty(); }
    int actCount() const;
};

// What the record window says when a table could not be read: no half file goes to paper.
inline const QString IncompleteFileMessage =
    QStringLiteral("Le dossier du patient n'a pas pu être lu en entier : il n'est pas imprimé. ");

// The patient's file, sections in the order a reader follows a record: examinations and diagnoses,
// prescriptions, analyses with their results, radiology, sick leaves, certificates, letters, appointments,
// the three histories, and the account with its balance. A section without acts is kept, empty.
PatientFile gatherPatientFile(const QString &patientCode);
