/*
 * Gives the record's document windows their common frame: the constructor names, decorates and
 * centres the window, and the protected helpers place the shared buttons, the Print button, and
 * the heading with its date field. Button clicks and function keys reach the subclass through the
 * virtual save, remove and print, so each subclass decides what they do. F4 prints only once
 * placePrintButton has run, because that call is what sets m_prints.
 */
#include "documents/DocumentWindow.h"

#include "common/FieldRules.h"
#include "common/ProgramState.h"
#include "platform/Clock.h"
#include "print/ScreenFonts.h"
#include "ui/ActWindowParts.h"
#include "ui/DateField.h"
#include "ui/RecordLink.h"
#include "ui/Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

DocumentWindow::DocumentWindow(const QString &title, const char *objectName, Section section, RecordLink &record,
                               const QSize &size)
    : FormWindow(title), m_record(record), m_section(section) {
    setObjectName(QString::fromLatin1(objectName));
    // A system menu and a close box on a sizeable border; no minimise or maximise box.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    centre(size);
}

void DocumentWindow::functionKeyPressed(int number) {
    // F4 is ignored in a window that never placed a Print button; numbers other than 4 and 5 do
    // nothing here.
    if (number == 4 && m_prints)
        printFromWindow();
    else if (number == 5)
        save();
}

QString DocumentWindow::patientCode() {
    return programState().currentPatientCode;
}

void DocumentWindow::reloadRecordSection() {
    m_record.loadSection(m_section);
}

void DocumentWindow::placeButtons(int y, const QString &deleteCaption, int deleteWidth) {
    const ActButtons buttons = placeActButtons(this, y);
    buttons.remove->setText(deleteCaption);
    buttons.remove->resize(deleteWidth, buttons.remove->height());
    connect(buttons.quit, &QPushButton::clicked, this, &FormWindow::closeWindow);
    // The lambdas call through the virtual functions, so the subclass's own remove and save run.
    connect(buttons.remove, &QPushButton::clicked, this, [this] { remove(); });
    connect(buttons.validate, &QPushButton::clicked, this, [this] { save(); });
}

// Where no window manager hands the keyboard back after the print dialog, the window takes it again
// itself, so that Escape and the other keys keep acting on it.
void DocumentWindow::printFromWindow() {
    print();
    activateWindow();
}

void DocumentWindow::placePrintButton(int y) {
    QPushButton *button = Place::button(this, {260, y, 120, 30}, QStringLiteral("(#F4) Imprimer"));
    button->setObjectName(QStringLiteral("printButton"));
    connect(button, &QPushButton::clicked, this, &DocumentWindow::printFromWindow);
    m_prints = true;
}

DateField *DocumentWindow::placeHeadingAndTypedDate(const QString &heading, const QDate &firstDay) {
    QLabel *label = Place::label(this, {20, 10, 300, 20}, heading);
    label->setFont(screenFont(ScreenFont::Trebuchet11Bold));
    label->setObjectName(QStringLiteral("heading"));
    Place::label(this, {420, 10, 65, 20}, QStringLiteral("Date:"));
    // The last day comes from the clock's year, while the date first shown comes from the program
    // state's today.
    auto *date = new DateField(this, {470, 10, 80, 20}, firstDay, QDate(Clock::today().year(), 12, 31));
    date->setObjectName(QStringLiteral("dateField"));
    date->setDate(typedDay(programState().today));
    return date;
}
