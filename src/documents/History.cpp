/*
 * Describes the three kinds of history and saves their entries. Each kind is a static description
 * built once, on the first call, and the kinds differ only in section, object name, title,
 * database and table names; their statements share one shape keyed by patient code and dateEx.
 * saveHistoryEntry checks the two-digit date, then the text, and only then writes through
 * replaceDocument with the date number that historyDateNumber derives.
 */
#include "documents/History.h"

#include "common/FieldRules.h"

namespace {

// The text's place in a stored row, matching texte as the fourth column of each insert, after
// Codepatient, dateEx and datenum.
constexpr int TextColumn = 3;

} // namespace

const HistoryKind &medicalHistoryKind() {
    static const HistoryKind kind{
        .section = Section::MedicalHistory,
        .objectName = "medicalHistoryWindow",
        .title = "ANTECEDENTS MEDICAUX",
        .table = {.db = Db::DbAntM,
                  .listing = "Select * from fAntM where codepatient=? order by datenum",
                  .select = "Select * from fAntM where codepatient=? and dateEx=?",
                  .remove = "Delete from fAntM where codepatient=? and dateEx=?",
                  .insert = "insert into fAntM (Codepatient,dateEx,datenum,texte) values(?,?,?,?)"},
    };
    return kind;
}

const HistoryKind &surgicalHistoryKind() {
    static const HistoryKind kind{
        .section = Section::SurgicalHistory,
        .objectName = "surgicalHistoryWindow",
        .title = "ANTECEDENTS CHIRURGICAUX",
        .table = {.db = Db::DbAntC,
                  .listing = "Select * from fAntC where codepatient=? order by datenum",
                  .select = "Select * from fAntC where codepatient=? and dateEx=?",
                  .remove = "Delete from fAntC where codepatient=? and dateEx=?",
                  .insert = "insert into fAntC (Codepatient,dateEx,datenum,texte) values(?,?,?,?)"},
    };
    return kind;
}

const HistoryKind &familyHistoryKind() {
    static const HistoryKind kind{
        .section = Section::FamilyHistory,
        .objectName = "familyHistoryWindow",
        .title = "ANTECEDENTS FAMILIAUX",
        .table = {.db = Db::DbAntF,
                  .listing = "Select * from fAntF where codepatient=? order by datenum",
                  .select = "Select * from fAntF where codepatient=? and dateEx=?",
                  .remove = "Delete from fAntF where codepatient=? and dateEx=?",
                  .insert = "insert into fAntF (Codepatient,dateEx,datenum,texte) values(?,?,?,?)"},
    };
    return kind;
}

QList<QStringList> historyListRows(const HistoryKind &kind, const Rows &stored) {
    return sectionRowsFrom(kind.section, stored).rows;
}

QString historyTextOf(const Row &row) {
    return row.value(TextColumn);
}

SaveOutcome saveHistoryEntry(const HistoryKind &kind, const QString &patientCode, const QString &typedDate,
                             const QString &text) {
    const QString date = twoDigitDate(typedDate);
    // The date is checked before the text, so a wrong date with an empty text is answered with the
    // date's sentence.
    if (!checkHistoryDate(date))
        return SaveOutcome::refusedWith(WrongActDateMessage);
    if (text.isEmpty())
        return SaveOutcome::refusedWith(WrongTextMessage);
    const bool written =
        replaceDocument(kind.table, patientCode, date, QString::number(historyDateNumber(date)), {text});
    return written ? SaveOutcome::Saved : SaveOutcome::StoreFailed;
}
