// Long work on a large practice beside its floor: the same rows read, or the same text drawn, directly.

#include "ScaleMeasures.h"

#include "BenchData.h"
#include "DirectSqlite.h"
#include "Measure.h"
#include "RecordPatient.h"

#include "accounts/PaymentWindow.h"
#include "common/ProgramState.h"
#include "journals/JournalsWindow.h"
#include "print/PrintJob.h"
#include "record/MedicalRecordWindow.h"
#include "store/Schema.h"
#include "store/Store.h"
#include "ui/DateField.h"
#include "ui/ReportList.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {

// Turns a date into the form the datenum columns are compared with: whole days since 1 January
// 1970, times 86400. Example: 11 January 1970 is 10 days later, giving "864000".
QString dateNumber(const QDate &day) {
    return QString::number(QDate(1970, 1, 1).daysTo(day) * 86400);
}

// The acts of a journal: its file, and what it reads of them in its order.
struct ActReading {
    Journal journal;
    const char *name;
    Db file;
    // The full SELECT of the journal's rows, with two placeholders for the period's first and last
    // datenum. readActsDirectly derives the count query from it.
    const char *rows;
};

// Taken by position below, since ActJournals[2] is used as the radiology reading, so the order of
// entries matters. Analyses and radiology also sort by patient code as a number (9 before 10),
// then ordre and rowid, so rows of one day keep one order.
const ActReading ActJournals[] = {
    {Journal::Consultations, "consultations", Db::Dbexamen,
     "Select Codepatient,dateEx,diag1,diag2,diag3,diag4,diag5 from fExamen where datenum>=? and datenum<=? order by "
     "datenum"},
    {Journal::Analyses, "analyses", Db::Dbanal,
     "Select Codepatient,dateEx,anal,Res from fanal where datenum>=? and datenum<=? order by "
     "datenum,cast(Codepatient as integer),cast(ordre as integer),rowid"},
    {Journal::Radiology, "radiology", Db::Dbradio,
     "Select Codepatient,dateEx,Radio,Res from fRadio where datenum>=? and datenum<=? order by "
     "datenum,cast(Codepatient as integer),cast(ordre as integer),rowid"},
};

// The patients' columns, read whole without a filter, as the floor of the names a journal shows.
const QString PatientColumns = QStringLiteral("Select Codepatient,nom,age,umage,sf,enf from fpatient");

// Sets a journal page's period and empties its patient name, so the journal shown next covers
// every patient. Each widget is looked up by object name on that page.
void choosePeriod(JournalsWindow &window, Journal journal, const QDate &from, const QDate &to) {
    QWidget *page = window.page(journal);
    page->findChild<DateField *>("periodStart")->setDate(from);
    page->findChild<DateField *>("periodEnd")->setDate(to);
    page->findChild<QComboBox *>("patientName")->setEditText(QString());
}

// The journal's SELECTs, as the floor of showing it: the count, the rows in order, the patients.
void readActsDirectly(DirectSqlite &direct, const ActReading &reading, const QStringList &bounds) {
    const QString rows = QString::fromLatin1(reading.rows);
    // The count query is the rows query from " from " on, with its where and order by kept.
    // "Select Codepatient,dateEx,... from fExamen where ... order by datenum" becomes "Select
    // count(*) from fExamen where ... order by datenum", bound to the same two period values.
    direct.run(reading.file, QStringLiteral("Select count(*)") + rows.mid(rows.indexOf(QLatin1String(" from "))),
               bounds);
    direct.run(reading.file, rows, bounds);
    direct.run(Db::Dbpatient, PatientColumns);
}

} // namespace

void measureLongJournals(const QString &data, const QString &size) {
    // The floor's own connections to the practice's files in data.
    DirectSqlite direct(data);
    JournalsWindow window;
    // Both ends of each period are included, as every query compares datenum with >= and <=.
    const QDate yearStart(2020, 1, 1), yearEnd(2020, 12, 31);
    const QDate tenYearsStart(2015, 1, 1), tenYearsEnd(2024, 12, 31);
    const ActReading &radiology = ActJournals[2];
    choosePeriod(window, Journal::Radiology, yearStart, yearEnd);
    // Only this measure covers one year, with five runs. The loop below takes the ten-year period
    // for every journal in ActJournals, with three runs each.
    measure(
        QStringLiteral("journal of radiology: one year, all patients, %1").arg(size),
        [&] { window.showJournal(Journal::Radiology); },
        [&] {
            readActsDirectly(direct, radiology, {dateNumber(yearStart), dateNumber(yearEnd)});
        },
        1.5, 5);
    const QStringList tenYears{dateNumber(tenYearsStart), dateNumber(tenYearsEnd)};
    for (const ActReading &reading : ActJournals) {
        choosePeriod(window, reading.journal, tenYearsStart, tenYearsEnd);
        measure(
            QStringLiteral("journal of %1: ten years, all patients, %2").arg(QLatin1String(reading.name), size),
            [&] { window.showJournal(reading.journal); }, [&] { readActsDirectly(direct, reading, tenYears); }, 1.5, 3);
        // Empties this journal's list before the next journal is measured, so its ten-year rows
        // are not held while the next one is shown.
        window.page(reading.journal)->findChild<ReportList *>("journalList")->clearRows();
    }
    choosePeriod(window, Journal::Credits, tenYearsStart, tenYearsEnd);
    measure(
        QStringLiteral("journal of credits: ten years, all patients, %1").arg(size),
        [&] { window.showJournal(Journal::Credits); },
        [&] {
            // The credits floor is written out here, not taken from ActJournals. It reads fReg
            // with its debits and credits in datenum and rowid order, and only the codes and names
            // of the patients.
            direct.run(Db::DbReg, QStringLiteral("Select count(*) from fReg where datenum>=? and datenum<=?"),
                       tenYears);
            direct.run(Db::DbReg,
                       QStringLiteral("Select Codepatient,dateEx,datenum,des,debit,credit from fReg where datenum>=? "
                                      "and datenum<=? order by datenum,rowid"),
                       tenYears);
            direct.run(Db::Dbpatient, QStringLiteral("Select Codepatient,nom from fpatient"));
        },
        1.5, 3);
}

void measureJournalPrinting(const QString &size) {
    // The window is shown and its events handled, and the consultations of 2020 listed, before
    // anything is printed. The bare floor copies its cells from that list.
    JournalsWindow window;
    window.show();
    QCoreApplication::processEvents();
    choosePeriod(window, Journal::Consultations, {2020, 1, 1}, {2020, 12, 31});
    window.showJournal(Journal::Consultations);
    const ReportList *list = window.page(Journal::Consultations)->findChild<ReportList *>("journalList");
    QTemporaryDir folder;
    const QString ours = folder.filePath(QStringLiteral("journal.pdf"));
    const QString bare = folder.filePath(QStringLiteral("bare.pdf"));
    // Both sides print to the same kind of printer: high resolution, PDF file output and A4 pages,
    // so the floor differs only in how it draws.
    const auto pdfPrinter = [](const QString &path) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        printer->setPageSize(QPageSize(QPageSize::A4));
        return printer;
    };
    // Until the reset at the end, every print from the window goes through this handler to
    // journal.pdf in the temporary folder.
    PrintJob::setHandler([&] { return PrintJob::startOn(pdfPrinter(ours)); });
    window.printJournal(Journal::Consultations);
    // The cells of every row, row after row, in one flat list. Cell c of row r is at r * columns +
    // c, which holds as long as each row gives columnCount cells.
    const QStringList lines = [&] {
        QStringList texts;
        for (int row = 0; row < list->rowCount(); ++row)
            texts << list->rowCells(row);
        return texts;
    }();
    const int columns = list->columnCount();
    const int rows = list->rowCount();
    // The floor: the same cells, and each page's header texts, drawn with a bare QPainter on the same
    // printer, as many rows a page as the journal prints when each row takes one line.
    const auto drawBare = [&] {
        std::unique_ptr<QPrinter> printer = pdfPrinter(bare);
        QPainter painter(printer.get());
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(9);
        painter.setFont(font);
        // 56 rows a page, with the page height split into 70 steps. Eight steps lie above the
        // first row for the header texts, so row 55 of a page sits at step 63, leaving seven below
        // it.
        const int rowsPerPage = 56;
        const int step = printer->height() / (rowsPerPage + 14);
        for (int row = 0; row < rows; ++row) {
            const int onPage = row % rowsPerPage;
            // A new page begins at rows 0, 56, 112 and so on. newPage is skipped for row 0, whose
            // page the painter has already opened.
            if (onPage == 0) {
                if (row > 0)
                    printer->newPage();
                painter.drawText(200, 200, QStringLiteral("JOURNAL DES CONSULTATIONS"));
                painter.drawText(2000, 200, QStringLiteral("Période du 01/01/2020 au 31/12/2020"));
            }
            const int y = (onPage + 8) * step;
            for (int c = 0; c < columns; ++c)
                painter.drawText(200 + c * 700, y, lines[row * columns + c]);
        }
    };
    // A run takes seconds at 100,000 patients and the machine's other work falls on some runs: the median of five.
    measure(
        QStringLiteral("print a one-year consultations journal to PDF, %1 (%2 rows)").arg(size).arg(rows),
        [&] { window.printJournal(Journal::Consultations); }, drawBare, 1.5, 5);
    // Resets the print handler, so later prints no longer go to this function's temporary files,
    // which are removed with folder.
    PrintJob::setHandler({});
}

void measureLongAccount(const QString &data) {
    DirectSqlite direct(data);
    // The record is made current on this patient and every section loaded before any payments
    // window is opened on it.
    const QString code = QString::number(BenchLongAccountCode);
    MedicalRecordWindow record;
    makeRecordCurrent(record, code);
    record.loadAllSections();
    const QString date = QStringLiteral("01/12/2026");
    // The datenum of 1 December 2026, the same day as the typed date, written by the floor's
    // insert.
    const QString number = dateNumber({2026, 12, 1});
    const QString lineOfDate = QStringLiteral("Select * from fReg where codepatient=? and dateEx=?");
    const QString account = QStringLiteral("Select * from fReg where codepatient=? order by datenum");
    // Each run constructs and destroys the window inside the timed work, so its closing is timed
    // too. The floor reads the account once, in date order.
    measure(
        QStringLiteral("payments window: open on an account of 30,000 lines"), [&] { PaymentWindow window(record); },
        [&] { direct.run(Db::DbReg, account, {code}); }, 2, 7);

    PaymentWindow window(record);
    // Fills the form as a user would: a date, a designation and a tariff of 1500, with the paid
    // field left empty.
    const auto typeLine = [&window, &date] {
        window.findChild<QLineEdit *>("dateField")->setText(date);
        window.findChild<QLineEdit *>("designationField")->setText(QStringLiteral("CONSULTATION"));
        window.findChild<QLineEdit *>("tariffField")->setText(QStringLiteral("1500"));
        window.findChild<QLineEdit *>("paidField")->setText(QString());
    };
    // Removal goes by the date in the date field, so the date is set first.
    const auto deleteIt = [&window, &date] {
        window.findChild<QLineEdit *>("dateField")->setText(date);
        window.remove();
    };
    // The statements of a save alone: the line of the day replaced in one transaction, the designation and
    // the tariff looked up in their lists, the day's line read back.
    const auto saveStatements = [&] {
        // BEGIN IMMEDIATE takes the write lock at the start, so reading, deleting and inserting
        // the day's line happen as one step.
        direct.execute(Db::DbReg, QStringLiteral("BEGIN IMMEDIATE"));
        direct.run(Db::DbReg, lineOfDate, {code, date});
        direct.run(Db::DbReg, QStringLiteral("Delete from fReg where codepatient=? and dateEx=?"), {code, date});
        direct.run(Db::DbReg,
                   QStringLiteral("insert into fReg (Codepatient,dateEx,datenum,des,debit,credit) values(?,?,?,?,?,?)"),
                   {code, date, number, QStringLiteral("CONSULTATION"), QStringLiteral("150000"), QStringLiteral("0")});
        direct.execute(Db::DbReg, QStringLiteral("COMMIT"));
        direct.run(Db::tableDes, QStringLiteral("Select * from ftabledes where des=?"),
                   {QStringLiteral("CONSULTATION")});
        direct.run(Db::tableTarif, QStringLiteral("Select * from ftableTarif where Tarif=?"),
                   {QStringLiteral("1500.00")});
        direct.run(Db::DbReg, lineOfDate, {code, date});
    };
    const auto deleteStatements = [&] {
        direct.run(Db::DbReg, lineOfDate, {code, date});
        direct.run(Db::DbReg, QStringLiteral("Delete from fReg where codepatient=? and dateEx=?"), {code, date});
    };
    // Before each run, the untimed setups remove the day's line: through the window for ours, and
    // through the floor's statements for the floor. Every save therefore writes a line that was
    // not there.
    measure(
        QStringLiteral("payments window: save a line, 30,000 lines"),
        [&] {
            typeLine();
            window.save();
        },
        saveStatements, 2, 7, deleteIt, deleteStatements);
    // The roles swap: each run first saves the line untimed, so every delete finds a line to
    // remove.
    measure(
        QStringLiteral("payments window: delete a line, 30,000 lines"), deleteIt, deleteStatements, 2, 7,
        [&] {
            typeLine();
            window.save();
        },
        saveStatements);
    // Leaves the account with no line on 1 December 2026, whichever side ran last.
    deleteIt();
}

int tenYearMemoryChild() {
    // Runs in a separate process, so its peak memory belongs to this measure alone. Returns 1 if
    // the store cannot be opened on the working folder's data.
    if (!store().open(dataFolderOf(QDir::currentPath())))
        return 1;
    double consultations = 0;
    double all = 0;
    {
        JournalsWindow window;
        window.show();
        QCoreApplication::processEvents();
        // The resident size of the opened, empty window is the baseline. Both results are the peak
        // (VmHWM) above it, so a journal freed after being shown still counts.
        const double open = processMegabytes("VmRSS");
        for (Journal journal : {Journal::Consultations, Journal::Analyses, Journal::Radiology, Journal::Credits}) {
            choosePeriod(window, journal, {2015, 1, 1}, {2024, 12, 31});
            window.showJournal(journal);
            QCoreApplication::processEvents();
            // Taken right after the first journal, consultations, before the other three can raise
            // the peak.
            if (journal == Journal::Consultations)
                consultations = processMegabytes("VmHWM") - open;
        }
        all = processMegabytes("VmHWM") - open;
    }
    store().close();
    // The parent reads these two lines back by their prefixes.
    std::printf("consultations %.1f\nall %.1f\n", consultations, all);
    return 0;
}

void measureTenYearMemory(const QString &working, const QString &size) {
    QProcess child;
    child.setWorkingDirectory(working);
    // The child starts the same program with the flag in the working folder, where
    // dataFolderOf(QDir::currentPath()) finds the practice.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--ten-years-memory")});
    // Waits up to 600000 ms, ten minutes. A child that fails or prints nothing leaves both values
    // at -1, which the lines then show.
    child.waitForFinished(600000);
    double consultations = -1;
    double all = -1;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        if (line.startsWith("consultations "))
            consultations = line.mid(14).toDouble();
        else if (line.startsWith("all "))
            all = line.mid(4).toDouble();
    }
    // Only the consultations journal is judged, against a goal of 100 MB.
    printMemoryLine(QStringLiteral("memory: the ten-year consultations journal shown, %1").arg(size), consultations,
                    100);
    // The four together have no goal of their own: the line shows where their memory goes.
    std::printf("%-58s %8.1f MB\n",
                qPrintable(QStringLiteral("memory: the four ten-year journals shown, %1").arg(size)), all);
    std::fflush(stdout);
}

void measureFirstStart(const QString &working, const QString &size) {
    const QString data = dataFolderOf(working);
    QTemporaryDir copies;
    const QString copy = copies.filePath(QStringLiteral("data"));
    // The practice's files as another program leaves them: the same rows, none of our indexes.
    const auto withoutIndexes = [&] {
        // The copy is rebuilt from scratch on every run, since a run that has made the indexes
        // would leave the next run nothing to make.
        QDir(copy).removeRecursively();
        QDir().mkpath(copy);
        for (const TableDefinition &definition : tableDefinitions()) {
            const QString file = QLatin1String(definition.file);
            QFile::copy(QDir(data).filePath(file), QDir(copy).filePath(file));
            sqlite3 *connection = nullptr;
            sqlite3_open(QDir(copy).filePath(file).toUtf8().constData(), &connection);
            sqlite3_stmt *statement = nullptr;
            // Indexes whose sql is null are those SQLite makes itself for UNIQUE and PRIMARY KEY
            // constraints. They cannot be dropped, so only the named ones are chosen.
            sqlite3_prepare_v2(connection, "select name from sqlite_master where type='index' and sql is not null", -1,
                               &statement, nullptr);
            // All names are collected and the statement finalized before any drop, so
            // sqlite_master is not changed under a running statement.
            QStringList names;
            while (sqlite3_step(statement) == SQLITE_ROW)
                names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
            sqlite3_finalize(statement);
            for (const QString &name : names)
                sqlite3_exec(connection, QStringLiteral("drop index \"%1\"").arg(name).toUtf8().constData(), nullptr,
                             nullptr, nullptr);
            sqlite3_close(connection);
        }
    };
    // The floor: the same indexes made directly, one transaction a file.
    const auto indexDirectly = [&] {
        for (const TableDefinition &definition : tableDefinitions()) {
            sqlite3 *connection = nullptr;
            sqlite3_open(QDir(copy).filePath(QLatin1String(definition.file)).toUtf8().constData(), &connection);
            // One transaction per file, so each index creation does not commit on its own.
            sqlite3_exec(connection, "BEGIN", nullptr, nullptr, nullptr);
            for (const QString &columns : definition.indexedColumnSets)
                sqlite3_exec(connection, createIndexStatement(definition, columns).toUtf8().constData(), nullptr,
                             nullptr, nullptr);
            sqlite3_exec(connection, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(connection);
        }
    };
    // withoutIndexes runs before each run of both sides, so ours and the floor each start from the
    // same index-less copy.
    measure(
        QStringLiteral("first start on files without our indexes, %1").arg(size),
        [&] {
            store().open(copy);
            // Asking each table's db for its handle brings every file into the timed run, not only
            // the store's opening.
            for (const TableDefinition &definition : tableDefinitions())
                db(definition.db).handle();
            store().close();
        },
        indexDirectly, 1.5, 3, withoutIndexes, withoutIndexes);
}
