/*
 * Checks the certificate and sick-leave models. The tests fill a model's lines from a patient row
 * and an act date, read the number of days typed, and save and load the practice's model file in
 * the data folder of a TestEnvironment made fresh for each test. patientFacts gathers a patient's
 * facts for a code and a date, and fillModelLines replaces the «FIELD» marks with them.
 * loadPracticeModels falls back to shippedDocumentModels when the file is missing, empty or
 * unreadable. savePracticeModels refuses a bad list and leaves the file as it was.
 */
#include "acts/DocumentModels.h"
#include "store/DatabaseCopy.h"
#include "store/Store.h"
#include "support/TestEnvironment.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

// Lets DocumentModel be used as a QTest data column.
Q_DECLARE_METATYPE(DocumentModel)

namespace {

const QString ActDate = QStringLiteral("15/03/2024");

// Fills the fifteen columns of fpatient in order: patient 7 is DUPONT JEAN, and the birth date,
// age and age unit go in the fifth, seventh and eighth places. On failure QVERIFY returns only
// from this helper, but the failure is still recorded.
void storePatient(const QString &birthDate, const QString &age, const QString &unit) {
    QVERIFY(db(Db::Dbpatient)
                .update(QStringLiteral("insert into fpatient values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                        {"7", "DUPONT JEAN", "", "", birthDate, "0", age, unit, "M", "M", "2", "", "", "", ""}));
}

QString modelsPath(const TestEnvironment &environment) {
    // The file name comes from DocumentModelFile::FileName and is joined to the environment's data
    // folder.
    return QDir(environment.dataFolder()).filePath(QString::fromLatin1(DocumentModelFile::FileName));
}

} // namespace

class TestDocumentModels : public QObject {
    Q_OBJECT

private slots:
    void init() { m_env = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    // One line of a model filled for patient 7 on 15/03/2024: the birth date and age stored with the
    // patient, the days typed (0: none asked).
    void aModelLineIsFilledFromThePatientAndTheAct_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("birthDate");
        QTest::addColumn<QString>("storedAge");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("filled");
        QTest::newRow("a model without fields") << "APTE AU TRAVAIL."
                                                << "10/05/1978"
                                                << "45" << 0 << "APTE AU TRAVAIL.";
        QTest::newRow("NOM") << "EXAMINÉ : «NOM»."
                             << "10/05/1978"
                             << "45" << 0 << "EXAMINÉ : DUPONT JEAN.";
        // Born 16/03/1978, the patient is 45 on 15/03/2024, one day short of 46. The age comes
        // from the birth date, and the stored 99 is ignored.
        QTest::newRow("AGE from the birth date on the act's date") << "ÂGÉ DE «AGE»"
                                                                   << "16/03/1978"
                                                                   << "99" << 0 << "ÂGÉ DE 45 ans";
        // From 01/11/2023 to 15/03/2024 is four whole months, so a baby's age is given in months.
        QTest::newRow("AGE of a baby, in months") << "«AGE»"
                                                  << "01/11/2023"
                                                  << "" << 0 << "4 mois";
        QTest::newRow("NAISSANCE in its two-digit form") << "NÉ LE «NAISSANCE»"
                                                         << "5/3/1978"
                                                         << "46" << 0 << "NÉ LE 05/03/1978";
        QTest::newRow("DATE") << "LE «DATE»"
                              << "10/05/1978"
                              << "45" << 0 << "LE 15/03/2024";
        // FIN is the last day, counting the act's date as day one: 15/03 plus 3 − 1 days gives
        // 17/03.
        QTest::newRow("JOURS and FIN: three days end on the third day")
            << "«JOURS» JOURS DU «DATE» AU «FIN» INCLUS"
            << "10/05/1978"
            << "45" << 3 << "3 JOURS DU 15/03/2024 AU 17/03/2024 INCLUS";
        QTest::newRow("one day ends the same day") << "AU «FIN»"
                                                   << ""
                                                   << "" << 1 << "AU 15/03/2024";
        // Twenty days from 15/03 end on 15/03 + 19 days. March has 31 days, so that is 03/04.
        QTest::newRow("FIN across the end of the month") << "«FIN»"
                                                         << ""
                                                         << "" << 20 << "03/04/2024";
        // With no birth date, the stored age 45 and its unit ans are used.
        QTest::newRow("a missing birth date leaves NAISSANCE empty, the stored age stays")
            << "NÉ LE «NAISSANCE», «AGE»"
            << ""
            << "45" << 0 << "NÉ LE , 45 ans";
        // 31/02/1978 is not a date, and no age is stored, so NAISSANCE and AGE both come out
        // empty.
        QTest::newRow("a birth date that is no date, no age stored either") << "[«NAISSANCE»][«AGE»]"
                                                                            << "31/02/1978"
                                                                            << "" << 0 << "[][]";
        // << >> count as « », and spaces inside the marks are ignored.
        QTest::newRow("the << >> spelling and spaces inside") << "<<NOM>>, « DATE »"
                                                              << ""
                                                              << "" << 0 << "DUPONT JEAN, 15/03/2024";
        QTest::newRow("an unknown field and a lone guillemet stay as written") << "«MEDECIN» « «NOM"
                                                                               << ""
                                                                               << "" << 0 << "«MEDECIN» « «NOM";
        QTest::newRow("FIN without days asked is empty") << "AU «FIN»."
                                                         << ""
                                                         << "" << 0 << "AU .";
    }
    void aModelLineIsFilledFromThePatientAndTheAct() {
        QFETCH(QString, line);
        QFETCH(QString, birthDate);
        QFETCH(QString, storedAge);
        QFETCH(int, days);
        QFETCH(QString, filled);
        // The unit ans is stored only when an age is given, so rows without an age leave both
        // columns empty.
        storePatient(birthDate, storedAge, storedAge.isEmpty() ? QString() : QStringLiteral("ans"));
        // facts.days is overwritten only when the row asks for days. Otherwise it keeps the value
        // patientFacts gave it.
        ModelFacts facts = patientFacts(QStringLiteral("7"), ActDate);
        if (days > 0)
            facts.days = days;
        const QStringList lines = fillModelLines({QStringLiteral("PREMIÈRE"), line}, facts);
        // The filled list comes back padded to six lines: the two given, then four empty ones.
        QCOMPARE(lines, QStringList({"PREMIÈRE", filled, "", "", "", ""}));
    }

    // A patient the table does not hold (deleted meanwhile) fills nothing but the date.
    void anUnknownPatientFillsOnlyTheDate() {
        const ModelFacts facts = patientFacts(QStringLiteral("99"), ActDate);
        // Patient 99 is not stored, so NOM, AGE and NAISSANCE come out empty and only DATE is
        // filled.
        QCOMPARE(fillModelLines({"«NOM»|«AGE»|«NAISSANCE»|«DATE»"}, facts).first(), QStringLiteral("|||15/03/2024"));
    }

    void theDaysAreAWholeNumberFromOneTo365_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("days"); // 0: refused
        QTest::newRow("three") << "3" << 3;
        QTest::newRow("spaces around") << " 15 " << 15;
        QTest::newRow("a year") << "365" << 365;
        QTest::newRow("nothing") << "" << 0;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("negative") << "-2" << 0;
        QTest::newRow("more than a year") << "366" << 0;
        QTest::newRow("a fraction") << "2.5" << 0;
        QTest::newRow("letters") << "trois" << 0;
        // Twenty digits do not fit an integer, and the text is refused rather than read as some
        // other count.
        QTest::newRow("a huge number") << "99999999999999999999" << 0;
    }
    void theDaysAreAWholeNumberFromOneTo365() {
        QFETCH(QString, typed);
        QFETCH(int, days);
        // typedDays gives an empty optional on refusal, which is read here as 0.
        QCOMPARE(typedDays(typed).value_or(0), days);
    }

    // Until the practice saves its own, the program's models are offered; once saved, the file holds them
    // exactly, owner-only, and nothing else is offered.
    void thePracticesModelsReplaceTheShippedOnes() {
        // With no file written yet, the shipped models are offered. They include at least one
        // certificate model and one sick-leave model.
        const DocumentModelFile::Loaded first = loadPracticeModels();
        QVERIFY(!first.practiceOwn);
        QVERIFY(first.notice.isEmpty());
        QCOMPARE(first.models, shippedDocumentModels());
        QVERIFY(!modelsFor(first.models, ModelDocument::Certificate).isEmpty());
        QVERIFY(!modelsFor(first.models, ModelDocument::SickLeave).isEmpty());

        // Quotes, a semicolon, a backslash, a ligature and accents in names and lines check that
        // the saved text comes back exactly.
        const QList<DocumentModel> own{
            {"Repos \"strict\"", ModelDocument::SickLeave, {"REPOS DE «JOURS» JOURS; L'ŒIL", "", "\\FIN"}},
            {"Vaccins à jour", ModelDocument::Certificate, {"", "", "", "", "", "VACCINS À JOUR LE «DATE»"}},
        };
        QCOMPARE(savePracticeModels(own).status, SaveOutcome::Saved);
        const DocumentModelFile::Loaded loaded = loadPracticeModels();
        QVERIFY(loaded.practiceOwn);
        QCOMPARE(loaded.models, own);
        // The mask 0x0777 keeps the user, group and other bits of QFile::Permissions and drops the
        // owner bits. The file must therefore have user read and write and nothing for group or
        // others.
        QCOMPARE(QFile::permissions(modelsPath(*m_env)) & 0x0777, (QFile::ReadUser | QFile::WriteUser) & 0x0777);

        // An empty list is the practice's choice too: no model offered.
        QCOMPARE(savePracticeModels({}).status, SaveOutcome::Saved);
        // Loading the saved empty list gives no model at all, rather than the shipped ones a
        // missing file gives.
        QCOMPARE(loadPracticeModels().models, QList<DocumentModel>());
    }

    void aModelWithoutNameOrLinesIsRefusedAndTheFileStays_data() {
        QTest::addColumn<DocumentModel>("model");
        QTest::addColumn<QString>("message");
        // A name made only of spaces counts as empty.
        QTest::newRow("no name") << DocumentModel{"  ", ModelDocument::Certificate, {"APTE"}}
                                 << "Le nom du modèle est vide !";
        // Empty lines do not count as lines.
        QTest::newRow("no line") << DocumentModel{"Vide", ModelDocument::SickLeave, {"", ""}}
                                 << "Le modèle n'a aucune ligne !";
        // A model may have at most six lines.
        QTest::newRow("seven lines") << DocumentModel{"Long",
                                                      ModelDocument::Certificate,
                                                      {"1", "2", "3", "4", "5", "6", "7"}}
                                     << "Un modèle a au plus 6 lignes !";
    }
    void aModelWithoutNameOrLinesIsRefusedAndTheFileStays() {
        QFETCH(DocumentModel, model);
        QFETCH(QString, message);
        const QList<DocumentModel> kept{{"Apte", ModelDocument::Certificate, {"APTE"}}};
        // A valid file is written first, so the test can see that the refused save leaves it
        // unchanged.
        QCOMPARE(savePracticeModels(kept).status, SaveOutcome::Saved);
        const SaveOutcome outcome = savePracticeModels(withModel(kept, model));
        QCOMPARE(outcome.status, SaveOutcome::Refused);
        QCOMPARE(outcome.refusal, message);
        QCOMPARE(loadPracticeModels().models, kept);
    }

    // A file that is not a list of models as the program writes it: the shipped models are offered, the
    // user is told, and the file is left for whoever can mend it.
    void anUnreadableFileGivesTheShippedModelsAndANotice_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not JSON") << QByteArray("modeles: oui");
        QTest::newRow("no list") << QByteArray(R"({"modeles": 3})");
        QTest::newRow("a model that is no object") << QByteArray(R"({"modeles": ["Apte"]})");
        QTest::newRow("an unknown document")
            << QByteArray(R"({"modeles": [{"nom": "A", "document": "lettre", "lignes": ["X"]}]})");
        QTest::newRow("a line that is no text")
            << QByteArray(R"({"modeles": [{"nom": "A", "document": "conge", "lignes": [3]}]})");
        // Seven lines are refused when read from the file, just as when saved.
        QTest::newRow("seven lines") << QByteArray(
            R"({"modeles": [{"nom": "A", "document": "conge", "lignes": ["1","2","3","4","5","6","7"]}]})");
    }
    void anUnreadableFileGivesTheShippedModelsAndANotice() {
        QFETCH(QByteArray, content);
        writeFile(modelsPath(*m_env), content);
        const DocumentModelFile::Loaded loaded = loadPracticeModels();
        QCOMPARE(loaded.models, shippedDocumentModels());
        QVERIFY(!loaded.practiceOwn);
        QCOMPARE(loaded.notice, QStringLiteral("Les modèles de certificats (data/modeles.json) sont illisibles : les "
                                               "modèles fournis avec le programme sont proposés, et le fichier reste "
                                               "tel quel jusqu'à ce que des modèles soient enregistrés à nouveau."));
        // Loading leaves the unreadable file's bytes untouched.
        QCOMPARE(readFile(modelsPath(*m_env)), content);
    }

    // A write cut short leaves an empty file: nothing of the practice's was in it, nothing to tell.
    void anEmptyFileGivesTheShippedModelsQuietly() {
        // Only spaces and a newline count as empty as well, so no notice is given.
        writeFile(modelsPath(*m_env), " \n");
        const DocumentModelFile::Loaded loaded = loadPracticeModels();
        QCOMPARE(loaded.models, shippedDocumentModels());
        QVERIFY(loaded.notice.isEmpty());
    }

    // A place that cannot take the file (a folder of that name): the refusal gives the sentence and its
    // cause, and what is there stays.
    void aFileThatCannotBeWrittenIsReported() {
        // A folder created at the file's path makes the write fail.
        QVERIFY(QDir().mkdir(modelsPath(*m_env)));
        const SaveOutcome outcome = savePracticeModels({{"Apte", ModelDocument::Certificate, {"APTE"}}});
        QCOMPARE(outcome.status, SaveOutcome::Refused);
        // The refusal has two lines: the fixed sentence, then the cause.
        const QStringList lines = outcome.refusal.split(u'\n');
        QCOMPARE(lines.first(), QStringLiteral("Les modèles n'ont pas pu être enregistrés."));
        QCOMPARE(lines.size(), 2);
        // The folder is still there after the failed save.
        QVERIFY(QFileInfo(modelsPath(*m_env)).isDir());
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
};

QTEST_MAIN(TestDocumentModels)
#include "TestDocumentModels.moc"
