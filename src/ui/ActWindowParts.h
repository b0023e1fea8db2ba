#pragma once

#include "acts/ActDatePlaces.h"
#include "acts/Acts.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class DateField;
class QComboBox;
class QDate;
class QLabel;
class QWidget;

// The pieces the act windows place the same way: the title and date of the act with the date chooser
// beside them, or a heading with a typed date.

inline const QColor ActTitleColour{2, 97, 141};

struct ActDateRow {
    QLabel *title;
    QLabel *date; // the act date
    QComboBox *chooser;
};

// The title and the date label in the given screen font and the act title colour, the date label
// showing today as the medical record window set it; the chooser is left empty.
ActDateRow placeActDateRow(QWidget *window, const ActDatePlaces &places, const QString &title, int screenFont);

// Lists the dates with nothing chosen: the act date stays the one of the date label until the user
// picks another.
void fillDateChooser(QComboBox *chooser, const QStringList &dates);

// Makes `date` the program-wide act date, with its date number when the rule takes it; a date the
// rule refuses is told to the user and false is returned.
bool takeActDate(const QString &date, DateRule rule = nullptr);

// Tells the user the sentence of a refused save; true when the save was refused.
bool toldRefusal(const SaveOutcome &outcome);

// The heading of the windows whose date is typed (letters, history, payments) at the top left, in Ms
// Trebuchet 11 bold, and the date field at the right, holding today and taking the days from `firstDay`
// to the end of this year. Returns the date field.
DateField *placeHeadingAndTypedDate(QWidget *window, const QString &heading, const QDate &firstDay);
