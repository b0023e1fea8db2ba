#include "journals/PracticeTakings.h"

#include "acts/AccountLines.h"
#include "journals/PatientCodes.h"
#include "store/Store.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Codepatient, nom.
const QString PatientNameColumns = QStringLiteral("Select Codepatient,nom from fpatient");

// The bar hears of the lines every so many, often enough for it, not on each line.
constexpr qsizetype ProgressEveryRows = 64;

// Plain numbers (as the practice allocates codes) first, in their order, then any other code by its text.
bool codeBefore(QByteArrayView a, QByteArrayView b) {
    const auto plain = [](QByteArrayView code) {
        return !code.isEmpty() && code.front() != '0' &&
               std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const bool plainA = plain(a);
    const bool plainB = plain(b);
    if (plainA != plainB)
        return plainA;
    if (plainA && a.size() != b.size())
        return a.size() < b.size();
    return std::string_view(a.data(), size_t(a.size())) < std::string_view(b.data(), size_t(b.size()));
}

// The takings of a period, gathered as their lines come (by date, then as written), then put in their order
// once every patient's name is known: within a day, by name, then patient, then as written. Texts lie end to end
// in blocks; each line keeps where its texts start, its day and its patient.
class TakingsLines {
public:
    explicit TakingsLines(qsizetype expectedLines) : m_patientOfCode(expectedLines) {
        m_lines.reserve(size_t(expectedLines));
        m_text.reserve(size_t(expectedLines * TextBytesGuess));
    }

    void add(const StoredRow &row) {
        const QByteArrayView dayNumber = row.text(2);
        if (m_lines.empty() || std::string_view(dayNumber.data(), size_t(dayNumber.size())) != m_dayNumber) {
            m_dayNumber.assign(dayNumber.data(), size_t(dayNumber.size()));
            ++m_day;
        }
        Line line;
        line.day = m_day;
        line.patient = patientOf(row.text(0));
        line.date = keep(row.text(1));
        line.designation = keep(row.text(3));
        line.debit = keep(row.text(4));
        line.credit = keep(row.text(5));
        line.end = qsizetype(m_text.size());
        m_lines.push_back(line);
    }

    qsizetype patientCount() const { return qsizetype(m_patients.size()); }

    // Each patient met is named from the patient table: read whole for many patients, else looked up one by
    // one. A patient no longer in the table is named as deleted; the first row of a code is the one a lookup
    // finds.
    void nameThePatients(bool readWholeTable) {
        Connection &patients = db(Db::Dbpatient);
        if (readWholeTable) {
            patients.forEachStoredRow(PatientNameColumns, {}, [this](const StoredRow &row) {
                if (const PatientPlace *patient = m_patientOfCode.find(row.text(0)); patient && patient->place >= 0)
                    name(patient->place, row.text(1));
            });
        } else {
            for (size_t patient = 0; patient < m_patients.size(); ++patient)
                patients.forEachStoredRow(
                    PatientNameColumns + QStringLiteral(" where codepatient=?"),
                    {QString::fromUtf8(code(m_patients[patient]))},
                    [this, patient](const StoredRow &row) { name(qint32(patient), row.text(1)); });
        }
        for (size_t patient = 0; patient < m_patients.size(); ++patient)
            if (m_patients[patient].nameStart < 0)
                name(qint32(patient), deletedPatientName(QString::fromUtf8(code(m_patients[patient]))).toUtf8());
    }

    // The lines in their order, the balance running over them all; `progress` is told of each line written.
    void moveInto(CompactRows &rows, StoredAccountReader &account, const std::function<void(qsizetype)> &progress) {
        // Each patient's rank in the order of names, then codes: a day's lines are then sorted on numbers.
        const std::vector<qint32> rank = patientRanks();
        for (auto day = m_lines.begin(); day != m_lines.end();) {
            const auto next =
                std::find_if(day, m_lines.end(), [&day](const Line &line) { return line.day != day->day; });
            std::stable_sort(day, next, [&rank](const Line &a, const Line &b) {
                return rank[size_t(a.patient)] < rank[size_t(b.patient)];
            });
            day = next;
        }
        qsizetype written = 0;
        for (const Line &line : m_lines) {
            account.take(piece(line.debit, line.credit), piece(line.credit, line.end));
            rows.appendRow({piece(line.date, line.designation), name(m_patients[size_t(line.patient)]),
                            piece(line.designation, line.debit), account.due(), account.paid(), account.balance()});
            if (progress && ++written % ProgressEveryRows == 0)
                progress(written);
        }
    }

private:
    static constexpr qsizetype TextBytesGuess = 48;

    // The patients' ranks in the order of their names' UTF-8 bytes, then of their codes. Names are compared
    // first by their leading bytes taken as one number, which orders them as their bytes do.
    std::vector<qint32> patientRanks() const {
        struct Key {
            quint64 lead;
            qint32 patient;
        };
        std::vector<Key> keys(m_patients.size());
        for (size_t patient = 0; patient < keys.size(); ++patient) {
            const QByteArrayView text = name(m_patients[patient]);
            quint64 lead = 0;
            for (qsizetype i = 0; i < qsizetype(sizeof lead); ++i)
                lead = lead << 8 | (i < text.size() ? quint8(text[i]) : 0);
            keys[patient] = {lead, qint32(patient)};
        }
        std::sort(keys.begin(), keys.end(), [this](const Key &a, const Key &b) {
            if (a.lead != b.lead)
                return a.lead < b.lead;
            const Patient &patientA = m_patients[size_t(a.patient)];
            const Patient &patientB = m_patients[size_t(b.patient)];
            const QByteArrayView nameA = name(patientA);
            const QByteArrayView nameB = name(patientB);
            if (nameA != nameB)
                return std::string_view(nameA.data(), size_t(nameA.size())) <
                       std::string_view(nameB.data(), size_t(nameB.size()));
            return codeBefore(code(patientA), code(patientB));
        });
        std::vector<qint32> rank(keys.size());
        for (size_t place = 0; place < keys.size(); ++place)
            rank[size_t(keys[place].patient)] = qint32(place);
        return rank;
    }

    // Where a patient's code and name lie in the patients' text (the name's start -1 until it is known).
    struct Patient {
        qsizetype codeStart;
        qsizetype codeEnd;
        qsizetype nameStart = -1;
        qsizetype nameEnd = -1;
    };

    // Where each text of a line starts in the lines' text, each ending where the next starts.
    struct Line {
        qint32 day;
        qint32 patient;
        qsizetype date;
        qsizetype designation;
        qsizetype debit;
        qsizetype credit;
        qsizetype end;
    };

    // A code's place among the patients; -1 for a code not met.
    struct PatientPlace {
        qint32 place = -1;
    };

    qint32 patientOf(QByteArrayView code) {
        PatientPlace &known = m_patientOfCode[code];
        if (known.place < 0) {
            known.place = qint32(m_patients.size());
            const qsizetype start = qsizetype(m_patientText.size());
            m_patientText.append(code.data(), size_t(code.size()));
            m_patients.push_back({start, qsizetype(m_patientText.size())});
        }
        return known.place;
    }

    void name(qint32 place, QByteArrayView name) {
        Patient &patient = m_patients[size_t(place)];
        if (patient.nameStart >= 0)
            return;
        patient.nameStart = qsizetype(m_patientText.size());
        m_patientText.append(name.data(), size_t(name.size()));
        patient.nameEnd = qsizetype(m_patientText.size());
    }

    QByteArrayView code(const Patient &patient) const {
        return QByteArrayView(m_patientText.data() + patient.codeStart, patient.codeEnd - patient.codeStart);
    }
    QByteArrayView name(const Patient &patient) const {
        return QByteArrayView(m_patientText.data() + patient.nameStart, patient.nameEnd - patient.nameStart);
    }

    qsizetype keep(QByteArrayView text) {
        const qsizetype start = qsizetype(m_text.size());
        m_text.append(text.data(), size_t(text.size()));
        return start;
    }

    QByteArrayView piece(qsizetype start, qsizetype end) const {
        return QByteArrayView(m_text.data() + start, end - start);
    }

    std::vector<Line> m_lines;
    std::string m_text;
    qint32 m_day = -1;
    std::string m_dayNumber; // the date number of the day read last
    CodeTable<PatientPlace> m_patientOfCode;
    std::vector<Patient> m_patients;
    std::string m_patientText;
};

// About what a line of the takings takes in the list.
constexpr qsizetype TakingsRowBytesGuess = 80;

// A takings journal of more lines than this reads the whole patient table for their names.
constexpr qsizetype TakingsReadAllPatientsAbove = 2000;

} // namespace

JournalResult practiceTakings(const QStringList &bounds, const JournalProgress &progress) {
    const QString where = QStringLiteral(" from fReg where datenum>=? and datenum<=?");
    Connection &accounts = db(Db::DbReg);
    const qsizetype total = accounts.queryInteger(QStringLiteral("Select count(*)") + where, bounds);
    // The bar runs over the lines read, then over the lines written in their order.
    const auto tell = [&progress, total](qsizetype done) {
        if (progress)
            progress(done, 2 * total);
    };
    JournalResult result;
    result.everyPatient = true;
    TakingsLines lines(total);
    qsizetype done = 0;
    // By date, and within a day in the order the lines were written.
    accounts.forEachStoredRow(
        QStringLiteral("Select Codepatient,dateEx,datenum,des,debit,credit%1 order by datenum,rowid").arg(where),
        bounds, [&](const StoredRow &row) {
            if (done % ProgressEveryRows == 0)
                tell(done);
            ++done;
            lines.add(row);
        });
    lines.nameThePatients(done > TakingsReadAllPatientsAbove);
    result.rows.reserve(int(done) + 1, done * TakingsRowBytesGuess);
    StoredAccountReader account;
    lines.moveInto(result.rows, account, [&tell, done](qsizetype written) { tell(done + written); });
    result.count = int(done);
    QStringList totals = accountTotalsRow(account.sums());
    totals.insert(1, QString());
    result.rows.append(totals);
    result.totalsHighlighted = result.rows.size() >= 2;
    if (progress)
        progress(2 * total, 2 * total);
    return result;
}
