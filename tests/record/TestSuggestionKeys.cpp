/*
 * Types into the suggestion fields of DatedLineWindow and PatientWindow with keys only, then
 * checks where focus goes and what the fields and the store hold. Each test stores reference
 * entries first, then types a letter into a field. Down moves focus into the shared suggestion
 * list at its first row, and the arrows move the current row without touching the field. Return
 * copies the current entry into the field and moves on as Enter in that field does. kindNamed maps
 * a test's kind name to a line kind, and each test gets a new ClinicalProgram.
 */
#include "ClinicalTestHelpers.h"
#include "patients/PatientForm.h"
#include "patients/PatientWindow.h"
#include "record/DatedLineKinds.h"
#include "record/DatedLineWindow.h"

#include <QApplication>
#include <QLineEdit>

namespace {

QString focusedName() {
    // Gives an empty name when no widget has focus, so the comparison fails instead of
    // dereferencing a null pointer.
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

const DatedLineKind &kindNamed(const QString &name) {
    // Any name other than analyses or radiology gives the prescription kind.
    if (name == u"analyses")
        return analysesKind();
    return name == u"radiology" ? radiologyKind() : prescriptionKind();
}

// Lists that carry a kind store it as a second column beside each entry; the other lists store the
// entry alone.
void storeEntries(const ReferenceList &list, const QStringList &entries) {
    for (const QString &entry : entries)
        storeRow(list.db, list.kind ? QStringList{entry, QString::fromLatin1(list.kind)} : QStringList{entry});
}

} // namespace

// A suggestion list is reached from its field with Down, walked with the arrows, and its entry taken with
// Enter, which then goes on as Enter in that field does.
class TestSuggestionKeys : public QObject {
    Q_OBJECT

private slots:
    void init() { m_program = std::make_unique<ClinicalProgram>(); }
    void cleanup() { m_program.reset(); }

    // Designation and second text chosen from their lists without the mouse: the line is saved.
    void aDatedLineIsTypedFromItsListsWithDownAndEnter_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("prescription: medicine, then posology") << "prescription";
        QTest::newRow("analyses: analysis, then result") << "analyses";
        QTest::newRow("radiology: examination, then result") << "radiology";
    }
    void aDatedLineIsTypedFromItsListsWithDownAndEnter() {
        QFETCH(QString, kind);
        const DatedLineKind &lineKind = kindNamed(kind);
        storeEntries(lineKind.first, {"ZANIDIP", "ZINC", "ZOLPIDEM"});
        storeEntries(lineKind.second, {"NORMAL", "NUL"});
        DatedLineWindow window(lineKind, m_program->record);
        QVERIFY(showActive(window));
        auto *first = window.findChild<QLineEdit *>("firstField");
        auto *second = window.findChild<QLineEdit *>("secondField");
        auto *suggestions = window.findChild<ReportList *>("suggestionList");
        first->setFocus();
        // The typed z shows as Z in the field and proposes the three entries that start with it.
        typeText(first, "z");
        QCOMPARE(listColumn(suggestions, 0), QStringList({"ZANIDIP", "ZINC", "ZOLPIDEM"}));

        QTest::keyClick(first, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), suggestions);
        QCOMPARE(suggestions->currentRowIndex(), 0);
        QTest::keyClick(suggestions, Qt::Key_Down);
        QCOMPARE(suggestions->currentRowIndex(), 1);
        QCOMPARE(first->text(), QStringLiteral("Z")); // walking the list takes nothing
        // Return on row 1 copies ZINC into the field and moves focus on to the second field.
        QTest::keyClick(suggestions, Qt::Key_Return);
        QCOMPARE(first->text(), QStringLiteral("ZINC"));
        QCOMPARE(focusedName(), QStringLiteral("secondField"));

        // n proposes NORMAL then NUL. Down puts the list on NORMAL, and Return takes it and then,
        // as Enter in the second field does, saves the line.
        typeText(second, "n");
        QTest::keyClick(second, Qt::Key_Down);
        QTest::keyClick(suggestions, Qt::Key_Return);
        // The column names differ by kind: pres and posol for prescriptions, anal or Radio with
        // Res for the other two.
        QCOMPARE(storedRows(lineKind.db, QStringLiteral("select %1, %2 from %3")
                                             .arg(kind == u"prescription" ? "pres"
                                                  : kind == u"analyses"   ? "anal"
                                                                          : "Radio",
                                                  kind == u"prescription" ? "posol" : "Res",
                                                  QLatin1String(tableDefinition(lineKind.db).table))),
                 Rows({{"ZINC", "NORMAL"}}));
        // After saving, the first field is emptied and takes focus again for the next line, and no
        // message was raised.
        QCOMPARE(first->text(), QString());
        QCOMPARE(focusedName(), QStringLiteral("firstField"));
        QVERIFY(m_program->environment.messages().isEmpty());
    }

    // Up from the first entry goes back to the field; Down where the list serves another field, or where
    // it is empty, does nothing.
    void upLeavesTheListAndDownOnlyServesItsField() {
        storeEntries(prescriptionKind().first, {"ZINC"});
        DatedLineWindow window(prescriptionKind(), m_program->record);
        QVERIFY(showActive(window));
        auto *first = window.findChild<QLineEdit *>("firstField");
        auto *second = window.findChild<QLineEdit *>("secondField");
        auto *suggestions = window.findChild<ReportList *>("suggestionList");
        first->setFocus();
        // With nothing typed the list proposes nothing, so Down leaves focus in the field.
        QTest::keyClick(first, Qt::Key_Down);
        QCOMPARE(focusedName(), QStringLiteral("firstField")); // nothing typed, nothing proposed
        typeText(first, "z");
        QTest::keyClick(first, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), suggestions);
        // Up from row 0 gives focus back to the field and leaves its text unchanged.
        QTest::keyClick(suggestions, Qt::Key_Up);
        QCOMPARE(focusedName(), QStringLiteral("firstField"));
        QCOMPARE(first->text(), QStringLiteral("Z"));
        second->setFocus();
        QTest::keyClick(second, Qt::Key_Down); // the list still proposes medicines
        QCOMPARE(focusedName(), QStringLiteral("secondField"));
    }

    // The patient form: the sex and the profession taken from the list with the keyboard move on.
    void thePatientFormTakesItsChoicesWithDownAndEnter() {
        storeRow(Db::tablefonc, {"INFIRMIER"});
        storeRow(Db::tablefonc, {"INSTITUTEUR"});
        PatientWindow window(m_program->record);
        QVERIFY(showActive(window));
        PatientForm &form = window.form();
        // The sex list is offered without typing, and its second entry is F.
        form.sexField()->setFocus();
        QTest::keyClick(form.sexField(), Qt::Key_Down);
        QTest::keyClick(form.choiceList(), Qt::Key_Down);
        QTest::keyClick(form.choiceList(), Qt::Key_Return);
        QCOMPARE(form.sexField()->text(), QStringLiteral("F"));
        QCOMPARE(focusedName(), QStringLiteral("familySituationField"));

        form.professionField()->setFocus();
        // ins leaves only INSTITUTEUR, since INFIRMIER does not start with INS. Return then takes
        // row 0 and moves focus to the category field.
        typeText(form.professionField(), "ins");
        QTest::keyClick(form.professionField(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), form.choiceList());
        QTest::keyClick(form.choiceList(), Qt::Key_Return);
        QCOMPARE(form.professionField()->text(), QStringLiteral("INSTITUTEUR"));
        QCOMPARE(focusedName(), QStringLiteral("categoryField"));
    }

private:
    std::unique_ptr<ClinicalProgram> m_program;
};

QTEST_MAIN(TestSuggestionKeys)
#include "TestSuggestionKeys.moc"
