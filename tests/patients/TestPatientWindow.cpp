/*
 * Drives the patient window through its widgets as a user would, over a medical record window and
 * a fresh test environment. The tests cover layout and captions, narrowing the patient list as a
 * name is typed, the keys that move between fields and check each one, and the choices the form
 * proposes. They also cover search with one or several matches, saving, deleting, and reading a
 * long list. A found or saved patient closes the window and becomes the record's patient, read
 * back through the record header and its section lists. Keys go to whatever widget has the focus,
 * so most tests show and activate the window first through open().
 */
#include "common/ProgramState.h"
#include "patients/PatientChoiceWindow.h"
#include "patients/PatientForm.h"
#include "patients/PatientList.h"
#include "patients/PatientRecords.h"
#include "patients/PatientSamples.h"
#include "patients/PatientWindow.h"
#include "record/MedicalRecordWindow.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>
#include <sqlite3.h>

namespace {

using Answer = Messages::Answer;

QWidget *focused() {
    return QApplication::focusWidget();
}

QString focusedName() {
    return focused() ? focused()->objectName() : QString();
}

// Types into whatever field has the focus, as the user does, accented letters included.
void type(const QString &text) {
    for (const QChar c : text) {
        // ASCII characters go through keyClick. Any other character is sent as a key event whose
        // key is the upper-case letter's code and whose text is the character itself, so é arrives
        // as the text é.
        if (c.unicode() < 0x80)
            QTest::keyClick(focused(), c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, focused(), Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(focused(), key, modifiers);
}

// Clicks the centre of the row's rectangle in the viewport; the test of deep rows scrolls the row
// into view before clicking.
void clickRow(ReportList *list, int row) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->rowRect(row).center());
}

QStringList column(const ReportList *list, int column) {
    QStringList cells;
    for (int row = 0; row < list->rowCount(); ++row)
        cells << list->cell(row, column);
    return cells;
}

// Returns the first visible choice window among the top-level widgets, or null when none is shown.
PatientChoiceWindow *choiceWindowOnScreen() {
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<PatientChoiceWindow *>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

QLabel *labelWithText(QWidget &window, const QString &text) {
    for (QLabel *label : window.findChildren<QLabel *>())
        if (label->text() == text)
            return label;
    return nullptr;
}

} // namespace

class TestPatientWindow : public QObject {
    Q_OBJECT

private slots:
    void init() {
        m_env = std::make_unique<TestEnvironment>();
        // The desktop width is set before any window is built.
        programState().desktopWidth = 1366;
        m_record = std::make_unique<MedicalRecordWindow>();
    }
    void cleanup() {
        // The patient window is built on the record window, so it is destroyed first; the
        // environment goes last.
        m_window.reset();
        m_record.reset();
        m_env.reset();
    }

    // The window is 900 by 500 with no minimise or maximise button. Its client geometry is
    // centred, so the expected top-left is the available area's top-left plus half the free room
    // in each direction.
    void opensCentredWithItsTitleAndSize() {
        PatientWindow &window = open(false);
        QCOMPARE(window.windowTitle(), QStringLiteral("Table des patients"));
        QCOMPARE(window.size(), QSize(900, 500));
        QVERIFY(!(window.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        // The inner area, not the frame, is centred.
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(window.geometry().topLeft(),
                 available.topLeft() + QPoint(available.width() - 900, available.height() - 500) / 2);
    }

    // Each row gives a widget's object name and its geometry relative to its parent.
    void widgetsStandAtTheirPlaces_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::newRow("corner picture") << "cornerPicture" << QRect(10, 5, 64, 64);
        QTest::newRow("title") << "titleLabel" << QRect(80, 5, 200, 30);
        QTest::newRow("frame") << "formFrame" << QRect(10, 80, 820, 170);
        QTest::newRow("choice list") << "choiceList" << QRect(550, 80, 280, 150);
        QTest::newRow("code label") << "codeLabel" << QRect(110, 100, 70, 20);
        QTest::newRow("name") << "nameField" << QRect(330, 100, 190, 20);
        QTest::newRow("birth date") << "birthDateField" << QRect(110, 122, 70, 20);
        QTest::newRow("age") << "ageField" << QRect(330, 122, 30, 20);
        QTest::newRow("age unit") << "ageUnitLabel" << QRect(380, 122, 50, 20);
        QTest::newRow("sex") << "sexField" << QRect(500, 122, 20, 20);
        QTest::newRow("family situation") << "familySituationField" << QRect(110, 144, 30, 20);
        QTest::newRow("children") << "childrenField" << QRect(330, 144, 30, 20);
        QTest::newRow("profession") << "professionField" << QRect(110, 166, 130, 20);
        QTest::newRow("address") << "addressField" << QRect(330, 166, 190, 20);
        QTest::newRow("telephone") << "telephoneField" << QRect(110, 188, 130, 20);
        QTest::newRow("category") << "categoryField" << QRect(330, 188, 190, 20);
        QTest::newRow("social security") << "socialSecurityField" << QRect(110, 210, 130, 20);
        QTest::newRow("delete") << "deleteButton" << QRect(10, 260, 120, 30);
        QTest::newRow("search") << "searchButton" << QRect(260, 260, 120, 30);
        QTest::newRow("new patient") << "newPatientButton" << QRect(500, 260, 120, 30);
        QTest::newRow("validate") << "validateButton" << QRect(710, 260, 120, 30);
        QTest::newRow("patient list") << "patientList" << QRect(10, 300, 820, 180);
    }
    void widgetsStandAtTheirPlaces() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        PatientWindow &window = open(false);
        const QWidget *widget = window.findChild<QWidget *>(name);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), place);
    }

    // Each caption is found by its text and its place is checked. The test then checks the title
    // font, the code label's colour and alignment, the button captions with their keys, and the
    // headers, widths and colours of both lists.
    void captionsColoursAndFonts() {
        PatientWindow &window = open(false);
        const QList<std::pair<QString, QRect>> captions{
            {"Code interne:", {20, 100, 80, 20}}, {"Nom et prénoms:", {230, 100, 90, 20}},
            {"Date nais.:", {20, 122, 100, 20}},  {"Age:", {260, 122, 50, 20}},
            {"Sexe:", {450, 122, 60, 20}},        {"Sit. fam.:", {20, 144, 80, 20}},
            {"N/Enf.:", {260, 144, 70, 20}},      {"Profession:", {20, 166, 100, 20}},
            {"Adresse:", {260, 166, 80, 20}},     {"N° Téléphone:", {20, 188, 90, 20}},
            {"Catégorie:", {260, 188, 80, 20}},   {"N° s.sociale:", {20, 210, 90, 20}},
        };
        for (const auto &[text, place] : captions) {
            const QLabel *caption = labelWithText(window, text);
            QVERIFY2(caption, qPrintable(text));
            QCOMPARE(caption->geometry(), place);
        }
        const QLabel *title = labelWithText(window, "TABLE DES PATIENTS");
        QCOMPARE(title->font().family(), QStringLiteral("Ms Trebuchet"));
        QCOMPARE(title->font().pointSize(), 11);
        QVERIFY(title->font().bold());

        const QLabel *code = window.form().codeLabel();
        QCOMPARE(code->text(), QString());
        QCOMPARE(code->palette().color(QPalette::Window), QColor(244, 241, 183));
        QVERIFY(code->alignment() & Qt::AlignHCenter);
        QCOMPARE(window.form().ageUnitLabel()->text(), QStringLiteral("ans"));

        const QStringList buttons{"(#ALT+SUP) Supprimer", "(#F7) Rechercher", "(#F6) Nouveau patient", "(#F5) Valider"};
        QStringList captionsShown;
        for (const char *name : {"deleteButton", "searchButton", "newPatientButton", "validateButton"})
            captionsShown << window.findChild<QPushButton *>(name)->text();
        QCOMPARE(captionsShown, buttons);

        const ReportList *choices = window.form().choiceList();
        QCOMPARE(choices->headerText(0), QStringLiteral("   Sélectionnez..."));
        // The choice list has a wide first column and a narrow second one, and it starts empty.
        QCOMPARE(choices->columnWidth(0), 290);
        QCOMPARE(choices->columnWidth(1), 5);
        QCOMPARE(choices->palette().color(QPalette::Base), QColor(199, 240, 211));
        QCOMPARE(choices->rowCount(), 0);

        const ReportList *patients = window.patientList();
        QCOMPARE(patients->palette().color(QPalette::Base), QColor(250, 214, 174));
        QCOMPARE(patients->selectionBehavior(), QAbstractItemView::SelectRows);
        const QStringList titles{"Code",       "Nom et prénoms du patient",
                                 "Date nais.", "Age",
                                 "Sexe",       "Sf",
                                 "Enf.",       "Profession",
                                 "Adresse",    "N° Téléphone",
                                 "Maladie",    "N° s.sociale"};
        // The widths of the twelve columns, in header order.
        const QList<int> widths{40, 200, 80, 35, 40, 25, 40, 120, 150, 100, 100, 100};
        QCOMPARE(patients->columnCount(), 12);
        for (int c = 0; c < 12; ++c) {
            QCOMPARE(patients->headerText(c), titles[c]);
            QCOMPARE(patients->columnWidth(c), widths[c]);
        }
    }

    // Codes are stored out of name order, yet the list is sorted by name. Its second row is BENALI
    // KARIM's whole list row, with the age shown as 44 ans.
    void patientListShowsEveryPatientInNameOrder() {
        storedPatientWith("1", "ZITOUNI AMEL", "01/02/1990");
        const PatientFields benali = storedPatientWith("2", "BENALI KARIM", "12/05/1979");
        storedPatientWith("3", "ABDOU SALIM", "07/07/2001");
        PatientWindow &window = open(false);
        QCOMPARE(column(window.patientList(), 1), QStringList({"ABDOU SALIM", "BENALI KARIM", "ZITOUNI AMEL"}));
        QCOMPARE(window.patientList()->rowCells(1), benali.listRow());
        QCOMPARE(window.patientList()->cell(1, 3), QStringLiteral("44 ans"));
    }

    // Five patients whose names differ in their first word, a later word and an accent.
    void storeFivePatients() {
        // In name order these are ABDOU, BENALI AHMED, BENALI KARIM, BÉNARD, EL HADDAD, with codes
        // 1, 2, 5, 3, 4, the order the erasing test expects.
        storedPatientWith("1", "ABDOU SALIM", "07/07/2001");
        storedPatientWith("2", "BENALI AHMED", "12/05/1979");
        storedPatientWith("3", "BÉNARD LUC", "01/02/1990");
        storedPatientWith("4", "EL HADDAD SAMIRA", "03/03/1985");
        storedPatientWith("5", "BENALI KARIM", "04/04/1970");
    }

    // Typed words, in lower case and in any order, must each match the beginning of some word of
    // the name, with case and accents ignored both ways: bén finds BENALI as well as BÉNARD. A
    // typed word that matches no name word removes the patient, as benx does, and only spaces
    // leave everyone shown.
    void typingANameNarrowsTheList_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        const QStringList everyone{"ABDOU SALIM", "BENALI AHMED", "BENALI KARIM", "BÉNARD LUC", "EL HADDAD SAMIRA"};
        QTest::newRow("one letter") << "b" << QStringList{"BENALI AHMED", "BENALI KARIM", "BÉNARD LUC"};
        QTest::newRow("two word starts") << "ben ah" << QStringList{"BENALI AHMED"};
        QTest::newRow("a later word of the name") << "hadd" << QStringList{"EL HADDAD SAMIRA"};
        QTest::newRow("an accent typed") << "bén" << QStringList{"BENALI AHMED", "BENALI KARIM", "BÉNARD LUC"};
        QTest::newRow("the words in another order") << "luc ben" << QStringList{"BÉNARD LUC"};
        QTest::newRow("no name matches") << "benx" << QStringList{};
        QTest::newRow("only spaces") << "  " << everyone;
    }
    void typingANameNarrowsTheList() {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        storeFivePatients();
        PatientWindow &window = open();
        type(typed);
        QCOMPARE(column(window.patientList(), 1), shown);
        // The rows shown are the patients' whole rows.
        for (int row = 0; row < window.patientList()->rowCount(); ++row)
            QCOMPARE(window.patientList()->rowCells(row), storedPatient(window.patientList()->cell(row, 0))->listRow());
        // Narrowing hides rows only; the count of patients read stays at five.
        QCOMPARE(window.patientRows().patientCount(), 5);
        QVERIFY(m_env->messages().isEmpty());
    }

    void erasingWidensTheListAgain() {
        storeFivePatients();
        PatientWindow &window = open();
        type("ben ah");
        QCOMPARE(column(window.patientList(), 1), QStringList{"BENALI AHMED"});
        // Two backspaces leave "ben " with its space, which matches three names. Four more empty
        // the field, and the whole list returns in name order with the narrowing dropped.
        press(Qt::Key_Backspace);
        press(Qt::Key_Backspace);
        QCOMPARE(column(window.patientList(), 1), QStringList({"BENALI AHMED", "BENALI KARIM", "BÉNARD LUC"}));
        for (int i = 0; i < 4; ++i)
            press(Qt::Key_Backspace);
        QCOMPARE(window.form().nameField()->text(), QString());
        QCOMPARE(column(window.patientList(), 0), QStringList({"1", "2", "5", "3", "4"}));
        QVERIFY(!window.patientRows().isNarrowed());
    }

    // The keys of the form do what they did before the list was narrowed; a row chosen in the narrowed
    // list is the patient it shows.
    void theFormsKeysWorkOnANarrowedList_data() {
        QTest::addColumn<QString>("key");
        QTest::newRow("Enter moves to the birth date") << "Enter";
        QTest::newRow("F5 saves the chosen patient") << "F5";
        QTest::newRow("F6 starts a new patient and shows everyone") << "F6";
        QTest::newRow("F7 searches the name as a beginning") << "F7";
    }
    void theFormsKeysWorkOnANarrowedList() {
        QFETCH(QString, key);
        storeFivePatients();
        PatientWindow &window = open();
        // benali k narrows the list to patient 5 alone; each key must then act as it does on the
        // full list.
        type("benali k");
        QCOMPARE(column(window.patientList(), 0), QStringList{"5"});
        if (key == u"Enter") {
            press(Qt::Key_Return);
            QCOMPARE(focusedName(), QStringLiteral("birthDateField"));
            QCOMPARE(column(window.patientList(), 0), QStringList{"5"});
        } else if (key == u"F5") {
            clickRow(window.patientList(), 0);
            QCOMPARE(window.form().codeLabel()->text(), QStringLiteral("5"));
            // Changing one field of the chosen patient makes the save an update, so there are
            // still five rows.
            window.form().telephoneField()->setText("0666 00 00 00");
            press(Qt::Key_F5);
            QVERIFY(!window.isVisible());
            QCOMPARE(patientRows().size(), 5);
            QCOMPARE(storedPatient("5")->telephone, QStringLiteral("0666 00 00 00"));
            QCOMPARE(m_record->header().code, QStringLiteral("5"));
        } else if (key == u"F6") {
            press(Qt::Key_F6);
            // After codes 1 to 5 a new patient takes code 6, and the narrowing is dropped.
            QCOMPARE(window.form().codeLabel()->text(), QStringLiteral("6"));
            QCOMPARE(window.form().nameField()->text(), QString());
            QCOMPARE(window.patientList()->rowCount(), 5);
        } else {
            press(Qt::Key_F7); // "BENALI K" begins one name only
            QVERIFY(!window.isVisible());
            QCOMPARE(m_record->header().code, QStringLiteral("5"));
        }
        QVERIFY(m_env->messages().isEmpty());
    }

    // The birth date is typed whole in any accepted spelling and shown in its two-digit form.
    void enterInTheBirthDateComputesTheAge_data() {
        QTest::addColumn<QString>("birthDate");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("unit");
        QTest::newRow("born four years ago") << "15/03/2020"
                                             << "15/03/2020"
                                             << "4"
                                             << "ans";
        // A birth date in the current year shows the age in mois rather than ans.
        QTest::newRow("born this year") << "20/01/2024"
                                        << "20/01/2024"
                                        << "1"
                                        << "mois";
        QTest::newRow("one-digit day and month") << "5/3/1980"
                                                 << "05/03/1980"
                                                 << "44"
                                                 << "ans";
        QTest::newRow("without slashes") << "05031980"
                                         << "05/03/1980"
                                         << "44"
                                         << "ans";
    }
    void enterInTheBirthDateComputesTheAge() {
        QFETCH(QString, birthDate);
        QFETCH(QString, shown);
        QFETCH(QString, age);
        QFETCH(QString, unit);
        PatientWindow &window = open();
        type("DURAND PAUL");
        // Enter in the name moves to the birth date. Enter there rewrites the date with a
        // two-digit day and month, fills the age and its unit, records the age in the program
        // state and moves to the sex field.
        press(Qt::Key_Return);
        QCOMPARE(focusedName(), QStringLiteral("birthDateField"));
        type(birthDate);
        press(Qt::Key_Return);
        QCOMPARE(window.form().birthDateField()->text(), shown);
        QCOMPARE(window.form().fields().birthDate, shown);
        QCOMPARE(window.form().ageField()->text(), age);
        QCOMPARE(window.form().ageUnitLabel()->text(), unit);
        QCOMPARE(programState().ageValue, age);
        QCOMPARE(focusedName(), QStringLiteral("sexField"));
        QVERIFY(m_env->messages().isEmpty());
    }

    // Month 13 is refused with a message; the focus stays, the age stays empty and the program
    // state marks the birth date as wrong.
    void aWrongBirthDateKeepsTheFocusThere() {
        PatientWindow &window = open();
        window.form().birthDateField()->setFocus();
        type("31/13/2020");
        press(Qt::Key_Return);
        QCOMPARE(m_env->messages().titles(), QStringList{"Erreur"});
        QCOMPARE(m_env->messages().texts(), QStringList{"Date de naissance incorrecte ! "});
        QCOMPARE(focusedName(), QStringLiteral("birthDateField"));
        QCOMPARE(window.form().ageField()->text(), QString());
        QVERIFY(programState().birthDateError);
    }

    // At 20 or less, Enter in the sex field fills family situation C and zero children and skips
    // to the profession. At 21 both stay empty and the focus goes to the family situation.
    void enterInTheSexFieldFollowsTheAge_data() {
        QTest::addColumn<QString>("age");
        QTest::addColumn<QString>("familySituation");
        QTest::addColumn<QString>("children");
        QTest::addColumn<QString>("focus");
        QTest::newRow("a child of 12") << "12"
                                       << "C"
                                       << "0"
                                       << "professionField";
        QTest::newRow("20 is still young") << "20"
                                           << "C"
                                           << "0"
                                           << "professionField";
        QTest::newRow("an adult of 21") << "21"
                                        << ""
                                        << ""
                                        << "familySituationField";
    }
    void enterInTheSexFieldFollowsTheAge() {
        QFETCH(QString, age);
        QFETCH(QString, familySituation);
        QFETCH(QString, children);
        QFETCH(QString, focus);
        PatientWindow &window = open();
        window.form().ageField()->setFocus();
        type(age);
        press(Qt::Key_Return);
        QCOMPARE(focusedName(), QStringLiteral("sexField"));
        QCOMPARE(programState().ageValue, age);
        // The first Enter, in the age field, moved to the sex field and recorded the age; this
        // second one is what the rows test.
        press(Qt::Key_Return);
        QCOMPARE(window.form().familySituationField()->text(), familySituation);
        QCOMPARE(window.form().childrenField()->text(), children);
        QCOMPARE(focusedName(), focus);
    }

    void theSexFieldTakesMOrF_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("focus");
        QTest::newRow("F jumps at once") << "F"
                                         << "familySituationField";
        QTest::newRow("m is typed as M and jumps") << "m"
                                                   << "familySituationField";
        QTest::newRow("X keeps the user there") << "X"
                                                << "sexField";
    }
    // Focusing the sex field proposes Masculin and Féminin. The typed letter is shown upper-cased;
    // M or F moves on at once, while any other letter keeps the focus.
    void theSexFieldTakesMOrF() {
        QFETCH(QString, typed);
        QFETCH(QString, focus);
        PatientWindow &window = open();
        window.form().sexField()->setFocus();
        QCOMPARE(column(window.form().choiceList(), 0), QStringList({"Masculin", "Féminin"}));
        type(typed);
        QCOMPARE(focusedName(), focus);
        QCOMPARE(window.form().sexField()->text(), typed.toUpper());
        press(Qt::Key_Tab); // leaving with a refused letter is not possible either
        // After a jump the focus is in the family situation, and Tab from there reaches the
        // children field.
        QCOMPARE(focusedName(), focus == u"sexField" ? focus : QStringLiteral("childrenField"));
    }

    void theFamilySituationTakesOneOfFourLetters_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("focus");
        QTest::newRow("C jumps to the children") << "C"
                                                 << "childrenField";
        QTest::newRow("V jumps to the children") << "V"
                                                 << "childrenField";
        QTest::newRow("X keeps the user there") << "X"
                                                << "familySituationField";
    }
    // The four proposals begin with C, M, D and V. C and V are tried here; M is tried in the
    // new-patient test.
    void theFamilySituationTakesOneOfFourLetters() {
        QFETCH(QString, typed);
        QFETCH(QString, focus);
        PatientWindow &window = open();
        window.form().familySituationField()->setFocus();
        QCOMPARE(column(window.form().choiceList(), 0),
                 QStringList({"Célibataire", "Marié (e)", "Divorcé (e)", "Veuf (ve)"}));
        type(typed);
        QCOMPARE(focusedName(), focus);
    }

    // The children field moves on by itself after its second character.
    void twoCharactersOfChildrenMoveOn() {
        PatientWindow &window = open();
        window.form().childrenField()->setFocus();
        type("1");
        QCOMPARE(focusedName(), QStringLiteral("childrenField"));
        type("2");
        QCOMPARE(focusedName(), QStringLiteral("professionField"));
        QCOMPARE(window.form().childrenField()->text(), QStringLiteral("12"));
    }

    // Nothing is proposed before a letter is typed, and lower case is shown upper-cased. Proposals
    // are distinct and begin with the text, so ACARISTE never appears, and clearing the field
    // empties them.
    void theProfessionProposesTheKnownOnesOnce() {
        for (const char *profession : {"CHAUFFEUR", "CARRELEUR", "CARDIOLOGUE", "CARRELEUR", "ACARISTE"})
            storeRow(Db::tablefonc, {profession});
        PatientWindow &window = open();
        window.form().professionField()->setFocus();
        QCOMPARE(window.form().choiceList()->rowCount(), 0);
        type("car");
        QCOMPARE(window.form().professionField()->text(), QStringLiteral("CAR"));
        QCOMPARE(column(window.form().choiceList(), 0), QStringList({"CARDIOLOGUE", "CARRELEUR"}));
        type("R");
        QCOMPARE(column(window.form().choiceList(), 0), QStringList({"CARRELEUR"}));
        window.form().professionField()->clear();
        QCOMPARE(window.form().choiceList()->rowCount(), 0);
    }

    // Each row focuses a field, types an optional prefix and clicks a proposal. The field takes
    // the proposal's letter (Féminin gives F, Marié (e) M, Veuf (ve) V) or the whole profession,
    // and the focus moves on as if it had been typed; from the profession it goes to the category.
    void aProposedValueIsCopiedIntoItsField_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("focus");
        QTest::newRow("Féminin gives F") << "sexField"
                                         << "" << 1 << "F"
                                         << "familySituationField";
        QTest::newRow("Marié (e) gives M") << "familySituationField"
                                           << "" << 1 << "M"
                                           << "childrenField";
        QTest::newRow("Veuf (ve) gives V") << "familySituationField"
                                           << "" << 3 << "V"
                                           << "childrenField";
        QTest::newRow("a whole profession") << "professionField"
                                            << "CA" << 0 << "CARDIOLOGUE"
                                            << "categoryField";
    }
    void aProposedValueIsCopiedIntoItsField() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, row);
        QFETCH(QString, value);
        QFETCH(QString, focus);
        storeRow(Db::tablefonc, {"CARDIOLOGUE"});
        PatientWindow &window = open();
        window.findChild<QLineEdit *>(field)->setFocus();
        type(typed);
        clickRow(window.form().choiceList(), row);
        QCOMPARE(window.findChild<QLineEdit *>(field)->text(), value);
        QCOMPARE(focusedName(), focus);
    }

    // Each field keeps the focus after a refused letter. The sex field, refused last, keeps it,
    // and a click in the family situation does not take it back, so the two never pass the focus
    // to and fro, and the window stays open.
    void twoRefusedLettersDoNotFightOverTheFocus() {
        PatientWindow &window = open();
        window.form().familySituationField()->setFocus();
        type("X");
        QTest::keyClicks(window.form().sexField(), "X");
        QCOMPARE(focusedName(), QStringLiteral("sexField"));
        window.form().familySituationField()->setFocus(Qt::MouseFocusReason); // a click in the other field
        QCOMPARE(focusedName(), QStringLiteral("sexField"));
        QVERIFY(window.isVisible());
    }

    // A field holding the focus after a refused letter does not stop the window from closing.
    void aRefusedLetterDoesNotHoldTheWindowOpen() {
        PatientWindow &window = open();
        window.form().sexField()->setFocus();
        type("X");
        window.close();
        QVERIFY(window.isClosing());
        QVERIFY(!window.isVisible());
    }

    // Each row narrows the search to one patient, by name prefix or by telephone alone; that
    // patient gets one examination so the record's section can show it.
    void aSingleMatchIsHandedToTheRecordAtOnce_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("telephone");
        QTest::addColumn<QString>("code");
        QTest::newRow("the only name beginning with BENA") << "BENA"
                                                           << ""
                                                           << "2";
        QTest::newRow("the only telephone") << ""
                                            << "0555 33 33 33"
                                            << "3";
    }
    void aSingleMatchIsHandedToTheRecordAtOnce() {
        QFETCH(QString, name);
        QFETCH(QString, telephone);
        QFETCH(QString, code);
        storedPatientWith("1", "BENOIT MARC", "03/03/1990");
        storedPatientWith("2", "BENALI KARIM", "12/05/1979", "0555 22 22 22");
        storedPatientWith("3", "ABDOU SALIM", "07/07/2001", "0555 33 33 33");
        storeRow(Db::Dbexamen, {code, "10/03/2024", dateNumberText("10/03/2024"), "ANGINE", "", "", "", ""});
        PatientWindow &window = open();
        type(name);
        window.form().telephoneField()->setText(telephone);
        // F7 with a single match shows no choice. The window closes, the form shows the stored
        // fields, and the record receives the header (age with its unit, category as disease) and
        // the examination.
        press(Qt::Key_F7);

        QVERIFY(!choiceWindowOnScreen());
        QVERIFY(window.isClosing());
        QVERIFY(!window.isVisible());
        QCOMPARE(programState().currentPatientCode, code);
        const PatientFields found = *storedPatient(code);
        QCOMPARE(window.form().fields(), found);
        const PatientHeader header = m_record->header();
        QCOMPARE(header.code, code);
        QCOMPARE(header.name, found.name);
        QCOMPARE(header.age, QStringLiteral("44 ans"));
        QCOMPARE(header.telephone, found.telephone);
        QCOMPARE(header.disease, QStringLiteral("HTA"));
        QCOMPARE(m_record->sectionList(Section::Examination)->rowCount(), 1);
        QVERIFY(m_env->messages().isEmpty());
    }

    // Several patients meet the criteria: a choice shows them, first match first; the arrows and Enter, or
    // a double click, take one, which goes to the record as a single match would; Escape takes none.
    void severalMatchesAreOfferedToChooseFrom_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("code");
        // bens is the name order of the two BEN patients, which is also the order they are offered
        // in.
        const QStringList bens{"BENALI KARIM", "BENOIT MARC"};
        const QStringList everyone{"ABDOU SALIM", "BENALI KARIM", "BENOIT MARC"};
        QTest::newRow("Enter takes the first") << "BEN"
                                               << "Enter" << bens << "2";
        QTest::newRow("Down then Enter takes the second") << "BEN"
                                                          << "Down Enter" << bens << "1";
        // With two rows a third Down has nowhere to go, so Enter takes the last one, patient 1.
        QTest::newRow("Down past the last stays on it") << "BEN"
                                                        << "Down Down Down Enter" << bens << "1";
        // The gesture's trailing digit is the row double-clicked; the step loop below matches none
        // of its words.
        QTest::newRow("a double click takes its row") << "BEN"
                                                      << "double click 1" << bens << "1";
        QTest::newRow("the Choose button") << "BEN"
                                           << "Down button" << bens << "1";
        // With no criteria all three patients are offered, and two Downs reach BENOIT MARC, code
        // 1.
        QTest::newRow("no criteria offers everyone") << ""
                                                     << "Down Down Enter" << everyone << "1";
        // Escape and Cancel take none, so the window stays with the typed name and the current
        // code 7 set beforehand.
        QTest::newRow("Escape takes none") << "BEN"
                                           << "Escape" << bens << "";
        QTest::newRow("the Cancel button takes none") << "BEN"
                                                      << "cancel" << bens << "";
    }
    void severalMatchesAreOfferedToChooseFrom() {
        QFETCH(QString, name);
        QFETCH(QString, gesture);
        QFETCH(QStringList, offered);
        QFETCH(QString, code);
        storedPatientWith("1", "BENOIT MARC", "03/03/1990", "0555 11 11 11");
        storedPatientWith("2", "BENALI KARIM", "12/05/1979", "0555 22 22 22");
        storedPatientWith("3", "ABDOU SALIM", "07/07/2001", "0555 33 33 33");
        // A current code that the choice must leave untouched when nothing is chosen.
        programState().currentPatientCode = "7";
        PatientWindow &window = open();
        type(name);

        QStringList shown;
        QStringList firstRow;
        QString caption;
        bool active = false;
        bool leftOpen = true;
        // This is queued before F7 is pressed, so it runs while the search is still handling the
        // key, in an event loop that keeps turning with the choice shown. active and leftOpen are
        // read after press returns and hold only if it ran then. A failing QVERIFY here returns
        // from this lambda only.
        QTimer::singleShot(0, this, [&] {
            PatientChoiceWindow *choice = choiceWindowOnScreen();
            QVERIFY(choice);
            // The choice takes the input as soon as the window system has shown it.
            active = QTest::qWaitFor([choice] { return QApplication::activeWindow() == choice; });
            shown = column(choice->list(), MatchName);
            firstRow = choice->list()->rowCells(0);
            caption = choice->caption()->text();
            for (const QString &step : gesture.split(u' ')) {
                if (step == u"Down")
                    QTest::keyClick(choice->list(), Qt::Key_Down);
                else if (step == u"Enter")
                    QTest::keyClick(choice->list(), Qt::Key_Return);
                else if (step == u"Escape")
                    QTest::keyClick(choice->list(), Qt::Key_Escape);
                else if (step == u"button")
                    choice->findChild<QPushButton *>("chooseButton")->click();
                else if (step == u"cancel")
                    choice->findChild<QPushButton *>("cancelButton")->click();
            }
            if (gesture.startsWith(u"double click")) {
                // digitValue of the last character gives 1 for "double click 1".
                const QPoint where = choice->list()->rowRect(gesture.back().digitValue()).center();
                // As the window system reports it: a click, then the second press as a double click.
                QTest::mouseClick(choice->list()->viewport(), Qt::LeftButton, {}, where);
                QTest::mouseDClick(choice->list()->viewport(), Qt::LeftButton, {}, where);
            }
            // Each gesture that takes or refuses a row must have closed the choice by now;
            // leftOpen records whether one did not.
            leftOpen = choice->isVisible();
            // The window below never waits for a choice left open.
            if (leftOpen)
                choice->close();
        });
        press(Qt::Key_F7);

        QVERIFY(active);
        QVERIFY(!leftOpen);
        QCOMPARE(shown, offered);
        // The choice shows name, birth date, age and telephone, without the code; the first name
        // offered selects the expected first row.
        const QHash<QString, QStringList> firstRows{
            {"BENALI KARIM", {"BENALI KARIM", "12/05/1979", "44 ans", "0555 22 22 22"}},
            {"ABDOU SALIM", {"ABDOU SALIM", "07/07/2001", "44 ans", "0555 33 33 33"}}};
        QCOMPARE(firstRow, firstRows.value(offered.first()));
        // The caption counts the patients offered: 2 for BEN, 3 with no criteria.
        QCOMPARE(caption, QStringLiteral("%1 patients répondent à la recherche : choisissez avec les flèches puis "
                                         "Entrée.")
                              .arg(offered.size()));
        QVERIFY(!choiceWindowOnScreen());
        if (code.isEmpty()) {
            QVERIFY(window.isVisible());
            QVERIFY(!m_record->hasPatient());
            QCOMPARE(programState().currentPatientCode, QStringLiteral("7"));
            QCOMPARE(window.form().nameField()->text(), name);
        } else {
            QVERIFY(!window.isVisible());
            QCOMPARE(programState().currentPatientCode, code);
            QCOMPARE(m_record->header().code, code);
            QCOMPARE(m_record->header().name, storedPatient(code)->name);
            QCOMPARE(m_record->header().telephone, storedPatient(code)->telephone);
        }
        QVERIFY(m_env->messages().isEmpty());
    }

    void theChoiceCarriesFrenchAccessibleNames() {
        CompactRows matches;
        matches.append({"BENALI KARIM", "12/05/1979", "44 ans", "0555", "2"});
        // The choice is built directly from one match, without a search.
        PatientChoiceWindow choice(matches, nullptr);
        QCOMPARE(choice.windowTitle(), QStringLiteral("Choix du patient"));
        QCOMPARE(choice.list()->accessibleName(), QStringLiteral("Patients répondant à la recherche"));
        QCOMPARE(choice.findChild<QPushButton *>("chooseButton")->accessibleName(),
                 QStringLiteral("Choisir le patient sélectionné"));
        QCOMPARE(choice.findChild<QPushButton *>("cancelButton")->accessibleName(),
                 QStringLiteral("Annuler la recherche"));
        QStringList titles;
        for (int c = 0; c < choice.list()->columnCount(); ++c)
            titles << choice.list()->headerText(c);
        QCOMPARE(titles, QStringList({"Nom et prénoms du patient", "Date nais.", "Age", "N° Téléphone"}));
    }

    // BENOIT matches by name, but the stored sex is M, so F leaves no match. Nothing opens, the
    // record keeps no patient and the form keeps the typed name.
    void searchWithoutMatchChangesNothing() {
        storedPatientWith("1", "BENOIT MARC", "03/03/1990");
        PatientWindow &window = open();
        type("BENOIT");
        window.form().sexField()->setText("F");
        window.findChild<QPushButton *>("searchButton")->click();
        QVERIFY(window.isVisible());
        QVERIFY(!m_record->hasPatient());
        QCOMPARE(m_record->header().code, QStringLiteral("999999"));
        QCOMPARE(window.form().nameField()->text(), QStringLiteral("BENOIT"));
        QVERIFY(m_env->messages().isEmpty());
    }

    void aNewPatientTypedThroughTheFormIsSavedAndBecomesTheRecordsPatient_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("F5") << "F5";
        QTest::newRow("Enter in the category") << "Enter";
        QTest::newRow("the Validate button") << "button";
    }
    void aNewPatientTypedThroughTheFormIsSavedAndBecomesTheRecordsPatient() {
        QFETCH(QString, how);
        storedPatientWith("1", "BENOIT MARC", "03/03/1990");
        PatientWindow &window = open();
        // F6 gives code 2 after the stored patient 1 and puts the focus in the name.
        press(Qt::Key_F6);
        QCOMPARE(window.form().codeLabel()->text(), QStringLiteral("2"));
        QCOMPARE(focusedName(), QStringLiteral("nameField"));
        // Lower-case typing is stored upper-cased. The two m's jump past the sex and family
        // situation fields, and the single children digit needs Enter.
        type("durand paul");
        press(Qt::Key_Return);
        type("10/06/1980");
        press(Qt::Key_Return);
        type("m"); // jumps to the family situation
        type("m"); // jumps to the children
        type("3");
        press(Qt::Key_Return);
        type("ingenieur");
        press(Qt::Key_Return);
        type("rue des lilas");
        press(Qt::Key_Return);
        type("0555 44 44 44");
        press(Qt::Key_Return);
        // Enter from the profession, address and telephone walks the fields in order to the
        // category; the social security field is filled directly.
        QCOMPARE(focusedName(), QStringLiteral("categoryField"));
        type("asthme");
        window.form().socialSecurityField()->setText("1800612345678");
        // F5, Enter in the category, and the Validate button each save.
        if (how == u"F5")
            press(Qt::Key_F5);
        else if (how == u"Enter")
            press(Qt::Key_Return);
        else
            window.findChild<QPushButton *>("validateButton")->click();

        QVERIFY(m_env->messages().isEmpty());
        QVERIFY(!window.isVisible());
        // The stored row holds age 43, from 10/06/1980, and the category text in the disease
        // column.
        QCOMPARE(patientRows().last(),
                 Row({"2", "DURAND PAUL", "RUE DES LILAS", "0555 44 44 44", "10/06/1980", dateNumberText("10/06/1980"),
                      "43", "ans", "M", "M", "3", "INGENIEUR", "", "ASTHME", "1800612345678"}));
        const PatientHeader header = m_record->header();
        QCOMPARE(header.code, QStringLiteral("2"));
        QCOMPARE(header.name, QStringLiteral("DURAND PAUL"));
        QCOMPARE(header.age, QStringLiteral("43 ans"));
        QCOMPARE(header.telephone, QStringLiteral("0555 44 44 44"));
        QCOMPARE(header.disease, QStringLiteral("ASTHME"));
        QCOMPARE(programState().currentPatientCode, QStringLiteral("2"));
        QCOMPARE(professions(), QStringList{"INGENIEUR"});
        // After the save the form is emptied, and the list gains the new row after BENOIT MARC by
        // name.
        QCOMPARE(window.form().fields(), PatientFields());
        QCOMPARE(window.patientList()->rowCount(), 2);
        QCOMPARE(window.patientList()->cell(1, 1), QStringLiteral("DURAND PAUL"));
    }

    // Several pages of patients, names and birth dates tied: the list shows every patient's row in name
    // order, birth date, then storing order, down to the last one, which the End key reaches and shows.
    void theWholeListIsReadInOrderToItsLastPatient() {
        // storeManyPatients returns every stored patient's list row in the order the list is
        // expected to show them.
        const QList<QStringList> expected = storeManyPatients(700);
        PatientWindow &window = open();
        ReportList *list = window.patientList();
        QCOMPARE(list->rowCount(), expected.size());
        QCOMPARE(list->rowCells(0), expected.first());
        QCOMPARE(window.patientRows().patientCount(), expected.size());

        // A click makes the list current so End and Up reach it, and the form follows the current
        // row.
        clickRow(list, 0);
        QCOMPARE(window.form().codeLabel()->text(), expected.first()[0]);
        press(Qt::Key_End);
        QCOMPARE(list->currentIndex().row(), expected.size() - 1);
        QCOMPARE(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());
        QCOMPARE(window.form().codeLabel()->text(), expected.last()[0]);
        QCOMPARE(window.form().nameField()->text(), expected.last()[1]);
        press(Qt::Key_Up);
        QCOMPARE(window.form().codeLabel()->text(), expected[expected.size() - 2][0]);
        // The rows painted at the end, then every row, are those of the whole table read in order.
        for (int row = list->indexAt({5, 5}).row(); row < expected.size(); ++row)
            QCOMPARE(list->rowCells(row), expected[row]);
        for (int row = 0; row < expected.size(); ++row)
            QCOMPARE(list->rowCells(row), expected[row]);
    }

    void aClickOnARowDeepInTheListShowsItsPatient_data() {
        QTest::addColumn<int>("row");
        QTest::newRow("the first row of the second page") << 128;
        QTest::newRow("a row in the middle") << 351;
        QTest::newRow("the last row") << 700;
    }
    void aClickOnARowDeepInTheListShowsItsPatient() {
        QFETCH(int, row);
        const QList<QStringList> expected = storeManyPatients(700);
        PatientWindow &window = open();
        ReportList *list = window.patientList();
        // The row is scrolled to the centre first so the click lands on it; the click sets the
        // current patient and fills the form.
        list->scrollTo(list->model()->index(row, 0), QAbstractItemView::PositionAtCenter);
        clickRow(list, row);
        QCOMPARE(programState().currentPatientCode, expected[row][0]);
        QCOMPARE(window.form().codeLabel()->text(), expected[row][0]);
        QCOMPARE(window.form().nameField()->text(), expected[row][1]);
        QCOMPARE(window.form().birthDateField()->text(), expected[row][2]);
    }

    // Narrowed on a list of several pages, the list shows the rows of every matching name, in order.
    void typingNarrowsAListOfSeveralPages_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("one word") << "mar";
        QTest::newRow("two words, one accented") << "eli lé";
        QTest::newRow("a later word") << "hadd om";
    }
    void typingNarrowsAListOfSeveralPages() {
        QFETCH(QString, typed);
        const QList<QStringList> every = storeManyPatients(700);
        PatientWindow &window = open();
        type(typed);
        // NameSearch, built from the typed text, picks the expected rows out of all the stored
        // ones. The list must show exactly those rows in order, while the count read stays whole.
        const NameSearch search(typed);
        QList<QStringList> expected;
        for (const QStringList &row : every)
            if (search.matches(row[1]))
                expected << row;
        // Guards against a text that matches nobody, which would leave the comparisons below
        // nothing to check.
        QVERIFY(!expected.isEmpty());
        ReportList *list = window.patientList();
        QCOMPARE(list->rowCount(), expected.size());
        for (int row = 0; row < expected.size(); ++row)
            QCOMPARE(list->rowCells(row), expected[row]);
        QCOMPARE(window.patientRows().patientCount(), every.size());
    }

    // Rows the store cannot read while the list is painted (another program holds the file) read empty and
    // the failure is told once the painting is over, not in the middle of it; the list read again once the
    // file is free shows them.
    void rowsTheStoreRefusesWhilePaintedAreToldAfterwards() {
        const QList<QStringList> expected = storeManyPatients(700);
        PatientWindow &window = open();
        ReportList *list = window.patientList();
        sqlite3 *other = nullptr;
        QCOMPARE(sqlite3_open(QDir(m_env->dataFolder()).filePath("Dbpatient.db").toUtf8().constData(), &other),
                 SQLITE_OK);
        // An exclusive lock held by a second connection stops every read of the patient file.
        QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        // Scrolling to the bottom and painting at once asks for rows not yet read. They read
        // empty, no message appears during the painting, and the first row keeps its cells.
        list->scrollToBottom();
        list->viewport()->repaint();
        QVERIFY(m_env->messages().isEmpty());
        QCOMPARE(list->cell(expected.size() - 1, 1), QString());
        QCOMPARE(list->rowCells(0), expected.first());
        // The message arrives later, through the event loop, which QTRY_COMPARE turns while it
        // waits.
        QTRY_COMPARE(m_env->messages().titles(), QStringList{"Erreur Check DatabaseQuery"});
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);

        m_env->messages().clear();
        // With the lock released, reading again fills the last row with no message.
        window.patientRows().fill();
        QCOMPARE(list->rowCells(expected.size() - 1), expected.last());
        QVERIFY(m_env->messages().isEmpty());
    }

    void theRecordGetsTheCodeThePatientIsStoredUnder_data() {
        QTest::addColumn<bool>("showFirst");
        QTest::newRow("typed without asking for a new code") << false;
        QTest::newRow("a shown patient renamed") << true;
    }
    // The code label shows either nothing or patient 1's code. Typing a different name and birth
    // date over it still stores a new patient under code 2, and patient 1 keeps its name.
    void theRecordGetsTheCodeThePatientIsStoredUnder() {
        QFETCH(bool, showFirst);
        storedPatientWith("1", "BENOIT MARC", "03/03/1990");
        PatientWindow &window = open();
        if (showFirst)
            clickRow(window.patientList(), 0);
        PatientFields typed = typedPatient("DURAND PAUL", "10/06/1980");
        typed.code = window.form().codeLabel()->text();
        window.form().fill(typed);
        press(Qt::Key_F5);

        QVERIFY(!window.isVisible());
        QCOMPARE(patientRows().size(), 2);
        QCOMPARE(patientRows().first()[1], QStringLiteral("BENOIT MARC"));
        QCOMPARE(m_record->header().code, QStringLiteral("2"));
        QCOMPARE(m_record->patientCodeForSections(), QStringLiteral("2"));
        QCOMPARE(programState().currentPatientCode, QStringLiteral("2"));
    }

    void aWriteTheStoreRefusesIsNotTakenForASave() {
        // A trigger aborts every insert into fpatient with its own text, which the message repeats
        // after the file name.
        QVERIFY(db(Db::Dbpatient)
                    .execute("CREATE TRIGGER refuse BEFORE INSERT ON fpatient BEGIN SELECT RAISE(ABORT, 'disque "
                             "plein'); END"));
        PatientWindow &window = open();
        window.form().fill(typedPatient());
        press(Qt::Key_F5);

        QCOMPARE(m_env->messages().titles(), QStringList{"Erreur Check DatabaseUpdate"});
        QCOMPARE(m_env->messages().texts(),
                 QStringList{"La base de données a refusé l'opération. (Dbpatient.db)\ndisque plein"});
        // The refused write changes nothing: the window stays open, the list empty, the form kept,
        // with no record patient and no profession entry.
        QVERIFY(window.isVisible());
        QCOMPARE(window.patientList()->rowCount(), 0);
        QCOMPARE(window.form().nameField()->text(), QStringLiteral("BENALI KARIM"));
        QVERIFY(!m_record->hasPatient());
        QCOMPARE(professions(), QStringList());
    }

    // Clicking the second row (ZITOUNI AMEL in name order) and saving updates that row and its
    // telephone cell in column 9, then loads both of its examinations into the record.
    void savingAChosenPatientUpdatesItAndLoadsItsRecord() {
        storedPatientWith("1", "BENOIT MARC", "03/03/1990");
        storedPatientWith("2", "ZITOUNI AMEL", "01/02/1990");
        storeRow(Db::Dbexamen, {"2", "10/03/2024", dateNumberText("10/03/2024"), "ANGINE", "", "", "", ""});
        storeRow(Db::Dbexamen, {"2", "12/03/2024", dateNumberText("12/03/2024"), "CONTROLE", "", "", "", ""});
        PatientWindow &window = open();
        clickRow(window.patientList(), 1);
        QCOMPARE(window.form().nameField()->text(), QStringLiteral("ZITOUNI AMEL"));
        window.form().telephoneField()->setText("0666 00 00 00");
        press(Qt::Key_F5);

        QVERIFY(!window.isVisible());
        QCOMPARE(patientRows().size(), 2);
        QCOMPARE(patientRows().last()[3], QStringLiteral("0666 00 00 00"));
        QCOMPARE(window.patientList()->cell(1, 9), QStringLiteral("0666 00 00 00"));
        QCOMPARE(m_record->header().code, QStringLiteral("2"));
        QCOMPARE(m_record->header().telephone, QStringLiteral("0666 00 00 00"));
        QCOMPARE(m_record->sectionList(Section::Examination)->rowCount(), 2);
    }

    // Through the window a refusal is shown as a message, unlike a direct savePatient. Name and
    // age are filled and an empty birth date is accepted, so the family situation is the first
    // check to fail.
    void aRefusedSaveKeepsTheWindowAndTheForm() {
        PatientWindow &window = open();
        type("DURAND PAUL");
        window.form().ageField()->setText("40");
        press(Qt::Key_F5);
        QCOMPARE(m_env->messages().texts(), QStringList{"La situation familiale est incorrecte !"});
        QVERIFY(window.isVisible());
        QVERIFY(!window.isClosing());
        QCOMPARE(window.form().nameField()->text(), QStringLiteral("DURAND PAUL"));
        QVERIFY(!m_record->hasPatient());
        QCOMPARE(patientRows().size(), 0);
    }

    // A row click makes patient 1 current, but closing without saving restores the code 7 held
    // before and leaves the record empty.
    void choosingARowThenTheCloseBoxLeavesTheRecordAsItWas() {
        storedPatientWith("1", "BENOIT MARC", "03/03/1990");
        programState().currentPatientCode = "7";
        PatientWindow &window = open();
        clickRow(window.patientList(), 0);
        QCOMPARE(window.form().codeLabel()->text(), QStringLiteral("1"));
        QCOMPARE(programState().currentPatientCode, QStringLiteral("1"));
        window.close();
        QVERIFY(!window.isVisible());
        QVERIFY(!m_record->hasPatient());
        QCOMPARE(m_record->header().code, QStringLiteral("999999"));
        QCOMPARE(programState().currentPatientCode, QStringLiteral("7"));
        QCOMPARE(patientRows().size(), 1);
    }

    // The new code is one more than the highest stored, 11 + 1 = 12, not the count of patients
    // plus one. Every other field is emptied, the proposals too, and the focus returns to the
    // name.
    void newPatientAfterShowingOneEmptiesEveryField() {
        storedPatientWith("4", "BENOIT MARC", "03/03/1990");
        storedPatientWith("11", "ZITOUNI AMEL", "01/02/1990");
        PatientWindow &window = open();
        clickRow(window.patientList(), 0);
        QCOMPARE(window.form().socialSecurityField()->text(), QStringLiteral("1790512345678"));
        window.findChild<QPushButton *>("newPatientButton")->click();
        PatientFields expected;
        expected.code = "12";
        QCOMPARE(window.form().fields(), expected);
        QCOMPARE(window.form().choiceList()->rowCount(), 0);
        QCOMPARE(focusedName(), QStringLiteral("nameField"));
        QCOMPARE(programState().currentPatientCode, QStringLiteral("12"));
    }

    // On any answer to the question the form is emptied; only a refusal because of a medical
    // record keeps it.
    void deletingFromTheWindow_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("examination");
        QTest::addColumn<int>("patientsLeft");
        QTest::addColumn<bool>("formEmptied");
        QTest::newRow("Yes deletes the patient and its row") << int(Answer::Yes) << false << 1 << true;
        QTest::newRow("No keeps the patient and its row") << int(Answer::No) << false << 2 << true;
        QTest::newRow("Cancel keeps the patient and its row") << int(Answer::Cancel) << false << 2 << true;
        QTest::newRow("a medical record forbids it") << int(Answer::Yes) << true << 2 << false;
    }
    void deletingFromTheWindow() {
        QFETCH(int, answer);
        QFETCH(bool, examination);
        QFETCH(int, patientsLeft);
        QFETCH(bool, formEmptied);
        storedPatientWith("1", "BENOIT MARC", "03/03/1990");
        storedPatientWith("2", "ZITOUNI AMEL", "01/02/1990");
        if (examination)
            storeRow(Db::Dbexamen, {"1", "10/03/2024", dateNumberText("10/03/2024"), "ANGINE", "", "", "", ""});
        PatientWindow &window = open();
        clickRow(window.patientList(), 0);
        m_env->messages().queueAnswer(Answer(answer));
        // Alt+Delete is the window's delete key, and exactly one message is shown in every row.
        press(Qt::Key_Delete, Qt::AltModifier);

        QCOMPARE(m_env->messages().shown.size(), 1);
        QCOMPARE(patientRows().size(), patientsLeft);
        QCOMPARE(window.patientList()->rowCount(), patientsLeft);
        // ZITOUNI AMEL is the last row whether one or two patients remain.
        QCOMPARE(window.patientList()->cell(patientsLeft - 1, 1), QStringLiteral("ZITOUNI AMEL"));
        QCOMPARE(window.form().nameField()->text(), formEmptied ? QString() : QStringLiteral("BENOIT MARC"));
        QVERIFY(window.isVisible());
    }

    // With no patient shown the code is empty, which deletion treats as an unknown code.
    void deletingAnEmptyFormIsAnUnknownCode() {
        PatientWindow &window = open();
        window.findChild<QPushButton *>("deleteButton")->click();
        QCOMPARE(m_env->messages().titles(), QStringList{"Erreur inattendue"});
    }

    // Keys with no role leave the window and the typed name untouched.
    void escapeAndTheOtherFunctionKeysDoNothing() {
        PatientWindow &window = open();
        type("DURAND");
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_F1, Qt::Key_F4, Qt::Key_F8, Qt::Key_F12})
            press(key);
        QVERIFY(window.isVisible());
        QCOMPARE(window.form().nameField()->text(), QStringLiteral("DURAND"));
        QVERIFY(m_env->messages().isEmpty());
    }

private:
    // The patient window over the record window, shown and taking the input when focus matters.
    PatientWindow &open(bool show = true) {
        // Each call replaces the previous window.
        m_window = std::make_unique<PatientWindow>(*m_record);
        if (show) {
            m_window->show();
            m_window->activateWindow();
            // QVERIFY returns from the function it is in, which must return void, so it is wrapped
            // in a lambda; a failure is recorded without leaving open().
            [&] { QVERIFY(QTest::qWaitForWindowActive(m_window.get())); }();
            // Most tests start typing in the name field.
            m_window->form().nameField()->setFocus();
        }
        return *m_window;
    }

    // Destroyed in reverse order of declaration, the window goes before the record it was built on
    // and the environment goes last, as cleanup also does.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<MedicalRecordWindow> m_record;
    std::unique_ptr<PatientWindow> m_window;
};

QTEST_MAIN(TestPatientWindow)
#include "TestPatientWindow.moc"
