/*
 * Computes the age from the birth date field against today's text and writes it into the form and
 * the program state.
 */
#include "ui/AgeFields.h"

#include "common/FieldRules.h"
#include "common/ProgramState.h"
#include "platform/Clock.h"
#include "platform/Messages.h"

#include <QLabel>
#include <QLineEdit>

bool computeAge(QLineEdit *birthDate, QLineEdit *age, QLabel *unit) {
    // Cleared first, so an earlier failure does not linger after a good date.
    programState().birthDateError = false;
    const AgeResult result = ageFrom(birthDate->text(), todayText());
    if (!result.valid) {
        Messages::error(QStringLiteral("Date de naissance incorrecte ! "));
        programState().birthDateError = true;
        return false;
    }
    age->setText(result.age);
    programState().ageValue = result.age;
    unit->setText(result.unit);
    return true;
}
