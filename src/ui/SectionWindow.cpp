#include "ui/SectionWindow.h"

#include "common/ProgramState.h"
#include "ui/RecordLink.h"
#include "ui/Widgets.h"

#include <QPushButton>

SectionWindow::SectionWindow(const QString &title, const char *objectName, Section section, RecordLink &record,
                             const QSize &size)
    : FormWindow(title), m_record(record), m_section(section) {
    setObjectName(QString::fromLatin1(objectName));
    // A system menu and a close box on a sizeable border; no minimise or maximise box.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    centre(size);
}

void SectionWindow::functionKeyPressed(int number) {
    if (number == 4 && m_prints)
        printFromWindow();
    else if (number == 5)
        save();
}

QString SectionWindow::patientCode() {
    return programState().currentPatientCode;
}

void SectionWindow::reloadRecordSection() {
    m_record.loadSection(m_section);
}

void SectionWindow::placeButtons(int y, const QString &deleteCaption, int deleteWidth) {
    QPushButton *quit = Place::button(this, {10, y, 120, 30}, QStringLiteral("(#ESC) Quitter"));
    quit->setObjectName(QStringLiteral("quitButton"));
    QPushButton *deleteButton = Place::button(this, {200, y, deleteWidth, 30}, deleteCaption);
    deleteButton->setObjectName(QStringLiteral("deleteButton"));
    QPushButton *validate = Place::button(this, {450, y, 110, 30}, QStringLiteral("(#F5) Valider"));
    validate->setObjectName(QStringLiteral("validateButton"));
    connect(quit, &QPushButton::clicked, this, &FormWindow::closeWindow);
    connect(deleteButton, &QPushButton::clicked, this, [this] { remove(); });
    connect(validate, &QPushButton::clicked, this, [this] { save(); });
}

// Where no window manager hands the keyboard back after the print dialog, the window takes it again
// itself, so that Escape and the other keys keep acting on it.
void SectionWindow::printFromWindow() {
    print();
    activateWindow();
}

void SectionWindow::placePrintButton(int y) {
    QPushButton *button = Place::button(this, {260, y, 120, 30}, QStringLiteral("(#F4) Imprimer"));
    button->setObjectName(QStringLiteral("printButton"));
    connect(button, &QPushButton::clicked, this, &SectionWindow::printFromWindow);
    m_prints = true;
}

// The meta-object is compiled with this file rather than with the library's other ones, so that a program
// made of the shared widgets alone (the installer) does not take the section windows' base in with them.
#include "moc_SectionWindow.cpp"
