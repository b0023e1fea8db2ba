#pragma once

#include "documents/Appointments.h"
#include "ui/SectionWindow.h"

#include <QDate>

class DateField;
class QLineEdit;
class ReportList;

// The appointments window: the date typed or chosen in a calendar, the reason, the hour and the doctor's
// observations; the list of every appointment of the patient; the card printed for the patient.
class AppointmentWindow : public SectionWindow {
    Q_OBJECT
public:
    explicit AppointmentWindow(RecordLink &record);

    QString appointmentDate() const;

    void save() override;
    void remove() override;
    void print() override;

protected:
    void enterPressed(QWidget *focused) override;

private:
    void fillAppointmentList();
    void clearAppointmentFields();
    void takeRow(int row);
    bool slotMayBeBooked(const Appointment &appointment) const;

    DateField *m_date = nullptr;
    QDate m_enteredDate; // the date the user gave last, shown again after a save or a delete
    QLineEdit *m_reason = nullptr;
    QLineEdit *m_hour = nullptr;
    QLineEdit *m_observations = nullptr;
    ReportList *m_appointments = nullptr;
};

// Opens the appointments window on the record's current patient and runs it until it closes.
void openAppointmentWindow(RecordLink &record);
