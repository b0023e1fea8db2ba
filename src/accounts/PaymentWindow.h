#pragma once

#include "accounts/AccountLedger.h"
#include "ui/SectionWindow.h"

class DateField;
class QComboBox;
class QLineEdit;
class ReportList;

// The account of the record's current patient: the lines with their running balance, a form that adds
// a line or replaces the line of its date, and the designations and tariffs used before as choices.
// The form shows the line stored for its date, so that a save replaces what the user sees. The
// record's payments list follows every change.
class PaymentWindow : public SectionWindow {
    Q_OBJECT
public:
    explicit PaymentWindow(RecordLink &record);

    void save() override;
    void remove() override;
    void print() override;

protected:
    void enterPressed(QWidget *focused) override;

private:
    void loadLines();
    // The line of that date was saved or deleted: both lists change in place, from that line on.
    void dayChanged(const QString &date);
    void loadChoices();
    void clearFields();
    void takeLine(int row);
    void takeChoice(QComboBox *choice, QLineEdit *field, QWidget *next);
    QStringList typedLine() const;
    void showLine(const QStringList &designationTariffPaid);
    void showLineOfDate();

    DateField *m_date = nullptr;
    QLineEdit *m_designation = nullptr;
    QComboBox *m_designationChoice = nullptr;
    QLineEdit *m_tariff = nullptr;
    QComboBox *m_tariffChoice = nullptr;
    QLineEdit *m_paid = nullptr;
    ReportList *m_lines = nullptr;
    AccountLedger m_ledger;
    QStringList m_shown; // designation, tariff and paid last put into the form, stored or empty
    bool m_storedLineShown = false;
};

// Opens the payments window on the record's current patient and runs it until it closes.
void openPaymentWindow(RecordLink &record);
