/*
 * Checks the patient file in two ways. First, gatherPatientFile is called directly to get the
 * sections and acts built from rows stored for one patient. Then the record window prints that
 * file, by F4 or by its button, into a recording of drawing operations or into a PDF that is read
 * back as text. The fixture patient has at least one act in every section plus a chosen number of
 * monthly two-line prescriptions, and that number sets how many sheets the print needs. Every test
 * runs against a fresh ClinicalProgram built in init and dropped in cleanup.
 */
#include "ClinicalTestHelpers.h"
#include "acts/PatientFile.h"
#include "support/PrintCapture.h"

#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

constexpr int Width = 4960; // an A4 sheet at 600 dots per inch
// Page numbers are expected within the last 400 dots of this height.
constexpr int Height = 7016;

// The gathered file must hold exactly these titles in this order, and the printed texts must show
// each one after the one before it.
const QStringList SectionTitles{"EXAMEN ET DIAGNOSTIC",
                                "ORDONNANCES",
                                "ANALYSES MEDICALES",
                                "ECHOGRAPHIE / RADIOLOGIE",
                                "CONGES DE MALADIE",
                                "CERTIFICATS MEDICAUX",
                                "LETTRES",
                                "RENDEZ-VOUS",
                                "ANTECEDENTS MEDICAUX",
                                "ANTECEDENTS CHIRURGICAUX",
                                "ANTECEDENTS FAMILIAUX",
                                "REGLEMENTS ET SOLDE"};

// Gives the date-number column of a stored row: the seconds from the epoch to midnight UTC of that
// day, as text. Taking midnight in UTC rather than in local time keeps the number the same in any
// time zone, so the expected order never shifts.
QString secondsOf(const QDate &date) {
    return QString::number(date.startOfDay(Qt::UTC).toSecsSinceEpoch());
}

// Patient 7 with an act in every section, and `monthlyPrescriptions` prescriptions of two lines, one a month
// from January 2015, stored newest first so that only the date numbers give the order.
void storeFixturePatient(int monthlyPrescriptions) {
    // Of the patient fields, only the name in the second field is checked directly; the occupation
    // is looked for in the PDF.
    storeRow(Db::Dbpatient, {"7", "DUPONT JEAN", "3 RUE DES LILAS", "0601020304", "02/05/1979", "294451200", "44",
                             "ans", "M", "M", "02", "INSTITUTEUR", "", "HTA", "1790575123456"});
    // The later examination is stored first, so finding the earlier one as the first act shows
    // that acts are sorted by date number and not by storing order.
    storeRow(Db::Dbexamen,
             {"7", "10/01/2024", secondsOf({2024, 1, 10}), "TOUX SECHE", "", "AUSCULTATION NORMALE", "", ""});
    storeRow(Db::Dbexamen, {"7", "05/03/2023", secondsOf({2023, 3, 5}), "ANGINE", "", "", "", ""});
    // Counting down stores the latest month first: with 3 prescriptions the months are stored at
    // offsets 2, 1, 0, and offset 2 carries the drug numbered N3.
    for (int i = monthlyPrescriptions - 1; i >= 0; --i) {
        const QDate date = QDate(2015, 1, 12).addMonths(i);
        const QString text = date.toString("dd/MM/yyyy");
        // Both lines of a month share its date text and number and differ only in their line
        // number, 1 or 2, and together they form one act.
        storeRow(Db::Dbord,
                 {"7", text, secondsOf(date), "1", QStringLiteral("AMLODIPINE 5 MG N%1").arg(i + 1), "1 CP LE MATIN"});
        storeRow(Db::Dbord, {"7", text, secondsOf(date), "2", "RAMIPRIL 5 MG", "1 CP LE SOIR"});
    }
    storeRow(Db::Dbanal, {"7", "10/01/2024", secondsOf({2024, 1, 10}), "1", "GLYCEMIE A JEUN", "1,02 G/L"});
    storeRow(Db::Dbradio, {"7", "10/01/2024", secondsOf({2024, 1, 10}), "1", "RADIO THORAX", "NORMALE"});
    storeRow(Db::Dbconge, {"7", "10/01/2024", secondsOf({2024, 1, 10}), "ARRET DE TROIS JOURS", "", "DU 10/01/2024", "",
                           "", "", ""});
    storeRow(Db::Dbcertif, {"7", "11/01/2024", secondsOf({2024, 1, 11}), "APTE AU SPORT", "", "", "", "", "", ""});
    storeRow(Db::DbLR, {"7", "12/01/2024", secondsOf({2024, 1, 12}), "DR MARTIN", "AVIS CARDIO", "CHER CONFRERE", "",
                        "", "", "", "", ""});
    storeRow(Db::Dbrv, {"7", "20/03/2024", secondsOf({2024, 3, 20}), "10H00", "CONTROLE", "A JEUN"});
    storeRow(Db::DbAntM, {"7", "01/01/2010", secondsOf({2010, 1, 1}), "DIABETE DE TYPE 2"});
    storeRow(Db::DbAntC, {"7", "01/06/2005", secondsOf({2005, 6, 1}), "APPENDICECTOMIE"});
    storeRow(Db::DbAntF, {"7", "01/01/2000", secondsOf({2000, 1, 1}), "PERE HTA"});
    // Amounts are stored in hundredths and shown with two decimals and a running balance of the
    // first amount less the second: 1 500.00 less 1 000.00 leaves 500.00, then 500.00 less 0.00
    // brings it to 1 000.00.
    storeRow(Db::DbReg, {"7", "10/01/2024", secondsOf({2024, 1, 10}), "CONSULTATION", "150000", "100000"});
    storeRow(Db::DbReg, {"7", "11/01/2024", secondsOf({2024, 1, 11}), "CERTIFICAT", "50000", "0"});
}

// Keeps the texts in drawing order, so comparing indexOf results tells which text was drawn first.
QStringList textsOf(const RecordingPage &page) {
    QStringList texts;
    for (const PageOperation &operation : page.operations(PageOperation::Kind::Text))
        texts << operation.text;
    return texts;
}

} // namespace

class TestPatientFilePrint : public QObject {
    Q_OBJECT

private slots:
    // Each test function gets a ClinicalProgram of its own, and cleanup destroys it before the
    // next init builds another.
    void init() { m_program = std::make_unique<ClinicalProgram>(); }
    void cleanup() { m_program.reset(); }

    // Every section in reading order, each with its acts by date number; lines of one date make one act.
    void theFileHoldsEverySectionWithItsActsByDate() {
        // Three prescriptions give three acts of two lines each, enough to check grouping and
        // order.
        storeFixturePatient(3);
        const PatientFile file = gatherPatientFile("7");
        QVERIFY(file.complete);
        QCOMPARE(file.name, QStringLiteral("DUPONT JEAN"));
        QStringList titles;
        for (const PatientFileSection &section : file.sections)
            titles << section.title;
        QCOMPARE(titles, SectionTitles);
        const PatientFileSection &examinations = file.sections[0];
        QCOMPARE(examinations.acts.size(), 2);
        QCOMPARE(examinations.acts[0].date, QStringLiteral("05/03/2023"));
        // Empty examination fields are left out: of the five text fields, only the two filled ones
        // become lines.
        QCOMPARE(examinations.acts[1].lines, QList<QStringList>({{"TOUX SECHE"}, {"AUSCULTATION NORMALE"}}));
        const PatientFileSection &prescriptions = file.sections[1];
        QCOMPARE(prescriptions.acts.size(), 3);
        QCOMPARE(prescriptions.acts[0].date, QStringLiteral("12/01/2015"));
        QCOMPARE(prescriptions.acts[2].lines,
                 QList<QStringList>({{"AMLODIPINE 5 MG N3", "1 CP LE MATIN"}, {"RAMIPRIL 5 MG", "1 CP LE SOIR"}}));
        // In the sick-leave act, an empty field between two filled ones stays as an empty line,
        // while the empty fields after the last filled one are dropped.
        QCOMPARE(file.sections[4].acts[0].lines,
                 QList<QStringList>({{"ARRET DE TROIS JOURS"}, {""}, {"DU 10/01/2024"}}));
        const PatientFileSection &account = file.sections.last();
        QCOMPARE(account.acts[1].lines, QList<QStringList>({{"CERTIFICAT", "500.00", "0.00", "1 000.00"}}));
        QCOMPARE(account.closingLines.last(), QStringLiteral("Solde : 1 000.00"));
        // Two examinations, three prescriptions, one act in each of the nine sections from
        // analyses to family history, and two payments: 16 acts.
        QCOMPARE(file.actCount(), 2 + 3 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 2);
    }

    // F4 prints the file of the record's patient: the letterhead titled for it on every sheet, the patient
    // first, the sections in order, the sheets numbered "page N / M" at their foot.
    void f4PrintsTheWholeFileOnNumberedSheets() {
        // 120 monthly two-line prescriptions make 240 lines, enough to overflow two sheets so that
        // continuation headings and numbering across sheets are exercised.
        storeFixturePatient(120);
        PrintCapture capture;
        // The capture records the drawing on sheets of Width by Height instead of handing it to a
        // printer.
        capture.toRecording(Width, Height);
        QVERIFY(showActive(m_program->record));
        QTest::keyClick(&m_program->record, Qt::Key_F4);
        // One print dialog covers the whole file, however many sheets it takes.
        QCOMPARE(capture.dialogsAsked(), 1);
        const RecordingPage *page = capture.lastRecording();
        QVERIFY(page && page->ended());
        // Every later expectation is checked against this sheet count.
        const int sheets = page->pageCount();
        QVERIFY2(sheets >= 3, "120 prescriptions of two lines fill more than two sheets");
        // The bar under the button followed the sheets to the last, and is gone once the job is handed over.
        const auto *progress = m_program->record.findChild<QProgressBar *>("printProgress");
        QCOMPARE(progress->maximum(), sheets);
        QCOMPARE(progress->value(), sheets);
        QVERIFY(progress->isHidden());

        // Page numbers are told apart from other texts by their "page " prefix; since they are
        // collected in drawing order, the n-th one found must belong to sheet n.
        QList<const PageOperation *> numbers;
        for (const PageOperation &operation : page->operations())
            if (operation.kind == PageOperation::Kind::Text && operation.text.startsWith("page "))
                numbers << &operation;
        QCOMPARE(numbers.size(), sheets);
        for (int n = 0; n < sheets; ++n) {
            QCOMPARE(numbers[n]->text, QStringLiteral("page %1 / %2").arg(n + 1).arg(sheets));
            QCOMPARE(numbers[n]->page, n);
            QVERIFY(numbers[n]->y > Height - 400 && numbers[n]->y < Height);
        }

        const QStringList texts = textsOf(*page);
        // The letterhead title and the printing date are drawn once on each sheet.
        QCOMPARE(texts.count("DOSSIER MEDICAL"), sheets);
        QCOMPARE(texts.count("15/03/2024"), sheets); // the date of printing
        QVERIFY(texts.indexOf("DUPONT JEAN") < texts.indexOf(SectionTitles.first()));
        // Starting at -1 means a missing title, for which indexOf gives -1, fails the check, and
        // each title found must come after the previous one.
        qsizetype previous = -1;
        for (const QString &title : SectionTitles) {
            const qsizetype at = texts.indexOf(title);
            QVERIFY2(at > previous, qPrintable(title));
            previous = at;
        }
        // These are the first and the last of the 120 prescription dates, so the oldest must print
        // first.
        QVERIFY(texts.indexOf("12/01/2015") < texts.indexOf("12/12/2024"));
        // A section broken by a sheet change is headed again on the next sheet with "(suite)".
        QVERIFY(texts.contains("ORDONNANCES (suite)"));
        QVERIFY(texts.contains("Solde : 1 000.00"));
        // No text runs under the page number.
        for (const PageOperation &operation : page->operations(PageOperation::Kind::Text))
            QVERIFY(operation.y <= numbers.first()->y);
    }

    // The button prints the same file into a PDF: every section and every page number are on paper.
    void theButtonPrintsTheFileIntoAPdf() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed: the printed PDF cannot be read back");
        // Sixty prescriptions give 120 lines, enough for at least two numbered pages in the PDF.
        storeFixturePatient(60);
        PrintCapture capture;
        const QString pdf = m_program->environment.workingFolder() + QStringLiteral("/dossier.pdf");
        capture.toPdf(pdf);
        m_program->record.findChild<QPushButton *>("printRecordButton")->click();
        const QString text = pdfText(pdf);
        for (const QString &title : SectionTitles)
            QVERIFY2(text.contains(title), qPrintable(title));
        // The analysis designation and its result are expected joined by one space in the
        // extracted text.
        for (const char *act : {"AMLODIPINE 5 MG N60", "GLYCEMIE A JEUN 1,02 G/L", "APPENDICECTOMIE", "DR MARTIN",
                                "INSTITUTEUR", "Solde : 1 000.00"})
            QVERIFY2(text.contains(QLatin1String(act)), act);
        // Declared static so the pattern is compiled only once.
        static const QRegularExpression pageNumber(QStringLiteral("page (\\d+) / (\\d+)"));
        QStringList numbers;
        for (const QRegularExpressionMatch &match : pageNumber.globalMatch(text))
            numbers << match.captured(0);
        QVERIFY(numbers.size() >= 2);
        // The total is the last space-separated word of the first page number found.
        const QString total = numbers.first().section(' ', -1);
        // The numbers must run from 1 in order with one shared total, and that total must equal
        // the count found, so no page is missing or repeated.
        for (int n = 0; n < numbers.size(); ++n)
            QCOMPARE(numbers[n], QStringLiteral("page %1 / %2").arg(n + 1).arg(total));
        QCOMPARE(QString::number(numbers.size()), total);
    }

    // Nothing goes to the printer without a patient, nor for a patient without any act.
    void aFileWithoutPatientOrActAsksNoPrinter_data() {
        QTest::addColumn<bool>("patientChosen");
        QTest::addColumn<QString>("message");
        // Each message is compared as a whole string, trailing space included.
        QTest::newRow("no patient chosen")
            << false << "Aucun patient n'est choisi : choisissez d'abord un patient (F7), puis imprimez son dossier. ";
        QTest::newRow("a patient without any act") << true << "Il n'y a rien à imprimer ! ";
    }
    void aFileWithoutPatientOrActAsksNoPrinter() {
        QFETCH(bool, patientChosen);
        QFETCH(QString, message);
        PrintCapture capture;
        // This window is separate from the program's record, yet its message is expected among the
        // program environment's messages.
        MedicalRecordWindow record;
        if (patientChosen)
            record.showPatient({"8", "MARTIN PAUL", "30 ans", "", ""});
        record.printPatientRecord();
        QCOMPARE(capture.dialogsAsked(), 0);
        QCOMPARE(m_program->environment.messages().texts(), QStringList{message});
    }

private:
    std::unique_ptr<ClinicalProgram> m_program;
};

// QTEST_MAIN provides main, and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(TestPatientFilePrint)
#include "TestPatientFilePrint.moc"
