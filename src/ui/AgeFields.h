#pragma once

class QLabel;
class QLineEdit;

// Fills the age field and unit label of a patient form from its birth date, and the program-wide age
// value. A refused birth date is reported, sets the program-wide birth-date error flag and leaves
// the fields as they were.
bool computeAge(QLineEdit *birthDate, QLineEdit *age, QLabel *unit);
