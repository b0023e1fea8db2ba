#pragma once

#include <QRect>

// Where an act window places the title and date of its act, with the date chooser's prompt beside them.
struct ActDatePlaces {
    QRect title;
    QRect date;
    QRect prompt; // "Sélectionnez une date >>"
};
