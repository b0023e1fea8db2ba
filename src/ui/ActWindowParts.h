#pragma once

#include "acts/ActDatePlaces.h"
#include "acts/Acts.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

// The pieces every act window places the same way: the title and date of the act with the date
// chooser beside them, and the row of quit, delete and validate buttons.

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

struct ActButtons {
    QPushButton *quit;
    QPushButton *remove;
    QPushButton *validate;
};

// "(#ESC) Quitter", "(#ALT+SUP) Supprimer la ligne" and "(#F5) Valider" along the row at y.
ActButtons placeActButtons(QWidget *window, int y);

// Makes `date` the program-wide act date, with its date number when the rule takes it; a date the
// rule refuses is told to the user and false is returned.
bool takeActDate(const QString &date, DateRule rule = nullptr);

// Tells the user the sentence of a refused save; true when the save was refused.
bool toldRefusal(const SaveOutcome &outcome);
