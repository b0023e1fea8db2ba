/*
 * Builds and drives the window of a seven-line document: the date label and its chooser, six typed
 * fields, the list of stored lines, and the model list with its days field. m_document holds the
 * seven lines of the shown document. showDocument reloads it and the list from the store,
 * showDocumentLines copies its first six lines into the fields, and save sends the six fields plus
 * m_document's seventh line. Models and list choices only change the fields (and m_document for
 * the list), so nothing is stored until save.
 */
#include "documents/SevenLineWindow.h"

#include "documents/DocumentPrint.h"
#include "platform/Messages.h"
#include "print/ScreenFonts.h"
#include "ui/ActWindowParts.h"
#include "ui/PrintNotice.h"
#include "ui/ReportList.h"
#include "ui/Widgets.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace {

const QColor LinesBackground{253, 229, 179};

QStringList emptyDocument() {
    return QStringList(DocumentLineCount, QString());
}

} // namespace

SevenLineWindow::SevenLineWindow(const SevenLineKind &kind, RecordLink &record)
    : SectionWindow(QString::fromUtf8(kind.windowTitle), kind.objectName, kind.section, record, {700, 500}),
      m_kind(kind), m_document(emptyDocument()) {
    Place::frame(this, {10, 10, 550, 210});
    const ActDateRow dateRow = placeActDateRow(this, {{20, 23, 140, 20}, {160, 23, 90, 20}, {320, 23, 150, 20}},
                                               QString::fromUtf8(kind.heading), ScreenFont::Trebuchet9Bold);
    m_date = dateRow.date;
    m_chooser = dateRow.chooser;
    // activated passes an index, so the date text is read back from the chooser.
    connect(m_chooser, &QComboBox::activated, this, [this](int index) { chooseDate(m_chooser->itemText(index)); });

    Place::centredLabel(this, {20, 53, 500, 20}, QStringLiteral("T   E   X   T   E "));
    for (int line = 0; line < TypedLineCount; ++line) {
        m_inputs[line] = Place::capitalsField(this, {30, 75 + 22 * line, 500, 20});
        m_inputs[line]->setObjectName(QStringLiteral("line%1").arg(line + 1));
    }

    placeButtons(245, QString::fromUtf8(kind.deleteCaption), kind.deleteWidth);

    m_lines = Place::list(this, {10, 280, 550, 150}, {{QStringLiteral("T E X T E"), kind.textColumnWidth}, {{}, 4}});
    m_lines->setObjectName(QStringLiteral("linesList"));
    m_lines->setColours(m_lines->palette().color(QPalette::Text), LinesBackground);
    connect(m_lines, &ReportList::rowChosen, this, &SevenLineWindow::takeListedLines);

    placePrintButton(440);
    placeModels();

    // The fields and the list exist by now, so the first document of the label's date can be shown
    // in them.
    fillDateChooser(m_chooser, documentDates(kind.table, patientCode()));
    showDocument();
    showDocumentLines();
    m_inputs[0]->setFocus();
}

QString SevenLineWindow::documentDate() const {
    return m_date->text();
}

// The line list shows every stored line of the date; the document takes the first stored row's lines,
// so that line 7 is saved back as it was stored.
void SevenLineWindow::showDocument() {
    // sevenLinesOf yields seven entries per stored row, so a non-empty result always has at least
    // seven and m_document stays seven lines long.
    const QStringList stored = sevenLinesOf(documentRows(m_kind.table, patientCode(), documentDate()));
    m_lines->clearRows();
    for (const QString &line : stored)
        m_lines->addRow({line});
    m_document = stored.isEmpty() ? emptyDocument() : stored.mid(0, DocumentLineCount);
    // Runs on every show, so the record list follows each save and date change.
    reloadRecordSection();
}

void SevenLineWindow::showDocumentLines() {
    for (int line = 0; line < TypedLineCount; ++line)
        m_inputs[line]->setText(m_document[line]);
}

void SevenLineWindow::clearInputLines() {
    for (QLineEdit *input : m_inputs)
        input->clear();
}

// The listed lines go, in order, into the document's lines; only the first seven when a date holds
// more than one stored document.
void SevenLineWindow::takeListedLines() {
    // A choice with no current row is ignored.
    if (m_lines->currentRowIndex() < 0)
        return;
    // Copies from the top of the list whatever row was chosen. A list with fourteen rows gives
    // only its first seven.
    for (int line = 0; line < DocumentLineCount && line < m_lines->rowCount(); ++line)
        m_document[line] = m_lines->cell(line, 0);
    for (int line = 0; line < TypedLineCount; ++line)
        m_inputs[line]->setText(m_document[line]);
    m_inputs[0]->setFocus();
}

void SevenLineWindow::save() {
    QStringList lines;
    for (const QLineEdit *input : m_inputs)
        lines << input->text();
    lines << m_document[DocumentLineCount - 1];
    const SaveOutcome outcome = saveSevenLineDocument(m_kind, patientCode(), documentDate(), lines);
    // A refused save ends here, and the typed lines stay as they are.
    if (toldRefusal(outcome))
        return;
    // When the store refused, its error has been shown and the typed lines stay. After a save the
    // lines show the document as stored.
    showDocument();
    if (outcome == SaveOutcome::Saved) {
        showDocumentLines();
        m_inputs[0]->setFocus();
    }
}

// The list keeps the deleted lines until the document is shown again: they can still be printed.
void SevenLineWindow::remove() {
    if (!takeActDate(documentDate()))
        return;
    // The fields are cleared only when a row was removed. m_document is not cleared, so a save
    // right after still sends its seventh line.
    if (deleteDocument(m_kind.table, patientCode(), documentDate()) == Removal::Removed)
        clearInputLines();
    reloadRecordSection();
}

void SevenLineWindow::chooseDate(const QString &date) {
    // An empty chooser entry leaves the current date and document in place.
    if (date.isEmpty())
        return;
    m_date->setText(date);
    showDocument();
    showDocumentLines();
}

void SevenLineWindow::print() {
    QStringList lines;
    // Prints the list's rows, not the fields: unsaved typing is not printed, and a date with two
    // stored documents prints all fourteen lines.
    for (int row = 0; row < m_lines->rowCount(); ++row)
        lines << m_lines->cell(row, 0);
    toldPrintOutcome(
        printSingleDocument({m_kind.letterhead, m_kind.printedDateY, documentDate(), std::nullopt, lines}));
}

// Right of the frame, where the window has nothing, and last in the Tab order: Alt+M reaches the list,
// Alt+J the days.
void SevenLineWindow::placeModels() {
    const DocumentModelFile::Loaded loaded = loadPracticeModels();
    // The notice is shown, yet the window goes on with whatever models were loaded.
    if (!loaded.notice.isEmpty())
        Messages::show(QStringLiteral("Info"), loaded.notice);
    m_models = modelsFor(loaded.models, m_kind.models);

    QLabel *caption = Place::label(this, {570, 10, 120, 20}, QStringLiteral("&Modèles :"));
    caption->setObjectName(QStringLiteral("modelCaption"));
    m_modelList = new QListWidget(this);
    m_modelList->setObjectName(QStringLiteral("modelList"));
    m_modelList->setAccessibleName(QStringLiteral("Modèles de texte"));
    m_modelList->setToolTip(QStringLiteral("Entrée ou double clic : remplit les lignes avec le modèle"));
    m_modelList->setGeometry(570, 30, 120, 160);
    m_modelList->setWordWrap(true);
    for (const DocumentModel &model : std::as_const(m_models)) {
        auto *item = new QListWidgetItem(model.name, m_modelList);
        item->setToolTip(model.lines.join(QLatin1Char('\n')));
    }
    // With a first row preselected, Enter on the list picks a model at once. Without it,
    // currentRow is -1 and chooseModel does nothing.
    if (!m_models.isEmpty())
        m_modelList->setCurrentRow(0);
    caption->setBuddy(m_modelList);
    // A double click goes through chooseModel, like Enter.
    connect(m_modelList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { chooseModel(m_modelList->row(item)); });

    QLabel *daysCaption = Place::label(this, {570, 200, 50, 20}, QStringLiteral("&Jours :"));
    daysCaption->setObjectName(QStringLiteral("daysCaption"));
    m_days = Place::field(this, {620, 200, 50, 20});
    m_days->setObjectName(QStringLiteral("daysField"));
    m_days->setAccessibleName(QStringLiteral("Nombre de jours"));
    m_days->setToolTip(QStringLiteral("Nombre de jours du modèle («JOURS»), puis Entrée"));
    daysCaption->setBuddy(m_days);
}

void SevenLineWindow::chooseModel(int row) {
    if (row < 0 || row >= m_models.size())
        return;
    // Sets the current row so that fillTypedLinesFromModel, run later from Enter in the days
    // field, reads this model.
    m_modelList->setCurrentRow(row);
    if (modelAsksDays(m_models[row])) {
        // The lines are filled only when Enter is pressed in the days field.
        m_days->setFocus();
        m_days->selectAll();
        return;
    }
    fillTypedLinesFromModel();
}

// The current model's lines, filled, replace the typed lines; line 7 stays the document's.
void SevenLineWindow::fillTypedLinesFromModel() {
    const int row = m_modelList->currentRow();
    if (row < 0 || row >= m_models.size())
        return;
    const DocumentModel &model = m_models[row];
    ModelFacts facts = patientFacts(patientCode(), documentDate());
    if (modelAsksDays(model)) {
        facts.days = typedDays(m_days->text());
        // An unreadable day count shows the error, leaves the fields untouched and puts the text
        // back up for retyping.
        if (!facts.days) {
            Messages::error(WrongDaysMessage);
            m_days->setFocus();
            m_days->selectAll();
            return;
        }
    }
    const QStringList lines = fillModelLines(model.lines, facts);
    for (int line = 0; line < TypedLineCount; ++line)
        m_inputs[line]->setText(lines.value(line));
    m_inputs[0]->setFocus();
}

void SevenLineWindow::enterPressed(QWidget *focused) {
    if (focused == m_modelList) {
        chooseModel(m_modelList->currentRow());
        return;
    }
    if (focused == m_days) {
        fillTypedLinesFromModel();
        return;
    }
    for (int line = 0; line < TypedLineCount - 1; ++line)
        if (focused == m_inputs[line]) {
            m_inputs[line + 1]->setFocus();
            return;
        }
    if (focused == m_inputs[TypedLineCount - 1])
        save();
}

void openSevenLineWindow(const SevenLineKind &kind, RecordLink &record) {
    // The window lives on the stack while run keeps it open.
    SevenLineWindow window(kind, record);
    window.run();
}
