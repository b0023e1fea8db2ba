/*
 * Builds the widgets of fixed-layout windows: each Place helper creates one child of `parent`,
 * sets its rectangle and whatever behaviour every use of that kind shares, and returns it so the
 * caller can adjust it further, with the parent owning it as usual in Qt. The remaining helpers
 * recolour an existing widget by editing a copy of its palette and setting it back.
 */
#include "ui/Widgets.h"

#include "ui/CapitalsLineEdit.h"
#include "ui/Pictures.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace Place {

QLabel *label(QWidget *parent, const QRect &place, const QString &text) {
    auto *widget = new QLabel(text, parent);
    widget->setGeometry(place);
    return widget;
}

QLabel *centredLabel(QWidget *parent, const QRect &place, const QString &text) {
    QLabel *widget = label(parent, place, text);
    widget->setAlignment(Qt::AlignCenter);
    return widget;
}

// No rectangle is taken: the label is as large as its picture, placed by its top-left corner.
QLabel *pictureLabel(QWidget *parent, const QPoint &topLeft, int number) {
    auto *widget = new QLabel(parent);
    const QPixmap &pixmap = picture(number);
    widget->setPixmap(pixmap);
    widget->setGeometry(QRect(topLeft, pixmap.size()));
    return widget;
}

QLineEdit *field(QWidget *parent, const QRect &place) {
    auto *widget = new QLineEdit(parent);
    widget->setGeometry(place);
    return widget;
}

QLineEdit *capitalsField(QWidget *parent, const QRect &place) {
    auto *widget = new CapitalsLineEdit(parent);
    widget->setGeometry(place);
    return widget;
}

QPushButton *button(QWidget *parent, const QRect &place, const QString &text) {
    auto *widget = new QPushButton(text, parent);
    widget->setGeometry(place);
    // Without this, pressing Enter in a dialog could press this button as its default.
    widget->setAutoDefault(false);
    // Tab still reaches the button, but a click does not take the focus away from the field being
    // typed in.
    widget->setFocusPolicy(Qt::TabFocus);
    return widget;
}

QToolButton *pictureButton(QWidget *parent, const QRect &place, int number, const QString &tooltip) {
    auto *widget = new QToolButton(parent);
    widget->setGeometry(place);
    widget->setIcon(QIcon(picture(number)));
    // The icon leaves a margin of 2 pixels on each side: a 24×24 place gives a 20×20 icon.
    widget->setIconSize(place.size() - QSize(4, 4));
    widget->setAutoRaise(true);
    widget->setFocusPolicy(Qt::NoFocus);
    if (!tooltip.isEmpty())
        widget->setToolTip(tooltip);
    // A picture says nothing to a screen reader: the button is named by its tooltip's words, or by the
    // words drawn in its picture.
    widget->setAccessibleName(tooltip.isEmpty() ? pictureWords(number) : tooltip);
    return widget;
}

QFrame *frame(QWidget *parent, const QRect &place) {
    auto *widget = new QFrame(parent);
    widget->setFrameShape(QFrame::Box);
    widget->setFrameShadow(QFrame::Plain);
    widget->setGeometry(place);
    // Sent below every sibling already there, the box outlines the widgets placed inside its
    // rectangle instead of covering them.
    widget->lower();
    return widget;
}

QComboBox *dateChooser(QWidget *parent, const QRect &place) {
    auto *widget = new QComboBox(parent);
    widget->setEditable(false);
    widget->setGeometry(place);
    return widget;
}

ReportList *list(QWidget *parent, const QRect &place, const QList<ListColumn> &columns) {
    auto *widget = new ReportList(parent, columns);
    widget->setGeometry(place);
    return widget;
}

} // namespace Place

// All three text roles are set, because labels, fields and buttons each draw their text with a
// different one.
void setTextColour(QWidget *widget, const QColor &colour) {
    QPalette colours = widget->palette();
    colours.setColor(QPalette::WindowText, colour);
    colours.setColor(QPalette::Text, colour);
    colours.setColor(QPalette::ButtonText, colour);
    widget->setPalette(colours);
}

// Base colours the inside of fields; without autoFillBackground a plain widget would not paint its
// Window colour at all.
void setBackgroundColour(QWidget *widget, const QColor &colour) {
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, colour);
    colours.setColor(QPalette::Base, colour);
    widget->setPalette(colours);
    widget->setAutoFillBackground(true);
}

void setWindowColour(QWidget *window, const QColor &colour) {
    QPalette colours = window->palette();
    colours.setColor(QPalette::Window, colour);
    window->setPalette(colours);
    window->setAutoFillBackground(true);
}
