#pragma once

#include "acts/Sections.h"
#include "ui/FormWindow.h"
#include "ui/RecordLink.h"
#include "ui/ReportList.h"

#include <array>

class QLabel;
class QProgressBar;
class QToolButton;

// The doctor's desk for one patient: a header naming the current patient and twelve read-only section
// lists, each with a button that opens the window where that section is edited. It never writes.
class MedicalRecordWindow : public FormWindow, public RecordLink {
    Q_OBJECT
public:
    MedicalRecordWindow();

    // Makes a patient current: the header shows it. The lists are loaded by loadAllSections().
    void showPatient(const PatientHeader &patient) override;
    PatientHeader header() const override;

    // True once a patient has been made current; before that the header shows sample texts only.
    bool hasPatient() const { return m_hasPatient; }

    // The code a section window works on: the header's code, or empty while no patient was chosen.
    QString patientCodeForSections() const override;

    // Refills one section list (or all twelve, in order) for the current patient code.
    void loadSection(Section section) override;
    void loadAllSections() override;
    QWidget *recordWindow() override { return this; }

    ReportList *sectionList(Section section) const override { return m_lists[static_cast<int>(section)]; }

    // The buttons' actions, also bound to the icon bar and to keys.
    void selectPatient();
    void openSection(Section section);
    // Prints the current patient's whole file through the print dialog, the progress shown.
    void printPatientRecord();

protected:
    void escapePressed() override { closeWindow(); }
    void functionKeyPressed(int number) override;
    void enterPressed(QWidget *focused) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct SectionWidgets {
        QToolButton *button = nullptr;
        QLabel *title = nullptr;
    };

    void buildHeader(int width);
    void buildSections(int columnWidth);
    void buildIconBar();
    void bindSectionKeys();
    void placeGrid(int extraRowHeight);
    void showNewestActs();

    QLabel *m_code = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_age = nullptr;
    QLabel *m_telephone = nullptr;
    QLabel *m_disease = nullptr;
    std::array<ReportList *, SectionCount> m_lists{};
    std::array<SectionWidgets, SectionCount> m_sections{};
    QList<QToolButton *> m_iconBar;
    QProgressBar *m_printProgress = nullptr;
    int m_columnWidth = 0;
    bool m_hasPatient = false;
    bool m_leftForAnotherWindow = false;
};

// Opens the medical record window and runs it until it closes; today's date is set for the section windows.
void openMedicalRecordWindow();
