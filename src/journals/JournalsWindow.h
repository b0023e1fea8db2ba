#pragma once

#include "journals/JournalKinds.h"
#include "ui/FormWindow.h"

#include <array>

class QCheckBox;
class QComboBox;
class DateField;
class QLabel;
class QProgressBar;
class QStringListModel;
class QTabWidget;
class ReportList;
class SourceListModel;

// The practice's activity over a period: one tab per journal, each with a patient choice, a period,
// a list filled on demand and its printout; the last tab closes the window.
class JournalsWindow : public FormWindow {
    Q_OBJECT
public:
    // Opens on the tab the main menu asked for.
    JournalsWindow();

    void showJournal(Journal journal);
    void printJournal(Journal journal);

    // Fills the patient choices of the four tabs (done when the window opens): every patient, read as the
    // choices show them, on the journals of acts; the patients with an account on the credits journal,
    // once its page is shown.
    void loadPatientNames();

    QTabWidget *tabs() const { return m_tabs; }
    QWidget *page(Journal journal) const;

protected:
    void enterPressed(QWidget *focused) override;

private:
    // The widgets of one journal's tab.
    struct Tab {
        QComboBox *patientName = nullptr;
        QCheckBox *allPatients = nullptr;
        DateField *from = nullptr;
        DateField *to = nullptr;
        QProgressBar *progress = nullptr;
        ReportList *list = nullptr;
        ReportList *takings = nullptr; // credits: the list of every patient's lines, in the list's place
        QLabel *count = nullptr;
    };

    QWidget *buildTab(const JournalKind &kind);
    // The list the tab shows: the takings once every patient's lines were asked for, until a patient's are.
    static ReportList *shownList(const Tab &widgets);
    // Both ends of the tab's period are days of the calendar; a wrong one has been reported.
    bool takePeriod(Tab &widgets);
    void tabChosen(int index);
    void offerAccountNames();
    Tab &tab(Journal journal) { return m_journals[static_cast<int>(journal)]; }

    QTabWidget *m_tabs = nullptr;
    SourceListModel *m_everyone = nullptr; // every patient, shared by the three journals of acts
    QStringListModel *m_withAccount = nullptr;
    bool m_accountNamesRead = false;
    std::array<Tab, JournalCount> m_journals{};
};

// Opens the journals window on the tab the program-wide page names and runs it until it closes.
void openJournalsWindow();

// The main menu's entry: opens the window on that journal.
void openJournal(Journal journal);
