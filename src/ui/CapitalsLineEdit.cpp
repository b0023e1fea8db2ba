/*
 * Gives a line edit a validator that rewrites all input in capitals and always accepts it.
 */
#include "ui/CapitalsLineEdit.h"

#include "common/Capitals.h"

#include <QValidator>

namespace {

// Input passes through the validator, which rewrites it in capitals.
class CapitalsValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &position) const override {
        const QString capitals = toCapitals(input);
        // When capitals change the length, the cursor keeps its distance from the end: 5
        // characters with the cursor at 3 becoming 6 puts it at 4.
        if (capitals.size() != input.size())
            position = int(capitals.size()) - (int(input.size()) - position);
        input = capitals;
        return Acceptable;
    }
};

} // namespace

CapitalsLineEdit::CapitalsLineEdit(QWidget *parent) : QLineEdit(parent) {
    setValidator(new CapitalsValidator(this));
}
