/*
 * Builds the list rows of the long sections straight from the engine's stored rows. Each row goes
 * through a helper that writes cells into one CompactRows as UTF-8 bytes, with no QString per
 * cell. Examinations, prescriptions, analyses and radiology take the act's date from column 1 of
 * each stored row. Payments go through an account reader that keeps its state from one stored row
 * to the next for the whole query.
 */
#include "record/SectionLists.h"

#include "acts/AccountLines.h"
#include "store/Store.h"
#include "ui/AccountRows.h"
#include "ui/CompactRows.h"

namespace {

constexpr int DateColumn = 1;

void addCell(CompactRows &rows, QByteArrayView text) {
    rows.addUtf8Cell(text.data(), text.size());
}

// One row per written line of the four, beside the examination's date.
void addExaminationRows(CompactRows &rows, const StoredRow &row) {
    // Columns 3 to 6 hold the examination's text lines, and each non-empty one becomes its own
    // two-cell row that repeats the date: an examination with lines in columns 3 and 5 gives two
    // rows.
    for (int line = 3; line <= 6; ++line) {
        const QByteArrayView text = row.text(line);
        if (text.isEmpty())
            continue;
        rows.startRow(2);
        addCell(rows, row.text(DateColumn));
        addCell(rows, text);
    }
}

// One row per line, acts of different dates parted by one empty row.
class DatedLineRows {
public:
    explicit DatedLineRows(CompactRows &rows) : m_rows(rows) {}
    void add(const StoredRow &row) {
        const QByteArrayView date = row.text(DateColumn);
        // The first row never gets a separator. After it, each change of date adds one empty row
        // (startRow(0)) before the new date's lines: dates A, A, B give A, A, empty, B.
        if (!m_started || date != QByteArrayView(m_previous)) {
            if (m_started)
                m_rows.startRow(0);
            m_started = true;
            // Copied, because the view points into the engine's current row, which the next step
            // may replace.
            m_previous = date.toByteArray();
        }
        // Three cells per line: the date, then columns 4 and 5 of the stored row.
        m_rows.startRow(3);
        addCell(m_rows, date);
        addCell(m_rows, row.text(4));
        addCell(m_rows, row.text(5));
    }

private:
    CompactRows &m_rows;
    QByteArray m_previous;
    bool m_started = false;
};

} // namespace

std::optional<CompactRows> compactSectionRows(Section section, const QString &patientCode) {
    const SectionDescriptor &descriptor = sectionDescriptor(section);
    const QString query = QString::fromLatin1(descriptor.query);
    CompactRows rows;
    switch (section) {
    case Section::Examination:
        db(descriptor.db).forEachStoredRow(query, {patientCode}, [&rows](const StoredRow &row) {
            addExaminationRows(rows, row);
        });
        return rows;
    case Section::Prescription:
    case Section::Analyses:
    case Section::Radiology: {
        // Lives across the whole query, so the date seen last carries from one stored row to the
        // next.
        DatedLineRows lines(rows);
        db(descriptor.db).forEachStoredRow(query, {patientCode}, [&lines](const StoredRow &row) { lines.add(row); });
        return rows;
    }
    case Section::Payments: {
        // Declared outside the callback so its state carries over every row of the patient's
        // payments.
        StoredAccountReader account;
        db(descriptor.db).forEachStoredRow(query, {patientCode}, [&](const StoredRow &row) {
            takeAccountRow(rows, account, row);
        });
        return rows;
    }
    case Section::SickLeave:
    case Section::Appointments:
    case Section::Certificate:
    case Section::Letters:
    case Section::MedicalHistory:
    case Section::SurgicalHistory:
    case Section::FamilyHistory:
        // The query is not run here for these seven sections; the caller gets nullopt.
        break;
    }
    // Their rows are read as text lists, cell by cell.
    return std::nullopt;
}
