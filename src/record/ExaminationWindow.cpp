/*
 * Shows and edits the four examination lines of one act date for the record's current patient. The
 * constructor builds the date row, four capital fields, the buttons and the report list. It then
 * fills the chooser and loads the date the date row shows. m_stored keeps the lines as stored for
 * that date: loadExamination refreshes it and the report list, and showStoredLines copies it into
 * the fields. Changing the date, choosing a report row and a successful save therefore all end
 * with the fields matching the store.
 */
#include "record/ExaminationWindow.h"

#include "common/ProgramState.h"
#include "print/ScreenFonts.h"
#include "ui/ActWindowParts.h"
#include "ui/ReportList.h"
#include "ui/Widgets.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

const QColor ReportBackground{250, 185, 86};
const QColor ReportText{32, 26, 110};

} // namespace

ExaminationWindow::ExaminationWindow(RecordLink &record)
    : SectionWindow(QStringLiteral("EXAMEN ET DIAGNOSTIC"), "examinationWindow", Section::Examination, record,
                    {700, 500}) {
    Place::frame(this, {10, 10, 550, 140});
    const ActDateRow dateRow = placeActDateRow(this, {{20, 23, 160, 20}, {170, 23, 90, 20}, {300, 23, 150, 20}},
                                               QStringLiteral("EXAMEN/DIAGNOSTIC DU "), ScreenFont::Trebuchet9Bold);
    m_date = dateRow.date;
    m_chooser = dateRow.chooser;
    // The chooser's text is passed as the new date, and chooseDate ignores an empty one.
    connect(m_chooser, &QComboBox::activated, this, [this](int index) { chooseDate(m_chooser->itemText(index)); });

    for (int line = 0; line < 4; ++line) {
        m_lines[line] = Place::capitalsField(this, {150, 47 + 22 * line, 350, 20});
        m_lines[line]->setObjectName(QStringLiteral("line%1").arg(line + 1));
    }

    placeButtons(163);

    m_report = Place::list(this, {10, 198, 550, 150}, {{QStringLiteral("COMPTE RENDU"), 500}, {QString(), 5}});
    m_report->setObjectName(QStringLiteral("reportList"));
    m_report->setColours(ReportText, ReportBackground);
    connect(m_report, &ReportList::rowChosen, this, &ExaminationWindow::fillLinesFromStored);

    // loadExamination reads the date from the date label, not from the chooser.
    fillDateChooser(m_chooser, examinationDates(patientCode()));
    loadExamination();
    showStoredLines();
    m_lines[0]->setFocus();
}

QString ExaminationWindow::actDate() const {
    return m_date->text();
}

void ExaminationWindow::loadExamination() {
    // The shared program state takes the act date on every load, so it follows the date this
    // window shows.
    programState().actDate = actDate();
    m_report->clearRows();
    // A date with no stored examination gives four empty lines, so the fields clear.
    m_stored = examinationOf(patientCode(), actDate()).value_or(ExaminationLines{});
    for (const QString &line : shownExaminationLines(m_stored))
        m_report->addRow({line});
    reloadRecordSection();
}

void ExaminationWindow::clearLines() {
    for (QLineEdit *line : m_lines)
        line->clear();
}

// The report list leaves out empty lines, so its rows are not the line positions: the fields take
// the stored lines, each back in its own place, and a save right after keeps every line where it was.
void ExaminationWindow::fillLinesFromStored() {
    // The fields are filled only while a row is current; with no current row (index -1) the typed
    // text stays.
    if (m_report->currentRowIndex() >= 0)
        showStoredLines();
}

void ExaminationWindow::showStoredLines() {
    for (int line = 0; line < 4; ++line)
        m_lines[line]->setText(m_stored[line]);
}

void ExaminationWindow::save() {
    ExaminationLines lines;
    for (int line = 0; line < 4; ++line)
        lines[line] = m_lines[line]->text();
    const SaveOutcome outcome = saveExamination(patientCode(), actDate(), lines);
    // After a refusal the fields and the report list are left as they were, so the user can
    // correct the typed lines.
    if (toldRefusal(outcome))
        return;
    // A store failure has been reported; the typed lines stay so that nothing typed is lost. After a
    // save the fields show the examination as stored.
    loadExamination();
    if (outcome == SaveOutcome::Saved)
        showStoredLines();
}

void ExaminationWindow::remove() {
    ::deleteExamination(patientCode(), actDate());
    clearLines();
    loadExamination();
}

void ExaminationWindow::chooseDate(const QString &date) {
    if (date.isEmpty())
        return;
    m_date->setText(date);
    m_report->clearRows();
    loadExamination();
    showStoredLines();
}

void ExaminationWindow::enterPressed(QWidget *focused) {
    for (int line = 0; line < 3; ++line)
        if (focused == m_lines[line]) {
            m_lines[line + 1]->setFocus();
            return;
        }
    if (focused == m_lines[3])
        save();
}

void openExaminationWindow(RecordLink &record) {
    ExaminationWindow window(record);
    window.run();
}
