/*
 * Builds the widgets that the act windows share and moves act dates into the program-wide state.
 * The two placing functions create labels, the chooser and the date field at fixed positions.
 * takeActDate stores a date with its number, and toldRefusal turns a refused save into a message.
 */
#include "ui/ActWindowParts.h"

#include "common/FieldRules.h"
#include "common/ProgramState.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "print/ScreenFonts.h"
#include "ui/DateField.h"
#include "ui/Widgets.h"

#include <QComboBox>
#include <QLabel>

ActDateRow placeActDateRow(QWidget *window, const ActDatePlaces &places, const QString &title, int font) {
    ActDateRow row{};
    row.title = Place::label(window, places.title, title);
    row.title->setObjectName(QStringLiteral("actTitle"));
    row.date = Place::label(window, places.date);
    row.date->setObjectName(QStringLiteral("dateLabel"));
    // The label starts on today's date from the program state and keeps it as the act date until
    // the user picks one.
    row.date->setText(programState().today);
    for (QLabel *label : {row.title, row.date}) {
        label->setFont(screenFont(font));
        setTextColour(label, ActTitleColour);
    }
    Place::label(window, places.prompt, QStringLiteral("Sélectionnez une date >>"));
    // The chooser's place is fixed here and is not taken from `places`.
    row.chooser = Place::dateChooser(window, {460, 23, 90, 20});
    row.chooser->setObjectName(QStringLiteral("dateChooser"));
    return row;
}

void fillDateChooser(QComboBox *chooser, const QStringList &dates) {
    chooser->clear();
    chooser->addItems(dates);
    // Index -1 leaves nothing selected after the items are added.
    chooser->setCurrentIndex(-1);
}

DateField *placeHeadingAndTypedDate(QWidget *window, const QString &heading, const QDate &firstDay) {
    QLabel *label = Place::label(window, {20, 10, 300, 20}, heading);
    label->setFont(screenFont(ScreenFont::Trebuchet11Bold));
    label->setObjectName(QStringLiteral("heading"));
    Place::label(window, {420, 10, 65, 20}, QStringLiteral("Date:"));
    // Accepts days from firstDay to 31 December of the clock's current year.
    auto *date = new DateField(window, {470, 10, 80, 20}, firstDay, QDate(Clock::today().year(), 12, 31));
    date->setObjectName(QStringLiteral("dateField"));
    date->setDate(typedDay(programState().today));
    return date;
}

bool takeActDate(const QString &date, DateRule rule) {
    // Stored before the check: a refused date still replaces actDate, while actDateNumber keeps
    // its previous value.
    programState().actDate = date;
    const std::optional<QString> number = actDateNumber(date, rule);
    if (!number) {
        Messages::error(WrongActDateMessage);
        return false;
    }
    programState().actDateNumber = *number;
    return true;
}

bool toldRefusal(const SaveOutcome &outcome) {
    if (outcome == SaveOutcome::Refused)
        Messages::error(outcome.refusal);
    return outcome == SaveOutcome::Refused;
}
