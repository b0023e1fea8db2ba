#include "documents/HistoryWindow.h"

#include "common/FieldRules.h"
#include "ui/ActWindowParts.h"
#include "ui/DateField.h"
#include "ui/ReportList.h"
#include "ui/Widgets.h"

#include <QLineEdit>

namespace {

const QColor ListBackground{167, 184, 254};

} // namespace

HistoryWindow::HistoryWindow(const HistoryKind &kind, RecordLink &record)
    : SectionWindow(QString::fromUtf8(kind.title), kind.objectName, kind.section, record, {700, 510}), m_kind(kind) {
    // Any real date from 1900 is taken here; the save keeps to the dates an entry may have.
    m_date = placeHeadingAndTypedDate(this, QString::fromUtf8(kind.title), QDate(1900, 1, 1));
    Place::label(this, {20, 40, 100, 20}, QStringLiteral("Désignation:"));
    m_text = Place::capitalsField(this, {100, 40, 400, 20});
    m_text->setObjectName(QStringLiteral("textField"));

    placeButtons(65, QStringLiteral("(#ALT+SUP) Supprimer"), 180);

    m_entries =
        Place::list(this, {10, 100, 550, 150}, {{QStringLiteral("Date"), 80}, {QStringLiteral("T E X T E"), 450}});
    m_entries->setObjectName(QStringLiteral("historyList"));
    m_entries->setColours(m_entries->palette().color(QPalette::Text), ListBackground);
    connect(m_entries, &ReportList::rowChosen, this, &HistoryWindow::showTextOfRow);

    fillHistoryList();
    showEntryOfDate();
    connect(m_date, &DateField::dateEntered, this, &HistoryWindow::showEntryOfDate);
    m_date->setFocus();
}

void HistoryWindow::fillHistoryList() {
    m_entries->setRows(historyListRows(m_kind, patientDocuments(m_kind.table, patientCode())));
    reloadRecordSection();
}

void HistoryWindow::showText(const QString &text) {
    m_text->setText(text);
    m_shown = text;
}

// The entry stored for the date comes into the text field. A date without an entry empties the field
// when it still shows the entry of another date, and keeps what the user has typed.
void HistoryWindow::showEntryOfDate() {
    if (const std::optional<Row> stored = documentOf(m_kind.table, patientCode(), m_date->dateText())) {
        showText(historyTextOf(*stored));
        m_storedEntryShown = true;
    } else if (m_text->text() == m_shown) {
        showText(QString());
    }
}

// The date field keeps its date: to change or delete an earlier entry, its date is typed.
void HistoryWindow::showTextOfRow(int row) {
    if (m_entries->currentRowIndex() < 0)
        return;
    m_text->clear();
    if (const std::optional<Row> stored = documentOf(m_kind.table, patientCode(), m_entries->cell(row, 0)))
        m_text->setText(historyTextOf(*stored));
}

// The date typed is taken first: when it brings the entry stored for it into the field, the user sees
// that entry before anything is saved. After a save the field shows the entry as stored.
void HistoryWindow::save() {
    m_storedEntryShown = false;
    if (!m_date->takeTypedDate() || m_storedEntryShown)
        return;
    const QString text = m_text->text();
    const SaveOutcome outcome = saveHistoryEntry(m_kind, patientCode(), m_date->dateText(), text);
    if (toldRefusal(outcome))
        return;
    // When the store refused, its error has been shown and the typed text stays.
    if (outcome == SaveOutcome::Saved) {
        m_shown = text;
        m_date->setFocus();
    }
    fillHistoryList();
}

// The list keeps the deleted entry until it is filled again.
void HistoryWindow::remove() {
    if (!m_date->takeTypedDate() || !takeActDate(m_date->dateText(), checkHistoryDate))
        return;
    if (deleteDocument(m_kind.table, patientCode(), m_date->dateText()) == Removal::Removed)
        showText(QString());
    reloadRecordSection();
}

void HistoryWindow::enterPressed(QWidget *focused) {
    if (focused == m_date) {
        if (m_date->takeTypedDate())
            m_text->setFocus();
    } else if (focused == m_text) {
        save();
    }
}

void openHistoryWindow(const HistoryKind &kind, RecordLink &record) {
    HistoryWindow window(kind, record);
    window.run();
}
