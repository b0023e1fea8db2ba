#pragma once

#include "documents/SevenLineDocuments.h"
#include "ui/SectionWindow.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class ReportList;

// The window of a seven-line document (certificate, sick leave): the date label and its chooser,
// six typed lines, the stored document of the date in the line list and in the typed lines (so that a
// save replaces what the user sees), and its printed page. The date changes only through the chooser,
// so a new document always takes today's date. Beside them, on the right, the practice's models of
// the typed lines: one chosen (Enter or a double click) fills the typed lines from the patient and the
// date, after its number of days when it needs one; the lines stay editable until saved.
class SevenLineWindow : public SectionWindow {
    Q_OBJECT
public:
    SevenLineWindow(const SevenLineKind &kind, RecordLink &record);

    const SevenLineKind &kind() const { return m_kind; }
    QString documentDate() const;

    void save() override;
    void remove() override;
    void print() override;
    void chooseDate(const QString &date);
    // Takes the listed model of that row: asks its days first when it needs them.
    void chooseModel(int row);

protected:
    void enterPressed(QWidget *focused) override;

private:
    void showDocument();
    void clearInputLines();
    void showDocumentLines();
    void takeListedLines();
    void placeModels();
    void fillTypedLinesFromModel();

    const SevenLineKind &m_kind;
    QLabel *m_date = nullptr;
    QComboBox *m_chooser = nullptr;
    std::array<QLineEdit *, TypedLineCount> m_inputs{};
    ReportList *m_lines = nullptr;
    QStringList m_document; // the seven lines of the document shown; line 7 is saved from here
    QList<DocumentModel> m_models;
    QListWidget *m_modelList = nullptr;
    QLineEdit *m_days = nullptr;
};

// Opens the window of that kind on the record's current patient and runs it until it closes.
void openSevenLineWindow(const SevenLineKind &kind, RecordLink &record);
