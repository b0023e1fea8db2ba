// Measures Vireska's operations on a large practice, each beside its floor measured in the same run: the
// same rows read directly through SQLite with statements prepared once, or, for start-up and memory, a
// bare Qt Widgets window process. Run by hand: see the README.

#include "BenchData.h"
#include "DirectSqlite.h"
#include "ListMeasures.h"
#include "Measure.h"
#include "RecordPatient.h"
#include "ScaleMeasures.h"
#include "ServerMeasures.h"

#include "acts/Agenda.h"
#include "acts/Sections.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "common/ProgramState.h"
#include "journals/JournalsWindow.h"
#include "patients/PatientList.h"
#include "patients/PatientRecords.h"
#include "patients/PatientWindow.h"
#include "patients/TablesWindow.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "record/DatedLineKinds.h"
#include "record/DatedLines.h"
#include "record/MedicalRecordWindow.h"
#include "store/ReferenceLists.h"
#include "store/Store.h"
#include "store/StoreError.h"
#include "ui/DateField.h"
#include "ui/FormWindow.h"
#include "ui/FrenchTranslations.h"
#include "ui/ReportList.h"
#include "utilities/DataBackup.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QProgressBar>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sqlite3.h>

namespace {

void settle() {
    QCoreApplication::processEvents();
}

// The machine's monotonic clock, which a parent and its child read alike.
double monotonicMilliseconds() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Ends the event loop once the window has been painted, the moment the user sees it, and prints that
// moment: what a process does after it (closing, freeing) is not start-up.
class QuitWhenPainted : public QObject {
public:
    explicit QuitWhenPainted(const std::function<bool(QObject *)> &isTheWindow) : m_isTheWindow(isTheWindow) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint && m_isTheWindow(watched) && !m_painted) {
            m_painted = true;
            QTimer::singleShot(0, qApp, [] {
                std::printf("painted %.3f\n", monotonicMilliseconds());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    std::function<bool(QObject *)> m_isTheWindow;
    bool m_painted = false;
};

// A failure of the store is written out and the measure goes on; a window asking the user anything
// means the measure is not what it claims to be, so the run stops there instead of waiting for a click.
void reportFailuresOnTheConsole() {
    StoreErrors::setListener([](const StoreError &error) {
        std::fprintf(stderr, "store: %s / %s\n", qPrintable(error.title), qPrintable(error.text));
    });
    Messages::setHandler([](const Messages::Message &message) -> Messages::Answer {
        std::fprintf(stderr, "unexpected message, run stopped: %s / %s\n", qPrintable(message.title),
                     qPrintable(message.text));
        std::exit(2);
    });
}

// The program itself, in the working folder, until its main window is painted.
int startProgram(QApplication &application) {
    QApplication::setApplicationName(QStringLiteral("Vireska"));
    QuitWhenPainted quit([](QObject *watched) { return qobject_cast<MainWindow *>(watched) != nullptr; });
    return runProgram(application);
}

// The floor of start-up and memory: a bare Qt Widgets main window, maximised, until painted. With a
// menu title, the window shows text: it reads the system's font configuration, as every window with text
// must before its first paint.
int startBareWindow(QApplication &application, bool withMenuTitle) {
    QMainWindow window;
    if (withMenuTitle)
        window.menuBar()->addMenu(QStringLiteral("Tables"));
    QuitWhenPainted quit([&window](QObject *watched) { return watched == &window; });
    window.showMaximized();
    const int code = application.exec();
    std::printf("peak %.1f\n", processMegabytes("VmHWM"));
    return code;
}

// The program's memory with its main window, the record of the largest patient and the patient window,
// then what 50 openings of the patient window keep.
int measureMemory(QApplication &application) {
    installFrenchTranslations(application);
    Files::restrictNewFilesToOwner();
    std::unique_ptr<MainWindow> window = startUp(QDir::currentPath());
    if (!window)
        return 1;
    showMaximisedOnScreen(window.get());
    settle();
    {
        MedicalRecordWindow record;
        makeRecordCurrent(record, largePatientCode(2));
        record.show();
        record.loadAllSections();
        settle();
        // As the user does it: the window opens with its list painted, and is closed.
        const auto openAndClose = [&record] {
            QTimer::singleShot(0, [] {
                for (QWidget *shown : QApplication::topLevelWidgets())
                    if (shown->objectName() == QLatin1String("patientWindow") && shown->isVisible())
                        shown->close();
            });
            openPatientWindow(record);
        };
        {
            const double withoutIt = processMegabytes("VmRSS");
            PatientWindow patients(record);
            patients.show();
            settle();
            std::printf("peak %.1f\n", processMegabytes("VmHWM"));
            std::printf("added %.1f\n", processMegabytes("VmRSS") - withoutIt);
        }
        for (int i = 0; i < 5; ++i) // the first openings fill what stays (fonts, the style's cache)
            openAndClose();
        const double before = processMegabytes("VmRSS");
        for (int i = 0; i < 50; ++i)
            openAndClose();
        std::printf("kept %.2f\n", processMegabytes("VmRSS") - before);
    }
    window.reset();
    store().close();
    return 0;
}

double printedValue(const QByteArray &output, const char *name) {
    for (const QByteArray &line : output.split('\n'))
        if (line.startsWith(QByteArray(name) + ' '))
            return line.mid(qstrlen(name) + 1).toDouble();
    return -1;
}

// Runs this program again in `mode` in the working folder; the time from its start until it printed that
// its window was painted, and what it printed.
double runChild(const QString &mode, const QString &working, QByteArray *output = nullptr) {
    QProcess child;
    child.setWorkingDirectory(working);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    const double started = monotonicMilliseconds();
    child.start(QCoreApplication::applicationFilePath(), {mode});
    child.waitForFinished(60000);
    const QByteArray printed = child.readAllStandardOutput();
    if (output)
        *output = printed;
    return printedValue(printed, "painted") - started;
}

void measureStartUp(const QString &working) {
    const QStringList modes{QStringLiteral("--start-up"), QStringLiteral("--bare-window"),
                            QStringLiteral("--bare-window-with-text")};
    for (const QString &mode : modes) // warms the file cache of each
        runChild(mode, working);
    // Alternated, so all see the same machine; a process start varies with the machine's other work, so
    // it takes more runs than an in-process measure for a steady median.
    constexpr int Runs = 21;
    QList<QList<double>> times(modes.size());
    for (int i = 0; i < Runs; ++i)
        for (int m = 0; m < modes.size(); ++m)
            times[m] << runChild(modes[m], working);
    const double ours = median(times[0]), bare = median(times[1]), withText = median(times[2]);
    // The least work that shows a window with text: the bare window showing one menu title. A window without
    // any text skips reading the system's font configuration, which one word alone costs; it is told beside,
    // with no goal, as no program showing text can come near it.
    printTimeLine(QStringLiteral("start-up as a process, until the main window is painted"), ours, withText, 1.5);
    std::printf("%-58s %8.3f ms  ratio %.2f to it (no goal)\n", "start-up part: a bare window without any text", bare,
                ours / bare);
    std::printf("%-58s %8.3f ms  ratio %.2f to the bare window\n", "start-up part: one menu title on the bare window",
                withText - bare, withText / bare);
    std::fflush(stdout);
}

void measureMemoryLines(const QString &working) {
    QByteArray bare, ours;
    runChild(QStringLiteral("--bare-window"), working, &bare);
    runChild(QStringLiteral("--memory"), working, &ours);
    const QString beside = QStringLiteral("bare Qt window: %1 MB").arg(printedValue(bare, "peak"), 0, 'f', 1);
    printMemoryLine(QStringLiteral("memory: peak, main window + record 5,000 + patient window"),
                    printedValue(ours, "peak"), 70, beside);
    printMemoryLine(QStringLiteral("memory: added by the patient window, 20,003 patients"), printedValue(ours, "added"),
                    8);
    printMemoryLine(QStringLiteral("memory: kept by 50 openings of the patient window"), printedValue(ours, "kept"), 2);
}

// Where start-up time goes in the store: taking the 23 files as a clean close left them (each is opened
// when first used), and the engine's quick check of the same files, which a start after a crash adds.
void measureFileChecks(const QString &data, DirectSqlite &direct) {
    const double opening = medianMilliseconds(
        [&] {
            store().open(data);
            store().close();
        },
        5);
    const double quickCheck = medianMilliseconds(
        [&] {
            for (const TableDefinition &definition : tableDefinitions())
                direct.run(definition.db, QStringLiteral("PRAGMA quick_check"));
        },
        5);
    // A clean close lets the next start skip the checks: the quick check is paid after a crash only.
    std::printf("%-58s %8.3f ms\n", "start-up part: take the 23 files left by a clean close", opening);
    std::printf("%-58s %8.3f ms\n", "start-up part: quick check of the 23 files, after a crash", quickCheck);
    std::fflush(stdout);
}

// What the command-line tool's ".backup" does for each of the 23 files: the engine's online backup in one
// step from a read-only connection into a new file.
void backUpDirectly(const QString &from, const QString &to) {
    QDir().mkpath(to);
    for (const TableDefinition &definition : tableDefinitions()) {
        const QString file = QLatin1String(definition.file);
        sqlite3 *source = nullptr;
        sqlite3 *copy = nullptr;
        sqlite3_open_v2(QDir(from).filePath(file).toUtf8().constData(), &source, SQLITE_OPEN_READONLY, nullptr);
        QFile::remove(QDir(to).filePath(file));
        sqlite3_open(QDir(to).filePath(file).toUtf8().constData(), &copy);
        sqlite3_backup *backup = sqlite3_backup_init(copy, "main", source, "main");
        sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        sqlite3_close(copy);
        sqlite3_close(source);
    }
}

// A backup of the practice into a folder that holds the previous one, and a restore of it (its safety
// copy of the data included), each beside the tool's plain ".backup" of the same 23 files. A restore that
// keeps the current data writes the practice twice, so its floor does too: the current data into a
// safety folder, then the backup's files.
void measureBackupAndRestore(const QString &working) {
    const QString data = dataFolderOf(working);
    const QString backup = QDir(working).filePath(QStringLiteral("bench-sauvegarde"));
    const QString floor = QDir(working).filePath(QStringLiteral("bench-sauvegarde-directe"));
    const QString safetyFloor = QDir(working).filePath(QStringLiteral("bench-copie-de-securite-directe"));
    const auto removeSafetyCopies = [&] {
        const QDir folder(working);
        for (const QString &name : folder.entryList({QStringLiteral("AvantRestauration*")}, QDir::Dirs))
            QDir(folder.filePath(name)).removeRecursively();
    };
    QString error = backUpData(backup);
    measure(
        QStringLiteral("backup of the practice (23 files)"), [&] { error += backUpData(backup); },
        [&] { backUpDirectly(data, floor); }, 2.0, 3);
    measure(
        QStringLiteral("restore of a backup, safety copy included"), [&] { error += restoreData(backup).error; },
        [&] {
            backUpDirectly(data, safetyFloor);
            backUpDirectly(backup, floor);
        },
        2.0, 3, removeSafetyCopies);
    if (!error.isEmpty())
        std::printf("backup or restore failed: %s\n", qPrintable(error));
    removeSafetyCopies();
    QDir(backup).removeRecursively();
    QDir(floor).removeRecursively();
    QDir(safetyFloor).removeRecursively();
}

void measureRecords(DirectSqlite &direct) {
    MedicalRecordWindow record;
    record.show();
    settle();
    const auto load = [&record](const QString &code) {
        makeRecordCurrent(record, code);
        record.loadAllSections();
    };
    const auto sectionQueries = [&direct](const QString &code) {
        for (Section section : allSections()) {
            const SectionDescriptor &descriptor = sectionDescriptor(section);
            direct.run(descriptor.db, QString::fromLatin1(descriptor.query), {code});
        }
    };
    for (int i = 0; i < int(std::size(BenchPatientSizes)); ++i) {
        const QString code = largePatientCode(i);
        measure(
            QStringLiteral("record: whole record, %1 examination dates").arg(BenchPatientSizes[i]), [&] { load(code); },
            [&] { sectionQueries(code); }, 2, 5, [&] { load(largePatientCode(0)); });
    }
    // Each side reads the largest record first through its own connections, whose page caches it fills.
    // The switch runs with the processor's caches full of the large record and varies more from run to
    // run: it takes more runs for a steady median.
    const QString small = largePatientCode(0);
    measure(
        QStringLiteral("record: 18 examination dates right after 5,000"), [&] { load(small); },
        [&] { sectionQueries(small); }, 2, 15, [&] { load(largePatientCode(2)); },
        [&] { sectionQueries(largePatientCode(2)); });

    // A prescription line saved on the largest record: the save, the act's lines and the section
    // shown again, beside the same statements run directly.
    const DatedLineKind &kind = prescriptionKind();
    const QString code = largePatientCode(2);
    const QDate lastDay = QDate(2005, 1, 1).addDays(BenchPatientSizes[2] - 1);
    const QString date = lastDay.toString(QStringLiteral("dd/MM/yyyy"));
    const QString dateNumber = QString::number(QDate(1970, 1, 1).daysTo(lastDay) * 86400);
    const DatedLine line{QStringLiteral("ASPIRINE 500"), QStringLiteral("1 CP LE MATIN")};
    makeRecordCurrent(record, code);
    const auto text = [](const char *sql) { return QString::fromUtf8(sql); };
    measure(
        QStringLiteral("save a prescription line, 15,000 lines stored"),
        [&] {
            saveDatedLine(kind, code, date, line);
            actLines(kind, code, date);
            record.loadSection(Section::Prescription);
        },
        [&] {
            direct.execute(kind.db, "BEGIN IMMEDIATE");
            direct.run(kind.db, text(kind.lastOrder), {code, date});
            const QStringList key{code, date, line.designation};
            direct.run(kind.db, text(kind.lineExists), key);
            direct.run(kind.db, text(kind.updateLine),
                       kind.updateChangesDesignation ? QStringList{dateNumber, line.designation, line.second} + key
                                                     : QStringList{dateNumber, line.second} + key);
            direct.execute(kind.db, "COMMIT");
            direct.run(kind.first.db, text(kind.first.lookup), {line.designation});
            direct.run(kind.second.db, text(kind.second.lookup), {line.second});
            direct.run(kind.db, text(kind.actLinesQuery), {code, date});
            direct.run(kind.db, text(sectionDescriptor(Section::Prescription).query), {code});
        },
        2);
    // The same line deleted again, as the window does it: the delete, the act's lines and the section shown
    // again. The line is put back, untimed, before each run of either side.
    const auto putBack = [&] { saveDatedLine(kind, code, date, line); };
    measure(
        QStringLiteral("delete a prescription line, 15,000 lines stored"),
        [&] {
            deleteDatedLine(kind, code, date, line.designation);
            actLines(kind, code, date);
            record.loadSection(Section::Prescription);
        },
        [&] {
            direct.run(kind.db, text(kind.deleteLine), {code, date, line.designation});
            direct.run(kind.db, text(kind.actLinesQuery), {code, date});
            direct.run(kind.db, text(sectionDescriptor(Section::Prescription).query), {code});
        },
        2, 7, putBack, putBack);
    measure(
        QStringLiteral("date chooser of the prescriptions, 5,000 dates"), [&] { datedLineDates(kind, code); },
        [&] {
            direct.run(
                kind.db,
                QStringLiteral("Select min(datenum),dateEx from fOrd where codepatient=? group by dateEx order by 1"),
                {code});
        },
        2);
}

// F7 reads every patient meeting the criteria (several are offered to choose from); the floor reads the
// same rows through the same bounded query.
void measureSearches(DirectSqlite &direct) {
    struct Search {
        const char *name;
        PatientFields criteria;
        const char *floor; // the bounded query giving the same patients
        QStringList values;
    };
    const auto criteria = [](const QString &name, const QString &birthDate, const QString &sex,
                             const QString &profession, const QString &telephone) {
        PatientFields fields;
        fields.name = name;
        fields.birthDate = birthDate;
        fields.sex = sex;
        fields.profession = profession;
        fields.telephone = telephone;
        return fields;
    };
    const QString onePatient =
        db(Db::Dbpatient)
            .query(QStringLiteral("Select nom from fpatient where Codepatient=?"), {QString::number(BenchPatientCode)})
            .value(0)
            .value(0);
    const QList<Search> searches{
        {"F7 search that finds several: name ROUSSEL",
         criteria("ROUSSEL", {}, {}, {}, {}),
         "Select * from fpatient where nom>=? and nom<? order by nom,datenais,rowid",
         {"ROUSSEL", "ROUSSEM"}},
        {"F7 search that finds one: a whole name",
         criteria(onePatient, {}, {}, {}, {}),
         "Select * from fpatient where nom>=? and nom<? order by nom,datenais,rowid",
         {onePatient, nextPrefix(onePatient)}},
        {"F7 search that finds nobody: name and birth date",
         criteria("ROUSSEL", "01/01/1900", {}, {}, {}),
         "Select * from fpatient where nom>=? and nom<? and datenais=? order by nom,datenais,rowid",
         {"ROUSSEL", "ROUSSEM", "01/01/1900"}},
        {"F7 search on other criteria: sex and profession",
         criteria({}, {}, "F", "ENSEIGNANT", {}),
         "Select * from fpatient where +nom>=? and sexe=? and prof=? order by +nom,+datenais,rowid",
         {"", "F", "ENSEIGNANT"}},
        {"F7 search on other criteria that finds nobody: telephone",
         criteria({}, {}, {}, {}, "0000000000"),
         "Select * from fpatient where +nom>=? and tel=? order by +nom,+datenais,rowid",
         {"", "0000000000"}},
    };
    for (const Search &search : searches)
        measure(
            QString::fromLatin1(search.name), [&] { patientsMatching(search.criteria); },
            [&] { direct.run(Db::Dbpatient, QString::fromLatin1(search.floor), search.values); }, 2);
}

// A time that has an upper bound of its own rather than a floor.
void printUnderLine(const QString &name, double milliseconds, double bound) {
    std::printf("%-58s %8.3f ms  goal under %.0f ms%s\n", qPrintable(name), milliseconds, bound,
                milliseconds > bound ? "  ABOVE GOAL" : "");
    std::fflush(stdout);
}

// Typing in the patient window's name field: each key narrows the list to the names whose words begin
// with the typed words (every name is read and folded once, at the first key, and kept for the next ones).
// The floor: the query giving the same rows, each typed word matched at a word start with LIKE, which the
// generated names (capital letters, digits and spaces only) allow.
void measureNameTyping(DirectSqlite &direct, const QString &patients, bool fullList) {
    MedicalRecordWindow record;
    PatientWindow window(record);
    window.show();
    settle();
    PatientList &list = window.patientRows();
    const auto floorQuery = [](const QString &typed) {
        const QStringList words = typed.split(u' ', Qt::SkipEmptyParts);
        QStringList conditions(words.size(), QStringLiteral("(' '||nom) like ?"));
        QStringList patterns;
        for (const QString &word : words)
            patterns << QStringLiteral("% ") + word + QStringLiteral("%");
        return std::pair{QStringLiteral("Select * from fpatient where %1 order by nom")
                             .arg(conditions.join(QStringLiteral(" and "))),
                         patterns};
    };
    const QStringList keys{QStringLiteral("B"), QStringLiteral("BEN"), QStringLiteral("BEN A")};
    QString before;
    for (const QString &typed : keys) {
        const auto [sql, patterns] = floorQuery(typed);
        measure(
            QStringLiteral("keystroke in the name, %1 patients: \"%2\"").arg(patients, typed),
            [&] {
                list.showNamesMatching(typed);
                settle();
            },
            [&] { direct.run(Db::Dbpatient, sql, patterns); }, 2.0, 15, [&] { list.showNamesMatching(before); });
        const int floorRows = direct.run(Db::Dbpatient, sql, patterns);
        if (window.patientList()->rowCount() != floorRows)
            std::printf("  rows differ: %d shown, %d from the query\n", window.patientList()->rowCount(), floorRows);
        before = typed;
    }
    if (!fullList)
        return;
    // The list shown whole again: the most rows a key can give the view.
    const double whole = medianMilliseconds(
        [&] {
            list.showNamesMatching(QString());
            settle();
        },
        15, [&] { list.showNamesMatching(QStringLiteral("BEN A")); });
    printUnderLine(QStringLiteral("list shown whole again, %1 patients").arg(patients), whole, 50);
    // The first key typed after the window opened also reads and folds every name once.
    const double first = medianMilliseconds(
        [&] {
            list.showNamesMatching(QStringLiteral("B"));
            settle();
        },
        7, [&] { list.fill(); });
    printUnderLine(QStringLiteral("first key typed, names folded, %1 patients").arg(patients), first, 50);

    // The tables window colours every woman's name on the rows it shows again.
    programState().page = TablesWindow::Patients;
    TablesWindow tables;
    tables.show();
    settle();
    PatientList &tablesList = tables.patientRows();
    const double coloured = medianMilliseconds(
        [&] {
            tablesList.showNamesMatching(QString());
            settle();
        },
        15, [&] { tablesList.showNamesMatching(QStringLiteral("BEN A")); });
    printUnderLine(QStringLiteral("tables window: list shown whole again, %1").arg(patients), coloured, 50);
}

// The field offers the prescribed items and the medicines table, merged: the floor reads the typed text's
// range of each.
void measureSuggestions(DirectSqlite &direct) {
    const ReferenceList &medicines = prescriptionKind().first;
    for (const auto &[typed, next] : {std::pair{"A", "B"}, std::pair{"AMBI", "AMBJ"}})
        measure(
            QStringLiteral("keystroke in a prescription field (5,000 stored), \"%1\"").arg(typed),
            [&] { referenceSuggestions(medicines, QString::fromLatin1(typed)); },
            [&] {
                direct.run(
                    Db::tablemedic,
                    QStringLiteral(
                        "select medicament from TableMedic where medicament>=? and medicament<? order by medicament"),
                    {QString::fromLatin1(typed), QString::fromLatin1(next)});
                direct.run(Db::tablepres,
                           QStringLiteral("select pres from TablePres where pres>=? and pres<? order by pres"),
                           {QString::fromLatin1(typed), QString::fromLatin1(next)});
            },
            2, 21);
}

// The practice's takings: every patient's account lines of 2020 (about 10,000), beside the SELECTs the journal
// runs. Then, in one more run, how often the progress bar moved.
void measureTakings(DirectSqlite &direct, JournalsWindow &window) {
    const QStringList year2020{"1577836800", "1609372800"};
    QWidget *page = window.page(Journal::Credits);
    page->findChild<DateField *>("periodStart")->setDate({2020, 1, 1});
    page->findChild<DateField *>("periodEnd")->setDate({2020, 12, 31});
    page->findChild<QComboBox *>("patientName")->setEditText(QString());
    measure(
        QStringLiteral("journal of credits: one year, all patients"), [&] { window.showJournal(Journal::Credits); },
        [&] {
            direct.run(Db::DbReg, QStringLiteral("Select count(*) from fReg where datenum>=? and datenum<=?"),
                       year2020);
            direct.run(Db::DbReg,
                       QStringLiteral("Select Codepatient,dateEx,datenum,des,debit,credit from fReg where datenum>=? "
                                      "and datenum<=? order by datenum,rowid"),
                       year2020);
            direct.run(Db::Dbpatient, QStringLiteral("Select Codepatient,nom from fpatient"));
        },
        1.5);
    auto *bar = page->findChild<QProgressBar *>("progressBar");
    QList<int> values;
    const QMetaObject::Connection watching =
        QObject::connect(bar, &QProgressBar::valueChanged, [&values](int value) { values << value; });
    window.showJournal(Journal::Credits);
    QObject::disconnect(watching);
    const auto *list = page->findChild<ReportList *>("takingsList");
    QStringList shown;
    for (int value : values)
        shown << QString::number(value);
    std::printf("%-58s %d rows, bar at %s\n", "journal of credits, all patients: rows and progress bar",
                list ? list->rowCount() : -1, qPrintable(shown.join(u' ')));
    std::fflush(stdout);
}

// The journals read the patient table once for a long journal; the floor runs the same SELECTs.
void measureJournals(DirectSqlite &direct) {
    const QString patients = QStringLiteral("Select Codepatient,nom,age,umage,sf,enf from fpatient");
    const QStringList year2020{"1577836800", "1609372800"}; // 01/01/2020 to 31/12/2020
    JournalsWindow window;
    // The year is chosen once on each page, as the user chooses it; each run is a press of the show button.
    for (const Journal journal : {Journal::Consultations, Journal::Analyses, Journal::Credits}) {
        QWidget *page = window.page(journal);
        page->findChild<DateField *>("periodStart")->setDate({2020, 1, 1});
        page->findChild<DateField *>("periodEnd")->setDate({2020, 12, 31});
    }
    const auto showYear = [&window](Journal journal) { window.showJournal(journal); };
    measure(
        QStringLiteral("journal of consultations: one year, all patients"), [&] { showYear(Journal::Consultations); },
        [&] {
            direct.run(Db::Dbexamen, QStringLiteral("Select count(*) from fExamen where datenum>=? and datenum<=?"),
                       year2020);
            direct.run(Db::Dbexamen,
                       QStringLiteral("Select Codepatient,dateEx,diag1,diag2,diag3,diag4,diag5 from fExamen where "
                                      "datenum>=? and datenum<=? order by datenum"),
                       year2020);
            direct.run(Db::Dbpatient, patients);
        },
        1.5);
    measure(
        QStringLiteral("journal of analyses: one year, all patients"), [&] { showYear(Journal::Analyses); },
        [&] {
            direct.run(Db::Dbanal, QStringLiteral("Select count(*) from fanal where datenum>=? and datenum<=?"),
                       year2020);
            direct.run(Db::Dbanal,
                       QStringLiteral("Select Codepatient,dateEx,anal,Res from fanal where datenum>=? and datenum<=? "
                                      "order by datenum,cast(Codepatient as integer),cast(ordre as integer),rowid"),
                       year2020);
            direct.run(Db::Dbpatient, patients);
        },
        1.5);
    const QString code = QString::number(BenchPatientCode);
    const QString name = db(Db::Dbpatient)
                             .query(QStringLiteral("Select nom from fpatient where Codepatient=?"), {code})
                             .value(0)
                             .value(0);
    window.page(Journal::Credits)->findChild<QComboBox *>("patientName")->setEditText(name);
    measure(
        QStringLiteral("journal of credits: one patient, one year"), [&] { showYear(Journal::Credits); },
        [&] {
            direct.run(Db::Dbpatient, QStringLiteral("Select Codepatient from fpatient where nom=?"), {name});
            direct.run(Db::DbReg,
                       QStringLiteral("Select * from fReg where codepatient=? and datenum>=? and datenum<=? order by "
                                      "datenum"),
                       QStringList{code} + year2020);
        },
        1.5, 101);
    measureTakings(direct, window);
}

// One day of the practice's agenda among ten years of appointments: the day's range of the date number
// index, then each patient's name and telephone; the floor runs the same SELECTs.
void measureAgenda(DirectSqlite &direct) {
    const QDate day(2020, 6, 15);
    const QString number = QString::number(QDate(1970, 1, 1).daysTo(day) * 86400);
    measure(
        QStringLiteral("agenda: one day of 100,000 appointments, all patients"), [&] { agendaEntries(day, day); },
        [&] {
            const QStringList codes = direct.firstColumn(
                Db::Dbrv,
                QStringLiteral("Select Codepatient,dateEx,datenum,heure,motif from fRv where datenum>=? and "
                               "datenum<=? order by datenum"),
                {number, number});
            for (const QString &code : codes)
                direct.run(Db::Dbpatient, QStringLiteral("Select nom,tel from fpatient where Codepatient=?"), {code});
        },
        2.0, 21);
}

// Every journal of 2020 (the acts' and the practice's takings) and the patient choices, one row a line, to compare
// two builds' results.
void dumpJournals(const QString &path) {
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return;
    JournalsWindow window;
    const QComboBox *names = window.page(Journal::Consultations)->findChild<QComboBox *>("patientName");
    for (int i = 0; i < names->count(); ++i)
        out.write(names->itemText(i).toUtf8() + '\n');
    window.tabs()->setCurrentIndex(int(Journal::Credits)); // its choice is read when its page is shown
    const QComboBox *accounts = window.page(Journal::Credits)->findChild<QComboBox *>("patientName");
    for (int i = 0; i < accounts->count(); ++i)
        out.write("account " + accounts->itemText(i).toUtf8() + '\n');
    for (const Journal journal : {Journal::Consultations, Journal::Analyses, Journal::Radiology}) {
        QWidget *page = window.page(journal);
        page->findChild<DateField *>("periodStart")->setDate({2020, 1, 1});
        page->findChild<DateField *>("periodEnd")->setDate({2020, 12, 31});
        window.showJournal(journal);
        const ReportList *list = page->findChild<ReportList *>("journalList");
        for (int row = 0; row < list->rowCount(); ++row)
            out.write(list->rowCells(row).join(u'|').toUtf8() + '\n');
    }
    // The practice's takings of 2020.
    QWidget *credits = window.page(Journal::Credits);
    credits->findChild<DateField *>("periodStart")->setDate({2020, 1, 1});
    credits->findChild<DateField *>("periodEnd")->setDate({2020, 12, 31});
    credits->findChild<QComboBox *>("patientName")->setEditText(QString());
    window.showJournal(Journal::Credits);
    const ReportList *takings = credits->findChild<ReportList *>("takingsList");
    for (int row = 0; row < takings->rowCount(); ++row)
        out.write("takings " + takings->rowCells(row).join(u'|').toUtf8() + '\n');
}

// The long work's groups on the practice of `patients` patients: "journals" (the year's radiology, the ten-year
// journals and their memory), "printing", "account" (the 30,000-line account, which the 20,000 patients'
// practice holds) and "first-start"; an empty group runs them all.
void measureLongWork(const QString &group, int patients) {
    const QString working = benchPracticeWorkingFolder(patients);
    const QString data = dataFolderOf(working);
    const QString size = QStringLiteral("%L1 patients").arg(patients);
    const auto wanted = [&group](const char *name) { return group.isEmpty() || group == QLatin1String(name); };
    if (wanted("first-start"))
        measureFirstStart(working, size);
    store().open(data);
    if (wanted("journals"))
        measureLongJournals(data, size);
    if (wanted("printing"))
        measureJournalPrinting(size);
    if (wanted("account") && patients == 20000)
        measureLongAccount(data);
    store().close();
    if (wanted("journals"))
        measureTenYearMemory(working, size);
}

// The lists shown on the practice of `patients` patients (20,000: the 20,003 of the main practice).
void measureListsAt(int patients) {
    const QString data = dataFolderOf(benchPracticeWorkingFolder(patients));
    {
        DirectSqlite direct(data);
        store().open(data);
        measureListsShown(direct, patients == 20000 ? QStringLiteral("20,003 patients")
                                                    : QStringLiteral("%L1 patients").arg(patients));
    }
    store().close();
}

} // namespace

// One group measured alone on the bench's practice, its floor on connections of its own.
int measureAlone(const QString &data, const std::function<void(DirectSqlite &)> &group) {
    {
        DirectSqlite direct(data);
        store().open(data);
        group(direct);
    }
    store().close();
    return 0;
}

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    reportFailuresOnTheConsole();
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == QLatin1String("--start-up"))
        return startProgram(application);
    if (mode == QLatin1String("--bare-window"))
        return startBareWindow(application, false);
    if (mode == QLatin1String("--bare-window-with-text"))
        return startBareWindow(application, true);
    if (mode == QLatin1String("--memory"))
        return measureMemory(application);
    if (mode == QLatin1String("--ten-years-memory"))
        return tenYearMemoryChild();

    const QString working = benchWorkingFolder();
    const QString data = dataFolderOf(working);
    printMeasureHeader();
    // Backup and restore alone.
    if (mode == QLatin1String("--backup")) {
        store().open(data);
        measureBackupAndRestore(working);
        store().close();
        return 0;
    }
    // The practice on a local server alone.
    if (mode == QLatin1String("--server"))
        return measureOnServer(data) ? 0 : 1;
    // The agenda alone.
    if (mode == QLatin1String("--agenda"))
        return measureAlone(data, measureAgenda);
    // The records and the saves on them alone.
    if (mode == QLatin1String("--records"))
        return measureAlone(data, measureRecords);
    // The name typed in the patient window alone, at 20,003 and at 100,000 patients.
    if (mode == QLatin1String("--name-search")) {
        {
            DirectSqlite direct(data);
            store().open(data);
            measureNameTyping(direct, QStringLiteral("20,003"), false);
        }
        store().close();
        const QString large = dataFolderOf(benchPatientsWorkingFolder(100000));
        {
            DirectSqlite direct(large);
            store().open(large);
            measureNameTyping(direct, QStringLiteral("100,000"), true);
        }
        store().close();
        return 0;
    }
    // The lists of patients alone, at 20,003 and at 100,000 patients.
    if (mode == QLatin1String("--lists")) {
        measureListsAt(20000);
        measureListsAt(100000);
        return 0;
    }
    // The journals alone, for looking into their time; with a file name, their rows are written there too.
    if (mode == QLatin1String("--journals")) {
        if (argc > 2) {
            store().open(data);
            dumpJournals(QString::fromLocal8Bit(argv[2]));
            store().close();
            return 0;
        }
        return measureAlone(data, measureJournals);
    }
    // The takings of a year alone.
    if (mode == QLatin1String("--takings")) {
        return measureAlone(data, [](DirectSqlite &direct) {
            JournalsWindow window;
            measureTakings(direct, window);
        });
    }
    // One group of the long work alone, at 20,000 patients or at the number given after it.
    for (const char *group : {"--long-work", "--long-journals", "--printing", "--long-account", "--first-start"}) {
        if (mode != QLatin1String(group))
            continue;
        const int patients = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 20000;
        static const QHash<QString, QString> groups{{"--long-work", ""},
                                                    {"--long-journals", "journals"},
                                                    {"--printing", "printing"},
                                                    {"--long-account", "account"},
                                                    {"--first-start", "first-start"}};
        measureLongWork(groups.value(mode), patients > 0 ? patients : 20000);
        return 0;
    }
    measureStartUp(working);
    measureMemoryLines(working);
    {
        DirectSqlite direct(data);
        measureFileChecks(data, direct);
        store().open(data);
        measureRecords(direct);
        measureListsShown(direct, QStringLiteral("20,003 patients"));
        measureSearches(direct);
        measureNameTyping(direct, QStringLiteral("20,003"), false);
        measureSuggestions(direct);
        measureJournals(direct);
        measureAgenda(direct);
        measureBackupAndRestore(working);
    }
    store().close();
    measureOnServer(data);
    measureLongWork({}, 20000);
    measureLongWork({}, 100000);
    measureListsAt(100000);
    return 0;
}
