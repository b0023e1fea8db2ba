#include "patients/PatientList.h"

#include "store/Store.h"

#include <QLineEdit>

namespace {

// Where each cell of a list row comes from in a stored fpatient row (PatientFields::fromStored reads the
// same positions); the age cell joins the age and its unit.
constexpr int AgeCell = -1;
constexpr int StoredAge = 6;
constexpr int StoredAgeUnit = 7;
constexpr int ListCellSources[] = {0, 1, 4, AgeCell, 8, 9, 10, 11, 2, 3, 13, 14};

constexpr int CodeCell = 0;
constexpr int NameCell = 1;

} // namespace

PatientList::PatientList(ReportList &view) : QObject(&view), m_view(view) {}

void PatientList::fill() {
    // The list of the last opening tells how much room this one needs (a little more for new patients).
    static int lastRows = 0;
    static qsizetype lastBytes = 0;
    CompactRows rows;
    rows.reserve(lastRows + lastRows / 64, lastBytes + lastBytes / 64);
    db(Db::Dbpatient)
        .forEachStoredRow(QStringLiteral("Select * from fpatient order by nom"), {}, [&rows](const StoredRow &row) {
            rows.startRow(int(std::size(ListCellSources)));
            for (const int source : ListCellSources) {
                if (source == AgeCell)
                    rows.addUtf8Cell({row.text(StoredAge), " ", row.text(StoredAgeUnit)});
                else
                    rows.addUtf8Cell({row.text(source)});
            }
        });
    lastRows = rows.size();
    lastBytes = rows.byteSize();
    m_keys.clear();
    m_keysReady = false;
    m_every.clear();
    m_narrowed = false;
    m_search = NameSearch();
    m_view.setRows(std::move(rows));
    emit rowsShown();
}

void PatientList::makeKeys() {
    // Made when the user first types a name, not when the list opens: most openings choose by a click.
    const CompactRows &rows = m_view.rows();
    m_keys.clear();
    m_keys.reserve(rows.size(), qsizetype(rows.size()) * 24);
    for (int row = 0; row < rows.size(); ++row)
        m_keys.append(rows.utf8Cell(row, NameCell));
    m_keysReady = true;
}

void PatientList::put(const PatientFields &patient) {
    const QByteArray name = patient.name.toUtf8();
    if (!m_narrowed) {
        const int row = patientRowOf(m_view, patient.code);
        putPatientRow(m_view, patient);
        if (m_keysReady && row < 0)
            m_keys.append(name);
        else if (m_keysReady)
            m_keys.replace(row, name);
        return;
    }
    const int row = everyRowOf(patient.code);
    QStringList cells = patient.listRow();
    if (row < 0) {
        m_every.append(cells);
        m_keys.append(name);
    } else {
        cells[CodeCell] = m_every.cell(row, CodeCell);
        m_every.replace(row, cells);
        m_keys.replace(row, name);
    }
    showMatches();
}

void PatientList::remove(const QString &code) {
    if (!m_narrowed) {
        const int row = patientRowOf(m_view, code);
        removePatientRow(m_view, code);
        if (m_keysReady)
            m_keys.remove(row);
        return;
    }
    const int row = everyRowOf(code);
    if (row < 0)
        return;
    m_every.remove(row);
    m_keys.remove(row);
    showMatches();
}

void PatientList::showNamesMatching(QStringView typed) {
    NameSearch search(typed);
    if (search == m_search)
        return;
    m_search = std::move(search);
    if (m_search.isEmpty()) {
        if (m_narrowed) {
            m_narrowed = false;
            m_view.setRows(std::move(m_every));
            m_every.clear();
            emit rowsShown();
        }
        return;
    }
    if (!m_narrowed) {
        if (!m_keysReady)
            makeKeys();
        // The view's rows become every patient's rows without a copy: the two share one block of memory
        // until the view is given the matching rows.
        m_every = m_view.rows();
        m_narrowed = true;
    }
    showMatches();
}

void PatientList::showMatches() {
    if (!m_narrowed)
        return;
    m_view.setRows(m_every.rowsAt(m_search.matchingRows(m_keys)));
    emit rowsShown();
}

void PatientList::followNameField(QLineEdit *field) {
    connect(field, &QLineEdit::textEdited, this, [this](const QString &typed) { showNamesMatching(typed); });
    connect(field, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text.isEmpty())
            showNamesMatching(text);
    });
}

int PatientList::everyRowOf(const QString &code) const {
    const QByteArray wanted = code.toUtf8();
    for (int row = 0; row < m_every.size(); ++row)
        if (m_every.utf8Cell(row, CodeCell) == wanted)
            return row;
    return -1;
}

int patientRowOf(const ReportList &list, const QString &code) {
    const CompactRows &rows = list.rows();
    const QByteArray wanted = code.toUtf8();
    for (int row = 0; row < rows.size(); ++row)
        if (rows.utf8Cell(row, CodeCell) == wanted)
            return row;
    return -1;
}

void putPatientRow(ReportList &list, const PatientFields &patient) {
    const int row = patientRowOf(list, patient.code);
    if (row < 0) {
        list.addRow(patient.listRow());
        return;
    }
    QStringList cells = patient.listRow();
    cells[CodeCell] = list.cell(row, CodeCell);
    list.setRow(row, cells);
}

void removePatientRow(ReportList &list, const QString &code) {
    if (const int row = patientRowOf(list, code); row >= 0)
        list.removeRow(row);
}
