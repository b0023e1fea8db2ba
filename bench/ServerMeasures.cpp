/*
 * Starts a throwaway PostgreSQL cluster through the project's test script, creates a bench
 * database, transfers the practice's files into it and opens the store on it. It then times the
 * record, a prescription line saved and deleted, the patient window and the journals of 2020,
 * against the same SQL sent directly through DirectServer. The cluster's folder is kept in one
 * static, so the cluster is stopped once, by whichever comes first of the stopper's destructor and
 * the atexit handler. A failure on the way prints a line saying the server lines are skipped,
 * instead of stopping the bench.
 */
#include "ServerMeasures.h"

#include "BenchData.h"
#include "DirectServer.h"
#include "Measure.h"
#include "RecordPatient.h"

#include "acts/Sections.h"
#include "common/ProgramState.h"
#include "journals/JournalsWindow.h"
#include "patients/PatientWindow.h"
#include "record/DatedLineKinds.h"
#include "record/DatedLines.h"
#include "record/MedicalRecordWindow.h"
#include "store/DataTransfer.h"
#include "store/ServerSession.h"
#include "store/Store.h"
#include "ui/DateField.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QProcess>
#include <cstdio>
#include <cstdlib>
#include <libpq-fe.h>
#include <memory>

namespace {

// Handles the events queued by the timed work, so showing and painting count in the run.
void settle() {
    QCoreApplication::processEvents();
}

QString scriptPath() {
    // VIRESKA_SOURCE_DIR is a string literal, joined at compile time with the script's path inside
    // the sources.
    return QStringLiteral(VIRESKA_SOURCE_DIR "/scripts/test-server.sh");
}

// The folder of the cluster started, stopped at the end of the run whichever way it ends (a measure that
// meets a message ends the process at once).
QByteArray &clusterFolder() {
    // Empty while no cluster runs; startCluster fills it from the script's output.
    static QByteArray folder;
    return folder;
}

void stopCluster() {
    if (clusterFolder().isEmpty())
        return;
    // Single quotes around the script and the folder keep paths with spaces as one argument each.
    const QByteArray command = "bash '" + scriptPath().toUtf8() + "' stop '" + clusterFolder() + "'";
    // Cleared before the command runs, so a second call returns at once, whether it comes from the
    // destructor after the atexit handler or the other way round.
    clusterFolder().clear();
    if (std::system(command.constData()) != 0)
        std::fprintf(stderr, "the bench server could not be stopped\n");
}

// Its destructor stops the cluster when measureOnServer returns, on every return path. The atexit
// handler covers exits that skip destructors.
struct ClusterStopper {
    ~ClusterStopper() { stopCluster(); }
};

// Starts a throwaway cluster; its address (without a database), or the reason it could not start.
std::optional<ServerAddress> startCluster(QString *reason) {
    QProcess script;
    script.start(QStringLiteral("bash"), {scriptPath(), QStringLiteral("start")});
    // Two minutes at most. A timeout or a non-zero exit gives the script's standard error as the
    // reason, or a fixed text if that is empty.
    if (!script.waitForFinished(120000) || script.exitCode() != 0) {
        *reason = QString::fromLocal8Bit(script.readAllStandardError()).trimmed();
        if (reason->isEmpty())
            *reason = QStringLiteral("scripts/test-server.sh start failed");
        return std::nullopt;
    }
    QString settings;
    for (const QByteArray &line : script.readAllStandardOutput().split('\n')) {
        // Each line reads like export NAME='value'. The value after the first '=' is trimmed, and
        // its first and last characters, the quotes, are dropped, so 'abc' becomes abc.
        const QByteArray value = line.mid(line.indexOf('=') + 1).trimmed();
        const QByteArray unquoted = value.mid(1, value.size() - 2);
        if (line.startsWith("export VIRESKA_TEST_SERVER="))
            settings = QString::fromLocal8Bit(unquoted);
        else if (line.startsWith("export VIRESKA_TEST_SERVER_FOLDER="))
            clusterFolder() = unquoted;
    }
    // A function-local static registers stopCluster with atexit only once, however often a cluster
    // is started.
    static const bool stopAtExit = [] { return std::atexit(stopCluster) == 0; }();
    Q_UNUSED(stopAtExit);
    // Checked after the folder is read and atexit is set, so a cluster that started without
    // printing its address is still stopped.
    if (settings.isEmpty()) {
        *reason = QStringLiteral("scripts/test-server.sh gave no address");
        return std::nullopt;
    }
    return serverAddressFromText(settings);
}

bool makeDatabase(ServerAddress &address, QString *reason) {
    // The database name is set on the caller's address, so later connections go to it. The
    // creation itself runs on a connection to the postgres database.
    address.database = QStringLiteral("vireska_bench");
    const ServerConnection connection = connectToServer(address, QStringLiteral("postgres"));
    const ServerResult result(PQexec(connection.get(), "CREATE DATABASE vireska_bench"));
    // Only PGRES_COMMAND_OK counts. Any other status, such as a database of that name already
    // existing, makes the connection's error message the reason.
    if (PQresultStatus(result.get()) == PGRES_COMMAND_OK)
        return true;
    *reason = QString::fromUtf8(PQerrorMessage(connection.get())).trimmed();
    return false;
}

// The record of the 5,000-date patient, then a prescription line saved on it and deleted again.
void measureRecordAndSave(DirectServer &direct) {
    MedicalRecordWindow record;
    record.show();
    settle();
    // The header's code is the one the sections read: the patient is made current as the patient window does.
    const auto load = [&record](const QString &code) {
        makeRecordCurrent(record, code);
        record.loadAllSections();
    };
    const auto sectionQueries = [&direct](const QString &code) {
        for (Section section : allSections())
            direct.run(QString::fromLatin1(sectionDescriptor(section).query), {code});
    };
    const QString code = largePatientCode(2);
    // Before each run the record is loaded on another patient, largePatientCode(0), so every timed
    // load is a change of patient.
    measure(
        QStringLiteral("server: record, whole record, 5,000 examination dates"), [&] { load(code); },
        [&] { sectionQueries(code); }, 2, 5, [&] { load(largePatientCode(0)); });

    // The save, the act's lines and the section shown again; the floor takes the table's lock as the
    // program does, so that reading the next order and writing are one step for every workstation.
    const DatedLineKind &kind = prescriptionKind();
    // The line's day is BenchPatientSizes[2] - 1 days after 1 January 2005. It is given as
    // dd/MM/yyyy text for dateEx, and as whole days since 1970 times 86400 for datenum.
    const QDate lastDay = QDate(2005, 1, 1).addDays(BenchPatientSizes[2] - 1);
    const QString date = lastDay.toString(QStringLiteral("dd/MM/yyyy"));
    const QString dateNumber = QString::number(QDate(1970, 1, 1).daysTo(lastDay) * 86400);
    const DatedLine line{QStringLiteral("ASPIRINE 500"), QStringLiteral("1 CP LE MATIN")};
    load(code);
    const auto text = [](const char *sql) { return QString::fromUtf8(sql); };
    // The table's Db value, as a number, is the advisory lock key; pg_advisory_xact_lock holds it
    // until the floor's COMMIT.
    const QString tableLock = QString::number(int(kind.db));
    // The warm-up save has already stored the line, so each timed save finds it there, and the
    // floor runs the update.
    measure(
        QStringLiteral("server: save a prescription line, 15,000 lines stored"),
        [&] {
            saveDatedLine(kind, code, date, line);
            actLines(kind, code, date);
            record.loadSection(Section::Prescription);
        },
        [&] {
            direct.execute("BEGIN");
            direct.run(QStringLiteral("select pg_advisory_xact_lock(?)"), {tableLock});
            direct.run(text(kind.lastOrder), {code, date});
            const QStringList key{code, date, line.designation};
            direct.run(text(kind.lineExists), key);
            // Kinds whose update also changes the designation take it as an extra value:
            // {dateNumber, designation, second} or {dateNumber, second}, each followed by the key
            // of code, date and designation.
            direct.run(text(kind.updateLine), kind.updateChangesDesignation
                                                  ? QStringList{dateNumber, line.designation, line.second} + key
                                                  : QStringList{dateNumber, line.second} + key);
            direct.execute("COMMIT");
            direct.run(text(kind.first.lookup), {line.designation});
            direct.run(text(kind.second.lookup), {line.second});
            direct.run(text(kind.actLinesQuery), {code, date});
            direct.run(text(sectionDescriptor(Section::Prescription).query), {code});
        },
        2);
    // Saving the line again before each run of both sides gives every delete a line to remove.
    const auto putBack = [&] { saveDatedLine(kind, code, date, line); };
    measure(
        QStringLiteral("server: delete a prescription line, 15,000 lines stored"),
        [&] {
            deleteDatedLine(kind, code, date, line.designation);
            actLines(kind, code, date);
            record.loadSection(Section::Prescription);
        },
        [&] {
            direct.run(text(kind.deleteLine), {code, date, line.designation});
            direct.run(text(kind.actLinesQuery), {code, date});
            direct.run(text(sectionDescriptor(Section::Prescription).query), {code});
        },
        2, 7, putBack, putBack);
    // Leaves the patient without the test line, whichever side ran last.
    deleteDatedLine(kind, code, date, line.designation);
}

// The patient window from the click until its list is painted, beside the patients counted and the
// first page of rows read.
void measurePatientWindow(DirectServer &direct) {
    MedicalRecordWindow record;
    // No patient is current, so each run starts from the same shared state.
    programState().currentPatientCode.clear();
    std::unique_ptr<PatientWindow> window;
    // Fifteen runs against a ratio goal of 2. The untimed reset destroys the previous window
    // before each run.
    measure(
        QStringLiteral("server: patient window, click until the list is painted"),
        [&] {
            window = std::make_unique<PatientWindow>(record);
            window->show();
            settle();
        },
        [&] {
            direct.run(QStringLiteral("Select count(*) from fpatient"));
            direct.run(QStringLiteral("Select Codepatient,nom,datenais,age,umage,sexe,sf,enf,prof,ad,tel,maladie,ss "
                                      "from fpatient order by nom,datenais,rowid limit ? offset ?"),
                       {QStringLiteral("128"), QStringLiteral("0")});
        },
        2, 15, [&] { window.reset(); });
}

// The journals of 2020: consultations and analyses of every patient, the credits of one patient and of
// every patient, each a press of the show button beside the same SELECTs.
// A journal of every patient for the year: the show button's press beside the rows counted (the progress
// bar's length), the year's rows in the journal's order and the patients' names.
struct YearJournal {
    const char *name;
    Journal journal;
    // The floor runs count, rows and names in that order. The year's two bounds fill the datenum
    // placeholders of count and rows; names takes no values.
    const char *count;
    const char *rows;
    const char *names;
};

const YearJournal YearJournals[] = {
    {"server: journal of consultations, one year, all patients", Journal::Consultations,
     "Select count(*) from fExamen where datenum>=? and datenum<=?",
     "Select Codepatient,dateEx,diag1,diag2,diag3,diag4,diag5 from fExamen where datenum>=? and datenum<=? order by "
     "datenum",
     "Select Codepatient,nom,age,umage,sf,enf from fpatient"},
    {"server: journal of analyses, one year, all patients", Journal::Analyses,
     "Select count(*) from fanal where datenum>=? and datenum<=?",
     "Select Codepatient,dateEx,anal,Res from fanal where datenum>=? and datenum<=? order by "
     "datenum,cast(Codepatient as integer),cast(ordre as integer),rowid",
     "Select Codepatient,nom,age,umage,sf,enf from fpatient"},
    {"server: journal of credits, one year, all patients", Journal::Credits,
     "Select count(*) from fReg where datenum>=? and datenum<=?",
     "Select Codepatient,dateEx,datenum,des,debit,credit from fReg where datenum>=? and datenum<=? order by "
     "datenum,rowid",
     "Select Codepatient,nom from fpatient"},
};

// The journals of 2020: consultations, analyses, the credits of one patient and of every patient, each a
// press of the show button beside the same SELECTs.
void measureJournalsOfAYear(DirectServer &direct) {
    // The two bounds of 2020 in the datenum form, bound by every floor below in place of the
    // period set on the pages.
    const QStringList year2020{"1577836800", "1609372800"};
    JournalsWindow window;
    // The three pages get the year's period once; only the credits page's patient name changes
    // between measures.
    for (const Journal journal : {Journal::Consultations, Journal::Analyses, Journal::Credits}) {
        QWidget *page = window.page(journal);
        page->findChild<DateField *>("periodStart")->setDate({2020, 1, 1});
        page->findChild<DateField *>("periodEnd")->setDate({2020, 12, 31});
    }
    const auto measureYear = [&](const YearJournal &year) {
        measure(
            QString::fromUtf8(year.name), [&] { window.showJournal(year.journal); },
            [&] {
                direct.run(QString::fromUtf8(year.count), year2020);
                direct.run(QString::fromUtf8(year.rows), year2020);
                direct.run(QString::fromUtf8(year.names));
            },
            2);
    };
    measureYear(YearJournals[0]);
    measureYear(YearJournals[1]);
    const QString code = QString::number(BenchPatientCode);
    // The patient's stored name, from the first row and first column. The credits journal is then
    // asked by name, and the floor's first SELECT finds the code from it.
    const QString name = db(Db::Dbpatient)
                             .query(QStringLiteral("Select nom from fpatient where Codepatient=?"), {code})
                             .value(0)
                             .value(0);
    QComboBox *choice = window.page(Journal::Credits)->findChild<QComboBox *>("patientName");
    choice->setEditText(name);
    // Twenty-one runs against a ratio goal of 2.
    measure(
        QStringLiteral("server: journal of credits, one patient, one year"),
        [&] { window.showJournal(Journal::Credits); },
        [&] {
            direct.run(QStringLiteral("Select Codepatient from fpatient where nom=?"), {name});
            direct.run(QStringLiteral("Select * from fReg where codepatient=? and datenum>=? and datenum<=? order by "
                                      "datenum"),
                       QStringList{code} + year2020);
        },
        2, 21);
    // Emptied before the all-patients credits measure, which must cover every patient, so the
    // order of these two measures depends on it.
    choice->setEditText(QString());
    measureYear(YearJournals[2]);
}

} // namespace

bool measureOnServer(const QString &data) {
    // Declared first, so its destructor stops the cluster on every return below.
    ClusterStopper stopper;
    QString reason;
    std::optional<ServerAddress> address = startCluster(&reason);
    // Either failure leaves the reason filled by startCluster or makeDatabase.
    if (!address || !makeDatabase(*address, &reason)) {
        std::printf("server lines skipped: no server could be started here (%s)\n", qPrintable(reason));
        std::fflush(stdout);
        return false;
    }
    // The transfer runs once: its single elapsed time is printed with no floor, goal or median.
    QElapsedTimer transferring;
    transferring.start();
    if (const QString error = DataTransfer::filesToEmptyServer(data, *address); !error.isEmpty()) {
        std::printf("server lines skipped: the practice could not be transferred (%s)\n", qPrintable(error));
        std::fflush(stdout);
        return false;
    }
    std::printf("%-58s %8.0f ms\n", "server: the practice transferred to an empty database",
                double(transferring.elapsed()));
    std::fflush(stdout);
    if (!store().openServer(*address, {}, data)) {
        std::printf("server lines skipped: the store could not be opened on the server\n");
        return false;
    }
    {
        // Scoped to this block, so it ends before store().close().
        DirectServer direct(*address);
        if (!direct.connected()) {
            std::printf("server lines skipped: the floor's connection failed\n");
        } else {
            // Run in this order on the same open store: record and save, patient window, then
            // journals.
            measureRecordAndSave(direct);
            measurePatientWindow(direct);
            measureJournalsOfAYear(direct);
        }
    }
    store().close();
    // True also when the floor's connection failed: the server was reached and the store opened,
    // and only the measures were skipped.
    return true;
}
