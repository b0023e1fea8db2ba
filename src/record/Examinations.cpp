/*
 * Stores examinations in table fexamen, one row per patient and date, with the four lines in
 * columns diag1 to diag4. Reads select the whole row and take the lines from fixed positions. A
 * save updates the row for that patient and date if the select finds one, and inserts a new row
 * otherwise.
 */
#include "record/Examinations.h"

#include "store/Store.h"
#include "store/WritePatterns.h"

#include <algorithm>

namespace {

Connection &examinations() {
    return db(Db::Dbexamen);
}

// This statement serves both to read an examination and, in saveExamination, as the existence
// check that chooses between update and insert.
const QString SelectExamination = QStringLiteral("Select * from fexamen where codepatient=? and dateEx=?");

} // namespace

QStringList examinationDates(const QString &patientCode) {
    // Grouping by dateEx yields each date once. Ordering by the first column, the smallest date
    // number, sorts the dates by that number rather than by their text.
    return actDates(
        examinations(),
        QStringLiteral("Select min(datenum),dateEx from fexamen where codepatient=? group by dateEx order by 1"),
        patientCode);
}

std::optional<ExaminationLines> examinationOf(const QString &patientCode, const QString &date) {
    const Rows rows = examinations().query(SelectExamination, {patientCode, date});
    // If several rows match, only the first is read.
    if (rows.isEmpty())
        return std::nullopt;
    ExaminationLines lines;
    for (int line = 0; line < 4; ++line)
        lines[line] = rows.first().value(3 + line);
    return lines;
}

QStringList shownExaminationLines(const ExaminationLines &lines) {
    QStringList shown;
    for (const QString &line : lines)
        if (!line.isEmpty())
            shown << line;
    return shown;
}

SaveOutcome saveExamination(const QString &patientCode, const QString &date, const ExaminationLines &lines) {
    const std::optional<QString> number = actDateNumber(date);
    if (!number)
        return SaveOutcome::refusedWith(WrongActDateMessage);
    // One non-empty line is enough to save. The date is checked first, so a wrong date is refused
    // even when every line is empty.
    if (std::all_of(lines.begin(), lines.end(), [](const QString &line) { return line.isEmpty(); }))
        return SaveOutcome::refusedWith(NoDiagnosisLineMessage);
    const QString &dateNumber = *number;
    // diag5 is written empty with a new examination and never touched afterwards.
    const Statement update{QStringLiteral("Update fexamen set datenum=?,diag1=?,diag2=?,diag3=?,diag4=? where "
                                          "codepatient=? and dateEx=?"),
                           {dateNumber, lines[0], lines[1], lines[2], lines[3], patientCode, date}};
    const Statement insert{QStringLiteral("insert into fexamen (Codepatient,dateEx,datenum,diag1,diag2,diag3,diag4,"
                                          "diag5) values(?,?,?,?,?,?,?,?)"),
                           {patientCode, date, dateNumber, lines[0], lines[1], lines[2], lines[3], QString()}};
    // The update also rewrites datenum, so the stored number follows the date number computed from
    // the date text at each save.
    const bool written = updateOrInsert(examinations(), {SelectExamination, {patientCode, date}}, update, insert);
    return written ? SaveOutcome::Saved : SaveOutcome::StoreFailed;
}

bool deleteExamination(const QString &patientCode, const QString &date) {
    // Every row of that patient and date is removed.
    return examinations().update(QStringLiteral("Delete from fexamen where codepatient=? and dateEx=?"),
                                 {patientCode, date});
}
