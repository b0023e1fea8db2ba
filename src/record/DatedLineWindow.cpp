/*
 * One window serves every dated-line form, and each difference between the forms comes from its
 * DatedLineKind. It holds two text fields, the act's lines, a suggestion list, a date chooser and,
 * for kinds that renew, a renew button. Text or focus changes in a field fill the suggestions from
 * that field's reference list and set m_suggestionMode, which later decides which field a chosen
 * suggestion or the keys act on. Save, remove and renew call the store functions, then
 * loadActLines rereads the act date's lines, records the date in programState and refreshes the
 * record section.
 */
#include "record/DatedLineWindow.h"

#include "common/ProgramState.h"
#include "platform/Messages.h"
#include "record/DatedLinePrint.h"
#include "ui/ActWindowParts.h"
#include "ui/PrintNotice.h"
#include "ui/RecordLink.h"
#include "ui/ReportList.h"
#include "ui/SuggestionKeys.h"
#include "ui/Widgets.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QColor SuggestionBackground{129, 179, 234};

// An invalid colour in the kind means the list's palette colour. For example, prescription's
// purple text is drawn on the palette's base colour.
void colourList(ReportList *list, const QColor &text, const QColor &background) {
    list->setColours(text.isValid() ? text : list->palette().color(QPalette::Text),
                     background.isValid() ? background : list->palette().color(QPalette::Base));
}

} // namespace

DatedLineWindow::DatedLineWindow(const DatedLineKind &kind, RecordLink &record)
    : SectionWindow(QString::fromUtf8(kind.windowTitle), kind.objectName, kind.section, record, {700, 500}),
      m_kind(kind) {

    Place::frame(this, kind.frame);
    const ActDateRow dateRow =
        placeActDateRow(this, kind.datePlaces, QString::fromUtf8(kind.dateTitle), kind.dateTitleFont);
    m_date = dateRow.date;
    m_chooser = dateRow.chooser;
    // Picking a date in the chooser passes its text, not its index, to chooseDate.
    connect(m_chooser, &QComboBox::activated, this, [this](int index) { chooseDate(m_chooser->itemText(index)); });

    m_first = Place::capitalsField(this, {20, 53, 300, 20});
    m_first->setObjectName(QStringLiteral("firstField"));
    Place::centredLabel(this, {20, 75, 300, 20}, QString::fromUtf8(kind.firstCaption));
    m_second = Place::capitalsField(this, {380, 53, 160, 20});
    m_second->setObjectName(QStringLiteral("secondField"));
    Place::centredLabel(this, {380, 75, 160, 20}, QString::fromUtf8(kind.secondCaption));

    placeButtons(113);

    m_lines = Place::list(this, {10, 148, 550, 150}, kind.lineColumns);
    m_lines->setObjectName(QStringLiteral("linesList"));
    colourList(m_lines, kind.linesText, kind.linesBackground);
    // Clicking a line copies it into the two fields for editing.
    connect(m_lines, &ReportList::rowChosen, this, &DatedLineWindow::takeLine);

    m_suggestions = Place::list(this, {10, 308, 550, 140},
                                {{QStringLiteral("         Sélectionnez ..."), 540}, {QStringLiteral("N°"), 10}});
    m_suggestions->setObjectName(QStringLiteral("suggestionList"));
    colourList(m_suggestions, QColor(), SuggestionBackground);
    // Its columns fill the list exactly; the frame alone would call for a scroll bar.
    m_suggestions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_suggestions, &ReportList::rowChosen, this, &DatedLineWindow::takeSuggestion);
    // The first function returns the field the current suggestions serve. It returns nullptr while
    // no field has filled the list, because the mode is then empty.
    auto *keys = new SuggestionKeys(
        m_suggestions,
        [this]() -> QLineEdit * {
            if (m_suggestionMode == QLatin1String(m_kind.first.mode))
                return m_first;
            return m_suggestionMode == QLatin1String(m_kind.second.mode) ? m_second : nullptr;
        },
        [this](QLineEdit *field) { enterPressed(field); });

    placePrintButton(458);
    // Only kinds with a renewal query get the button, which leaves radiology without one.
    if (kind.latestEarlierDate) {
        // Beside the print button, under the validate button: renewing then printing is the monthly
        // prescription of a chronic patient.
        QPushButton *renewButton = Place::button(this, {450, 458, 110, 30}, QStringLiteral("Renouveler"));
        renewButton->setObjectName(QStringLiteral("renewButton"));
        renewButton->setAccessibleName(QStringLiteral("Renouveler"));
        renewButton->setToolTip(QString::fromUtf8(kind.renewTip));
        connect(renewButton, &QPushButton::clicked, this, &DatedLineWindow::renew);
    }

    // The suggestions follow whichever field reported last: a change of its text, or the focus
    // coming or going.
    onFieldEvent(m_first, [this] { suggestFor(m_kind.first, m_first); });
    onFieldEvent(m_second, [this] { suggestFor(m_kind.second, m_second); });
    keys->watch(m_first);
    keys->watch(m_second);

    // The chooser is filled with the patient's act dates before the lines of the current act date
    // are loaded.
    fillDateChooser(m_chooser, datedLineDates(kind, patientCode()));
    loadActLines();
    m_first->setFocus();
}

QString DatedLineWindow::actDate() const {
    return m_date->text();
}

void DatedLineWindow::showLines(const QList<DatedLine> &lines) {
    QList<QStringList> rows;
    for (const DatedLine &line : lines)
        rows.append({line.designation, line.second});
    m_lines->setRows(rows);
}

void DatedLineWindow::loadActLines() {
    programState().actDate = actDate();
    showLines(actLines(m_kind, patientCode(), actDate()));
    reloadRecordSection();
}

void DatedLineWindow::clearFields() {
    m_first->clear();
    m_second->clear();
}

void DatedLineWindow::suggestFor(const ReferenceList &list, const QLineEdit *field) {
    // An emptied field leaves the previous suggestions and mode in place.
    if (field->text().isEmpty())
        return;
    m_suggestions->setRows(referenceSuggestions(list, field->text()));
    m_suggestionMode = QString::fromLatin1(list.mode);
}

void DatedLineWindow::takeLine(int row) {
    // Nothing happens while the list has no current row.
    if (m_lines->currentRowIndex() < 0)
        return;
    const QString designation = m_lines->cell(row, 0);
    const QString second = m_lines->cell(row, 1);
    if (m_kind.lineClickClearsSuggestions)
        m_suggestions->clearRows();
    m_first->setText(designation);
    m_second->setText(second);
    m_first->setFocus();
}

void DatedLineWindow::takeSuggestion(int row) {
    if (m_suggestions->currentRowIndex() < 0)
        return;
    const QString suggestion = m_suggestions->cell(row, 0);
    // A suggestion for the first field moves the focus on to the second field, ready for its text.
    // For the second field, the focus is moved there only when the kind asks for it.
    if (m_suggestionMode == QLatin1String(m_kind.first.mode)) {
        m_first->setText(suggestion);
        m_second->setFocus();
    } else if (m_suggestionMode == QLatin1String(m_kind.second.mode)) {
        m_second->setText(suggestion);
        if (m_kind.secondSuggestionFocusesSecond)
            m_second->setFocus();
    }
}

void DatedLineWindow::save() {
    const SaveOutcome outcome = saveDatedLine(m_kind, patientCode(), actDate(), {m_first->text(), m_second->text()});
    // After a refusal, the list is not reloaded.
    if (toldRefusal(outcome))
        return;
    // A store failure has been reported; the fields keep what was typed. After a save the next line
    // is typed from the first field.
    if (outcome == SaveOutcome::Saved) {
        clearFields();
        m_first->setFocus();
    }
    // The list is reloaded even after a store failure, so it shows what the store now holds.
    loadActLines();
}

void DatedLineWindow::remove() {
    // The line named by the field, not the selected row: a click in the lines list copies it there.
    deleteDatedLine(m_kind, patientCode(), actDate(), m_first->text());
    // The fields are cleared whether or not any line matched.
    clearFields();
    loadActLines();
}

void DatedLineWindow::chooseDate(const QString &date) {
    // An empty chooser item is ignored.
    if (date.isEmpty())
        return;
    m_date->setText(date);
    // Unlike loadActLines, this uses the chosen-date ordering and leaves the record section
    // untouched.
    programState().actDate = date;
    showLines(chosenDateLines(m_kind, patientCode(), date));
}

void DatedLineWindow::print() {
    const PatientHeader patient = record().header();
    // The sheet prints the lines exactly as the list shows them, under the date in the date field.
    DatedLineDocument document{actDate(), patient.name, patient.age, QString::fromUtf8(m_kind.printTitle), {}};
    for (int row = 0; row < m_lines->rowCount(); ++row)
        document.lines.append({m_lines->cell(row, 0), m_lines->cell(row, 1)});
    toldPrintOutcome(printDatedLineDocument(document));
}

void DatedLineWindow::renew() {
    const Renewal renewal = renewDatedLines(m_kind, patientCode(), actDate());
    if (toldRefusal(renewal.outcome))
        return;
    loadActLines();
    // The notice comes after the reload, so it appears over the updated lines.
    if (!renewal.notice.isEmpty())
        Messages::show(QStringLiteral("Info"), renewal.notice);
    // What was being typed stays in the fields; the renewed lines are ready to edit or print.
    m_first->setFocus();
}

void DatedLineWindow::functionKeyPressed(int number) {
    // The renew key only renews on kinds that renew; on the others it goes to the base window.
    if (number == RenewKey && m_kind.latestEarlierDate)
        renew();
    else
        SectionWindow::functionKeyPressed(number);
}

void DatedLineWindow::enterPressed(QWidget *focused) {
    // Enter in the first field moves to the second, and Enter in the second saves. Other widgets
    // are ignored.
    if (focused == m_first)
        m_second->setFocus();
    else if (focused == m_second)
        save();
}

void openDatedLineWindow(const DatedLineKind &kind, RecordLink &record) {
    // The window is local, so it is destroyed when run() returns.
    DatedLineWindow window(kind, record);
    window.run();
}
