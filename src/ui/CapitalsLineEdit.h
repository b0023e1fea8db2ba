#pragma once

#include <QLineEdit>

// A one-line field that turns what is typed into capitals while typing, as toCapitals spells them
// (µ, ß and Greek letters keep themselves). Text set by the program goes through the same capitals.
class CapitalsLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CapitalsLineEdit(QWidget *parent = nullptr);
};
