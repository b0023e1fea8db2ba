/*
 * Tests the dated-line window for its three kinds (prescription, analyses and radiology) through
 * Qt Test data-driven slots. Each test gets a newly built ClinicalProgram from init, seeds the
 * kind's tables with rows for patient "7", opens a DatedLineWindow on the program's record and
 * drives it by keys, button clicks or direct calls to save and renew. Results are checked in four
 * places: the window's lines list, the record's section list, the rows read back with SQL, and the
 * reference lists the fields suggest from. The messages collected by the program's environment
 * show whether an action was refused, with their titles telling errors from notices. The helpers
 * in the anonymous namespace turn a kind name into its DatedLineKind and build the SQL text from
 * each table's definition.
 */
#include "ClinicalTestHelpers.h"
#include "print/ScreenFonts.h"
#include "record/DatedLineWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The act date a new window shows in its date label and writes on saved lines, as the tests
// expect; tests that set programState().today before building the window replace it.
const QString Today = QStringLiteral("15/03/2024");
// The datenum value expected on every line saved for Today; storedLines sorts on this column, so
// lines of earlier dates come before it.
const QString TodayNumber = QStringLiteral("1710460800");
// The error text expected when the act date is empty, both for saving and for renewing.
const QString WrongDate = QStringLiteral("La date est incorrecte! (doit être sous la forme JJ/MM/AAAA)");

// Any name other than "analyses" or "radiology" falls through to prescriptionKind, so the
// "prescription" rows rely on that default.
const DatedLineKind &kindNamed(const QString &name) {
    if (name == "analyses")
        return analysesKind();
    if (name == "radiology")
        return radiologyKind();
    return prescriptionKind();
}

// The SQL table name comes from the file's definition, so the queries below follow whatever table
// a Db value is defined with.
QString tableOf(Db file) {
    return QLatin1String(tableDefinition(file).table);
}

// The stored lines of the patient's acts: date, date number, order, designation, second text.
Rows storedLines(const DatedLineKind &kind) {
    // The columns from the fifth on are the designation and the second text, the same positions
    // storeLine fills. There is no patient filter, so lines of every patient come back, and
    // ordering by datenum and then ordre makes the result independent of the order the rows were
    // written in.
    return storedRows(kind.db, QStringLiteral("select dateEx,datenum,ordre,%1 from %2 order by datenum,ordre")
                                   .arg(tableDefinition(kind.db).columns.mid(4).join(','), tableOf(kind.db)));
}

// Each row becomes one string joined by '|', so a list with a kind column gives entries such as
// "NORMAL|A".
QStringList referenceEntries(const ReferenceList &list) {
    QStringList entries;
    for (const Row &row : storedRows(list.db, QStringLiteral("select * from %1").arg(tableOf(list.db))))
        entries << row.join('|');
    // Sorting lets the tests compare the whole list without depending on the table's row order.
    entries.sort();
    return entries;
}

void storeLine(const DatedLineKind &kind, const QString &date, const QString &order, const QString &designation,
               const QString &second) {
    // The date number is computed from the date by dateNumberText, so only the checks that compare
    // numbers spell them out.
    storeRow(kind.db, {"7", date, dateNumberText(date), order, designation, second});
}

// Every stored line of every patient, in the order the rows were written.
Rows everyLine(const DatedLineKind &kind) {
    // Ordering by rowid shows whether a write appended rows or changed existing ones; comparing
    // this before and after an action proves no other line moved.
    return storedRows(kind.db, QStringLiteral("select * from %1 order by rowid").arg(tableOf(kind.db)));
}

// The acts around the act date of 15/03/2024: the latest earlier act of patient 7 (its lines written
// out of order), an older one, a later one, an act of another patient in between, and a line of an
// older installation whose date could not be read.
void storeActsAroundToday(const DatedLineKind &kind) {
    storeLine(kind, "05/02/2023", "1", "PLUS ANCIEN", "W");
    // The orders 3, 1 and 2 are written out of sequence, so a renewal has to sort by order and
    // copy them in the sequence order 1, 2, 3.
    storeLine(kind, "01/02/2024", "3", "MAGNESIUM", "3 G");
    storeLine(kind, "01/02/2024", "1", "ZINC", "1 G");
    storeLine(kind, "01/02/2024", "2", "ASPIRINE", "2 G");
    storeLine(kind, "20/03/2024", "1", "PLUS TARD", "L");
    // Patient "8" has an act on 10/03/2024, nearer to Today than 01/02/2024, so a renewal that
    // ignored the patient would pick it.
    storeRow(kind.db, {"8", "10/03/2024", dateNumberText("10/03/2024"), "1", "AUTRE PATIENT", "P"});
    // A datenum of -1 with an impossible date: this line belongs to patient "7" and is earlier in
    // time, but a renewal must not use it.
    storeRow(kind.db, {"7", "31/02/2020", "-1", "1", "DATE ILLISIBLE", "X"});
}

} // namespace

// Each slot named X has a companion X_data that fills the table QFETCH reads, and Qt Test runs X
// once for each of its rows.
class TestDatedLineForms : public QObject {
    Q_OBJECT

private slots:
    // Every test runs against a newly built ClinicalProgram, and cleanup destroys it before the
    // next init builds another.
    void init() { m_program = std::make_unique<ClinicalProgram>(); }
    void cleanup() { m_program.reset(); }

    void showsItsWidgetsAtTheirPlaces_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("dateTitle");
        QTest::addColumn<int>("font");
        QTest::addColumn<QList<QRect>>("places"); // frame, title, date, prompt
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QColor>("linesText");
        QTest::addColumn<QColor>("linesBackground");
        // The colours of a default palette, expected wherever a kind leaves the lines list's text
        // or background unchanged.
        const QColor defaultText = QPalette().color(QPalette::Text);
        const QColor defaultBase = QPalette().color(QPalette::Base);
        QTest::newRow("prescription")
            << "prescription"
            << "ORDONNANCE"
            << "ORDONNANCE DU " << ScreenFont::Trebuchet11Bold
            << QList<QRect>{{10, 10, 550, 85}, {20, 23, 140, 20}, {160, 23, 90, 20}, {300, 23, 150, 20}}
            << QStringList{"PRESCRIPTION", "POSOLOGIE"} << QStringList{"Prescription", "Posologie"}
            << QColor(133, 77, 154) << defaultBase;
        QTest::newRow("analyses") << "analyses"
                                  << "ANALYSES MEDICALES"
                                  << "ANALYSES MEDICALES DU " << ScreenFont::Trebuchet9Bold
                                  << QList<QRect>{{10, 10, 550, 100},
                                                  {20, 23, 160, 20},
                                                  {180, 23, 90, 20},
                                                  {300, 23, 150, 20}}
                                  << QStringList{"ANALYSE", "RESULTAT"} << QStringList{"ANALYSES", "RESULTATS"}
                                  << defaultText << QColor(253, 229, 179);
        QTest::newRow("radiology") << "radiology"
                                   << "RADIOLOGIE / ECHOGRAPHIE"
                                   << "RADIOLOGIE/ECHOGRAPHIE DU" << ScreenFont::Trebuchet9Bold
                                   << QList<QRect>{{10, 10, 550, 100},
                                                   {20, 23, 180, 20},
                                                   {200, 23, 90, 20},
                                                   {320, 23, 150, 20}}
                                   << QStringList{"DESIGNATION", "RESULTAT"} << QStringList{"DESIGNATION", "RESULTATS"}
                                   << defaultText << QColor(253, 229, 179);
    }
    // Checks every widget's geometry, text, font and colour for one kind without showing the
    // window, so only the geometry the window sets is compared.
    void showsItsWidgetsAtTheirPlaces() {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, dateTitle);
        QFETCH(int, font);
        QFETCH(QList<QRect>, places);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, columns);
        QFETCH(QColor, linesText);
        QFETCH(QColor, linesBackground);
        DatedLineWindow window(kindNamed(kind), m_program->record);
        QCOMPARE(window.windowTitle(), title);
        // All three kinds share the same fixed window size; only the frame's height and the title
        // widths differ between rows.
        QCOMPARE(window.size(), QSize(700, 500));

        QList<QRect> frames;
        QHash<QString, QLabel *> labels;
        // QLabel derives from QFrame, so findChildren<QFrame *> also returns labels; the exact
        // class-name test keeps plain frames, and exactly one is expected.
        for (QFrame *frame : window.findChildren<QFrame *>())
            if (QLatin1String(frame->metaObject()->className()) == QLatin1String("QFrame"))
                frames << frame->geometry();
        // A label is keyed by its object name when it has one, and otherwise by its text, so the
        // captions and the prompt are looked up by what they display; of two labels with the same
        // key the later one wins.
        for (QLabel *label : window.findChildren<QLabel *>())
            labels.insert(label->objectName().isEmpty() ? label->text() : label->objectName(), label);
        QCOMPARE(frames, QList<QRect>{places[0]});
        QCOMPARE(labels["actTitle"]->text(), dateTitle);
        QCOMPARE(labels["actTitle"]->geometry(), places[1]);
        QCOMPARE(labels["dateLabel"]->text(), Today);
        QCOMPARE(labels["dateLabel"]->geometry(), places[2]);
        // The act title and the date label share one font, chosen per kind, and the same text
        // colour.
        for (const char *name : {"actTitle", "dateLabel"}) {
            QCOMPARE(labels[name]->font(), screenFont(font));
            QCOMPARE(labels[name]->palette().color(QPalette::WindowText), QColor(2, 97, 141));
        }
        QCOMPARE(labels["Sélectionnez une date >>"]->geometry(), places[3]);
        // The date chooser, the two fields and their captions sit at the same places for every
        // kind; only the title and date label widths and the prompt vary.
        QCOMPARE(window.findChild<QComboBox *>("dateChooser")->geometry(), QRect(460, 23, 90, 20));

        QCOMPARE(window.findChild<QLineEdit *>("firstField")->geometry(), QRect(20, 53, 300, 20));
        QCOMPARE(window.findChild<QLineEdit *>("secondField")->geometry(), QRect(380, 53, 160, 20));
        QCOMPARE(labels[captions[0]]->geometry(), QRect(20, 75, 300, 20));
        QCOMPARE(labels[captions[1]]->geometry(), QRect(380, 75, 160, 20));
        // Only the first caption's centring is checked, by masking the horizontal part of its
        // alignment.
        QCOMPARE(labels[captions[0]]->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);

        // Each button is checked by object name, place and caption, and each caption shows the
        // shortcut that triggers it.
        const QList<std::tuple<const char *, QRect, QString>> buttons{
            {"quitButton", {10, 113, 120, 30}, "(#ESC) Quitter"},
            {"deleteButton", {200, 113, 180, 30}, "(#ALT+SUP) Supprimer la ligne"},
            {"validateButton", {450, 113, 110, 30}, "(#F5) Valider"},
            {"printButton", {260, 458, 120, 30}, "(#F4) Imprimer"}};
        for (const auto &[name, place, caption] : buttons) {
            QCOMPARE(window.findChild<QPushButton *>(name)->geometry(), place);
            QCOMPARE(window.findChild<QPushButton *>(name)->text(), caption);
        }

        // Renewing is offered where the act is renewed month after month; radiology is not.
        const auto *renew = window.findChild<QPushButton *>("renewButton");
        // The renew button exists for prescription and analyses and is absent for radiology, so
        // the pointer test must match the kind.
        QCOMPARE(renew != nullptr, kind != "radiology");
        if (renew) {
            QCOMPARE(renew->geometry(), QRect(450, 458, 110, 30));
            QCOMPARE(renew->text(), QStringLiteral("Renouveler"));
            QCOMPARE(renew->accessibleName(), QStringLiteral("Renouveler"));
            // The tooltip names F8, the key that the renewing tests also press.
            QVERIFY(renew->toolTip().endsWith(QStringLiteral("(F8)")));
        }

        const ReportList *lines = window.findChild<ReportList *>("linesList");
        QCOMPARE(lines->geometry(), QRect(10, 148, 550, 150));
        QCOMPARE(lines->headerText(0), columns[0]);
        QCOMPARE(lines->headerText(1), columns[1]);
        // Prescription columns are 300 and 200 wide; the analyses and radiology columns are 250
        // and 150.
        QCOMPARE(lines->columnWidth(0), kind == "prescription" ? 300 : 250);
        QCOMPARE(lines->columnWidth(1), kind == "prescription" ? 200 : 150);
        QCOMPARE(lines->palette().color(QPalette::Text), linesText);
        QCOMPARE(lines->palette().color(QPalette::Base), linesBackground);

        // The suggestion list is the same for every kind: a wide text column and a 10-pixel "N°"
        // column.
        const ReportList *suggestions = window.findChild<ReportList *>("suggestionList");
        QCOMPARE(suggestions->geometry(), QRect(10, 308, 550, 140));
        QCOMPARE(suggestions->headerText(0), QStringLiteral("         Sélectionnez ..."));
        QCOMPARE(suggestions->columnWidth(0), 540);
        QCOMPARE(suggestions->headerText(1), QStringLiteral("N°"));
        QCOMPARE(suggestions->columnWidth(1), 10);
        QCOMPARE(suggestions->palette().color(QPalette::Base), QColor(129, 179, 234));
    }

    // The user types both texts, going on with Enter; Enter in the second field saves.
    void savingTheSameDesignationAgainReplacesItsLine_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("designation");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("otherSecond");
        // Each row types lower case and expects capitals in the field, accented letters included,
        // as in the analyses row.
        QTest::newRow("prescription") << "prescription"
                                      << "doliprane 1g"
                                      << "DOLIPRANE 1G"
                                      << "1 CP MATIN"
                                      << "2 CP SOIR";
        QTest::newRow("analyses") << "analyses"
                                  << "glycémie"
                                  << "GLYCÉMIE"
                                  << "1,10"
                                  << "0,95";
        QTest::newRow("radiology") << "radiology"
                                   << "echo abdominale"
                                   << "ECHO ABDOMINALE"
                                   << "NORMALE"
                                   << "KYSTE";
    }
    void savingTheSameDesignationAgainReplacesItsLine() {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(QString, designation);
        QFETCH(QString, second);
        QFETCH(QString, otherSecond);
        const DatedLineKind &lineKind = kindNamed(kind);
        DatedLineWindow window(lineKind, m_program->record);
        QVERIFY(showActive(window));
        auto *first = window.findChild<QLineEdit *>("firstField");
        auto *secondField = window.findChild<QLineEdit *>("secondField");
        // The same designation is saved three times, with the second text, the second text again,
        // and then the other one; a replacement rather than an append leaves a single line with
        // order "1" and the last text.
        for (const QString &text : {second, second, otherSecond}) {
            // Focus must be back on the first field before each round, which also shows that the
            // previous save returned it there.
            QCOMPARE(QApplication::focusWidget(), first);
            typeText(first, typed);
            QCOMPARE(first->text(), designation);
            QTest::keyClick(first, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), secondField);
            // The second text is typed in lower case and compared in capitals, so the second field
            // upper-cases as well.
            typeText(secondField, text.toLower());
            QTest::keyClick(secondField, Qt::Key_Return);
            QCOMPARE(first->text(), QString());
            QCOMPARE(secondField->text(), QString());
        }
        QVERIFY(m_program->environment.messages().isEmpty());
        QCOMPARE(storedLines(lineKind), Rows({{Today, TodayNumber, "1", designation, otherSecond}}));
        QCOMPARE(listRows(window.findChild<ReportList *>("linesList")),
                 QList<QStringList>({{designation, otherSecond}}));
        // Rows of the record's section list carry the act date first, then the designation and the
        // second text.
        QCOMPARE(listRows(m_program->record.sectionList(lineKind.section)),
                 QList<QStringList>({{Today, designation, otherSecond}}));
        // The designation is stored once in its reference list even though it was saved three
        // times.
        QCOMPARE(referenceEntries(lineKind.first), QStringList{designation});
        QStringList seconds{second, otherSecond};
        // When the second list has a kind column, each expected entry ends with "|" and that kind,
        // the same join that referenceEntries makes.
        if (lineKind.second.kind)
            seconds = QStringList{second + "|" + lineKind.second.kind, otherSecond + "|" + lineKind.second.kind};
        seconds.sort();
        QCOMPARE(referenceEntries(lineKind.second), seconds);
    }

    // Each row leaves out one required value, or the act date; the empty result in the "analyses
    // without date" row does not block that row, so the date error is the one reported.
    void aRefusedSaveWritesNothing_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("actDate");
        QTest::addColumn<QString>("designation");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("message");
        QTest::newRow("prescription without item") << "prescription" << Today << ""
                                                   << "1 CP"
                                                   << "Prescription incorrecte !";
        QTest::newRow("prescription without posology") << "prescription" << Today << "DOLIPRANE"
                                                       << ""
                                                       << "Posologie incorrecte !";
        QTest::newRow("prescription without date") << "prescription"
                                                   << ""
                                                   << "DOLIPRANE"
                                                   << "1 CP" << WrongDate;
        QTest::newRow("analyses without analysis") << "analyses" << Today << ""
                                                   << "NORMALE"
                                                   << "type d'analyse incorrecte !";
        QTest::newRow("analyses without date") << "analyses"
                                               << ""
                                               << "NFS"
                                               << "" << WrongDate;
        QTest::newRow("radiology without designation") << "radiology" << Today << ""
                                                       << "NORMALE"
                                                       << "La désignation est incorrecte !";
    }
    void aRefusedSaveWritesNothing() {
        QFETCH(QString, kind);
        QFETCH(QString, actDate);
        QFETCH(QString, designation);
        QFETCH(QString, second);
        QFETCH(QString, message);
        // Set before the window is built, so the act date the window uses comes from it; an empty
        // value gives the date error.
        programState().today = actDate;
        const DatedLineKind &lineKind = kindNamed(kind);
        DatedLineWindow window(lineKind, m_program->record);
        QVERIFY(showActive(window));
        window.findChild<QLineEdit *>("firstField")->setText(designation);
        window.findChild<QLineEdit *>("secondField")->setText(second);
        // F5 is the validate shortcut, sent to the window rather than to a field.
        QTest::keyClick(&window, Qt::Key_F5);
        // Exactly one message, titled "Erreur", and nothing reaches the lines table or either
        // reference list.
        QCOMPARE(m_program->environment.messages().titles(), QStringList{"Erreur"});
        QCOMPARE(m_program->environment.messages().texts(), QStringList{message});
        QCOMPARE(storedLines(lineKind), Rows());
        QCOMPARE(referenceEntries(lineKind.first), QStringList());
        QCOMPARE(referenceEntries(lineKind.second), QStringList());
        // The refused text stays in the field so the user can correct it.
        QCOMPARE(window.findChild<QLineEdit *>("firstField")->text(), designation);
    }

    // Only the analyses and radiology kinds accept an empty second text; prescription refuses it,
    // as aRefusedSaveWritesNothing shows.
    void anEmptyResultIsSavedAndStoredOnce_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("analyses") << "analyses";
        QTest::newRow("radiology") << "radiology";
    }
    void anEmptyResultIsSavedAndStoredOnce() {
        QFETCH(QString, kind);
        const DatedLineKind &lineKind = kindNamed(kind);
        DatedLineWindow window(lineKind, m_program->record);
        // save() is called directly on a window that is never shown, so no focus or keys take
        // part.
        for (const QString designation : {"PREMIER", "SECOND"}) {
            window.findChild<QLineEdit *>("firstField")->setText(designation);
            window.save();
        }
        QVERIFY(m_program->environment.messages().isEmpty());
        QCOMPARE(listRows(window.findChild<ReportList *>("linesList")),
                 QList<QStringList>({{"PREMIER", ""}, {"SECOND", ""}}));
        // Two saves with an empty result add the empty text once, as "|" plus the kind letter.
        QCOMPARE(referenceEntries(lineKind.second), QStringList{QStringLiteral("|") + lineKind.second.kind});
    }

    // A result stored by one window is offered by the other, which neither stores it again nor
    // changes its kind.
    void aResultIsSharedByAnalysesAndRadiology_data() {
        QTest::addColumn<QString>("storedBy");
        QTest::addColumn<QString>("offeredIn");
        QTest::addColumn<QString>("resultKind");
        // The kind letter in each row is that of the window that stored the result first: "R" for
        // radiology, "A" for analyses.
        QTest::newRow("first saved from radiology") << "radiology"
                                                    << "analyses"
                                                    << "R";
        QTest::newRow("first saved from analyses") << "analyses"
                                                   << "radiology"
                                                   << "A";
    }
    void aResultIsSharedByAnalysesAndRadiology() {
        QFETCH(QString, storedBy);
        QFETCH(QString, offeredIn);
        QFETCH(QString, resultKind);
        {
            DatedLineWindow first(kindNamed(storedBy), m_program->record);
            first.findChild<QLineEdit *>("firstField")->setText("EXAMEN");
            first.findChild<QLineEdit *>("secondField")->setText("NORMAL");
            first.save();
        }
        DatedLineWindow other(kindNamed(offeredIn), m_program->record);
        QVERIFY(showActive(other));
        other.findChild<QLineEdit *>("firstField")->setText("AUTRE EXAMEN");
        auto *result = other.findChild<QLineEdit *>("secondField");
        result->setFocus();
        // Typing "nor" in the other kind's result field offers the result the first window stored.
        typeText(result, "nor");
        QCOMPARE(listColumn(other.findChild<ReportList *>("suggestionList"), 0), QStringList{"NORMAL"});
        clickRow(other.findChild<ReportList *>("suggestionList"), 0);
        QCOMPARE(result->text(), QStringLiteral("NORMAL"));
        // Enter in the result field saves the line, as it does for typed text.
        QTest::keyClick(result, Qt::Key_Return);
        QCOMPARE(listRows(other.findChild<ReportList *>("linesList")),
                 QList<QStringList>({{"AUTRE EXAMEN", "NORMAL"}}));
        // Both rows read the result list through analysesKind(), and one entry is expected with
        // the kind letter unchanged, so the second save neither adds the result again nor changes
        // its kind.
        QCOMPARE(referenceEntries(analysesKind().second), QStringList{"NORMAL|" + resultKind});
    }

    void typedTextListsEachMatchingEntryOnceInOrder_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("inSecondField");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("suggestions");
        QTest::addColumn<QString>("mode");
        // The list holds one entry twice and one in lower case; the first must be offered once,
        // and the second is never matched by text typed in capitals.
        const QStringList medicines{"DOLIPRANE 500", "DAFALGAN",        "DOLIPRANE 1G",
                                    "DOLIPRANE 500", "doliprane sirop", "ASPIRINE"};
        // Typing "dol" shows "DOL"; the lower-case entry is not offered, and the duplicated one
        // appears once, after the "1G" entry in sorted order.
        QTest::newRow("prescription, lower case matched as capitals")
            << "prescription" << false << medicines << "dol"
            << "DOL" << QStringList{"DOLIPRANE 1G", "DOLIPRANE 500"} << "PRES";
        QTest::newRow("prescription, nothing begins so") << "prescription" << false << medicines << "x"
                                                         << "X" << QStringList{} << "PRES";
        // The stored order is "2 CP", "1 CP SOIR", "1 CP MATIN"; the expected suggestions come
        // back sorted, with MATIN before SOIR.
        QTest::newRow("posology") << "prescription" << true << QStringList{"2 CP", "1 CP SOIR", "1 CP MATIN"} << "1 c"
                                  << "1 C" << QStringList{"1 CP MATIN", "1 CP SOIR"} << "POSOL";
        QTest::newRow("analysis") << "analyses" << false << QStringList{"NFS", "GLYCEMIE", "GLYCEMIE", "GAMMA GT"}
                                  << "g"
                                  << "G" << QStringList{"GAMMA GT", "GLYCEMIE"} << "ANAL";
        QTest::newRow("analysis result") << "analyses" << true << QStringList{"NORMALE", "NEGATIF", ""} << "n"
                                         << "N" << QStringList{"NEGATIF", "NORMALE"} << "RES";
        QTest::newRow("radiology designation")
            << "radiology" << false << QStringList{"ECHO REINS", "ECHO FOIE", "IRM"} << "echo"
            << "ECHO" << QStringList{"ECHO FOIE", "ECHO REINS"} << "Radio";
        // The mode strings differ per kind and per field; for radiology they are spelled in mixed
        // case, and the test compares them as they stand.
        QTest::newRow("radiology result") << "radiology" << true << QStringList{"KYSTE", "NORMALE"} << "k"
                                          << "K" << QStringList{"KYSTE"} << "Res";
    }
    void typedTextListsEachMatchingEntryOnceInOrder() {
        QFETCH(QString, kind);
        QFETCH(bool, inSecondField);
        QFETCH(QStringList, entries);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QStringList, suggestions);
        QFETCH(QString, mode);
        const DatedLineKind &lineKind = kindNamed(kind);
        const ReferenceList &list = inSecondField ? lineKind.second : lineKind.first;
        // Lists with a kind column get "A" as the kind of every seeded entry.
        for (const QString &entry : entries)
            storeRow(list.db, list.kind ? QStringList{entry, "A"} : QStringList{entry});
        DatedLineWindow window(lineKind, m_program->record);
        QVERIFY(showActive(window));
        auto *field = window.findChild<QLineEdit *>(inSecondField ? "secondField" : "firstField");
        field->setFocus();
        typeText(field, typed);
        QCOMPARE(field->text(), shown);
        QCOMPARE(listColumn(window.findChild<ReportList *>("suggestionList"), 0), suggestions);
        // The second column is expected empty on every suggestion row.
        QCOMPARE(listColumn(window.findChild<ReportList *>("suggestionList"), 1), QStringList(suggestions.size(), ""));
        QCOMPARE(window.suggestionMode(), mode);
    }

    // The medicines table is offered beside the items already prescribed, merged in the same order,
    // a text held by both tables (or twice by one) shown once; it serves the prescribed item alone.
    void medicinesAreOfferedWithThePrescribedItems_data() {
        QTest::addColumn<QStringList>("prescribed");
        QTest::addColumn<QStringList>("medicines");
        QTest::addColumn<bool>("inSecondField");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("suggestions");
        QTest::newRow("a medicine never prescribed") << QStringList{} << QStringList{"DOLIPRANE 1G", "ASPIRINE"}
                                                     << false << "dol" << QStringList{"DOLIPRANE 1G"};
        // The expected order is plain character order on the text: "1000" before "1G" because '0'
        // sorts before 'G', then "200" and "500"; entries held by both tables or twice by one
        // appear once.
        QTest::newRow("both tables, merged in order, each text once")
            << QStringList{"DOLIPRANE 500", "DOLIPRANE 1G", "DAFALGAN"}
            << QStringList{"DOLIPRANE 1G", "DOLIPRANE 1000", "DOLIPRANE 200", "DOLIPRANE 200", "DOLIPRANE 1G"} << false
            << "dolip" << QStringList{"DOLIPRANE 1000", "DOLIPRANE 1G", "DOLIPRANE 200", "DOLIPRANE 500"};
        // A shorter entry sorts before every longer entry it begins, so the bare "ASPIRINE" comes
        // before "ASPIRINE 1G" and "ASPIRINE 500".
        QTest::newRow("an entry before every longer one it begins")
            << QStringList{"ASPIRINE 500", "ASPIRINE"} << QStringList{"ASPIRINE", "ASPIRINE 1G", "ASPEGIC"} << false
            << "asp" << QStringList{"ASPEGIC", "ASPIRINE", "ASPIRINE 1G", "ASPIRINE 500"};
        // A typed "é" becomes "É", and only entries beginning with "É" from either table are
        // offered, in sorted order.
        QTest::newRow("accented capitals after the plain ones")
            << QStringList{"ÉLUDRIL", "EFFERALGAN"} << QStringList{"ÉCONAZOLE", "EXOMUC"} << false << "é"
            << QStringList{"ÉCONAZOLE", "ÉLUDRIL"};
        QTest::newRow("the medicines alone hold the text")
            << QStringList{"AMOXICILLINE"} << QStringList{"ZYRTEC", "ZOVIRAX"} << false << "z"
            << QStringList{"ZOVIRAX", "ZYRTEC"};
        QTest::newRow("no medicine begins so, an item written twice")
            << QStringList{"DOLIPRANE 1G", "DAFALGAN", "DOLIPRANE 1G"} << QStringList{"ZYRTEC"} << false << "d"
            << QStringList{"DAFALGAN", "DOLIPRANE 1G"};
        QTest::newRow("nothing begins so")
            << QStringList{"DOLIPRANE"} << QStringList{"DAFALGAN"} << false << "x" << QStringList{};
        // The medicines table is not searched from the posology field, so nothing is offered
        // there.
        QTest::newRow("no medicine offered for the posology")
            << QStringList{} << QStringList{"DOLIPRANE 1G"} << true << "d" << QStringList{};
    }
    void medicinesAreOfferedWithThePrescribedItems() {
        QFETCH(QStringList, prescribed);
        QFETCH(QStringList, medicines);
        QFETCH(bool, inSecondField);
        QFETCH(QString, typed);
        QFETCH(QStringList, suggestions);
        // Db::tablepres holds the items already prescribed, and Db::tablemedic the medicines table
        // offered beside them.
        for (const QString &item : prescribed)
            storeRow(Db::tablepres, {item});
        for (const QString &medicine : medicines)
            storeRow(Db::tablemedic, {medicine});
        DatedLineWindow window(prescriptionKind(), m_program->record);
        QVERIFY(showActive(window));
        auto *field = window.findChild<QLineEdit *>(inSecondField ? "secondField" : "firstField");
        field->setFocus();
        typeText(field, typed);
        auto *list = window.findChild<ReportList *>("suggestionList");
        QCOMPARE(listColumn(list, 0), suggestions);
        // With nothing offered there is no row to click, so the rest of the test is skipped.
        if (suggestions.isEmpty())
            return;
        // A medicine taken from the list is saved as any item, and joins the prescribed items.
        clickRow(list, 0);
        window.findChild<QLineEdit *>("secondField")->setText("1 CP");
        window.save();
        QCOMPARE(listRows(window.findChild<ReportList *>("linesList")), QList<QStringList>({{suggestions[0], "1 CP"}}));
        // A count of exactly one shows the clicked text was added to TablePres if it came from the
        // medicines alone, and not added again if it was already there.
        QCOMPARE(storedRows(Db::tablepres, "select count(*) from TablePres where pres=?", {suggestions[0]}),
                 Rows({{"1"}}));
    }

    void clickingASuggestionFillsTheFieldItServes_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("forSecondField");
        QTest::addColumn<QString>("focusAfter");
        QTest::newRow("prescribed item") << "prescription" << false << "secondField";
        // Clicking a posology suggestion leaves focus on the suggestion list; every other row
        // moves focus to the second field.
        QTest::newRow("posology") << "prescription" << true << "suggestionList";
        QTest::newRow("analysis") << "analyses" << false << "secondField";
        QTest::newRow("analysis result") << "analyses" << true << "secondField";
        QTest::newRow("radiology result") << "radiology" << true << "secondField";
    }
    void clickingASuggestionFillsTheFieldItServes() {
        QFETCH(QString, kind);
        QFETCH(bool, forSecondField);
        QFETCH(QString, focusAfter);
        const DatedLineKind &lineKind = kindNamed(kind);
        const ReferenceList &list = forSecondField ? lineKind.second : lineKind.first;
        // A single "ZINC" entry, with kind "A" where the list has a kind column, so row 0 of the
        // suggestions is always it.
        storeRow(list.db, list.kind ? QStringList{"ZINC", "A"} : QStringList{"ZINC"});
        DatedLineWindow window(lineKind, m_program->record);
        QVERIFY(showActive(window));
        auto *first = window.findChild<QLineEdit *>("firstField");
        auto *second = window.findChild<QLineEdit *>("secondField");
        QLineEdit *served = forSecondField ? second : first;
        served->setFocus();
        typeText(served, "z");
        clickRow(window.findChild<ReportList *>("suggestionList"), 0);
        QCOMPARE(served->text(), QStringLiteral("ZINC"));
        // The field the click does not serve stays empty.
        QCOMPARE((forSecondField ? first : second)->text(), QString());
        QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
    }

    void deletingRemovesTheLineNamedInTheField_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("prescription") << "prescription";
        QTest::newRow("analyses") << "analyses";
        QTest::newRow("radiology") << "radiology";
    }
    void deletingRemovesTheLineNamedInTheField() {
        QFETCH(QString, kind);
        const DatedLineKind &lineKind = kindNamed(kind);
        storeLine(lineKind, Today, "1", "UN", "A");
        storeLine(lineKind, Today, "2", "DEUX", "B");
        storeLine(lineKind, Today, "3", "TROIS", "C");
        // A "DEUX" line on an earlier date, so a delete that matched the designation without the
        // act date would remove it too.
        storeLine(lineKind, "01/02/2024", "1", "DEUX", "AUTRE DATE");
        DatedLineWindow window(lineKind, m_program->record);
        QVERIFY(showActive(window));
        ReportList *lines = window.findChild<ReportList *>("linesList");

        // Nothing named, nothing deleted.
        QTest::keyClick(&window, Qt::Key_Delete, Qt::AltModifier);
        QCOMPARE(storedLines(lineKind).size(), 4);

        // A click copies the line into the fields; the delete then removes exactly that line.
        clickRow(lines, 1);
        QCOMPARE(window.findChild<QLineEdit *>("firstField")->text(), QStringLiteral("DEUX"));
        QCOMPARE(window.findChild<QLineEdit *>("secondField")->text(), QStringLiteral("B"));
        QCOMPARE(QApplication::focusWidget(), window.findChild<QLineEdit *>("firstField"));
        window.findChild<QPushButton *>("deleteButton")->click();
        QVERIFY(m_program->environment.messages().isEmpty());
        QCOMPARE(listRows(lines), QList<QStringList>({{"UN", "A"}, {"TROIS", "C"}}));
        QCOMPARE(window.findChild<QLineEdit *>("firstField")->text(), QString());
        // The remaining lines keep orders "1" and "3": deleting does not renumber. The earlier
        // act's line comes first because storedLines sorts by date number.
        QCOMPARE(storedLines(lineKind), Rows({{"01/02/2024", "1706745600", "1", "DEUX", "AUTRE DATE"},
                                              {Today, TodayNumber, "1", "UN", "A"},
                                              {Today, TodayNumber, "3", "TROIS", "C"}}));
        // The record's section list still holds the earlier act's "DEUX" and loses only today's;
        // the second cell is empty in the expected list.
        QCOMPARE(listColumn(m_program->record.sectionList(lineKind.section), 1),
                 QStringList({"DEUX", "", "UN", "TROIS"}));
    }

    void linesComeBackInTheOrderTheyWereEntered_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("prescription") << "prescription";
        QTest::newRow("analyses") << "analyses";
        QTest::newRow("radiology") << "radiology";
    }
    void linesComeBackInTheOrderTheyWereEntered() {
        QFETCH(QString, kind);
        const DatedLineKind &lineKind = kindNamed(kind);
        // The designation entered twice is replaced where it stands: it keeps order 2 and takes
        // the later text "4".
        const QList<QStringList> entered{{"ZINC", "1"}, {"ASPIRINE", "2"}, {"MAGNESIUM", "3"}, {"ASPIRINE", "4"}};
        const QList<QStringList> shown{{"ZINC", "1"}, {"ASPIRINE", "4"}, {"MAGNESIUM", "3"}};
        {
            DatedLineWindow window(lineKind, m_program->record);
            for (const QStringList &line : entered) {
                window.findChild<QLineEdit *>("firstField")->setText(line[0]);
                window.findChild<QLineEdit *>("secondField")->setText(line[1]);
                window.save();
            }
            QCOMPARE(listRows(window.findChild<ReportList *>("linesList")), shown);
        }
        // The stored orders run 1 to 3 with no gap, even though four saves were made.
        QCOMPARE(storedLines(lineKind), Rows({{Today, TodayNumber, "1", "ZINC", "1"},
                                              {Today, TodayNumber, "2", "ASPIRINE", "4"},
                                              {Today, TodayNumber, "3", "MAGNESIUM", "3"}}));
        QList<QStringList> inRecord;
        for (const QStringList &line : shown)
            inRecord << QStringList{Today} + line;
        QCOMPARE(listRows(m_program->record.sectionList(lineKind.section)), inRecord);

        // A second window reads the act back from storage and shows the same lines; choosing Today
        // again in the date chooser gives the same result.
        DatedLineWindow reopened(lineKind, m_program->record);
        QCOMPARE(listRows(reopened.findChild<ReportList *>("linesList")), shown);
        chooseDate(reopened.findChild<QComboBox *>("dateChooser"), Today);
        QCOMPARE(listRows(reopened.findChild<ReportList *>("linesList")), shown);
    }

    // Files made elsewhere may hold lines without an order: they read as 0, so they come first, each
    // group in the order the rows were written; a new line still goes after the last numbered one.
    void linesWithoutAnOrderComeFirstInTheOrderTheyWereWritten() {
        const DatedLineKind &lineKind = prescriptionKind();
        // Two lines have an empty order and one has order "10"; expecting "10" last shows the
        // order is compared as a number, since as text "10" sorts before "2".
        for (const QStringList &line : QList<QStringList>{{"2", "B"}, {"", "E1"}, {"1", "A"}, {"", "E2"}, {"10", "C"}})
            storeRow(lineKind.db, {"7", Today, TodayNumber, line[0], line[1], "1 CP"});
        const QStringList expected{"E1", "E2", "A", "B", "C"};
        QStringList read;
        // actLines reads the lines of one patient's act on one date, in the order the window shows
        // them.
        for (const DatedLine &line : actLines(lineKind, "7", Today))
            read << line.designation;
        QCOMPARE(read, expected);

        DatedLineWindow window(lineKind, m_program->record);
        window.findChild<QLineEdit *>("firstField")->setText("D");
        window.findChild<QLineEdit *>("secondField")->setText("1 CP");
        window.save();
        QCOMPARE(listColumn(window.findChild<ReportList *>("linesList"), 0), expected + QStringList{"D"});
        QCOMPARE(listColumn(m_program->record.sectionList(lineKind.section), 1), expected + QStringList{"D"});
    }

    void choosingAnotherDateShowsItsLinesAndSavingAddsToIt_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("prescription") << "prescription";
        QTest::newRow("analyses") << "analyses";
        QTest::newRow("radiology") << "radiology";
    }
    void choosingAnotherDateShowsItsLinesAndSavingAddsToIt() {
        QFETCH(QString, kind);
        const DatedLineKind &lineKind = kindNamed(kind);
        storeLine(lineKind, Today, "1", "DU JOUR", "X");
        storeLine(lineKind, "01/02/2024", "1", "ANCIEN", "Y");
        storeLine(lineKind, "01/02/2024", "2", "ANCIEN BIS", "Z");
        storeLine(lineKind, "05/02/2023", "1", "PLUS ANCIEN", "W");
        DatedLineWindow window(lineKind, m_program->record);
        QComboBox *chooser = window.findChild<QComboBox *>("dateChooser");
        // The chooser lists each date that has lines once, oldest first, with Today last.
        QCOMPARE(chooserDates(chooser), QStringList({"05/02/2023", "01/02/2024", Today}));
        ReportList *lines = window.findChild<ReportList *>("linesList");
        QCOMPARE(listRows(lines), QList<QStringList>({{"DU JOUR", "X"}}));

        chooseDate(chooser, "01/02/2024");
        // Choosing a date changes the window's act date, and the lines list then shows that act.
        QCOMPARE(window.actDate(), QStringLiteral("01/02/2024"));
        QCOMPARE(listRows(lines), QList<QStringList>({{"ANCIEN", "Y"}, {"ANCIEN BIS", "Z"}}));

        window.findChild<QLineEdit *>("firstField")->setText("NOUVEAU");
        window.findChild<QLineEdit *>("secondField")->setText("V");
        window.save();
        QCOMPARE(listRows(lines), QList<QStringList>({{"ANCIEN", "Y"}, {"ANCIEN BIS", "Z"}, {"NOUVEAU", "V"}}));
        // The new line takes the chosen date's number and order 3, the next after that act's two
        // lines, not today's date.
        QCOMPARE(storedRows(lineKind.db,
                            QStringLiteral("select datenum,ordre from %1 where %2=?")
                                .arg(tableOf(lineKind.db), tableDefinition(lineKind.db).columns[4]),
                            {"NOUVEAU"}),
                 Rows({{"1706745600", "3"}}));
        // Saving into a date the chooser already lists leaves the list of dates unchanged.
        QCOMPARE(chooserDates(chooser), QStringList({"05/02/2023", "01/02/2024", Today}));
    }

    // F8 or the button adds the lines of the patient's latest act before the act date, in their order,
    // as typed lines are saved; no other act changes.
    void renewingCopiesTheLatestEarlierActOnly_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<QString>("chosenDate"); // empty: the act of today
        QTest::addColumn<Rows>("added");         // date, date number, order, designation, second
        const QString earlier = QStringLiteral("01/02/2024");
        const Rows prescribed{{Today, TodayNumber, "1", "ZINC", "1 G"},
                              {Today, TodayNumber, "2", "ASPIRINE", "2 G"},
                              {Today, TodayNumber, "3", "MAGNESIUM", "3 G"}};
        QTest::newRow("prescription, F8") << "prescription" << true << QString() << prescribed;
        QTest::newRow("prescription, the button") << "prescription" << false << QString() << prescribed;
        // Renewing analyses copies the designations with empty results: the earlier results are
        // left behind.
        QTest::newRow("analyses asked again, without the earlier results")
            << "analyses" << true << QString()
            << Rows{{Today, TodayNumber, "1", "ZINC", ""},
                    {Today, TodayNumber, "2", "ASPIRINE", ""},
                    {Today, TodayNumber, "3", "MAGNESIUM", ""}};
        // With 01/02/2024 chosen, the act before it is that of 05/02/2023; its line is added with
        // order 4, after the chosen act's own three lines.
        QTest::newRow("a date chosen: the act before it, after its own lines")
            << "prescription" << true << earlier << Rows{{earlier, dateNumberText(earlier), "4", "PLUS ANCIEN", "W"}};
    }
    void renewingCopiesTheLatestEarlierActOnly() {
        QFETCH(QString, kind);
        QFETCH(bool, byKey);
        QFETCH(QString, chosenDate);
        QFETCH(Rows, added);
        const DatedLineKind &lineKind = kindNamed(kind);
        storeActsAroundToday(lineKind);
        const Rows before = everyLine(lineKind);
        DatedLineWindow window(lineKind, m_program->record);
        QVERIFY(showActive(window));
        if (!chosenDate.isEmpty())
            chooseDate(window.findChild<QComboBox *>("dateChooser"), chosenDate);
        // The lines shown before renewing; the expected list is these with the copied lines
        // appended.
        const QList<QStringList> shownBefore = listRows(window.findChild<ReportList *>("linesList"));
        if (byKey)
            QTest::keyClick(&window, Qt::Key_F8);
        else
            window.findChild<QPushButton *>("renewButton")->click();

        QVERIFY(m_program->environment.messages().isEmpty());
        Rows after = before;
        QList<QStringList> shown = shownBefore;
        QStringList designations;
        // Each expected row gets patient "7" in front and is appended to the earlier rowid-ordered
        // snapshot; the lines list gains its designation and second text, and the designation is
        // kept for the record and reference checks.
        for (const Row &row : added) {
            after << QStringList{"7"} + row;
            shown << row.mid(3);
            designations << row[3];
        }
        QCOMPARE(everyLine(lineKind), after);
        QCOMPARE(listRows(window.findChild<ReportList *>("linesList")), shown);
        // After renewing, focus is on the first field, ready for typing.
        QCOMPARE(QApplication::focusWidget(), window.findChild<QLineEdit *>("firstField"));
        // Saved as typed lines are: the record's list follows, the designations join their list.
        const QStringList inRecord = listColumn(m_program->record.sectionList(lineKind.section), 1);
        // QVERIFY2 reports the missing designation by name when one is absent from the record's
        // section list.
        for (const QString &designation : designations) {
            QVERIFY2(inRecord.contains(designation), qPrintable(designation));
            QVERIFY(referenceEntries(lineKind.first).contains(designation));
        }
    }

    void renewingWithoutAnEarlierActWritesNothing_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("actDate");
        QTest::addColumn<QString>("message");
        QTest::newRow("prescription") << "prescription" << Today
                                      << "Aucune ordonnance antérieure au 15/03/2024 : rien à renouveler.";
        QTest::newRow("analyses") << "analyses" << Today
                                  << "Aucune demande d'analyses antérieure au 15/03/2024 : rien à renouveler.";
        QTest::newRow("no act date") << "prescription"
                                     << "" << WrongDate;
    }
    void renewingWithoutAnEarlierActWritesNothing() {
        QFETCH(QString, kind);
        QFETCH(QString, actDate);
        QFETCH(QString, message);
        programState().today = actDate;
        const DatedLineKind &lineKind = kindNamed(kind);
        // Only the act itself, a later one, another patient's earlier act and a line without a date.
        storeLine(lineKind, Today, "1", "DU JOUR", "J");
        storeLine(lineKind, "20/03/2024", "1", "PLUS TARD", "L");
        // Patient "8" has an act before Today, and it must not count as an earlier act of patient
        // "7".
        storeRow(lineKind.db, {"8", "01/02/2024", dateNumberText("01/02/2024"), "1", "AUTRE PATIENT", "P"});
        // The line with the unreadable date is patient "7"'s and earlier in time, but it must not
        // be found either.
        storeRow(lineKind.db, {"7", "31/02/2020", "-1", "1", "DATE ILLISIBLE", "X"});
        const Rows before = everyLine(lineKind);
        DatedLineWindow window(lineKind, m_program->record);
        QVERIFY(showActive(window));
        const QList<QStringList> shown = listRows(window.findChild<ReportList *>("linesList"));
        QTest::keyClick(&window, Qt::Key_F8);
        QCOMPARE(m_program->environment.messages().titles(), QStringList{"Erreur"});
        QCOMPARE(m_program->environment.messages().texts(), QStringList{message});
        // Neither the stored rows nor the lines list change when there is nothing to renew.
        QCOMPARE(everyLine(lineKind), before);
        QCOMPARE(listRows(window.findChild<ReportList *>("linesList")), shown);
    }

    // A designation the act already holds keeps what was written today; a second renewal finds
    // nothing more to add, writes nothing and says so.
    void renewingKeepsWhatTheActAlreadyHolds_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<QStringList>>("shown");
        QTest::addColumn<QString>("notice");
        // The act already holds two lines today; renewing from 01/02/2024 adds only the two
        // designations it lacks, in that act's order, and the shared designation keeps today's
        // text "1 CP SOIR".
        QTest::newRow("prescription") << "prescription"
                                      << QList<QStringList>{{"ASPIRINE", "1 CP SOIR"},
                                                            {"VITAMINE D", "1 AMP"},
                                                            {"ZINC", "1 G"},
                                                            {"MAGNESIUM", "3 G"}}
                                      << "Les lignes de l'ordonnance du 01/02/2024 sont déjà toutes dans celle-ci.";
        // For analyses the two added designations arrive with empty results, while the lines
        // written today keep theirs.
        QTest::newRow("analyses") << "analyses"
                                  << QList<QStringList>{{"ASPIRINE", "1 CP SOIR"},
                                                        {"VITAMINE D", "1 AMP"},
                                                        {"ZINC", ""},
                                                        {"MAGNESIUM", ""}}
                                  << "Les analyses du 01/02/2024 sont déjà toutes dans cette demande.";
    }
    void renewingKeepsWhatTheActAlreadyHolds() {
        QFETCH(QString, kind);
        QFETCH(QList<QStringList>, shown);
        QFETCH(QString, notice);
        const DatedLineKind &lineKind = kindNamed(kind);
        storeActsAroundToday(lineKind);
        storeLine(lineKind, Today, "1", "ASPIRINE", "1 CP SOIR");
        storeLine(lineKind, Today, "2", "VITAMINE D", "1 AMP");
        DatedLineWindow window(lineKind, m_program->record);
        QVERIFY(showActive(window));
        QTest::keyClick(&window, Qt::Key_F8);
        QVERIFY(m_program->environment.messages().isEmpty());
        QCOMPARE(listRows(window.findChild<ReportList *>("linesList")), shown);

        // A snapshot taken after the first renewal; the second F8 must leave it unchanged and give
        // an "Info" notice instead of an error.
        const Rows renewed = everyLine(lineKind);
        QTest::keyClick(&window, Qt::Key_F8);
        QCOMPARE(m_program->environment.messages().titles(), QStringList{"Info"});
        QCOMPARE(m_program->environment.messages().texts(), QStringList{notice});
        QCOMPARE(everyLine(lineKind), renewed);
        QCOMPARE(listRows(window.findChild<ReportList *>("linesList")), shown);
    }

    // A line of an older installation that the form would refuse is not copied, and the user is told.
    void anEarlierLineWithoutPosologyIsLeftOutAndNamed() {
        const DatedLineKind &lineKind = prescriptionKind();
        // An earlier line with an empty posology, which a prescription save would refuse.
        storeLine(lineKind, "01/02/2024", "1", "SIROP", "");
        storeLine(lineKind, "01/02/2024", "2", "ZINC", "1 G");
        DatedLineWindow window(lineKind, m_program->record);
        // renew() is called directly, without showing the window or pressing F8.
        window.renew();
        QCOMPARE(m_program->environment.messages().titles(), QStringList{"Info"});
        QCOMPARE(m_program->environment.messages().texts(),
                 QStringList{"Ces lignes de l'ordonnance du 01/02/2024 n'ont pas été recopiées :\n"
                             "« SIROP » (Posologie incorrecte !)"});
        // Only the valid line is added; the notice names the line that was left out and the reason
        // it would have been refused.
        QCOMPARE(listRows(window.findChild<ReportList *>("linesList")), QList<QStringList>({{"ZINC", "1 G"}}));
    }

    // A line the store refuses midway leaves the act as it was: a renewal lands whole or not at all.
    void aRenewalCutShortWritesNothing() {
        const DatedLineKind &lineKind = prescriptionKind();
        storeActsAroundToday(lineKind);
        // The trigger aborts the insert of the prescription line "MAGNESIUM", the third line the
        // renewal copies, after two inserts have already gone through.
        QVERIFY(db(lineKind.db)
                    .execute("create trigger refuse_magnesium before insert on fOrd when new.pres='MAGNESIUM' "
                             "begin select raise(abort, 'refus'); end"));
        const Rows before = everyLine(lineKind);
        DatedLineWindow window(lineKind, m_program->record);
        window.renew();
        // The refusal is reported through at least one message.
        QVERIFY(!m_program->environment.messages().isEmpty());
        // The rows are unchanged, so the two inserts that went through before the refusal were
        // undone as well.
        QCOMPARE(everyLine(lineKind), before);
        // The lines list stays empty, so the window shows no part of the renewal.
        QCOMPARE(listRows(window.findChild<ReportList *>("linesList")), QList<QStringList>());
    }

    void escapeAndTheQuitButtonCloseTheWindow_data() {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Escape") << true;
        QTest::newRow("quit button") << false;
    }
    void escapeAndTheQuitButtonCloseTheWindow() {
        QFETCH(bool, byEscape);
        DatedLineWindow window(prescriptionKind(), m_program->record);
        QVERIFY(showActive(window));
        if (byEscape)
            QTest::keyClick(&window, Qt::Key_Escape);
        else
            window.findChild<QPushButton *>("quitButton")->click();
        // Both ways close the window: it reports closing and is no longer visible.
        QVERIFY(window.isClosing());
        QVERIFY(!window.isVisible());
    }

    // Escape in the open list of dates closes the list; the window and what was typed in it stay.
    void escapeInTheOpenDateListClosesTheListFirst() {
        // An earlier act gives the date chooser a date to list and a popup to open.
        storeLine(prescriptionKind(), "01/02/2024", "1", "AMOXICILLINE", "1 G");
        DatedLineWindow window(prescriptionKind(), m_program->record);
        QVERIFY(showActive(window));
        window.findChild<QLineEdit *>("firstField")->setText("DOLIPRANE");
        auto *chooser = window.findChild<QComboBox *>("dateChooser");
        chooser->setFocus();
        chooser->showPopup();
        QVERIFY(QApplication::activePopupWidget());
        // The first Escape goes to the open popup, which closes, while the window stays open and
        // keeps the typed text.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(!window.isClosing());
        QCOMPARE(window.findChild<QLineEdit *>("firstField")->text(), QStringLiteral("DOLIPRANE"));
        // The second Escape reaches the window through the widget that has focus, and the window
        // then closes.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(window.isClosing());
    }

private:
    // Created in init and destroyed in cleanup, so each test has its own program.
    std::unique_ptr<ClinicalProgram> m_program;
};

// QTEST_MAIN builds the application object that the widgets, focus and key clicks depend on, and
// then runs every slot.
QTEST_MAIN(TestDatedLineForms)
#include "TestDatedLineForms.moc"
