/*
 * Builds the benchmark's practice data once into a cache folder and hands back its working folder
 * to later runs. The exported functions check for a marker file. If it is missing, they wipe the
 * folder, let the store create the empty files, and have Generator fill them one file per
 * transaction. Parts added after the first generation each have their own marker, so an existing
 * cache gets only what it lacks. Generator draws from a fixed seed and keeps a current act date
 * that consecutive rows share.
 */
#include "BenchData.h"

#include "store/Store.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QStandardPaths>
#include <cstdio>
#include <random>
#include <sqlite3.h>

namespace {

// Per patient these give 10 examinations, 20 prescription lines, 5 analyses and 5 account lines;
// smaller or larger practices scale them by the same ratio.
constexpr int Patients = 20000;
constexpr int Examinations = 200000;
constexpr int PrescriptionLines = 400000;
constexpr int Analyses = 100000;
constexpr int AccountLines = 100000;
// A marker is an empty file in the working folder, and only its existence is checked.
const char *const Marker = "complete-1";
// The three patients of many sizes and the long medicine list came later: a practice generated
// before them gets them added once.
const char *const LargePatientsMarker = "large-patients-1";
// Stored medicine names, added beside the ten reference medicines by addLargePatients.
constexpr int StoredMedicines = 5000;
// The practice's appointments came later too: ten years of them, added once.
const char *const AppointmentsMarker = "appointments-1";
// Appointments for 20,000 patients; addAppointments scales this by the practice's size.
constexpr int Appointments = 100000;
// Then radiology and one patient's long account.
const char *const RadiologyMarker = "radiology-1";
constexpr int RadiologyLines = 50000;
const char *const LongAccountMarker = "long-account-1";

// patient() draws below(32) and below(18) for these two lists, so their lengths must stay 32 and
// 18. The other lists are indexed by `% 7`, `% 10` and `% 5` or below(7) and below(5), which match
// their sizes.
const char *const LastNames[] = {"BENALI",  "MARTIN",  "BERNARD", "DUBOIS",   "THOMAS", "ROBERT",   "RICHARD",
                                 "PETIT",   "DURAND",  "LEROY",   "MOREAU",   "SIMON",  "LAURENT",  "LEFEBVRE",
                                 "MICHEL",  "GARCIA",  "DAVID",   "BERTRAND", "ROUX",   "VINCENT",  "FOURNIER",
                                 "MOREL",   "GIRARD",  "ANDRE",   "MERCIER",  "BONNET", "FRANCOIS", "MARTINEZ",
                                 "LEGRAND", "GARNIER", "FAURE",   "ROUSSEL"};
const char *const FirstNames[] = {"JEAN",  "MARIE", "PIERRE", "ANNE",  "PAUL",  "SOPHIE", "LUC",   "CLAIRE", "MARC",
                                  "JULIE", "ALI",   "FATIMA", "KARIM", "NADIA", "YOUCEF", "LEILA", "OMAR",   "SARAH"};
const char *const Medicines[] = {"ASPIRINE 500", "DOLIPRANE 1G", "AMOXICILLINE 1G", "IBUPROFENE 400", "SPASFON",
                                 "SMECTA",       "VENTOLINE",    "METFORMINE 850",  "AMLODIPINE 5",   "OMEPRAZOLE 20"};
const char *const Posologies[] = {"1 CP 3 FOIS PAR JOUR", "1 CP LE MATIN", "2 CP PAR JOUR PENDANT 7 JOURS",
                                  "1 SACHET 3 FOIS PAR JOUR", "2 BOUFFEES SI BESOIN"};
const char *const AnalysisTypes[] = {"GLYCEMIE", "NFS", "CHOLESTEROL", "TRIGLYCERIDES", "CREATININE", "TSH", "VS"};
const char *const Diagnoses[] = {"ANGINE", "HTA", "DIABETE TYPE 2", "BRONCHITE", "LOMBALGIE", "GASTRITE", "GRIPPE"};

// Falls back to a .cache folder in the home folder when the platform gives no writable cache
// location.
QString cacheFolder() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return QDir(base.isEmpty() ? QDir::homePath() + "/.cache" : base).filePath("vireska-bench");
}

// Generator produces rows of text and appends them to existing tables, so the store must have
// created the files first.
class Generator {
public:
    // A practice of `patients` patients, its acts in the same proportions as the 20,000 patients'.
    explicit Generator(const QString &dataFolder, int patients = Patients)
        : m_folder(dataFolder), m_patients(patients) {}

    void run() {
        // The product is taken in 64 bits because 400,000 × 100,000 would overflow an int; 100,000
        // patients give 400,000 × 100,000 / 20,000 = 2,000,000 prescription lines.
        const auto scaled = [this](int rows) { return int(qint64(rows) * m_patients / Patients); };
        // The column counts passed here must equal the number of values each row function returns,
        // since insertInto binds exactly that many.
        insertInto("Dbpatient.db", 15, m_patients, [this](int i) { return patient(i + 1); });
        insertInto("Dbexamen.db", 8, scaled(Examinations), [this](int i) { return examination(i); });
        insertInto("Dbord.db", 6, scaled(PrescriptionLines), [this](int i) { return prescriptionLine(i); });
        insertInto("Dbanal.db", 6, scaled(Analyses), [this](int i) { return analysis(i); });
        insertInto("DbReg.db", 6, scaled(AccountLines), [this](int i) { return accountLine(i); });
        // Each reference list becomes a one-column table holding the whole static array.
        referenceList("tablepres.db", Medicines);
        referenceList("tableposol.db", Posologies);
        referenceList("tableanal.db", AnalysisTypes);
    }

    // Patients 1 to `count`, as the practice's first 20,000 are made.
    void runPatientsOnly(int count) {
        insertInto("Dbpatient.db", 15, count, [this](int i) { return patient(i + 1); });
    }

    // Patients 20,001 to 20,003, with 18, 500 and 5,000 examination dates; each date also has three
    // prescription lines, an analysis and an account line. And a medicine list of 5,000 names.
    void addLargePatients() {
        // Patient codes follow the 20,000 generated ones: index 0, 1, 2 gives 20001, 20002, 20003.
        for (int i = 0; i < int(std::size(BenchPatientSizes)); ++i) {
            const int code = Patients + 1 + i;
            const int dates = BenchPatientSizes[i];
            // The row function ignores its index and always makes the same fixed code.
            insertInto("Dbpatient.db", 15, 1, [this, code](int) { return patient(code); });
            insertInto("Dbexamen.db", 8, dates, [&](int d) {
                const auto [text, number] = consecutiveDate(d);
                return QStringList{QString::number(code), text, number, Diagnoses[d % 7], "EXAMEN NORMAL", "", "", ""};
            });
            // Three lines per date: line l = 7 falls on date 7 / 3 = 2 with line number 7 % 3 + 1
            // = 2.
            insertInto("Dbord.db", 6, dates * 3, [&](int l) {
                const auto [text, number] = consecutiveDate(l / 3);
                return QStringList{QString::number(code), text, number, QString::number(l % 3 + 1), Medicines[l % 10],
                                   Posologies[l % 5]};
            });
            insertInto("Dbanal.db", 6, dates, [&](int d) {
                const auto [text, number] = consecutiveDate(d);
                return QStringList{QString::number(code), text, number, "1", AnalysisTypes[d % 7], "NORMAL"};
            });
            insertInto("DbReg.db", 6, dates, [&](int d) {
                const auto [text, number] = consecutiveDate(d);
                return QStringList{QString::number(code), text, number, "CONSULTATION", "150000", ""};
            });
        }
        // Name i = 1234 takes syllables 4, 3 and 2 and strength 1 × 100 + 50, giving "FEDACO 150
        // MG". The strength changes every 1,000 names, so all 5,000 names differ.
        static const char *const Syllables[] = {"AM", "BI", "CO", "DA", "FE", "LO", "MI", "NA", "PRE", "TRA"};
        insertInto("tablepres.db", 1, StoredMedicines, [](int i) {
            return QStringList{QString("%1%2%3 %4 MG")
                                   .arg(Syllables[i % 10], Syllables[(i / 10) % 10], Syllables[(i / 100) % 10])
                                   .arg(i / 1000 * 100 + 50)};
        });
    }

    // Ten years of radiology: two lines an act, about one act a patient every four years.
    void addRadiology() {
        static const char *const Pictures[] = {"RADIO THORAX", "ECHO ABDOMINALE", "RADIO GENOU", "SCANNER CEREBRAL",
                                               "ECHO THYROIDE"};
        insertInto("Dbradio.db", 6, int(qint64(RadiologyLines) * m_patients / Patients), [this](int row) {
            if (row % 2 == 0)
                m_act = date();
            return QStringList{QString::number(patientOf(row, 2)), m_act.first,       m_act.second,
                               QString::number(row % 2 + 1),       Pictures[row % 5], "NORMALE"};
        });
    }

    // One patient whose account holds a line a day over 30,000 days, up to February 2026.
    void addLongAccount() {
        // The patient record and its account lines are written in two separate transactions.
        insertInto("Dbpatient.db", 15, 1, [this](int) { return patient(BenchLongAccountCode); });
        insertInto("DbReg.db", 6, BenchLongAccountLines, [](int d) {
            const QDate day = QDate(1944, 1, 1).addDays(d);
            // Days cycle fee, fee, payment: two fees of 150000 are followed by a payment of
            // 300000, so every three days balance.
            const bool fee = d % 3 != 2;
            return QStringList{QString::number(BenchLongAccountCode),
                               day.toString("dd/MM/yyyy"),
                               QString::number(QDate(1970, 1, 1).daysTo(day) * 86400),
                               fee ? "CONSULTATION" : "VERSEMENT",
                               fee ? "150000" : "",
                               fee ? "" : "300000"};
        });
    }

    // Ten years of appointments of every patient, about 27 a day, at the practice's half hours.
    void addAppointments() {
        static const char *const Reasons[] = {"CONTROLE", "VACCIN", "RESULTATS", "CERTIFICAT", "BILAN ANNUEL"};
        insertInto("Dbrv.db", 6, int(qint64(Appointments) * m_patients / Patients), [this](int row) {
            const auto [text, number] = date();
            // Slot 0 gives 8H00, slot 5 gives 10H30 and slot 21 gives 18H30.
            const int slot = below(22); // 8H00 to 18H30
            // Each appointment picks its patient at random, unlike the acts, which walk patients
            // in order.
            return QStringList{QString::number(below(m_patients) + 1),
                               text,
                               number,
                               QString("%1H%2").arg(8 + slot / 2).arg(slot % 2 ? "30" : "00"),
                               Reasons[row % 5],
                               ""};
        });
    }

private:
    // One act a day from the first of January 2005.
    static std::pair<QString, QString> consecutiveDate(int index) {
        // Index 0 is the start day and each index one day later; the number is the day's seconds
        // since 1970 at midnight.
        const QDate day = QDate(2005, 1, 1).addDays(index);
        return {day.toString("dd/MM/yyyy"), QString::number(QDate(1970, 1, 1).daysTo(day) * 86400)};
    }

    // Returns 0 to n − 1 inclusive, so n must be at least 1.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    // A date of the last ten years, as text and as date number.
    std::pair<QString, QString> date() {
        // Each call draws one of 3,650 consecutive days, so separate rows get independent dates.
        const QDate day = QDate(2015, 1, 1).addDays(below(3650));
        const qint64 days = QDate(1970, 1, 1).daysTo(day);
        return {day.toString("dd/MM/yyyy"), QString::number(days * 86400)};
    }

    // Several acts per patient: every few rows share one patient and date.
    int patientOf(int row, int rowsPerPatient) const { return (row / rowsPerPatient) % m_patients + 1; }

    QStringList patient(int code) {
        // Births before 1970 give negative day counts, which are written as "-1" instead of a
        // number of seconds.
        const QDate birth = QDate(1930, 1, 1).addDays(below(30000));
        const qint64 days = QDate(1970, 1, 1).daysTo(birth);
        const QString name = QString("%1 %2").arg(LastNames[below(32)], FirstNames[below(18)]);
        return {QString::number(code),
                name + QString(" %1").arg(code),
                "12 RUE DES LILAS",
                "0601020304",
                birth.toString("dd/MM/yyyy"),
                days < 0 ? "-1" : QString::number(days * 86400),
                QString::number(2024 - birth.year()),
                "ans",
                below(2) ? "M" : "F",
                "M",
                "2",
                "ENSEIGNANT",
                "",
                below(5) ? "" : "DIABETE",
                "123456789"};
    }

    // patientOf(row, 10) gives rows 0–9 patient 1 and rows 10–19 patient 2; row 25 goes to patient
    // 3. Each examination draws its own date.
    QStringList examination(int row) {
        const auto [text, number] = date();
        return {QString::number(patientOf(row, 10)), text, number, Diagnoses[below(7)], "EXAMEN NORMAL", "", "", ""};
    }

    // Groups of four rows share one act date in m_act and get line numbers 1 to 4. This relies on
    // rows being made in increasing order within one insertInto call.
    QStringList prescriptionLine(int row) {
        if (row % 4 == 0)
            m_act = date();
        return {QString::number(patientOf(row, 20)), m_act.first,         m_act.second,
                QString::number(row % 4 + 1),        Medicines[row % 10], Posologies[below(5)]};
    }

    // Groups of three rows share an act date, while patientOf(row, 5) changes patient every five
    // rows.
    QStringList analysis(int row) {
        if (row % 3 == 0)
            m_act = date();
        return {QString::number(patientOf(row, 5)),
                m_act.first,
                m_act.second,
                QString::number(row % 3 + 1),
                AnalysisTypes[row % 7],
                "NORMAL"};
    }

    // Even rows are fees of 150000 and odd rows payments of 100000, each with its own random date.
    QStringList accountLine(int row) {
        const auto [text, number] = date();
        const bool fee = row % 2 == 0;
        return {QString::number(patientOf(row, 5)),
                text,
                number,
                fee ? "CONSULTATION" : "VERSEMENT",
                fee ? "150000" : "",
                fee ? "" : "100000"};
    }

    // Appends `rows` rows to the table that tableDefinitions() names for `file`, using one
    // prepared insert with `columns` placeholders, reused for each row.
    template <typename MakeRow> void insertInto(const char *file, int columns, int rows, MakeRow makeRow) {
        sqlite3 *db = nullptr;
        sqlite3_open(QDir(m_folder).filePath(file).toUtf8().constData(), &db);
        // The whole file is written in one transaction with syncing off, which makes bulk
        // generation fast.
        sqlite3_exec(db, "PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr);
        const QString table = QString::fromLatin1(tableDefinitions()[tableIndex(file)].table);
        // Five columns give "insert into T values(?,?,?,?,?)".
        QStringList marks(columns, "?");
        const QByteArray sql = QString("insert into %1 values(%2)").arg(table, marks.join(',')).toUtf8();
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
        for (int i = 0; i < rows; ++i) {
            const QStringList values = makeRow(i);
            // SQLITE_TRANSIENT makes SQLite copy each text, so the temporary UTF-8 buffer may end
            // right after the call.
            for (int c = 0; c < columns; ++c)
                sqlite3_bind_text(statement, c + 1, values[c].toUtf8().constData(), -1, SQLITE_TRANSIENT);
            sqlite3_step(statement);
            // Resetting lets the same statement take the next row's bindings.
            sqlite3_reset(statement);
        }
        sqlite3_finalize(statement);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

    // N is deduced from the array, so the row count always matches the list.
    template <size_t N> void referenceList(const char *file, const char *const (&values)[N]) {
        insertInto(file, 1, int(N), [&values](int i) { return QStringList{values[i]}; });
    }

    // An unknown file name gives index 0.
    static int tableIndex(const char *file) {
        for (int i = 0; i < DatabaseCount; ++i)
            if (qstrcmp(tableDefinitions()[i].file, file) == 0)
                return i;
        return 0;
    }

    QString m_folder;
    int m_patients = Patients;
    // Every Generator starts from the same seed, so each generation draws the same sequence of
    // values.
    std::mt19937 m_random{20261211};
    // Date of the act being written, shared by consecutive rows of one act.
    std::pair<QString, QString> m_act;
};

} // namespace

namespace {

// The practice's size, written beside its data when it is not the 20,000 patients'.
const char *const SizeFile = "patients";

// A missing file, unreadable contents or a value of zero or less all give 20,000.
int patientCount(const QString &working) {
    QFile file(QDir(working).filePath(SizeFile));
    const int written = file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toInt() : 0;
    return written > 0 ? written : Patients;
}

// Opening for writing creates the empty marker file, which is closed when `file` goes out of
// scope.
void mark(const QString &working, const char *marker) {
    QFile file(QDir(working).filePath(marker));
    file.open(QIODevice::WriteOnly);
}

// Codes 20001–20003 are fixed, so the default size of 20,000 patients is used whatever the
// practice's size.
QString withLargePatients(const QString &working) {
    if (!QFile::exists(QDir(working).filePath(LargePatientsMarker))) {
        std::printf("Adding the patients with 18, 500 and 5,000 examination dates (once)...\n");
        std::fflush(stdout);
        // The marker is written only after the rows, so an interrupted addition runs again next
        // time.
        Generator(dataFolderOf(working)).addLargePatients();
        mark(working, LargePatientsMarker);
    }
    return working;
}

// What came after the appointments, each added once: ten years of radiology, and the long account.
QString withLaterActs(const QString &working, bool longAccount) {
    if (!QFile::exists(QDir(working).filePath(RadiologyMarker))) {
        std::printf("Adding ten years of radiology (once)...\n");
        std::fflush(stdout);
        // Radiology is scaled by the size written beside the data, so a smaller practice gets
        // proportionally fewer lines.
        Generator(dataFolderOf(working), patientCount(working)).addRadiology();
        mark(working, RadiologyMarker);
    }
    // Only the 20,000-patient practice asks for the long account; other sizes pass false.
    if (longAccount && !QFile::exists(QDir(working).filePath(LongAccountMarker))) {
        std::printf("Adding an account of 30,000 lines (once)...\n");
        std::fflush(stdout);
        Generator(dataFolderOf(working)).addLongAccount();
        mark(working, LongAccountMarker);
    }
    return working;
}

QString withAppointments(const QString &working) {
    if (!QFile::exists(QDir(working).filePath(AppointmentsMarker))) {
        std::printf("Adding 100,000 appointments over ten years (once)...\n");
        std::fflush(stdout);
        Generator(dataFolderOf(working), patientCount(working)).addAppointments();
        mark(working, AppointmentsMarker);
    }
    return working;
}

} // namespace

// 20,000 patients reuse the main benchmark folder instead of a practice-20000 folder.
QString benchPracticeWorkingFolder(int patients) {
    if (patients == Patients)
        return benchWorkingFolder();
    const QString working = QDir(cacheFolder()).filePath(QStringLiteral("practice-%1").arg(patients));
    if (!QFile::exists(QDir(working).filePath(Marker))) {
        std::printf("Generating a practice of %d patients with its acts in %s (once)...\n", patients,
                    qPrintable(working));
        std::fflush(stdout);
        // Anything left in the folder without a marker is deleted first, so generation always
        // starts from empty files.
        QDir(working).removeRecursively();
        QDir().mkpath(working);
        // The size is written before generation because patientCount later reads it to scale
        // appointments and radiology.
        QFile size(QDir(working).filePath(SizeFile));
        if (size.open(QIODevice::WriteOnly))
            size.write(QByteArray::number(patients));
        size.close();
        const QString data = dataFolderOf(working);
        // Opening through the store creates the files and tables that insertInto appends to; it is
        // closed so the generator's own connections have the files alone.
        if (!store().open(data))
            qFatal("cannot create %s", qPrintable(data));
        store().close();
        Generator(data, patients).run();
        // The marker comes last, so a generation cut short leaves no marker and is redone from
        // scratch.
        mark(working, Marker);
    }
    // Appointments are added before the later acts; this practice gets neither the large patients
    // nor the long account.
    return withLaterActs(withAppointments(working), false);
}

QString benchWorkingFolder() {
    const QString working = cacheFolder();
    // An existing cache only gets the parts whose markers are missing, in the order large
    // patients, appointments, then radiology and the long account.
    if (QFile::exists(QDir(working).filePath(Marker)))
        return withLaterActs(withAppointments(withLargePatients(working)), true);
    std::printf("Generating the benchmark practice in %s (once)...\n", qPrintable(working));
    std::fflush(stdout);
    QDir(working).removeRecursively();
    QDir().mkpath(working);
    const QString data = dataFolderOf(working);
    if (!store().open(data)) // creates the 23 files with their tables and indexes
        qFatal("cannot create %s", qPrintable(data));
    store().close();
    Generator(data).run();
    mark(working, Marker);
    // The same chain runs after a fresh generation, so all later parts are added right away.
    return withLaterActs(withAppointments(withLargePatients(working)), true);
}

// Only patient rows are made here, and no later parts are added to this folder.
QString benchPatientsWorkingFolder(int patients) {
    const QString working = QDir(cacheFolder()).filePath(QStringLiteral("patients-%1").arg(patients));
    if (QFile::exists(QDir(working).filePath(Marker)))
        return working;
    std::printf("Generating a practice of %d patients in %s (once)...\n", patients, qPrintable(working));
    std::fflush(stdout);
    QDir(working).removeRecursively();
    QDir().mkpath(working);
    const QString data = dataFolderOf(working);
    if (!store().open(data))
        qFatal("cannot create %s", qPrintable(data));
    store().close();
    // The default Generator size does not matter here, because runPatientsOnly takes its count
    // directly.
    Generator(data).runPatientsOnly(patients);
    mark(working, Marker);
    return working;
}
