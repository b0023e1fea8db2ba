#include "documents/History.h"

#include "common/FieldRules.h"

namespace {

constexpr int TextColumn = 3;

} // namespace

const HistoryKind &medicalHistoryKind() {
    static const HistoryKind kind{
        Section::MedicalHistory,
        "medicalHistoryWindow",
        "ANTECEDENTS MEDICAUX",
        {Db::DbAntM, "Select * from fAntM where codepatient=? order by datenum",
         "Select * from fAntM where codepatient=? and dateEx=?", "Delete from fAntM where codepatient=? and dateEx=?",
         "insert into fAntM (Codepatient,dateEx,datenum,texte) values(?,?,?,?)"},
    };
    return kind;
}

const HistoryKind &surgicalHistoryKind() {
    static const HistoryKind kind{
        Section::SurgicalHistory,
        "surgicalHistoryWindow",
        "ANTECEDENTS CHIRURGICAUX",
        {Db::DbAntC, "Select * from fAntC where codepatient=? order by datenum",
         "Select * from fAntC where codepatient=? and dateEx=?", "Delete from fAntC where codepatient=? and dateEx=?",
         "insert into fAntC (Codepatient,dateEx,datenum,texte) values(?,?,?,?)"},
    };
    return kind;
}

const HistoryKind &familyHistoryKind() {
    static const HistoryKind kind{
        Section::FamilyHistory,
        "familyHistoryWindow",
        "ANTECEDENTS FAMILIAUX",
        {Db::DbAntF, "Select * from fAntF where codepatient=? order by datenum",
         "Select * from fAntF where codepatient=? and dateEx=?", "Delete from fAntF where codepatient=? and dateEx=?",
         "insert into fAntF (Codepatient,dateEx,datenum,texte) values(?,?,?,?)"},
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
    if (!checkHistoryDate(date))
        return SaveOutcome::refusedWith(WrongActDateMessage);
    if (text.isEmpty())
        return SaveOutcome::refusedWith(WrongTextMessage);
    const bool written =
        replaceDocument(kind.table, patientCode, date, QString::number(historyDateNumber(date)), {text});
    return written ? SaveOutcome::Saved : SaveOutcome::StoreFailed;
}
