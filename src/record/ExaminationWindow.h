#pragma once

#include "record/Examinations.h"
#include "ui/SectionWindow.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class ReportList;

// The report of one consultation of the current patient: four lines for the act date, saved over
// the lines already stored for that date, which the line fields show so that a save replaces what
// the user sees. The record's examination list follows every change.
class ExaminationWindow : public SectionWindow {
    Q_OBJECT
public:
    explicit ExaminationWindow(RecordLink &record);

    QString actDate() const;

    void save() override;
    void remove() override;
    void chooseDate(const QString &date);

protected:
    void enterPressed(QWidget *focused) override;

private:
    void loadExamination();
    void clearLines();
    void fillLinesFromStored();
    void showStoredLines();

    QLabel *m_date = nullptr;
    QComboBox *m_chooser = nullptr;
    std::array<QLineEdit *, 4> m_lines{};
    ReportList *m_report = nullptr;
    ExaminationLines m_stored; // the act date's stored lines, each in its position
};

// Opens the examination window on the record's current patient and runs it until it closes.
void openExaminationWindow(RecordLink &record);
