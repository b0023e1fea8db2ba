/*
 * Describes the two seven-line documents, the medical certificate and the sick leave, and the
 * helpers they share. asSevenLines fixes a list at seven lines, sevenLinesOf reads them from
 * stored rows, and saveSevenLineDocument checks a document and then replaces the stored one of its
 * date. Each kind's table has codepatient, dateEx and datenum before txt1 to txt7, so the text
 * starts at column 3.
 */
#include "documents/SevenLineDocuments.h"

namespace {

// txt1's position: codepatient, dateEx and datenum come first.
constexpr int FirstLineColumn = 3;

} // namespace

const SevenLineKind &certificateKind() {
    // Static, so a window can keep a reference to the kind for the program's whole life.
    static const SevenLineKind kind{
        .section = Section::Certificate,
        .objectName = "certificateWindow",
        .windowTitle = "CERTIFICAT MEDICAL",
        .heading = "CERTIFICAT MEDICAL DU",
        .deleteCaption = "(#ALT+SUP) Supprimer le certificat",
        .deleteWidth = 200,
        .textColumnWidth = 500,
        .table = {.db = Db::Dbcertif,
                  .listing = "Select * from fcertif where codepatient=? order by datenum",
                  .select = "Select * from fCertif where codepatient=? and dateEx=?",
                  .remove = "Delete from fCertif where codepatient=? and dateEx=?",
                  .insert = "insert into fCertif (Codepatient,dateEx,datenum,txt1,txt2,txt3,txt4,txt5,txt6,txt7) "
                            "values(?,?,?,?,?,?,?,?,?,?)"},
        .letterhead = Letterhead::Certificate,
        .printedDateY = 1.7,
        .models = ModelDocument::Certificate,
    };
    return kind;
}

const SevenLineKind &sickLeaveKind() {
    static const SevenLineKind kind{
        .section = Section::SickLeave,
        .objectName = "sickLeaveWindow",
        .windowTitle = "CONGE DE MALADIE",
        .heading = "CONGE DE MALADIE DU",
        .deleteCaption = "(#ALT+SUP) Supprimer le congé",
        .deleteWidth = 180,
        .textColumnWidth = 450,
        .table = {.db = Db::Dbconge,
                  .listing = "Select * from fConge where codepatient=? order by datenum",
                  .select = "Select * from fConge where codepatient=? and dateEx=?",
                  .remove = "Delete from fConge where codepatient=? and dateEx=?",
                  .insert = "insert into fConge (Codepatient,dateEx,datenum,txt1,txt2,txt3,txt4,txt5,txt6,txt7) "
                            "values(?,?,?,?,?,?,?,?,?,?)"},
        .letterhead = Letterhead::SickLeave,
        .printedDateY = 1.4,
        .models = ModelDocument::SickLeave,
    };
    return kind;
}

QStringList asSevenLines(const QStringList &lines) {
    // mid gives what there is. Three lines become those three and four empty ones; nine lines
    // become the first seven.
    QStringList seven = lines.mid(0, DocumentLineCount);
    while (seven.size() < DocumentLineCount)
        seven << QString();
    return seven;
}

QStringList sevenLinesOf(const Rows &rows) {
    QStringList lines;
    // Each row adds exactly seven entries, so two rows of one date give fourteen lines, the first
    // row's first.
    for (const Row &row : rows)
        for (int line = 0; line < DocumentLineCount; ++line)
            lines << row.value(FirstLineColumn + line);
    return lines;
}

SaveOutcome saveSevenLineDocument(const SevenLineKind &kind, const QString &patientCode, const QString &date,
                                  const QStringList &lines) {
    // The date is checked before the text, so a wrong date is refused whatever the lines hold.
    const std::optional<QString> dateNumber = actDateNumber(date);
    if (!dateNumber)
        return SaveOutcome::refusedWith(WrongActDateMessage);
    // Lines that are all empty are refused, so no blank document is stored.
    if (!anyFilled(lines))
        return SaveOutcome::refusedWith(WrongTextsMessage);
    // Padding to seven gives each of txt1 to txt7 a value, even when the caller passes fewer
    // lines.
    const bool written = replaceDocument(kind.table, patientCode, date, *dateNumber, asSevenLines(lines));
    return written ? SaveOutcome::Saved : SaveOutcome::StoreFailed;
}
