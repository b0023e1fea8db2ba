/*
 * Checks the patient store functions against a fresh test environment: saving a typed patient
 * (insert or update by name and birth date, code numbering, the stored row layout), the form
 * checks and their messages, deletion with its confirmation and refusals, search by criteria,
 * profession suggestions, and the rows a saved or deleted patient puts into or takes from a list.
 * Each test builds its input with typedPatient or storedPatientWith. It reads the outcome back
 * through patientRows, storedPatient, professions and the messages the environment records. An
 * answer is queued on the environment's messages before any call that asks a question, as the
 * deletion tests do.
 */
#include "common/ProgramState.h"
#include "patients/PatientList.h"
#include "patients/PatientRecords.h"
#include "patients/PatientSamples.h"
#include "store/PatientCodes.h"
#include "support/TestEnvironment.h"

#include <QtTest>
#include <sqlite3.h>

// Lets PatientFields travel in a QTest data column and through QFETCH, which the search criteria
// table needs.
Q_DECLARE_METATYPE(PatientFields)

namespace {

using Answer = Messages::Answer;

// These are the exact texts patientFormError returns, compared character for character with their
// trailing spaces and punctuation; each refused-form row names the one it expects.
const QString NameError = QStringLiteral("Le nom du patient est incorrect ! ");
const QString BirthDateError =
    QStringLiteral("La date de naissance est incorrecte! (doit être sous la forme JJ/MM/AAAA)");
const QString AgeError = QStringLiteral("L'âge du patient est incorrect ! (Appuyez sur la touche (ENTREE) en plaçant "
                                        "le curseur sur la case date de naissance.)");
const QString FamilySituationError = QStringLiteral("La situation familiale est incorrecte !");
const QString ChildrenError = QStringLiteral("Le nombre d'enfants est incorrect !");

// A field of the typed patient, named as the data tables name it.
QString &fieldOf(PatientFields &p, const QString &name) {
    // Maps the names used in the data tables to pointers to members, so one table row can set or
    // read any of these seven fields through the returned reference; only these seven names are
    // listed.
    const QHash<QString, QString PatientFields::*> fields{
        {"name", &PatientFields::name},         {"birthDate", &PatientFields::birthDate},
        {"age", &PatientFields::age},           {"familySituation", &PatientFields::familySituation},
        {"children", &PatientFields::children}, {"profession", &PatientFields::profession},
        {"sex", &PatientFields::sex},
    };
    return p.*fields.value(name);
}

} // namespace

class TestPatientRecords : public QObject {
    Q_OBJECT

private slots:
    // Each test, and each row of a data table, gets its own environment, and the tests expect its
    // store to start with no patient, which is why the first save always gets code 1.
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    // The first save inserts with code 1 and makes that the current patient. The second save has
    // the same name and birth date, so it updates the row even though the form shows code 77:
    // identity comes from the stored fields, not from the code.
    void firstPatientGetsCodeOneAndSavingAgainUpdatesIt() {
        const std::optional<SavedPatient> first = savePatient(typedPatient());
        QVERIFY(first);
        QVERIFY(first->inserted);
        QCOMPARE(first->fields.code, QStringLiteral("1"));
        QCOMPARE(programState().currentPatientCode, QStringLiteral("1"));

        PatientFields again = typedPatient();
        again.address = QStringLiteral("3 PLACE DU MARCHE");
        again.code = QStringLiteral("77"); // the shown code plays no part
        const std::optional<SavedPatient> second = savePatient(again);
        QVERIFY(second);
        QVERIFY(!second->inserted);
        QCOMPARE(second->fields.code, QStringLiteral("1"));
        const Rows rows = patientRows();
        QCOMPARE(rows.size(), 1);
        // Column 2 of a stored row is the address, now the one given on the second save.
        QCOMPARE(rows[0][2], QStringLiteral("3 PLACE DU MARCHE"));
        QVERIFY(m_env->messages().isEmpty());
    }

    // Each row saves one patient, then a second whose name or birth date differs by one character,
    // or matches both; only an exact match of both updates patient 1, anything else gets code 2.
    void nameAndBirthDateSayWhoThePatientIs_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("birthDate");
        QTest::addColumn<QString>("expectedCode");
        QTest::newRow("another name is a new patient") << "BENALI KARIMA"
                                                       << "12/05/1979"
                                                       << "2";
        QTest::newRow("another birth date is a new patient") << "BENALI KARIM"
                                                             << "12/05/1980"
                                                             << "2";
        QTest::newRow("same name and birth date update the stored patient") << "BENALI KARIM"
                                                                            << "12/05/1979"
                                                                            << "1";
    }
    void nameAndBirthDateSayWhoThePatientIs() {
        QFETCH(QString, name);
        QFETCH(QString, birthDate);
        QFETCH(QString, expectedCode);
        QVERIFY(savePatient(typedPatient()));
        const Row before = patientRows().first();

        PatientFields other = typedPatient(name, birthDate);
        // A form code of 1 does not force an update; the name and birth date decide.
        other.code = QStringLiteral("1"); // shown in the form, as after choosing the first patient
        other.telephone = QStringLiteral("0666 99 99 99");
        const std::optional<SavedPatient> saved = savePatient(other);
        QVERIFY(saved);
        QCOMPARE(saved->fields.code, expectedCode);

        const Rows rows = patientRows();
        // Column 3 is the telephone, which the update rewrote in the single row.
        if (expectedCode == u"1") {
            QCOMPARE(rows.size(), 1);
            QCOMPARE(rows[0][3], QStringLiteral("0666 99 99 99"));
        } else {
            QCOMPARE(rows.size(), 2);
            // The first row stays untouched; in the new row, column 1 is the name and column 4 the
            // birth date.
            QCOMPARE(rows[0], before);
            QCOMPARE(rows[1][1], name);
            QCOMPARE(rows[1][4], birthDate);
        }
    }

    // Quotes, a leading space in the birth date and a trailing space in the children count go into
    // the row unchanged. The columns are code, name, address, telephone, birth date, its date
    // number, age, age unit, sex, family situation, children, profession, an empty column, the
    // disease and the social security number.
    void storedRowHoldsTheFieldsAsTyped() {
        PatientFields p = typedPatient(QStringLiteral("N'DIAYE \"DIT LE GRAND\""), QStringLiteral(" 5/03/2020"));
        p.children = QStringLiteral("2 ");
        p.sex = QStringLiteral("F");
        QVERIFY(savePatient(p));
        QCOMPARE(patientRows(),
                 Rows({{"1", "N'DIAYE \"DIT LE GRAND\"", "12 RUE DES LILAS", "0555 12 34 56", " 5/03/2020",
                        "1583366400", "44", "ans", "F", "M", "2 ", "CARDIOLOGUE", "", "HTA", "1790512345678"}}));
    }

    // With no birth date the date number column holds -1 and the age typed by hand is kept as it
    // is.
    void emptyBirthDateWithATypedAgeHasDateNumberMinusOne() {
        PatientFields p = typedPatient(QStringLiteral("SANS DATE"), QString());
        p.age = QStringLiteral("60");
        QVERIFY(savePatient(p));
        const Row row = patientRows().first();
        QCOMPARE(row[4], QString());
        QCOMPARE(row[5], QStringLiteral("-1"));
        QCOMPARE(row[6], QStringLiteral("60"));
    }

    // An emptied age unit comes back as ans, both in the returned fields and in column 7 of the
    // row.
    void anAgeTypedWithoutABirthDateIsInYears() {
        PatientFields p = typedPatient(QStringLiteral("SANS DATE"), QString());
        p.ageUnit.clear(); // as after a new-patient clear
        const std::optional<SavedPatient> saved = savePatient(p);
        QVERIFY(saved);
        QCOMPARE(saved->fields.ageUnit, QStringLiteral("ans"));
        QCOMPARE(patientRows().first()[7], QStringLiteral("ans"));
    }

    // Each row leaves a row of patient 2 in one act table: a prescription line, a payment or a
    // family history entry.
    void aCodeInUseAnywhereIsNeverGivenAgain_data() {
        QTest::addColumn<int>("actsFile");
        QTest::newRow("a prescription line remains") << int(Db::Dbord);
        QTest::newRow("a payment remains") << int(Db::DbReg);
        QTest::newRow("a family history entry remains") << int(Db::DbAntF);
    }
    void aCodeInUseAnywhereIsNeverGivenAgain() {
        QFETCH(int, actsFile);
        QVERIFY(savePatient(typedPatient(QStringLiteral("PREMIER"))));
        QVERIFY(savePatient(typedPatient(QStringLiteral("SECOND"))));
        // Patient 2 has an act but no examination, so the deletion is allowed and the act stays.
        const QString insertAct = QStringLiteral("insert into %1 (Codepatient,dateEx,datenum) values(?,?,?)")
                                      .arg(QLatin1String(tableDefinition(Db(actsFile)).table));
        // The table name comes from tableDefinition, so the same insert serves all three data
        // rows.
        QVERIFY(db(Db(actsFile)).update(insertAct, {"2", "15/03/2024", "1710460800"}));
        m_env->messages().queueAnswer(Answer::Yes);
        // Deletion asks first, so a Yes is queued; it succeeds because patient 2 has no
        // examination.
        QCOMPARE(deletePatient(QStringLiteral("2")), DeleteOutcome::Deleted);

        // Codes 1 and 2 were given, and 2 still appears in an act table after its patient is gone,
        // so the next code is 3, not 2, and the following save takes it.
        QCOMPARE(nextPatientCode(), QStringLiteral("3"));
        const std::optional<SavedPatient> third = savePatient(typedPatient(QStringLiteral("TROISIEME")));
        QVERIFY(third);
        QCOMPARE(third->fields.code, QStringLiteral("3"));
    }

    void aSaveWhoseWriteCannotBeginStoresNothing() {
        // Lowered so the save gives up quickly on the lock held below; it is set back to 5000
        // before the store is read again.
        Connection::setBusyTimeout(50);
        sqlite3 *other = nullptr;
        QCOMPARE(sqlite3_open(QDir(m_env->dataFolder()).filePath("Dbpatient.db").toUtf8().constData(), &other),
                 SQLITE_OK);
        // BEGIN IMMEDIATE on a second connection takes the write lock of the patient file, so the
        // save cannot begin its own write.
        QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

        QVERIFY(!savePatient(typedPatient()));
        // Unlike a form refusal, this failure is told through a message.
        QCOMPARE(m_env->messages().titles(), QStringList{"Erreur Check DatabaseUpdate"});
        QVERIFY(m_env->messages().texts().first().startsWith("Le fichier est utilisé par un autre programme."));

        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        Connection::setBusyTimeout(5000);
        // Neither the patient row nor a profession entry was written.
        QVERIFY(patientRows().isEmpty());
        QVERIFY(professions().isEmpty());
    }

    // Each row spoils one field of an otherwise valid typed patient: an impossible or future birth
    // date, an empty or worded age, a family situation that is not one of the accepted capital
    // letters, or children written in words.
    void refusedFormsShowTheirMessageAndStoreNothing_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty name") << "name"
                                    << "" << NameError;
        QTest::newRow("birth date 31/13/1979") << "birthDate"
                                               << "31/13/1979" << BirthDateError;
        QTest::newRow("birth date next year") << "birthDate"
                                              << "01/01/2025" << BirthDateError;
        QTest::newRow("empty age") << "age"
                                   << "" << AgeError;
        QTest::newRow("age in words") << "age"
                                      << "QUARANTE" << AgeError;
        QTest::newRow("family situation X") << "familySituation"
                                            << "X" << FamilySituationError;
        QTest::newRow("empty family situation") << "familySituation"
                                                << "" << FamilySituationError;
        QTest::newRow("lower-case family situation") << "familySituation"
                                                     << "c" << FamilySituationError;
        QTest::newRow("children in words") << "children"
                                           << "deux" << ChildrenError;
    }
    void refusedFormsShowTheirMessageAndStoreNothing() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        PatientFields p = typedPatient();
        fieldOf(p, field) = value;
        // patientFormError names the first failing check. savePatient refuses the same fields
        // without showing any message and leaves the current patient code empty.
        QCOMPARE(patientFormError(p), message);
        QVERIFY(!savePatient(p));
        QVERIFY(m_env->messages().isEmpty()); // the window tells the refusal
        QCOMPARE(patientRows().size(), 0);
        QCOMPARE(professions(), QStringList());
        QCOMPARE(programState().currentPatientCode, QString());
    }

    // Four fields fail at once, and fixing them one by one reveals the check order: name, birth
    // date, age, family situation. The 99/99/9999 date fails before the empty age, so clearing it
    // is what lets the age check be reached.
    void checksRunInTheirOrder() {
        PatientFields p = typedPatient(QString(), QStringLiteral("99/99/9999"));
        p.age.clear();
        p.familySituation = QStringLiteral("X");
        QCOMPARE(patientFormError(p), NameError);
        p.name = QStringLiteral("A");
        QCOMPARE(patientFormError(p), BirthDateError);
        p.birthDate.clear();
        QCOMPARE(patientFormError(p), AgeError);
        p.age = QStringLiteral("3");
        QCOMPARE(patientFormError(p), FamilySituationError);
    }

    // These values pass the checks: trailing spaces, empty children or birth date, an age with a
    // comma, any sex letter, and the letters D, V and C for the family situation.
    void acceptedUnusualValues_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("children typed as 2 and a space") << "children"
                                                         << "2 ";
        QTest::newRow("no children given") << "children"
                                           << "";
        QTest::newRow("no birth date") << "birthDate"
                                       << "";
        QTest::newRow("age with a comma") << "age"
                                          << "1,5";
        QTest::newRow("any sex") << "sex"
                                 << "Z";
        QTest::newRow("each family situation: divorced") << "familySituation"
                                                         << "D";
        QTest::newRow("each family situation: widowed") << "familySituation"
                                                        << "V";
        QTest::newRow("each family situation: single") << "familySituation"
                                                       << "C";
    }
    void acceptedUnusualValues() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        PatientFields p = typedPatient();
        fieldOf(p, field) = value;
        QVERIFY(savePatient(p));
        QVERIFY(m_env->messages().isEmpty());
        // Reading patient 1 back shows each value was stored exactly as typed.
        PatientFields stored = *storedPatient(QStringLiteral("1"));
        QCOMPARE(fieldOf(stored, field), value);
    }

    // An empty profession counts as a profession too and is entered once like any other, so the
    // expected list then holds one empty string.
    void professionIsAddedToTheProfessionListOnce_data() {
        QTest::addColumn<QString>("profession");
        QTest::newRow("a new profession") << "CARRELEUR";
        QTest::newRow("an empty profession") << "";
    }
    // Two saves of one patient and a save of another with the same profession leave a single entry
    // in the profession list.
    void professionIsAddedToTheProfessionListOnce() {
        QFETCH(QString, profession);
        PatientFields p = typedPatient();
        p.profession = profession;
        QVERIFY(savePatient(p));
        QVERIFY(savePatient(p));
        p.name = QStringLiteral("AUTRE PATIENT");
        QVERIFY(savePatient(p));
        QCOMPARE(professions(), QStringList{profession});
    }

    // The rows cover an unknown code, an empty code, a patient with an examination, and the three
    // answers to the confirmation. Titles and texts list the messages expected, in the order
    // shown, one per row.
    void deletionFollowsTheRecordAndTheAnswer_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("examination");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("texts");
        const QString unknown =
            QStringLiteral("Code patient introuvable dans la table ! (Il se pourrait que le code soit incorrect)");
        const QString hasRecord = QStringLiteral("Impossible de supprimer ce patient car il possède un dossier "
                                                 "médical (Supprimer d'abord son dossier médical)");
        const QString question = QStringLiteral("Etes-vous sûr de vouloir supprimer ce patient ?");
        QTest::newRow("unknown code") << "9" << false << int(Answer::Yes) << int(DeleteOutcome::Refused)
                                      << QStringList{"Erreur inattendue"} << QStringList{unknown};
        QTest::newRow("empty code") << "" << false << int(Answer::Yes) << int(DeleteOutcome::Refused)
                                    << QStringList{"Erreur inattendue"} << QStringList{unknown};
        QTest::newRow("with an examination") << "1" << true << int(Answer::Yes) << int(DeleteOutcome::Refused)
                                             << QStringList{"Suppression non autorisée"} << QStringList{hasRecord};
        QTest::newRow("confirmed") << "1" << false << int(Answer::Yes) << int(DeleteOutcome::Deleted)
                                   << QStringList{"Confirmation"} << QStringList{question};
        QTest::newRow("answered No") << "1" << false << int(Answer::No) << int(DeleteOutcome::Kept)
                                     << QStringList{"Confirmation"} << QStringList{question};
        QTest::newRow("cancelled") << "1" << false << int(Answer::Cancel) << int(DeleteOutcome::Kept)
                                   << QStringList{"Confirmation"} << QStringList{question};
    }
    void deletionFollowsTheRecordAndTheAnswer() {
        QFETCH(QString, code);
        QFETCH(bool, examination);
        QFETCH(int, answer);
        QFETCH(int, outcome);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, texts);
        storedPatientWith("1", "BENALI KARIM", "12/05/1979");
        storedPatientWith("2", "ZITOUNI AMEL", "01/02/1990");
        // Every other act of the patient, which never blocks a deletion and stays where it is.
        storeRow(Db::Dbord, {"1", "10/03/2024", dateNumberText("10/03/2024"), "1", "DOLIPRANE", "3 FOIS PAR JOUR"});
        storeRow(Db::DbReg, {"1", "10/03/2024", dateNumberText("10/03/2024"), "CONSULTATION", "150000", "0"});
        if (examination)
            storeRow(Db::Dbexamen, {"1", "10/03/2024", dateNumberText("10/03/2024"), "ANGINE", "", "", "", ""});
        // An answer is queued in every row, even those refused before any question is asked.
        m_env->messages().queueAnswer(Answer(answer));

        QCOMPARE(int(deletePatient(code)), outcome);
        QCOMPARE(m_env->messages().titles(), titles);
        QCOMPARE(m_env->messages().texts(), texts);
        // The current patient code follows the code asked for whatever the outcome, even an
        // unknown or empty one.
        QCOMPARE(programState().currentPatientCode, code);
        const Rows rows = patientRows();
        // Patient 1 sorts before patient 2 by name, so the last row is patient 2 in every case.
        QCOMPARE(rows.size(), outcome == int(DeleteOutcome::Deleted) ? 1 : 2);
        QCOMPARE(rows.last()[0], QStringLiteral("2"));
        // The prescription and payment of patient 1 remain whether or not the patient was deleted.
        QCOMPARE(tableRows(Db::Dbord, "Select * from fOrd").size(), 1);
        QCOMPARE(tableRows(Db::DbReg, "Select * from fReg").size(), 1);
    }

    // The one question asked offers Yes, No and Cancel.
    void confirmationOffersYesNoAndCancel() {
        storedPatientWith("1", "BENALI KARIM", "12/05/1979");
        deletePatient("1");
        QCOMPARE(m_env->messages().shown.size(), 1);
        QVERIFY(m_env->messages().shown.first().buttons == Messages::Buttons::YesNoCancel);
    }

    // Four patients are stored with codes out of name order. Results come in name order, and equal
    // names come by birth date, earlier first: ABDOU SALIM (3), BENALI KARIM 1979 (2), BENALI
    // KARIM 1985 (4), BENOIT MARC (1).
    void searchFindsEveryMatchInNameOrder_data() {
        QTest::addColumn<PatientFields>("criteria");
        QTest::addColumn<QStringList>("expectedCodes");
        // Builds criteria from an empty PatientFields, filling only the fields a row sets.
        const auto criteria = [](auto fill) {
            PatientFields c;
            fill(c);
            return c;
        };
        QTest::newRow("no criteria: every patient") << PatientFields{} << QStringList{"3", "2", "4", "1"};
        QTest::newRow("name beginning with BEN")
            << criteria([](PatientFields &c) { c.name = "BEN"; }) << QStringList{"2", "4", "1"};
        // Criteria combine, so every filled one must match; the row with a birth date nobody has
        // under that name shows the same rule from the other side.
        QTest::newRow("name and exact birth date") << criteria([](PatientFields &c) {
            c.name = "BEN";
            c.birthDate = "03/03/1990";
        }) << QStringList{"1"};
        QTest::newRow("telephone only") << criteria([](PatientFields &c) { c.telephone = "0777"; }) << QStringList{"1"};
        QTest::newRow("name and telephone") << criteria([](PatientFields &c) {
            c.name = "BEN";
            c.telephone = "0777";
        }) << QStringList{"1"};
        QTest::newRow("name and a birth date nobody has") << criteria([](PatientFields &c) {
            c.name = "BENALI KARIM";
            c.birthDate = "03/03/1990";
        }) << QStringList{};
        // storedPatientWith gives every patient sex M, family situation M and profession
        // CARDIOLOGUE, so these three criteria keep all four.
        QTest::newRow("sex, family situation and profession") << criteria([](PatientFields &c) {
            c.sex = "M";
            c.familySituation = "M";
            c.profession = "CARDIOLOGUE";
        }) << QStringList{"3", "2", "4", "1"};
        QTest::newRow("a profession nobody has")
            << criteria([](PatientFields &c) { c.profession = "MENUISIER"; }) << QStringList{};
        // A birth date must match whole, and a name must match from its first letter, so 03/03/19
        // and ALI find nobody.
        QTest::newRow("a birth date is never a prefix")
            << criteria([](PatientFields &c) { c.birthDate = "03/03/19"; }) << QStringList{};
        QTest::newRow("the name is a prefix, not a part")
            << criteria([](PatientFields &c) { c.name = "ALI"; }) << QStringList{};
        QTest::newRow("one name, two birth dates: the earlier first")
            << criteria([](PatientFields &c) { c.name = "BENALI KARIM"; }) << QStringList{"2", "4"};
        // These fields are not search criteria, so all four patients come back.
        QTest::newRow("the code, age, address and category are no criteria") << criteria([](PatientFields &c) {
            c.code = "99";
            c.age = "1";
            c.address = "AILLEURS";
            c.category = "AUTRE";
            c.socialSecurity = "0";
        }) << QStringList{"3", "2", "4", "1"};
    }
    void searchFindsEveryMatchInNameOrder() {
        QFETCH(PatientFields, criteria);
        QFETCH(QStringList, expectedCodes);
        // The patients are stored out of both code and name order, so the order of the results can
        // only come from the search.
        storedPatientWith("1", "BENOIT MARC", "03/03/1990", "0777");
        storedPatientWith("4", "BENALI KARIM", "12/05/1985");
        storedPatientWith("2", "BENALI KARIM", "12/05/1979");
        storedPatientWith("3", "ABDOU SALIM", "12/05/1979");
        const CompactRows found = patientsMatching(criteria);
        QStringList codes;
        for (int row = 0; row < found.size(); ++row)
            codes << found.cell(row, MatchCode);
        QCOMPARE(codes, expectedCodes);
        QVERIFY(m_env->messages().isEmpty());
    }

    // A match holds the name, birth date, age joined to its unit, telephone and code, in that
    // order.
    void aMatchShowsNameBirthDateAgeAndTelephone() {
        storedPatientWith("2", "BENALI KARIM", "12/05/1979", "0555 22 22 22");
        const CompactRows found = patientsMatching({});
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.cells(0), QStringList({"BENALI KARIM", "12/05/1979", "44 ans", "0555 22 22 22", "2"}));
    }

    // Suggestions are the distinct stored professions that begin with the typed text, in order.
    // The comparison is case-sensitive and letter-exact, so ÉB does not find EBENISTE. CAS and 𝄞's
    // neighbour 𝄟 are stored to sit just after the prefixes CAR and 𝄞, and no expected list holds
    // them.
    void professionSuggestionsBeginWithTheTypedText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("CAR") << "CAR" << QStringList{"CARDIOLOGUE", "CARRELEUR"};
        QTest::newRow("a whole profession") << "CARRELEUR" << QStringList{"CARRELEUR"};
        QTest::newRow("nothing typed") << "" << QStringList{};
        QTest::newRow("small letters are other letters") << "car" << QStringList{};
        QTest::newRow("no profession begins so") << "ZZ" << QStringList{};
        QTest::newRow("accented first letter") << "ÉB" << QStringList{"ÉBÉNISTE"};
        // 𝄞 lies beyond the first Unicode plane, so in a QString it takes two UTF-16 code units.
        QTest::newRow("a letter beyond the first plane") << "𝄞" << QStringList{"𝄞 MUSICIEN"};
        QTest::newRow("the next letter is not taken") << "CARR" << QStringList{"CARRELEUR"};
    }
    void professionSuggestionsBeginWithTheTypedText() {
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        // CARRELEUR is stored twice and suggested once; ACARISTE holds CAR, but not at its start.
        for (const char *profession : {"CHAUFFEUR", "CARRELEUR", "CARDIOLOGUE", "CARRELEUR", "ACARISTE", "CAS",
                                       "ÉBÉNISTE", "ÉCRIVAIN", "EBENISTE", "𝄞 MUSICIEN", "𝄟"})
            storeRow(Db::tablefonc, {profession});
        QCOMPARE(professionSuggestions(typed), expected);
    }

    // putPatientRow appends a row for a new code and rewrites the row with the same code in place,
    // keeping the other rows. The age cell joins the age and its unit, so 45 gives 45 ans.
    // removePatientRow drops the row of a code and ignores a code not in the list.
    void aSavedPatientReplacesItsListRowOrIsAdded() {
        // A list with the twelve columns a patient row fills.
        ReportList wide(nullptr, QList<ListColumn>(12, {"", 50}));
        PatientFields first = typedPatient();
        first.code = "1";
        PatientFields second = typedPatient("ZITOUNI AMEL", "01/02/1990");
        second.code = "2";
        putPatientRow(wide, first);
        putPatientRow(wide, second);
        QCOMPARE(wide.rowCount(), 2);
        QCOMPARE(wide.rowCells(0),
                 QStringList({"1", "BENALI KARIM", "12/05/1979", "44 ans", "M", "M", "2", "CARDIOLOGUE",
                              "12 RUE DES LILAS", "0555 12 34 56", "HTA", "1790512345678"}));

        first.address = "AILLEURS";
        first.age = "45";
        putPatientRow(wide, first);
        QCOMPARE(wide.rowCount(), 2);
        QCOMPARE(wide.cell(0, 8), QStringLiteral("AILLEURS"));
        QCOMPARE(wide.cell(0, 3), QStringLiteral("45 ans"));
        // listRow gives the same cells that putPatientRow writes.
        QCOMPARE(wide.rowCells(1), second.listRow());

        removePatientRow(wide, "1");
        QCOMPARE(wide.rowCount(), 1);
        QCOMPARE(wide.cell(0, 0), QStringLiteral("2"));
        removePatientRow(wide, "9");
        QCOMPARE(wide.rowCount(), 1);
    }

    // Two rows share code 4; both functions act on the first row only and leave the second as it
    // was.
    void onlyTheFirstRowWithTheCodeChanges() {
        ReportList list(nullptr, QList<ListColumn>(12, {"", 50}));
        list.addRow({"4", "A"});
        list.addRow({"4", "B"});
        PatientFields p = typedPatient("C", "");
        p.code = "4";
        putPatientRow(list, p);
        QCOMPARE(list.cell(0, 1), QStringLiteral("C"));
        QCOMPARE(list.cell(1, 1), QStringLiteral("B"));
        removePatientRow(list, "4");
        QCOMPARE(list.rowCount(), 1);
        QCOMPARE(list.cell(0, 1), QStringLiteral("B"));
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
};

QTEST_MAIN(TestPatientRecords)
#include "TestPatientRecords.moc"
