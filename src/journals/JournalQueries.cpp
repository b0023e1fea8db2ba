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
        qsizetype number = 0;
        bool plain = !code.isEmpty() && code.size() <= 9 && code.front() != '0';
        for (qsizetype i = 0; plain && i < code.size(); ++i) {
            plain = code[i] >= '0' && code[i] <= '9';
            number = number * 10 + (code[i] - '0');
        }
        if (plain && number < m_numberedBelow) {
            if (number >= qsizetype(m_byNumber.size()))
                m_byNumber.resize(size_t(std::max(number + 1, 2 * qsizetype(m_byNumber.size()))));
            return m_byNumber[size_t(number)];
        }
        return m_byText[std::string(code.data(), size_t(code.size()))];
    }

private:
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

// The patients the rows of a journal name, their cells composed once each and kept end to end in UTF-8.
// A long journal reads the patient table once; a short one looks up each patient it meets, once. A journal
// that shows the names alone reads nothing else (the age and family cells stay empty).
class PatientDirectory {
public:
    enum class Cells { All, NameOnly };

    explicit PatientDirectory(qsizetype expectedRows, Cells cells = Cells::All)
        : m_preloaded(expectedRows > PreloadAbove), m_namesOnly(cells == Cells::NameOnly),
          m_columns(m_namesOnly ? PatientNameColumns : PatientColumns), m_entries(expectedRows) {
        if (!m_preloaded)
            return;
        m_text.reserve(expectedRows * PatientBytesGuess);
        db(Db::Dbpatient).forEachStoredRow(m_columns, {}, [this](const StoredRow &row) { add(row.text(0), row); });
    }

    // Nothing for a code no longer in the patient table.
    std::optional<PatientCells> find(QByteArrayView code) {
        if (entry(code).start == NotRead && !m_preloaded) {
            db(Db::Dbpatient)
                .forEachStoredRow(m_columns + QStringLiteral(" where codepatient=?"), {QString::fromUtf8(code)},
                                  [this, code](const StoredRow &row) { add(code, row); });
            if (entry(code).start == NotRead)
                entry(code).start = Missing;
        }
        const Entry &found = entry(code);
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

    // Places in the patients' text, which stays far below 2 GB: small entries keep a long journal's patients
    // close together in memory.
    struct Entry {
        qint32 start = NotRead;
        qint32 nameEnd = 0;
        qint32 ageEnd = 0;
        qint32 familyEnd = 0;
    };

    Entry &entry(QByteArrayView code) { return m_entries[code]; }

    void add(QByteArrayView code, const StoredRow &row) {
        Entry &added = entry(code);
        // The first row of a code is the one a lookup would find.
        if (added.start >= 0)
            return;
        const QByteArrayView name = row.text(1);
        if (m_namesOnly) {
            added.start = qint32(m_text.size());
            added.nameEnd = added.ageEnd = added.familyEnd = qint32(added.start + name.size());
            m_text.resize(added.familyEnd);
            std::copy(name.begin(), name.end(), m_text.data() + added.start);
            return;
        }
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

    static constexpr qsizetype PreloadAbove = 2000;
    static constexpr qsizetype PatientBytesGuess = 40;
    bool m_preloaded;
    bool m_namesOnly;
    const QString &m_columns;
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

// About what a journal row takes, so a long journal is filled without being moved as it grows.
constexpr qsizetype RowBytesGuess = 96;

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

void addActRow(Journal journal, CompactRows &rows, int number, const StoredRow &act, const PatientCells &patient,
               std::string &room) {
    if (journal == Journal::Consultations) {
        rows.appendRow({act.text(0), act.text(1), patient.name, patient.age, patient.family, diagnosesCell(act, room)});
        return;
    }
    char numberText[16];
    const auto written = std::to_chars(std::begin(numberText), std::end(numberText), number);
    rows.appendRow(
        {QByteArrayView(numberText, written.ptr - numberText), act.text(1), patient.name, act.text(2), act.text(3)});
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
    PatientDirectory patients(total);
    JournalResult result;
    result.rows.reserve(int(total), total * RowBytesGuess);
    qsizetype done = 0;
    std::string room;
    acts.forEachStoredRow(QStringLiteral("Select %1%2 order by %3")
                              .arg(QLatin1String(source.columns), where, QLatin1String(source.order)),
                          values, [&](const StoredRow &act) {
                              if (progress && done % ProgressEveryRows == 0)
                                  progress(done, total);
                              ++done;
                              // Acts of a patient who has been deleted are left out and take no number.
                              const std::optional<PatientCells> patient = patients.find(act.text(0));
                              if (!patient)
                                  return;
                              ++result.count;
                              addActRow(journal, result.rows, result.count, act, *patient, room);
                          });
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

// One day of the takings, gathered as its lines come and put in the order of the names, and of the patients of
// one name, before it joins the journal. Its texts lie end to end in one block, each line's ending where the next
// line's start; the room is kept from day to day.
class TakingsDay {
public:
    void add(const StoredRow &row, QByteArrayView name) {
        Line line;
        line.code = keep(row.text(0));
        line.name = keep(name);
        line.date = keep(row.text(1));
        line.designation = keep(row.text(3));
        line.debit = keep(row.text(4));
        line.credit = keep(row.text(5));
        line.end = qsizetype(m_text.size());
        m_lines.push_back(line);
    }

    // The day's lines in their order, after the lines of the days before them.
    void moveInto(CompactRows &rows, StoredAccountReader &account) {
        std::stable_sort(m_lines.begin(), m_lines.end(), [this](const Line &a, const Line &b) {
            const QByteArrayView nameA = piece(a.name, a.date);
            const QByteArrayView nameB = piece(b.name, b.date);
            if (nameA != nameB)
                return std::string_view(nameA.data(), size_t(nameA.size())) <
                       std::string_view(nameB.data(), size_t(nameB.size()));
            return codeBefore(piece(a.code, a.name), piece(b.code, b.name));
        });
        for (const Line &line : m_lines) {
            account.take(piece(line.debit, line.credit), piece(line.credit, line.end));
            rows.appendRow({piece(line.date, line.designation), piece(line.name, line.date),
                            piece(line.designation, line.debit), account.due(), account.paid(), account.balance()});
        }
        m_lines.clear();
        m_text.clear();
    }

private:
    // Where each text starts in the block.
    struct Line {
        qsizetype code;
        qsizetype name;
        qsizetype date;
        qsizetype designation;
        qsizetype debit;
        qsizetype credit;
        qsizetype end;
    };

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
};

// About what a line of the takings takes in the list.
constexpr qsizetype TakingsRowBytesGuess = 80;

JournalResult takingsJournal(const QStringList &bounds, const JournalProgress &progress) {
    const QString where = QStringLiteral(" from fReg where datenum>=? and datenum<=?");
    Connection &accounts = db(Db::DbReg);
    const qsizetype total = accounts.queryInteger(QStringLiteral("Select count(*)") + where, bounds);
    PatientDirectory patients(total, PatientDirectory::Cells::NameOnly);
    JournalResult result;
    result.everyPatient = true;
    result.rows.reserve(int(total) + 1, total * TakingsRowBytesGuess);
    StoredAccountReader account;
    TakingsDay day;
    std::string dayNumber; // the date number of the day gathered
    qsizetype done = 0;
    // By date, and within a day in the order the lines were written.
    accounts.forEachStoredRow(
        QStringLiteral("Select Codepatient,dateEx,datenum,des,debit,credit%1 order by datenum,rowid").arg(where),
        bounds, [&](const StoredRow &row) {
            if (progress && done % ProgressEveryRows == 0)
                progress(done, total);
            ++done;
            const QByteArrayView number = row.text(2);
            if (std::string_view(number.data(), size_t(number.size())) != dayNumber) {
                day.moveInto(result.rows, account);
                dayNumber.assign(number.data(), size_t(number.size()));
            }
            const QByteArrayView code = row.text(0);
            if (const std::optional<PatientCells> patient = patients.find(code))
                day.add(row, patient->name);
            else
                day.add(row, deletedPatientName(QString::fromUtf8(code)).toUtf8());
        });
    day.moveInto(result.rows, account);
    result.count = int(done);
    QStringList totals = accountTotalsRow(account.sums());
    totals.insert(1, QString());
    result.rows.append(totals);
    result.totalsHighlighted = result.rows.size() >= 2;
    if (progress)
        progress(total, total);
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
