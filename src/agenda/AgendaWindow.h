#pragma once

#include "acts/Agenda.h"
#include "agenda/PatientRecordOpening.h"
#include "ui/FormWindow.h"

#include <QDate>
#include <functional>

class DateField;
class QLabel;
class QPushButton;
class QTableWidget;
class ReportList;

// The practice's agenda: the appointments of every patient for one day, by hour, or for the week of that
// day, one column a day. Page Up and Page Down go to the day before and after, F8 to today; Enter or a
// double click opens the patient's medical record; F4 prints the day's list; Escape closes.
class AgendaWindow : public FormWindow {
    Q_OBJECT
public:
    using OpenRecord = std::function<void(const QString &patientCode)>;

    // Opens on today. `openRecord` opens a patient's record (the real one by default).
    explicit AgendaWindow(OpenRecord openRecord = openPatientRecord);

    QDate day() const { return m_day; }
    void showDay(const QDate &day);
    void showToday();
    void showDayBefore();
    void showDayAfter();

    // The week of the day, one column a day, or back to the day's list.
    void setWeekShown(bool shown);
    bool weekShown() const { return m_weekShown; }

    // The appointments of the day shown (in the week: of the chosen day).
    QList<AgendaEntry> dayEntries() const;

    void printDay();
    // The record of the patient of the chosen row (day) or cell (week).
    void openChosenRecord();

protected:
    void enterPressed(QWidget *focused) override;
    void functionKeyPressed(int number) override;
    void escapePressed() override { closeWindow(); }

private:
    // Which appointment is chosen once the rows are read again: the first of the day, or the one chosen before.
    enum class Chosen { First, Kept };
    void reload(Chosen chosen = Chosen::First);
    void fillDayList(Chosen chosen);
    void fillWeekTable(Chosen chosen);
    bool takeTypedDay();
    void markChosenDay();
    void openRecordOf(int entry);
    int chosenEntry() const;

    OpenRecord m_openRecord;
    QDate m_day;
    bool m_weekShown = false;
    QList<AgendaEntry> m_entries; // of the day, or of the whole week when it is shown
    DateField *m_date = nullptr;
    QLabel *m_title = nullptr;
    QPushButton *m_viewButton = nullptr;
    ReportList *m_dayList = nullptr;
    QTableWidget *m_weekTable = nullptr;
};

// Opens the agenda on today and runs it until it closes.
void openAgendaWindow();
