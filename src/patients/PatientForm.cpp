/*
 * Builds a patient form on a parent widget and drives its typing. build places the labels, fields
 * and a choice list in six rows starting at the layout's top, and watchSharedFields attaches rules
 * to the sex, family situation, children and profession fields. A text change or focus move on a
 * watched field reaches runRule through textChanged or eventFilter; runRule skips while m_quiet is
 * set and bounds nesting with m_ruleDepth. fill, clear and setQuietly set m_quiet around their
 * writes, so the program's own texts trigger no rule. Enter moves along a fixed chain, and
 * takeChoice copies a chosen list row into m_served, the field the list last served.
 */
#include "patients/PatientForm.h"

#include "common/FieldRules.h"
#include "common/ProgramState.h"
#include "patients/PatientList.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "store/PatientCodes.h"
#include "ui/AgeFields.h"
#include "ui/DateField.h"
#include "ui/ReportList.h"
#include "ui/SuggestionKeys.h"
#include "ui/Widgets.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

// Vertical distance between form rows: the six rows sit at top, top+22, top+44 and so on up to
// top+110.
constexpr int RowStep = 22;

// Rules move the focus forward only, so a chain of them is short; this bound is a safety net.
constexpr int DeepestRuleChain = 16;

// takeChoice writes only the first letter of these, giving M or F for sex and C, M, D or V for
// family situation, which are exactly the letters the rules accept.
const QStringList SexChoices{QStringLiteral("Masculin"), QStringLiteral("Féminin")};
const QStringList FamilySituationChoices{QStringLiteral("Célibataire"), QStringLiteral("Marié (e)"),
                                         QStringLiteral("Divorcé (e)"), QStringLiteral("Veuf (ve)")};

// Sets the object name and returns the same field, so creating and naming fit in one expression.
QLineEdit *namedField(QLineEdit *field, const char *name) {
    field->setObjectName(QLatin1String(name));
    return field;
}

} // namespace

PatientForm::PatientForm(QWidget *parent, const PatientFormLayout &layout) : QObject(parent) {
    build(parent, layout);
    watchSharedFields();
}

void PatientForm::build(QWidget *parent, const PatientFormLayout &layout) {
    // The second, 5-pixel column has no caption; offerChoices fills only column 0, which is the
    // cell takeChoice reads.
    const QList<ListColumn> choiceColumns{{QStringLiteral("   Sélectionnez..."), 290}, {QString(), 5}};
    m_choices = Place::list(parent, layout.choiceList, choiceColumns);
    m_choices->setObjectName(QStringLiteral("choiceList"));
    m_choices->setColours(Qt::black, layout.choiceBackground);
    // A click in the list must not take the focus from the field it serves: leaving that field would
    // run its rule and refill the list under the click.
    m_choices->setFocusPolicy(Qt::NoFocus);
    // rowChosen gives the row, and takeChoice writes it into whichever field m_served names at
    // that moment.
    connect(m_choices, &ReportList::rowChosen, this, &PatientForm::takeChoice);
    // Down reaches the list from the field it serves; taking a value moves on by itself.
    m_choiceKeys = new SuggestionKeys(m_choices, [this] { return m_served; }, {});

    const int y0 = layout.top;
    const int y1 = y0 + RowStep;
    const int y2 = y1 + RowStep;
    const int y3 = y2 + RowStep;
    const int y4 = y3 + RowStep;
    const int y5 = y4 + RowStep;

    Place::label(parent, {20, y0, 80, 20}, QStringLiteral("Code interne:"));
    // The code is a label, not a field: startNewPatient and fill set it, and the user never types
    // it.
    m_code =
        layout.codeCentred ? Place::centredLabel(parent, {110, y0, 70, 20}) : Place::label(parent, {110, y0, 70, 20});
    m_code->setObjectName(QStringLiteral("codeLabel"));
    setBackgroundColour(m_code, layout.codeBackground);
    Place::label(parent, {230, y0, 90, 20}, QStringLiteral("Nom et prénoms:"));
    m_name = namedField(Place::capitalsField(parent, {330, y0, 190, 20}), "nameField");

    Place::label(parent, {20, y1, 100, 20}, QStringLiteral("Date nais.:"));
    // A birth date from 1900 to today; the age rule reports a wrong one.
    auto *birthDate = new DateField(parent, {110, y1, 70, 20}, QDate(1900, 1, 1), Clock::today());
    birthDate->hideCalendarArrow();
    birthDate->setAccessibleName(QStringLiteral("Date de naissance"));
    m_birthDate = namedField(birthDate, "birthDateField");
    Place::label(parent, {260, y1, 50, 20}, QStringLiteral("Age:"));
    m_age = namedField(Place::field(parent, {330, y1, 30, 20}), "ageField");
    // The unit starts as "ans"; fill replaces it with the stored unit and clear empties it, and
    // fields() stores whatever it shows.
    m_ageUnit = Place::label(parent, {layout.ageUnitX, y1, 50, 20}, QStringLiteral("ans"));
    m_ageUnit->setObjectName(QStringLiteral("ageUnitLabel"));
    Place::label(parent, {450, y1, 60, 20}, QStringLiteral("Sexe:"));
    m_sex = namedField(Place::capitalsField(parent, {500, y1, 20, 20}), "sexField");

    Place::label(parent, {20, y2, 80, 20}, QStringLiteral("Sit. fam.:"));
    m_familySituation = namedField(Place::capitalsField(parent, {110, y2, 30, 20}), "familySituationField");
    Place::label(parent, {260, y2, layout.childrenCaptionWidth, 20}, QStringLiteral("N/Enf.:"));
    m_children = namedField(Place::field(parent, {330, y2, 30, 20}), "childrenField");

    Place::label(parent, {20, y3, 100, 20}, QStringLiteral("Profession:"));
    m_profession = namedField(Place::capitalsField(parent, {110, y3, 130, 20}), "professionField");
    Place::label(parent, {260, y3, 80, 20}, QStringLiteral("Adresse:"));
    m_address = namedField(Place::capitalsField(parent, {330, y3, 190, 20}), "addressField");

    Place::label(parent, {20, y4, 90, 20}, QStringLiteral("N° Téléphone:"));
    m_telephone = namedField(Place::field(parent, {110, y4, 130, 20}), "telephoneField");
    Place::label(parent, {260, y4, 80, 20}, layout.categoryCaption);
    m_category = namedField(Place::capitalsField(parent, {330, y4, 190, 20}), "categoryField");

    Place::label(parent, {20, y5, 90, 20}, QStringLiteral("N° s.sociale:"));
    m_socialSecurity = namedField(Place::field(parent, {110, y5, 130, 20}), "socialSecurityField");
}

// The eleven typed fields in screen order, without the code and age unit labels; clear empties
// exactly these.
QList<QLineEdit *> PatientForm::inputFields() const {
    return {m_name,       m_birthDate, m_age,       m_sex,      m_familySituation, m_children,
            m_profession, m_address,   m_telephone, m_category, m_socialSecurity};
}

PatientFields PatientForm::fields() const {
    // One birth date is one spelling: the patient is found again however the date was typed.
    const QString birthDate = twoDigitDate(m_birthDate->text());
    // The values are positional, in the order PatientFields declares them; two swapped texts would
    // still compile and land in each other's place.
    return {m_code->text(),
            m_name->text(),
            birthDate,
            m_age->text(),
            m_ageUnit->text(),
            m_sex->text(),
            m_familySituation->text(),
            m_children->text(),
            m_profession->text(),
            m_address->text(),
            m_telephone->text(),
            m_category->text(),
            m_socialSecurity->text()};
}

void PatientForm::fill(const PatientFields &patient) {
    // The previous quiet state is restored rather than reset, so a fill inside another quiet write
    // keeps that write quiet.
    const bool wasQuiet = m_quiet;
    m_quiet = true;
    m_code->setText(patient.code);
    m_name->setText(patient.name);
    m_birthDate->setText(patient.birthDate);
    m_age->setText(patient.age);
    m_ageUnit->setText(patient.ageUnit);
    m_sex->setText(patient.sex);
    m_familySituation->setText(patient.familySituation);
    m_children->setText(patient.children);
    m_profession->setText(patient.profession);
    m_address->setText(patient.address);
    m_telephone->setText(patient.telephone);
    m_category->setText(patient.category);
    m_socialSecurity->setText(patient.socialSecurity);
    m_quiet = wasQuiet;
    // The age is copied so that Enter in the sex field follows the shown patient: an age of 15
    // takes the child path, 45 asks for the family situation.
    programState().ageValue = patient.age;
}

void PatientForm::clear() {
    // Emptying the choice list too means no value offered for the previous patient can be taken
    // into the next one.
    m_choices->clearRows();
    const bool wasQuiet = m_quiet;
    m_quiet = true;
    m_code->clear();
    m_ageUnit->clear();
    for (QLineEdit *field : inputFields())
        field->clear();
    m_quiet = wasQuiet;
}

// storedPatient gives nothing for an unknown code, and the form then keeps what it was showing.
bool PatientForm::showPatient(const QString &code) {
    const std::optional<PatientFields> patient = storedPatient(code);
    if (!patient)
        return false;
    fill(*patient);
    return true;
}

void PatientForm::showListedPatient(const ReportList &list, int row) {
    // Column 0 of the window's list is the code; the current code follows the row even when it is
    // empty, but then the form keeps its last patient.
    const QString code = list.cell(row, 0);
    programState().currentPatientCode = code;
    if (!code.isEmpty())
        showPatient(code);
}

void PatientForm::startNewPatient() {
    clear();
    // The new code is the current patient code while the form is typed.
    programState().currentPatientCode = nextPatientCode();
    m_code->setText(programState().currentPatientCode);
    moveFocus(m_name);
}

PatientForm::EnterResult PatientForm::enterPressed(QWidget *focused) {
    // Pairs where Enter only moves on. Birth date, age, sex and category need their own steps
    // below; any other widget, social security included, is Ignored.
    const QHash<QWidget *, QWidget *> next{
        {m_name, m_birthDate},     {m_familySituation, m_children}, {m_children, m_profession},
        {m_profession, m_address}, {m_address, m_telephone},        {m_telephone, m_category},
    };
    if (QWidget *to = next.value(focused)) {
        moveFocus(to);
    } else if (focused == m_birthDate) {
        // A refused birth date has been reported; the user corrects it where it is.
        if (computeAge(m_birthDate, m_age, m_ageUnit)) {
            // Once computeAge accepts the date, it is rewritten in the two-digit form that
            // fields() also stores.
            m_birthDate->setText(twoDigitDate(m_birthDate->text()));
            moveFocus(m_sex);
        }
    } else if (focused == m_age) {
        // A typed age replaces the program-wide value that the sex step reads.
        programState().ageValue = m_age->text();
        moveFocus(m_sex);
    } else if (focused == m_sex) {
        // Only an age above 20 asks for the family situation: 21 goes there, while 20 takes the
        // child path.
        if (integerValue(programState().ageValue) > 20) {
            moveFocus(m_familySituation);
        } else {
            // A child: single, no children.
            setQuietly(m_familySituation, QStringLiteral("C"));
            setQuietly(m_children, QStringLiteral("0"));
            moveFocus(m_profession);
        }
    } else if (focused == m_category) {
        // The form does not save by itself; it is the window that acts on SaveRequested.
        return EnterResult::SaveRequested;
    } else {
        return EnterResult::Ignored;
    }
    return EnterResult::Moved;
}

std::optional<SavedPatient> PatientForm::saveTo(PatientList &list) {
    const PatientFields typed = fields();
    // An empty refusal text means the form is acceptable; any other text is shown, and the store
    // and list stay untouched.
    if (const QString refusal = patientFormError(typed); !refusal.isEmpty()) {
        Messages::error(refusal);
        return std::nullopt;
    }
    std::optional<SavedPatient> saved = savePatient(typed);
    // The window's list changes only when the store reports a saved patient.
    if (saved)
        list.put(*saved);
    return saved;
}

DeleteOutcome PatientForm::deleteFrom(PatientList &list) {
    const QString code = m_code->text();
    const DeleteOutcome outcome = deletePatient(code);
    // Only Deleted removes the row from the list; every outcome except Refused empties the form,
    // Deleted included.
    if (outcome == DeleteOutcome::Deleted)
        list.remove(code);
    if (outcome != DeleteOutcome::Refused)
        clear();
    return outcome;
}

void PatientForm::offerChoices(QLineEdit *field, const QStringList &values) {
    // The old rows go first, so the list holds only this field's values, one single-cell row each.
    m_choices->clearRows();
    for (const QString &value : values)
        m_choices->addRow({value});
    // Setting m_served ties the next takeChoice to this field.
    m_served = field;
}

void PatientForm::watchSharedFields() {
    // Sex and family situation take one letter: the list proposes the values while the field is empty,
    // a valid letter moves on at once, anything else keeps the user in the field.
    watchField(m_sex, [this] {
        m_served = m_sex;
        const QString sex = m_sex->text();
        // Empty text re-offers the choices on every keystroke and focus change; only an exact "M"
        // or "F" moves on, while something like "X" or "MX" sends the focus back to the sex field.
        if (sex.isEmpty())
            offerChoices(m_sex, SexChoices);
        else if (sex == u"M" || sex == u"F")
            moveFocus(m_familySituation);
        else
            moveFocus(m_sex);
    });
    watchField(m_familySituation, [this] {
        // Built once and shared by every form; these are the first letters of
        // FamilySituationChoices.
        static const QStringList valid{QStringLiteral("C"), QStringLiteral("M"), QStringLiteral("D"),
                                       QStringLiteral("V")};
        m_served = m_familySituation;
        const QString situation = m_familySituation->text();
        if (situation.isEmpty())
            offerChoices(m_familySituation, FamilySituationChoices);
        else if (valid.contains(situation))
            moveFocus(m_children);
        else
            moveFocus(m_familySituation);
    });
    watchField(m_children, [this] {
        // Two characters move on at once; a one-digit count waits for Enter, which also goes to
        // the profession field.
        if (m_children->text().size() == 2)
            moveFocus(m_profession);
    });
    // Each change of the profession text refills the list with suggestions for it; typing never
    // moves the focus from here, only a taken choice does.
    watchField(m_profession, [this] { offerChoices(m_profession, professionSuggestions(m_profession->text())); });
}

void PatientForm::watchField(QLineEdit *field, std::function<void()> rule) {
    // Rules are kept by field, so runRule finds the same rule whether it is reached from the
    // filter or from textChanged.
    m_rules.insert(field, std::move(rule));
    m_choiceKeys->watch(field);
    field->installEventFilter(this);
    // setText also emits textChanged; only m_quiet, checked in runRule, keeps the program's own
    // writes from running the rule.
    connect(field, &QLineEdit::textChanged, this, [this, field] { runRule(field); });
}

bool PatientForm::eventFilter(QObject *watched, QEvent *event) {
    const bool focusIn = event->type() == QEvent::FocusIn;
    if (focusIn || event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // The window losing or regaining the input (a message box, another program, the window closing)
        // is no move within the form. Nor is a field losing the focus because a rule sent it elsewhere:
        // its own rule would pull the focus back and the two fields would fight over it.
        const bool windowChange = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
        // Focus coming in always runs the rule, while focus going out runs it only at depth 0.
        // When the sex rule moves the focus, the sex field's FocusOut arrives at depth 1 and is
        // skipped, and the family situation's FocusIn runs.
        if (!windowChange && (focusIn || m_ruleDepth == 0))
            runRule(watched);
    }
    // The event is never consumed, so the field still handles its own focus change.
    return QObject::eventFilter(watched, event);
}

void PatientForm::runRule(QObject *field) {
    // Quiet writes run no rule, and beyond 16 nested rules the newest one is dropped without
    // notice.
    if (m_quiet || m_ruleDepth >= DeepestRuleChain)
        return;
    // An object that was never watched has no rule and is passed over.
    const std::function<void()> rule = m_rules.value(field);
    if (!rule)
        return;
    // The depth counts the rules running: a rule's moveFocus sends focus events that come back
    // here one level deeper.
    ++m_ruleDepth;
    rule();
    --m_ruleDepth;
}

void PatientForm::takeChoice(int row) {
    // Cell 0 holds the full text of the choice, such as "Féminin".
    const QString chosen = m_choices->cell(row, 0);
    QLineEdit *field = m_served;
    if (chosen.isEmpty() || !field)
        return;
    if (field == m_sex || field == m_familySituation) {
        // Sex and family situation keep only the first letter ("Veuf (ve)" becomes "V") and move
        // on as their rules would for that letter; the quiet write keeps the rule from running
        // again.
        setQuietly(field, chosen.left(1));
        moveFocus(field == m_sex ? m_familySituation : m_children);
    } else {
        setQuietly(field, chosen);
        // A chosen profession jumps to the category field, past address and telephone; any other
        // served field keeps the focus.
        if (field == m_profession)
            moveFocus(m_category);
    }
    // Emitted for every value taken, after the focus has moved.
    emit choiceTaken(field);
}

// OtherFocusReason is not a window reason, so the filter still runs rules for the focus events of
// this move.
void PatientForm::moveFocus(QWidget *to) {
    // A window that is closing keeps nobody in it.
    if (to->window()->isVisible())
        to->setFocus(Qt::OtherFocusReason);
}

// Writes a field without running its rule, restoring the earlier quiet state so that nested quiet
// writes stay quiet.
void PatientForm::setQuietly(QLineEdit *field, const QString &text) {
    const bool wasQuiet = m_quiet;
    m_quiet = true;
    field->setText(text);
    m_quiet = wasQuiet;
}
