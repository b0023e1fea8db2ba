/*
 * Turns one patient's stored rows of each record section into the rows the record window's lists
 * show, and describes every section: its grid place, title, connection and query. loadSectionRows
 * runs a section's query and hands the rows to sectionRowsFrom, which picks the shaping for that
 * section. The dated shapings use DateGroups to put an empty row between acts of different dates.
 * The payments come from accountLinesFrom, and highlightedCell points at their last row's balance.
 */
#include "acts/Sections.h"

#include "acts/AccountLines.h"
#include "store/Store.h"

#include <array>

namespace {

// Column 1 of the stored rows holds the date, the first cell of each list row.
constexpr int DateColumn = 1;

// Acts of different dates are parted by one empty row; the first act has none before it.
class DateGroups {
public:
    explicit DateGroups(QList<QStringList> &rows) : m_rows(rows) {}
    // Called before each stored row's cells: after the first act, a date that differs from the
    // previous one adds the separating empty row, so dates 10/01, 10/01, 12/01 give rows A, B,
    // blank, C.
    void startAct(const QString &date) {
        if (m_started && date != m_previous)
            m_rows.append(QStringList{});
        m_started = true;
        m_previous = date;
    }

private:
    QList<QStringList> &m_rows;
    QString m_previous;
    bool m_started = false;
};

// No separators here: each non-empty line of columns 3 to 6 is a row of its own beside the date.
QList<QStringList> examinationRows(const Rows &stored) {
    QList<QStringList> rows;
    for (const Row &row : stored)
        for (int line = 3; line <= 6; ++line)
            if (!row.value(line).isEmpty())
                rows.append({row[DateColumn], row[line]});
    return rows;
}

// Prescription, analyses and radiology: one row per line, acts parted by date.
QList<QStringList> datedLineRows(const Rows &stored) {
    QList<QStringList> rows;
    DateGroups groups(rows);
    for (const Row &row : stored) {
        groups.startAct(row.value(DateColumn));
        rows.append({row.value(DateColumn), row.value(4), row.value(5)});
    }
    return rows;
}

// Sick leave, certificate and letters: one row per shown text line, the act's fixed cells first.
QList<QStringList> textRows(const Rows &stored, const QList<int> &fixedColumns, int firstLine) {
    QList<QStringList> rows;
    DateGroups groups(rows);
    for (const Row &row : stored) {
        groups.startAct(row.value(DateColumn));
        // Every text line repeats the date and the fixed cells, so a letter of three lines shows
        // its recipient and subject three times.
        QStringList fixed{row.value(DateColumn)};
        for (int column : fixedColumns)
            fixed << row.value(column);
        for (const QString &line : shownTextLines(row, firstLine))
            rows.append(fixed + QStringList{line});
    }
    return rows;
}

// Copies the listed columns in order, without separators: appointments take the date and columns 3
// to 5, the histories the date and column 3.
QList<QStringList> plainRows(const Rows &stored, const QList<int> &columns) {
    QList<QStringList> rows;
    for (const Row &row : stored) {
        QStringList cells;
        for (int column : columns)
            cells << row.value(column);
        rows.append(cells);
    }
    return rows;
}

} // namespace

QStringList shownTextLines(const Row &row, int first) {
    QStringList shown;
    // j runs over the seven lines; nextHoldsText looks one line ahead, except for the seventh,
    // which has none after it.
    for (int j = 0; j < 7; ++j) {
        const QString line = row.value(first + j);
        const bool nextHoldsText = j < 6 && !row.value(first + j + 1).isEmpty();
        // Lines "a", "", "b" and four empty ones give "a", "", "b": the blank before "b" stays and
        // the four after it go.
        if (!line.isEmpty() || nextHoldsText)
            shown << line;
    }
    return shown;
}

QList<Section> allSections() {
    QList<Section> sections;
    // Relies on the enum's values running from 0 to SectionCount - 1 in declaration order.
    for (int i = 0; i < SectionCount; ++i)
        sections << Section(i);
    return sections;
}

const SectionDescriptor &sectionDescriptor(Section section) {
    // Indexed by the enum's value, so the entries must keep the enum's order: Section::Payments,
    // value 8, is the ninth entry. The three dated-line tables also order one date's lines by
    // ordre read as a number, then by rowid. Built once, on the first call.
    static const std::array<SectionDescriptor, SectionCount> descriptors{{
        {Section::Examination, 0, 0, "EXAMEN ET DIAGNOSTIC", Db::Dbexamen,
         "Select * from fexamen where codepatient=? order by datenum"},
        {Section::Prescription, 0, 1, "O R D O N N A N C E", Db::Dbord,
         "Select * from fOrd where codepatient=? order by datenum,cast(ordre as integer),rowid"},
        {Section::Analyses, 0, 2, "ANALYSES MEDICALES", Db::Dbanal,
         "Select * from fanal where codepatient=? order by datenum,cast(ordre as integer),rowid"},
        {Section::Radiology, 1, 0, "ECHOGRAPHIE / RADIOLOGIE", Db::Dbradio,
         "Select * from fRadio where codepatient=? order by datenum,cast(ordre as integer),rowid"},
        {Section::SickLeave, 1, 1, "CONGE DE MALADIE", Db::Dbconge,
         "Select * from fconge where codepatient=? order by datenum"},
        {Section::Appointments, 1, 2, "RENDEZ-VOUS", Db::Dbrv,
         "Select * from fRv where codepatient=? order by datenum"},
        {Section::Certificate, 2, 0, "CERTIFICAT MEDICAL", Db::Dbcertif,
         "Select * from fCertif where codepatient=? order by datenum"},
        {Section::Letters, 2, 1, "LETTRE DE RECOMMANDATION", Db::DbLR,
         "Select * from fLR where codepatient=? order by datenum"},
        {Section::Payments, 2, 2, "REGLEMENTS", Db::DbReg, "Select * from fReg where codepatient=? order by datenum"},
        {Section::MedicalHistory, 3, 0, "ANTECEDENTS MEDICAUX", Db::DbAntM,
         "Select * from fAntM where codepatient=? order by datenum"},
        {Section::SurgicalHistory, 3, 1, "ANTECEDENTS CHIRURGICAUX", Db::DbAntC,
         "Select * from fAntC where codepatient=? order by datenum"},
        {Section::FamilyHistory, 3, 2, "ANTECEDENTS FAMILIAUX", Db::DbAntF,
         "Select * from fAntF where codepatient=? order by datenum"},
    }};
    return descriptors[static_cast<int>(section)];
}

SectionRows sectionRowsFrom(Section section, const Rows &stored) {
    // Every enum value has its case; the final empty return is reached only for a value outside
    // the enum.
    switch (section) {
    case Section::Examination:
        return {examinationRows(stored)};
    case Section::Prescription:
    case Section::Analyses:
    case Section::Radiology:
        return {datedLineRows(stored)};
    case Section::SickLeave:
    case Section::Certificate:
        // Sick leave and certificates have no fixed cells; their text starts at column 3.
        return {textRows(stored, {}, 3)};
    case Section::Letters:
        // Letters repeat recipient and subject, columns 3 and 4, on each line; their text starts
        // at column 5.
        return {textRows(stored, {3, 4}, 5)};
    case Section::Appointments:
        return {plainRows(stored, {1, 3, 4, 5})};
    case Section::Payments:
        return {accountLinesFrom(stored).rows};
    case Section::MedicalHistory:
    case Section::SurgicalHistory:
    case Section::FamilyHistory:
        return {plainRows(stored, {1, 3})};
    }
    return {};
}

HighlightedCell highlightedCell(Section section, int rowCount) {
    // Only the payments list highlights, and only when it has at least one row.
    if (section != Section::Payments || rowCount <= 0)
        return {};
    // Column 4 of the last row: a list of 5 rows gives row 4, column 4.
    return {rowCount - 1, 4};
}

SectionRows loadSectionRows(Section section, const QString &patientCode) {
    const SectionDescriptor &descriptor = sectionDescriptor(section);
    return sectionRowsFrom(section, db(descriptor.db).query(QString::fromLatin1(descriptor.query), {patientCode}));
}
