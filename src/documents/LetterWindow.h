#pragma once

#include "documents/Letters.h"
#include "documents/SevenLineDocuments.h"
#include "ui/SectionWindow.h"

#include <array>

class DateField;
class QLineEdit;
class ReportList;

// The letters window: a typed date, the recipient, the subject and six typed lines; the list of all
// the patient's letters; the printed letter of the date typed. The fields show the letter stored for
// the date, so that a save replaces what the user sees.
class LetterWindow : public SectionWindow {
    Q_OBJECT
public:
    explicit LetterWindow(RecordLink &record);

    void save() override;
    void remove() override;
    void print() override;

protected:
    void enterPressed(QWidget *focused) override;

private:
    void fillLetterList();
    void clearLetterFields();
    void loadLetterOfRow(int row);
    Letter typedLetter() const;
    void showLetter(const Letter &letter);
    void showLetterOfDate();

    DateField *m_date = nullptr;
    QLineEdit *m_recipient = nullptr;
    QLineEdit *m_subject = nullptr;
    std::array<QLineEdit *, TypedLineCount> m_inputs{};
    ReportList *m_letters = nullptr;
    QString m_lastLine; // line 7 of the letter loaded: it has no field and is saved back as loaded
    Letter m_shown;     // the letter last put into the fields, stored or empty
    bool m_storedLetterShown = false;
};

// Opens the letters window on the record's current patient and runs it until it closes.
void openLetterWindow(RecordLink &record);
