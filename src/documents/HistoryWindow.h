#pragma once

#include "documents/History.h"
#include "ui/SectionWindow.h"

class DateField;
class QLineEdit;
class ReportList;

// The window of one kind of history: a typed date, one line of text, and the list of the kind's
// entries. Save and delete act on the date typed, whose stored entry the text field shows; a click in
// the list only shows an entry's text.
class HistoryWindow : public SectionWindow {
    Q_OBJECT
public:
    HistoryWindow(const HistoryKind &kind, RecordLink &record);

    const HistoryKind &kind() const { return m_kind; }

    void save() override;
    void remove() override;

protected:
    void enterPressed(QWidget *focused) override;

private:
    void fillHistoryList();
    void showTextOfRow(int row);
    void showText(const QString &text);
    void showEntryOfDate();

    const HistoryKind &m_kind;
    DateField *m_date = nullptr;
    QLineEdit *m_text = nullptr;
    QString m_shown; // the text last put into the field, stored or empty
    bool m_storedEntryShown = false;
    ReportList *m_entries = nullptr;
};

// Opens the window of that kind on the record's current patient and runs it until it closes.
void openHistoryWindow(const HistoryKind &kind, RecordLink &record);
