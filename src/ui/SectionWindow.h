#pragma once

#include "acts/Sections.h"
#include "ui/FormWindow.h"

class RecordLink;

// What every window opened from a section of the medical record shares (examination, prescription,
// analyses, radiology, payments, certificate, sick leave, letters, appointments, history): it works on
// the record's current patient, keeps the record's list of its section current, and takes the same
// keys: F5 saves, Alt+Delete and the delete button delete, F4 prints where the window has a print
// button, Escape and the quit button close.
class SectionWindow : public FormWindow {
    Q_OBJECT
public:
    SectionWindow(const QString &title, const char *objectName, Section section, RecordLink &record, const QSize &size);

    virtual void save() = 0;
    virtual void remove() = 0;
    virtual void print() {}

protected:
    void functionKeyPressed(int number) override;
    void deletePressed() override { remove(); }
    void escapePressed() override { closeWindow(); }

    static QString patientCode();
    RecordLink &record() { return m_record; }
    void reloadRecordSection();

    // "(#ESC) Quitter", the window's delete button and "(#F5) Valider" along the row at y.
    void placeButtons(int y, const QString &deleteCaption = QStringLiteral("(#ALT+SUP) Supprimer la ligne"),
                      int deleteWidth = 180);
    // "(#F4) Imprimer" at (260, y); F4 does what it does.
    void placePrintButton(int y);

private:
    void printFromWindow();

    RecordLink &m_record;
    const Section m_section;
    bool m_prints = false;
};
