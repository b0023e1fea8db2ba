#include "patients/PatientList.h"

#include "patients/PatientListReads.h"
#include "patients/PatientRecords.h"
#include "ui/RowSource.h"

#include <QLineEdit>
#include <optional>

namespace {

constexpr int CodeCell = 0;
constexpr int NameCell = 1;

} // namespace

// What the list shows, shared with the sources the view reads its rows from.
struct PatientList::Patients {
    // The patients the window added while open: stored, but shown after the others, in the order they were
    // added, their stored rows left out of the name order.
    QList<qint64> addedRowIds;
    CompactRows added;
    // The other stored patients, as last counted.
    int storedCount = 0;
    // Every name, stored then added, once a name has been typed since the last change.
    std::optional<StoredNames> names;
    // The rows of `names` the typed name matches.
    QList<int> matches;

    int total() const { return storedCount + added.size(); }

    int addedRowOf(const QString &code) const {
        const QByteArray wanted = code.toUtf8();
        for (int row = 0; row < added.size(); ++row)
            if (added.utf8Cell(row, CodeCell) == wanted)
                return row;
        return -1;
    }

    void readNames() {
        names = storedPatientNames(addedRowIds);
        storedCount = int(names->rowIds.size());
        for (int row = 0; row < added.size(); ++row)
            names->keys.append(added.utf8Cell(row, NameCell));
    }
};

namespace {

using Patients = PatientList::Patients;

// Every patient: the stored ones in name order, then those the window added.
class EveryPatient : public RowSource {
public:
    explicit EveryPatient(std::shared_ptr<Patients> patients) : m_patients(std::move(patients)) {}

    int rowCount() override {
        m_patients->storedCount = storedPatientCount(m_patients->addedRowIds);
        return m_patients->total();
    }

    CompactRows rows(int first, int count) override {
        const Patients &p = *m_patients;
        const int end = qMin(first + count, p.total());
        CompactRows rows = storedPatientRange(first, count, p.storedCount, p.addedRowIds);
        // Rows another program deleted meanwhile read empty until the list is filled again.
        while (rows.size() < qMin(end, p.storedCount) - first)
            rows.startRow(PatientListCellCount);
        for (int row = qMax(first, p.storedCount); row < end; ++row)
            rows.append(p.added.rowsAt({row - p.storedCount}));
        return rows;
    }

private:
    std::shared_ptr<Patients> m_patients;
};

// The patients whose name matches what is typed, in the list's order.
class MatchingPatients : public RowSource {
public:
    explicit MatchingPatients(std::shared_ptr<Patients> patients) : m_patients(std::move(patients)) {}

    int rowCount() override { return int(m_patients->matches.size()); }

    CompactRows rows(int first, int count) override {
        const Patients &p = *m_patients;
        if (!p.names)
            return {};
        const QList<int> shown = p.matches.mid(first, count);
        const int stored = int(p.names->rowIds.size());
        QList<qint64> rowIds;
        for (const int name : shown)
            if (name < stored)
                rowIds << p.names->rowIds.at(name);
        const CompactRows storedRows = storedPatientRows(rowIds);
        CompactRows rows;
        int next = 0;
        for (const int name : shown)
            rows.append(name < stored ? storedRows.rowsAt({next++}) : p.added.rowsAt({name - stored}));
        return rows;
    }

private:
    std::shared_ptr<Patients> m_patients;
};

} // namespace

PatientList::PatientList(ReportList &view) : QObject(&view), m_view(view), m_patients(std::make_shared<Patients>()) {}

PatientList::~PatientList() = default;

void PatientList::fill() {
    m_patients = std::make_shared<Patients>();
    m_search = NameSearch();
    showEveryPatient();
}

int PatientList::patientCount() const {
    return m_patients->total();
}

void PatientList::showEveryPatient() {
    m_view.showRowsOf(std::make_shared<EveryPatient>(m_patients));
}

void PatientList::showMatches() {
    if (!m_patients->names)
        m_patients->readNames();
    m_patients->matches = m_search.matchingRows(m_patients->names->keys);
}

void PatientList::put(const SavedPatient &saved) {
    Patients &p = *m_patients;
    if (saved.inserted) {
        // A patient whose stored row cannot be read back shows in its place among the others.
        if (const std::optional<qint64> rowId = storedRowOfPatient(saved.fields.code)) {
            p.addedRowIds << *rowId;
            p.added.append(saved.fields.listRow());
        }
    } else if (const int row = p.addedRowOf(saved.fields.code); row >= 0) {
        QStringList cells = saved.fields.listRow();
        cells[CodeCell] = p.added.cell(row, CodeCell);
        p.added.replace(row, cells);
    }
    followChange();
}

void PatientList::remove(const QString &code) {
    Patients &p = *m_patients;
    if (const int row = p.addedRowOf(code); row >= 0) {
        p.added.remove(row);
        p.addedRowIds.removeAt(row);
    }
    followChange();
}

void PatientList::followChange() {
    m_patients->names.reset();
    if (isNarrowed())
        showMatches();
    m_view.sourceRowsChanged();
}

void PatientList::showNamesMatching(QStringView typed) {
    NameSearch search(typed);
    if (search == m_search)
        return;
    m_search = std::move(search);
    if (m_search.isEmpty()) {
        showEveryPatient();
        return;
    }
    showMatches();
    m_view.showRowsOf(std::make_shared<MatchingPatients>(m_patients));
}

void PatientList::followNameField(QLineEdit *field) {
    connect(field, &QLineEdit::textEdited, this, [this](const QString &typed) { showNamesMatching(typed); });
    connect(field, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (text.isEmpty())
            showNamesMatching(text);
    });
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
