#pragma once

#include "ui/FormWindow.h"

#include <array>

class DocumentModelPage;
class PatientForm;
class PatientList;
class QTabWidget;
class ReferenceListPage;
class ReportList;

// Where the practice keeps its master data: a second patient form with the list of every patient, and
// the medicines, diseases and prescriptions lists, and the models of certificates and sick leaves. It opens on the page
// the main menu asked for; the page " FERMER" or the close box closes it, Escape does not.
class TablesWindow : public FormWindow {
    Q_OBJECT
public:
    enum Page { Patients = 0, Medicines = 1, Diseases = 2, Prescriptions = 3, Models = 4, Close = 5 };

    TablesWindow();

    QTabWidget *pages() const { return m_pages; }
    PatientForm &form() const { return *m_form; }
    ReportList *patientList() const { return m_patients; }
    PatientList &patientRows() const { return *m_patientRows; }
    ReferenceListPage *referencePage(int page) const;
    DocumentModelPage *modelPage() const { return m_modelPage; }

    // The patient page's actions, bound to their keys and buttons.
    void savePatient();
    void newPatient();
    void removePatient();
    void choosePatient(int row);

protected:
    void enterPressed(QWidget *focused) override;
    void functionKeyPressed(int number) override;
    void deletePressed() override;

private:
    QWidget *buildPatientPage();
    void pageChosen(int page);
    void focusFirstField();

    QTabWidget *m_pages = nullptr;
    PatientForm *m_form = nullptr;
    ReportList *m_patients = nullptr;
    PatientList *m_patientRows = nullptr;
    std::array<ReferenceListPage *, 3> m_referencePages{};
    DocumentModelPage *m_modelPage = nullptr;
};

// Opens the tables window on the program-wide page and runs it until it closes.
void openTablesWindow();
