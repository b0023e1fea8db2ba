#include "journals/JournalQueries.h"

#include "journals/PatientCodes.h"
#include "journals/PracticeTakings.h"

#include "acts/AccountLines.h"
#include "common/FieldRules.h"
#include "store/Store.h"
#include "ui/AccountRows.h"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

const QString AllPatients = QStringLiteral("0");

QByteArrayView withoutOuterSpaces(QByteArrayView text) {
    while (!text.isEmpty() && text.front() == ' ')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == ' ')
        text.chop(1);
    return text;
}

// Up to this many patients wanted, each is looked up alone.
constexpr qsizetype LookUpAtMost = 1000;

// Codepatient, nom, age, umage, sf, enf.
const QString PatientColumns = QStringLiteral("Select Codepatient,nom,age,umage,sf,enf from fpatient");

// What a journal shows of a patient: the name, the age and its unit, the family situation and children.
struct PatientCells {
    QByteArrayView name;
    QByteArrayView age;
    QByteArrayView family;
};

// The patients the rows of a journal name, their cells composed once each and kept end to end in UTF-8. A
// journal meeting most of the patient table reads it whole at once. Otherwise each patient is read when first
// asked for, or, for codes marked wanted beforehand, all together: a few looked up one by one, more from one
// reading of the table that keeps theirs alone.
class PatientDirectory {
public:
    enum class Reading { WholeTable, WhenAsked };

    PatientDirectory(qsizetype expectedCodes, Reading reading)
        : m_wholeTable(reading == Reading::WholeTable), m_entries(expectedCodes) {
        if (!m_wholeTable)
            return;
        m_text.reserve(expectedCodes * PatientBytesGuess);
        db(Db::Dbpatient).forEachStoredRow(PatientColumns, {}, [this](const StoredRow &row) {
            add(entry(row.text(0)), row);
        });
    }

    void want(QByteArrayView code) {
        Entry &wanted = entry(code);
        if (wanted.start == NotRead) {
            wanted.start = Wanted;
            ++m_wanted;
        }
    }

    void readWanted() {
        if (m_wanted == 0)
            return;
        if (m_wanted > LookUpAtMost) {
            db(Db::Dbpatient).forEachStoredRow(PatientColumns, {}, [this](const StoredRow &row) {
                const Entry *found = m_entries.find(row.text(0));
                if (found && found->start == Wanted)
                    add(entry(row.text(0)), row);
            });
            // Those still wanted are no longer in the table.
            m_wantedAllRead = true;
        }
        m_wanted = 0;
    }

    // Brings the patient's cells close to the processor ahead of find(): patients come in no order, and a
    // long journal otherwise waits on memory for most of its rows.
    void prefetch(QByteArrayView code) const {
        const Entry *found = m_entries.find(code);
        if (found && found->start >= 0) {
#if defined(__GNUC__)
            const char *cells = m_text.constData() + found->start;
            __builtin_prefetch(cells);
            __builtin_prefetch(cells + 63);
#endif
        }
    }

    // Nothing for a code no longer in the patient table.
    std::optional<PatientCells> find(QByteArrayView code) {
        Entry &found = entry(code);
        if ((found.start == NotRead || (found.start == Wanted && !m_wantedAllRead)) && !m_wholeTable) {
            db(Db::Dbpatient)
                .forEachStoredRow(PatientColumns + QStringLiteral(" where codepatient=?"), {QString::fromUtf8(code)},
                                  [this, &found](const StoredRow &row) { add(found, row); });
            if (found.start < 0)
                found.start = Missing;
        }
        if (found.start < 0)
            return std::nullopt;
        const QByteArrayView text(m_text);
        return PatientCells{text.sliced(found.start, found.nameEnd - found.start),
                            text.sliced(found.nameEnd, found.ageEnd - found.nameEnd),
                            text.sliced(found.ageEnd, found.familyEnd - found.ageEnd)};
    }

private:
    static constexpr qint32 NotRead = -2;
    static constexpr qint32 Missing = -1;
    static constexpr qint32 Wanted = -3;

    // Places in the patients' text, which stays far below 2 GB: small entries keep a long journal's patients
    // close together in memory.
    struct Entry {
        qint32 start = NotRead;
        qint32 nameEnd = 0;
        qint32 ageEnd = 0;
        qint32 familyEnd = 0;
    };

    Entry &entry(QByteArrayView code) {
        return m_entries[code];
    }

    void add(Entry &added, const StoredRow &row) {
        // The first row of a code is the one a lookup would find.
        if (added.start >= 0)
            return;
        const QByteArrayView name = row.text(1);
        const QByteArrayView age = row.text(2);
        const QByteArrayView unit = row.text(3);
        const auto [situation, children] = familyCell(row.text(4), row.text(5));
        const bool spaceBetween = !situation.isEmpty() && !children.isEmpty();
        const qsizetype familySize = situation.size() + (spaceBetween ? 1 : 0) + children.size();
        added.start = qint32(m_text.size());
        added.nameEnd = qint32(added.start + name.size());
        added.ageEnd = qint32(added.nameEnd + age.size() + 1 + unit.size());
        added.familyEnd = qint32(added.ageEnd + familySize);
        m_text.resize(added.familyEnd);
        char *place = m_text.data() + added.start;
        place = std::copy(name.begin(), name.end(), place);
        place = std::copy(age.begin(), age.end(), place);
        *place++ = ' ';
        place = std::copy(unit.begin(), unit.end(), place);
        place = std::copy(situation.begin(), situation.end(), place);
        if (spaceBetween)
            *place++ = ' ';
        std::copy(children.begin(), children.end(), place);
    }

    // The family situation and the children joined by a space, the whole without outer spaces: the two parts
    // left to write, a space going between them when both are there.
    static std::pair<QByteArrayView, QByteArrayView> familyCell(QByteArrayView situation, QByteArrayView children) {
        situation = withoutOuterSpaces(situation).isEmpty() ? QByteArrayView() : situation;
        children = withoutOuterSpaces(children).isEmpty() ? QByteArrayView() : children;
        if (situation.isEmpty())
            return {QByteArrayView(), withoutOuterSpaces(children)};
        while (situation.front() == ' ')
            situation = situation.sliced(1);
        if (children.isEmpty())
            return {withoutOuterSpaces(situation), QByteArrayView()};
        while (children.back() == ' ')
            children.chop(1);
        return {situation, children};
    }

    static constexpr qsizetype PatientBytesGuess = 40;
    bool m_wholeTable;
    qsizetype m_wanted = 0;
    bool m_wantedAllRead = false;
    CodeTable<Entry> m_entries;
    QByteArray m_text;
};

// The patient a journal is asked for: "0" for every patient, nothing when the name is unknown.
std::optional<QString> requestedPatient(const QString &name) {
    if (name.isEmpty())
        return AllPatients;
    const std::optional<Row> first = db(Db::Dbpatient)
                                         .findRow(QStringLiteral("Select Codepatient from fpatient where nom=?"),
                                                  {name}, [](const Row &) { return true; });
    if (!first)
        return std::nullopt;
    return first->value(0);
}

QStringList period(const JournalRequest &request) {
    return {QString::number(dateNumber(request.from)), QString::number(dateNumber(request.to))};
}

// The acts of the period for one patient or for all, by date and then in the order of the act's lines:
// the patient code, the date and the journal's own cells.
struct ActSource {
    Db db;
    const char *columns;
    const char *table;
    const char *order;
};

// About what a journal row takes, so a long journal is filled without being moved as it grows; and what an act
// gathered before its row takes.
constexpr qsizetype RowBytesGuess = 96;
constexpr qsizetype GatheredActBytesGuess = 64;

// A long journal reports its progress every so many rows, often enough for the bar, not on each row.
constexpr qsizetype ProgressEveryRows = 64;

// Where the diagnoses of a consultation start among its columns.
constexpr int FirstDiagnosis = 2;

// A day's analyses or radiology keep each patient's lines together, in the order they were written.
constexpr const char *PatientByPatientOrder = "datenum,cast(Codepatient as integer),cast(ordre as integer),rowid";

ActSource actSource(Journal journal) {
    switch (journal) {
    case Journal::Consultations:
        return {Db::Dbexamen, "Codepatient,dateEx,diag1,diag2,diag3,diag4,diag5", "fExamen", "datenum"};
    case Journal::Analyses:
        return {Db::Dbanal, "Codepatient,dateEx,anal,Res", "fanal", PatientByPatientOrder};
    default:
        return {Db::Dbradio, "Codepatient,dateEx,Radio,Res", "fradio", PatientByPatientOrder};
    }
}

// The five diagnoses, each without outer spaces, joined by "." even when empty; `joined` is room reused row
// after row.
QByteArrayView diagnosesCell(const StoredRow &act, std::string &joined) {
    joined.clear();
    for (int column = FirstDiagnosis; column < FirstDiagnosis + 5; ++column) {
        if (column > FirstDiagnosis)
            joined += '.';
        const QByteArrayView diagnosis = withoutOuterSpaces(act.text(column));
        joined.append(diagnosis.data(), size_t(diagnosis.size()));
    }
    return QByteArrayView(joined.data(), qsizetype(joined.size()));
}

// What a journal row shows of an act: the patient's code, the date, then the diagnoses (consultations) or the
// designation and the result (analyses, radiology).
struct ActCells {
    QByteArrayView code;
    QByteArrayView date;
    QByteArrayView first;
    QByteArrayView second;
};

ActCells actCells(Journal journal, const StoredRow &act, std::string &room) {
    if (journal == Journal::Consultations)
        return {act.text(0), act.text(1), diagnosesCell(act, room), {}};
    return {act.text(0), act.text(1), act.text(2), act.text(3)};
}

void addActRow(Journal journal, CompactRows &rows, int number, const ActCells &act, const PatientCells &patient) {
    if (journal == Journal::Consultations) {
        rows.appendRow({act.code, act.date, patient.name, patient.age, patient.family, act.first});
        return;
    }
    char numberText[16];
    const auto written = std::to_chars(std::begin(numberText), std::end(numberText), number);
    rows.appendRow(
        {QByteArrayView(numberText, written.ptr - numberText), act.date, patient.name, act.first, act.second});
}

// The row of an act whose patient is still in the patient table; acts of a patient who has been deleted are
// left out and take no number.
void addRowOfAct(Journal journal, PatientDirectory &patients, JournalResult &result, const ActCells &act) {
    if (const std::optional<PatientCells> patient = patients.find(act.code)) {
        ++result.count;
        addActRow(journal, result.rows, result.count, act, *patient);
    }
}

// The rows of acts held as {code, date, first, second}, in their order.
void addRowsOfActs(Journal journal, PatientDirectory &patients, JournalResult &result, const CompactRows &acts) {
    // The patients of the acts a few rows ahead are fetched while this one is written.
    constexpr int FetchAhead = 8;
    for (int act = 0; act < acts.size(); ++act) {
        if (act + FetchAhead < acts.size())
            patients.prefetch(acts.utf8Cell(act + FetchAhead, 0));
        addRowOfAct(journal, patients, result,
                    {acts.utf8Cell(act, 0), acts.utf8Cell(act, 1), acts.utf8Cell(act, 2), acts.utf8Cell(act, 3)});
    }
}

// A long journal's rows are written on a second thread while this one reads the acts: reading waits on the
// engine, writing on memory, and each goes at its own pace. The acts go over in small batches, a few at a
// time, so that little is held twice. The writing thread alone touches the rows and the patients until
// finish().
class RowsWrittenBeside {
public:
    RowsWrittenBeside(Journal journal, PatientDirectory &patients, JournalResult &result)
        : m_journal(journal), m_patients(patients), m_result(result) {
        startBatch();
        m_writer = std::thread([this] { write(); });
    }
    ~RowsWrittenBeside() { finish(); }
    RowsWrittenBeside(const RowsWrittenBeside &) = delete;
    RowsWrittenBeside &operator=(const RowsWrittenBeside &) = delete;

    void add(const ActCells &act) {
        m_batch.appendRow({act.code, act.date, act.first, act.second});
        if (m_batch.size() == BatchRows)
            handOver();
    }

    // Every row written once this returns.
    void finish() {
        if (!m_writer.joinable())
            return;
        handOver();
        {
            const std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_ready.notify_one();
        m_writer.join();
    }

private:
    static constexpr int BatchRows = 2048;
    static constexpr size_t BatchesInFlight = 4;

    void startBatch() {
        m_batch = CompactRows();
        m_batch.reserve(BatchRows, BatchRows * GatheredActBytesGuess);
    }

    void handOver() {
        if (m_batch.isEmpty())
            return;
        {
            std::unique_lock lock(m_mutex);
            m_room.wait(lock, [this] { return m_batches.size() < BatchesInFlight; });
            m_batches.push_back(std::move(m_batch));
        }
        m_ready.notify_one();
        startBatch();
    }

    void write() {
        for (;;) {
            CompactRows batch;
            {
                std::unique_lock lock(m_mutex);
                m_ready.wait(lock, [this] { return !m_batches.empty() || m_finished; });
                if (m_batches.empty())
                    return;
                batch = std::move(m_batches.front());
                m_batches.pop_front();
            }
            m_room.notify_one();
            addRowsOfActs(m_journal, m_patients, m_result, batch);
        }
    }

    Journal m_journal;
    PatientDirectory &m_patients;
    JournalResult &m_result;
    CompactRows m_batch;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::condition_variable m_room;
    std::deque<CompactRows> m_batches;
    bool m_finished = false;
    std::thread m_writer;
};

// Up to this many acts, a journal may gather them before naming their patients and read the cells of those
// patients alone.
constexpr qsizetype GatherActsAtMost = 60000;

// A journal that meets a good part of the patient table reads it whole first, then writes each row as its act
// comes (beside the reading, its acts not held twice); a shorter one gathers its acts, then reads the cells of
// their patients alone.
bool readsWholePatientTable(qsizetype acts, bool everyone) {
    if (acts > GatherActsAtMost)
        return true;
    if (!everyone || acts <= LookUpAtMost)
        return false;
    // Measured on a practice of 20,000 patients: with half as many acts as patients, gathering them is
    // faster; with as many, reading the whole table is.
    const qint64 patients = db(Db::Dbpatient).queryInteger(QStringLiteral("Select count(*) from fpatient"));
    return 4 * acts >= 3 * patients;
}

JournalResult actsJournal(Journal journal, const QString &patientCode, const QStringList &bounds,
                          const JournalProgress &progress) {
    const ActSource source = actSource(journal);
    const bool everyone = patientCode == AllPatients;
    QString where = QStringLiteral(" from %1 where datenum>=? and datenum<=?").arg(QLatin1String(source.table));
    QStringList values = bounds;
    if (!everyone) {
        where += QStringLiteral(" and codepatient=?");
        values << patientCode;
    }
    Connection &acts = db(source.db);
    const qsizetype total = acts.queryInteger(QStringLiteral("Select count(*)") + where, values);
    const bool gathered = !readsWholePatientTable(total, everyone);
    PatientDirectory patients(total,
                              gathered ? PatientDirectory::Reading::WhenAsked : PatientDirectory::Reading::WholeTable);
    JournalResult result;
    result.rows.reserve(int(total), total * RowBytesGuess);
    CompactRows gatheredActs;
    std::optional<RowsWrittenBeside> writtenBeside;
    if (gathered)
        gatheredActs.reserve(int(total), total * GatheredActBytesGuess);
    else
        writtenBeside.emplace(journal, patients, result);
    qsizetype done = 0;
    std::string room;
    acts.forEachStoredRow(QStringLiteral("Select %1%2 order by %3")
                              .arg(QLatin1String(source.columns), where, QLatin1String(source.order)),
                          values, [&](const StoredRow &row) {
                              if (progress && done % ProgressEveryRows == 0)
                                  progress(done, total);
                              ++done;
                              const ActCells act = actCells(journal, row, room);
                              if (writtenBeside) {
                                  writtenBeside->add(act);
                                  return;
                              }
                              patients.want(act.code);
                              gatheredActs.appendRow({act.code, act.date, act.first, act.second});
                          });
    if (writtenBeside)
        writtenBeside->finish();
    patients.readWanted();
    addRowsOfActs(journal, patients, result, gatheredActs);
    if (progress)
        progress(total, total);
    return result;
}

JournalResult creditsJournal(const QString &patientCode, const QStringList &bounds) {
    JournalResult result;
    StoredAccountReader account;
    db(Db::DbReg).forEachStoredRow(
        QStringLiteral("Select * from fReg where codepatient=? and datenum>=? and datenum<=? order by datenum"),
        QStringList{patientCode} + bounds, [&](const StoredRow &row) {
            takeAccountRow(result.rows, account, row);
            ++result.count;
        });
    result.rows.append(accountTotalsRow(account.sums()));
    result.totalsHighlighted = result.rows.size() >= 2;
    return result;
}

} // namespace

QString deletedPatientName(const QString &code) {
    return QStringLiteral("Patient supprimé (code %1)").arg(code);
}

JournalResult runJournal(Journal journal, const JournalRequest &request, const JournalProgress &progress) {
    const std::optional<QString> patientCode = requestedPatient(request.patientName);
    if (!patientCode) {
        JournalResult unknown;
        unknown.patientFound = false;
        return unknown;
    }
    const QStringList bounds = period(request);
    if (journal == Journal::Credits)
        return *patientCode == AllPatients ? practiceTakings(bounds, progress) : creditsJournal(*patientCode, bounds);
    return actsJournal(journal, *patientCode, bounds, progress);
}

JournalPatientNames journalPatientNames() {
    struct Account {
        bool exists = false;
    };
    CodeTable<Account> accounts;
    db(Db::DbReg).forEachStoredRow(QStringLiteral("Select distinct Codepatient from fReg"), {},
                                   [&accounts](const StoredRow &row) { accounts[row.text(0)].exists = true; });
    // Read in table order and sorted here: the names' index would fetch every row out of order. The names
    // stay in UTF-8 end to end until they are in their order.
    struct Patient {
        qsizetype start;
        qsizetype size;
        bool hasAccount;
    };
    std::vector<Patient> patients;
    QByteArray text;
    db(Db::Dbpatient)
        .forEachStoredRow(QStringLiteral("Select Codepatient,nom from fpatient"), {}, [&](const StoredRow &row) {
            const QByteArrayView name = row.text(1);
            patients.push_back({text.size(), name.size(), accounts[row.text(0)].exists});
            text.append(name);
        });
    const QByteArrayView names(text);
    const auto nameOf = [&names](const Patient &patient) { return names.sliced(patient.start, patient.size); };
    // UTF-8 bytes sort as the names' texts do, except a character beyond the basic plane (a lead byte from
    // 0xF0) against one near the plane's end: such names are compared as texts.
    const bool beyondBasicPlane =
        std::any_of(names.begin(), names.end(), [](char byte) { return quint8(byte) >= 0xF0; });
    if (beyondBasicPlane)
        std::stable_sort(patients.begin(), patients.end(), [&](const Patient &a, const Patient &b) {
            return QString::fromUtf8(nameOf(a)) < QString::fromUtf8(nameOf(b));
        });
    else
        std::stable_sort(patients.begin(), patients.end(), [&](const Patient &a, const Patient &b) {
            return std::string_view(nameOf(a).data(), size_t(a.size)) <
                   std::string_view(nameOf(b).data(), size_t(b.size));
        });
    JournalPatientNames result;
    result.all.reserve(qsizetype(patients.size()));
    for (const Patient &patient : patients) {
        result.all << QString::fromUtf8(nameOf(patient));
        if (patient.hasAccount)
            result.withAccount << result.all.last();
    }
    return result;
}
