#include "journals/JournalQueries.h"

#include "acts/AccountLines.h"
#include "common/FieldRules.h"
#include "store/Store.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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

// Codepatient, nom, age, umage, sf, enf.
const QString PatientColumns = QStringLiteral("Select Codepatient,nom,age,umage,sf,enf from fpatient");
// Codepatient, nom.
const QString PatientNameColumns = QStringLiteral("Select Codepatient,nom from fpatient");

// A value for each patient code met. Codes written as plain numbers (as the practice allocates them) are
// found by their number, any other code by its text; a code not met yet reads as a new T.
template <typename T> class CodeTable {
public:
    explicit CodeTable(qsizetype expectedCodes = 0) : m_numberedBelow(std::max<qsizetype>(4 * expectedCodes, 65536)) {}

    T &operator[](QByteArrayView code) {
        const qsizetype number = numberOf(code);
        if (number >= 0) {
            if (number >= qsizetype(m_byNumber.size()))
                m_byNumber.resize(size_t(std::max(number + 1, 2 * qsizetype(m_byNumber.size()))));
            return m_byNumber[size_t(number)];
        }
        return m_byText[std::string(code.data(), size_t(code.size()))];
    }

    // The value of a code met, or nothing.
    const T *find(QByteArrayView code) const {
        const qsizetype number = numberOf(code);
        if (number >= 0)
            return number < qsizetype(m_byNumber.size()) ? &m_byNumber[size_t(number)] : nullptr;
        const auto found = m_byText.find(std::string(code.data(), size_t(code.size())));
        return found == m_byText.end() ? nullptr : &found->second;
    }

private:
    // The number a code is found by, or -1 for a code found by its text.
    qsizetype numberOf(QByteArrayView code) const {
        qsizetype number = 0;
        bool plain = !code.isEmpty() && code.size() <= 9 && code.front() != '0';
        for (qsizetype i = 0; plain && i < code.size(); ++i) {
            plain = code[i] >= '0' && code[i] <= '9';
            number = number * 10 + (code[i] - '0');
        }
        return plain && number < m_numberedBelow ? number : -1;
    }

    qsizetype m_numberedBelow;
    std::vector<T> m_byNumber;
    std::unordered_map<std::string, T> m_byText;
};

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

    Entry &entry(QByteArrayView code) { return m_entries[code]; }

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

    // Up to this many patients wanted, each is looked up alone.
    static constexpr qsizetype LookUpAtMost = 1000;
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

// Up to this many acts, a journal gathers them before naming their patients and reads the cells of those
// patients alone; a longer journal meets most of the patient table, reads it whole first and writes each row as
// it comes (its acts are not held twice).
constexpr qsizetype GatherActsAtMost = 60000;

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
    const bool gathered = total <= GatherActsAtMost;
    PatientDirectory patients(total,
                              gathered ? PatientDirectory::Reading::WhenAsked : PatientDirectory::Reading::WholeTable);
    JournalResult result;
    result.rows.reserve(int(total), total * RowBytesGuess);
    // Acts of a patient who has been deleted are left out and take no number.
    const auto addRow = [&](const ActCells &act) {
        if (const std::optional<PatientCells> patient = patients.find(act.code)) {
            ++result.count;
            addActRow(journal, result.rows, result.count, act, *patient);
        }
    };
    CompactRows gatheredActs;
    if (gathered)
        gatheredActs.reserve(int(total), total * GatheredActBytesGuess);
    qsizetype done = 0;
    std::string room;
    acts.forEachStoredRow(QStringLiteral("Select %1%2 order by %3")
                              .arg(QLatin1String(source.columns), where, QLatin1String(source.order)),
                          values, [&](const StoredRow &row) {
                              if (progress && done % ProgressEveryRows == 0)
                                  progress(done, total);
                              ++done;
                              const ActCells act = actCells(journal, row, room);
                              if (!gathered) {
                                  addRow(act);
                                  return;
                              }
                              patients.want(act.code);
                              gatheredActs.appendRow({act.code, act.date, act.first, act.second});
                          });
    patients.readWanted();
    for (int act = 0; act < gatheredActs.size(); ++act)
        addRow({gatheredActs.utf8Cell(act, 0), gatheredActs.utf8Cell(act, 1), gatheredActs.utf8Cell(act, 2),
                gatheredActs.utf8Cell(act, 3)});
    if (progress)
        progress(total, total);
    return result;
}

JournalResult creditsJournal(const QString &patientCode, const QStringList &bounds) {
    const AccountLines lines = accountLinesFrom(db(Db::DbReg).query(
        QStringLiteral("Select * from fReg where codepatient=? and datenum>=? and datenum<=? order by datenum"),
        QStringList{patientCode} + bounds));
    JournalResult result;
    for (const QStringList &row : lines.rows)
        result.rows.append(row);
    result.count = int(lines.rows.size());
    result.rows.append(accountTotalsRow(lines));
    result.totalsHighlighted = result.rows.size() >= 2;
    return result;
}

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

JournalResult takingsJournal(const QStringList &bounds, const JournalProgress &progress) {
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
        return *patientCode == AllPatients ? takingsJournal(bounds, progress) : creditsJournal(*patientCode, bounds);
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
