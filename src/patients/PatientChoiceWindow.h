#pragma once

#include "ui/CompactRows.h"
#include "ui/FormWindow.h"

#include <optional>

class ReportList;
class QLabel;

// Asks which of several patients a search meant: their names, birth dates, ages and telephones, first
// match first (rows of patientsMatching). The arrows move among them, Enter or a double click takes one,
// Escape gives up.
class PatientChoiceWindow : public FormWindow {
    Q_OBJECT
public:
    PatientChoiceWindow(CompactRows matches, QWidget *parent);

    ReportList *list() const { return m_list; }
    QLabel *caption() const { return m_caption; }

    // The code of the patient taken, if one was.
    std::optional<QString> chosenCode() const { return m_chosen; }

    // Takes the patient of the current row and closes.
    void choose();

protected:
    void enterPressed(QWidget *focused) override;
    void escapePressed() override { closeWindow(); }

private:
    ReportList *m_list = nullptr;
    QLabel *m_caption = nullptr;
    std::optional<QString> m_chosen;
};

// Shows the choice over `parent` and runs it until it closes; the code of the patient taken, if any.
std::optional<QString> choosePatientAmong(CompactRows matches, QWidget *parent);
