/*
 * Stores and lists a patient's letters in table fLR. letterTable holds the statements, letterOf
 * turns a stored row back into a letter, and letterListRows builds the window's list with grey
 * separator rows between dates. saveLetter checks a typed letter and only then replaces the stored
 * letter of its date. Rows are read by fixed positions, so the column constants must keep the
 * insert statement's column order.
 */
#include "documents/Letters.h"

#include "acts/Sections.h"
#include "documents/SevenLineDocuments.h"

namespace {

// Positions in a stored row, in the insert's order: codepatient 0, dateEx 1, datenum 2, dest 3,
// objet 4, then txt1 to txt7 from 5.
constexpr int DateColumn = 1;
constexpr int RecipientColumn = 3;
constexpr int SubjectColumn = 4;
constexpr int FirstLineColumn = 5;

} // namespace

const DatedTable &letterTable() {
    // Built once on the first call; every caller gets the same object by reference.
    static const DatedTable table{
        .db = Db::DbLR,
        .listing = "Select * from fLR where codepatient=? order by datenum",
        .select = "Select * from fLR where codepatient=? and dateEx=?",
        .remove = "Delete from fLR where codepatient=? and dateEx=?",
        .insert = "insert into fLR (Codepatient,dateEx,datenum,dest,objet,txt1,txt2,txt3,txt4,txt5,txt6,txt7) "
                  "values(?,?,?,?,?,?,?,?,?,?,?,?)",
    };
    return table;
}

Letter letterOf(const Row &row) {
    // asSevenLines pads or cuts the text columns to seven, so a row with fewer text columns still
    // gives seven lines.
    return {row.value(RecipientColumn), row.value(SubjectColumn), asSevenLines(row.mid(FirstLineColumn))};
}

LetterListRows letterListRows(const Rows &stored) {
    LetterListRows list;
    auto addSeparator = [&list] {
        // The index is taken before the append, so it is the separator row's own index.
        list.separators << int(list.rows.size());
        list.rows.append(QStringList(4, QString()));
    };
    QString previous;
    for (const Row &row : stored) {
        const QString date = row.value(DateColumn);
        // The first row only sets the date, so no separator comes before the first letter.
        if (previous.isEmpty())
            previous = date;
        // Rows must come sorted by date, as the listing's order by does. For example, dates A, A,
        // B give the lines of both A letters, a separator, the lines of B, then the closing
        // separator.
        if (date != previous) {
            addSeparator();
            previous = date;
        }
        for (const QString &line : shownTextLines(row, FirstLineColumn))
            list.rows.append({date, row.value(RecipientColumn), row.value(SubjectColumn), line});
    }
    // No stored rows give no rows and no separators.
    if (!list.rows.isEmpty())
        addSeparator();
    return list;
}

SaveOutcome saveLetter(const QString &patientCode, const QString &typedDate, const Letter &letter) {
    const QString date = twoDigitDate(typedDate);
    const std::optional<QString> dateNumber = actDateNumber(date);
    // The first failing check wins. With a bad date and an empty recipient, only the date message
    // is returned.
    const QString refusal = !dateNumber                  ? WrongActDateMessage
                            : letter.recipient.isEmpty() ? MissingRecipientMessage
                            : letter.subject.isEmpty()   ? WrongSubjectMessage
                            : !anyFilled(letter.lines)   ? WrongTextsMessage
                                                         : QString();
    if (!refusal.isEmpty())
        return SaveOutcome::refusedWith(refusal);
    // Recipient, subject and exactly seven lines make nine values, one for each of the columns
    // dest to txt7.
    const bool written = replaceDocument(letterTable(), patientCode, date, *dateNumber,
                                         QStringList{letter.recipient, letter.subject} + asSevenLines(letter.lines));
    return written ? SaveOutcome::Saved : SaveOutcome::StoreFailed;
}
