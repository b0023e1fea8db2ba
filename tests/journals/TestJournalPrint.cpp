/*
 * Checks where the journal printer puts each text and rule, by drawing journals onto a
 * RecordingPage of an A4 sheet at 600 dots per inch and reading back its recorded operations in
 * pixels. Each journal kind is drawn through its own layout, and the journal of every patient
 * through takingsJournalLayout(). The positions checked are text and line origins, fonts, white
 * boxes, page breaks and progress reports. The tests that print for real go through PrintCapture
 * into a PDF and read its text back with pdftotext; they are skipped when that tool is absent.
 * Each test runs inside a TestEnvironment made in init() and dropped in cleanup().
 */
#include "journals/JournalKinds.h"
#include "print/CreditLayouts.h"
#include "print/JournalPrint.h"
#include "print/PracticeDetails.h"
#include "print/PrinterFonts.h"
#include "print/TextWrap.h"
#include "print/Units.h"
#include "support/PrintCapture.h"
#include "support/TestEnvironment.h"

#include <QStandardPaths>
#include <QtTest>

namespace {

// An A4 sheet at 600 dots per inch: W = 4960, X(1) = 236, Y(1) = 167.
constexpr int Width = 4960;
// 7016 / 42 gives the Y(1) of 167, just as 4960 / 21 gives X(1) = 236, so the constants below
// match X and Y of whole or tenth units, rounded.
constexpr int Height = 7016;
// X(1.2): the frame's left rule, and the x of the title and the patient's name.
constexpr int C0 = 283;
// X(20): the frame's right rule; every horizontal rule runs from C0 to here.
constexpr int R = 4724;
// Y(4): the first line under the letterhead box, shared by the title and the period.
constexpr int TitleY = 668;
constexpr int NameY = 835;
// Y(6): the top rule of the frame.
constexpr int FrameTop = 1002;
// About Y(6.3): the line of the column titles, inside the frame's first band.
constexpr int ColumnTitlesY = 1052;
// About Y(7.4): the y of the first row's texts on every page.
constexpr int FirstRow = 1236;
// About Y(0.6): the distance between two rows, or between two lines of a wrapped cell.
constexpr int RowStep = 100;
// Every rule below the letterhead must be drawn in this colour.
const QColor RuleColour{87, 192, 239};
// The credits journal of every patient, which has no tab of its own.
constexpr int EveryPatientCredits = -1;

// -1 selects the every-patient layout; any other value is cast to a Journal and its kind's print
// layout is used.
const JournalPrintLayout &layoutOf(int journal) {
    return journal == EveryPatientCredits ? takingsJournalLayout() : journalKind(Journal(journal)).print;
}

// A cell short enough for its column, as real ones are: the number column holds the row's number, the
// others a letter for the column and the row's number ("b12").
QString cellText(int row, int column) {
    // Column 2 of row 3 gives "c3". Each text in a document is unique, so findText() finds exactly
    // the cell that was meant.
    return column == 0 ? QString::number(row) : QChar(u'a' + column) + QString::number(row);
}

// The period and the name are the same in every test. Rows are numbered from 1, so documentOf(3,
// 6) has a second row of "2", "b2" … "f2".
JournalDocument documentOf(int rows, int columns) {
    JournalDocument document{"01/01/2024", "31/12/2024", "MARTIN ANNE", {}};
    for (int i = 1; i <= rows; ++i) {
        QStringList row;
        for (int c = 0; c < columns; ++c)
            row << cellText(i, c);
        document.rows << row;
    }
    return document;
}

// Keeps every match on one sheet in drawing order: callers count them to check that a header
// repeats once per page, and take first() for its position.
QList<const PageOperation *> textsOn(const RecordingPage &page, int sheet, const QString &text) {
    QList<const PageOperation *> found;
    for (const PageOperation &operation : page.operations())
        if (operation.kind == PageOperation::Kind::Text && operation.page == sheet && operation.text == text)
            found << &operation;
    return found;
}

// The journal's own rules on a sheet; the letterhead's, inside its 20 x 4 box at the top, are left out.
QList<PageOperation> linesOn(const RecordingPage &page, int sheet) {
    // Same as TitleY: rules that start above it belong to the letterhead.
    constexpr int LetterheadBottom = 668; // Y(4)
    QList<PageOperation> lines;
    for (const PageOperation &operation : page.operations(PageOperation::Kind::Line))
        if (operation.page == sheet && operation.y >= LetterheadBottom)
            lines << operation;
    return lines;
}

} // namespace

class TestJournalPrint : public QObject {
    Q_OBJECT

private slots:
    // Each test function gets a TestEnvironment of its own, which lives until cleanup() resets it.
    void init() { m_environment = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_environment.reset(); }

    // The periodX of each row is the layout's boundary that the period starts on. titleXs and
    // cellXs give one x per column, or per whole cell drawn.
    void drawsTheHeaderAndRowsAtTheirPlaces_data() {
        QTest::addColumn<int>("journal");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("periodX");
        QTest::addColumn<QList<int>>("titleXs");
        QTest::addColumn<QList<int>>("cellXs"); // cells drawn whole
        // Boundaries: consultations 1.2 2 4 11 12 13 -> 283 472 945 2598 2834 3070.
        QTest::newRow("consultations") << int(Journal::Consultations) << "JOURNAL DES CONSULTATIONS" << 2598
                                       << QList<int>{330, 590, 1134, 2645, 2881, 3117}
                                       << QList<int>{307, 496, 969, 2622, 2858, 3094};
        // Analyses 1.2 1.8 4.5 14 16 -> 283 425 1063 3307 3779.
        QTest::newRow("analyses") << int(Journal::Analyses) << "JOURNAL DES ANALYSES MEDICALES" << 3307
                                  << QList<int>{307, 543, 1276, 3331, 3803} << QList<int>{307, 472, 1110, 3354, 3826};
        // Radiology 1.2 1.8 4 13 16 -> 283 425 945 3070 3779.
        QTest::newRow("radiology") << int(Journal::Radiology) << "JOURNAL DES RADIOS ET ECHOGRAPHIES" << 3070
                                   << QList<int>{307, 543, 1158, 3094, 3803} << QList<int>{307, 472, 992, 3117, 3826};
        // Credits 1.2 3.2 14 16 18 -> 283 756 3307 3779 4251; the amounts are drawn a character at a time.
        QTest::newRow("credits") << int(Journal::Credits) << "JOURNAL DES CREDITS" << 3307
                                 << QList<int>{377, 874, 3425, 3897, 4369} << QList<int>{307, 803};
        // Every patient: 1.2 3.2 7.8 14 16 18 -> 283 756 1842 3307 3779 4251; the period and the amounts stay put.
        QTest::newRow("credits of every patient")
            << EveryPatientCredits << "JOURNAL DES CREDITS" << 3307 << QList<int>{377, 874, 1960, 3425, 3897, 4369}
            << QList<int>{307, 803, 1889};
    }
    // One page holding three rows, drawn with each layout; every header text, cell and rule is
    // checked at its exact pixel.
    void drawsTheHeaderAndRowsAtTheirPlaces() {
        QFETCH(int, journal);
        QFETCH(QString, title);
        QFETCH(int, periodX);
        QFETCH(QList<int>, titleXs);
        QFETCH(QList<int>, cellXs);
        const JournalPrintLayout &layout = layoutOf(journal);
        RecordingPage page(Width, Height);
        const PrinterFonts fonts(page);
        // As many cells as the layout has columns, so every column is filled.
        drawJournal(page, fonts, layout, documentOf(3, int(layout.columns.size())));
        QCOMPARE(page.pageCount(), 1);

        const PageOperation *titleText = page.findText(title);
        QVERIFY(titleText);
        // The title and the name both start at the frame's left rule.
        QCOMPARE(QPoint(titleText->x, titleText->y), QPoint(C0, TitleY));
        QCOMPARE(titleText->font, fonts.font(PrinterFont::Arial042));
        const PageOperation *period = page.findText("Période du 01/01/2024 au 31/12/2024");
        QVERIFY(period);
        QCOMPARE(QPoint(period->x, period->y), QPoint(periodX, TitleY));
        QCOMPARE(period->font, fonts.font(PrinterFont::Calibri040));
        const PageOperation *name = page.findText("MARTIN ANNE");
        QVERIFY(name);
        QCOMPARE(QPoint(name->x, name->y), QPoint(C0, NameY));
        for (int c = 0; c < layout.columns.size(); ++c) {
            // Column titles are stored as UTF-8 in the layout, so they are turned into QString
            // before they are compared with the drawn text.
            const QList<const PageOperation *> found = textsOn(page, 0, QString::fromUtf8(layout.columns[c].title));
            QVERIFY(!found.isEmpty());
            QCOMPARE(QPoint(found.first()->x, found.first()->y), QPoint(titleXs[c], ColumnTitlesY));
        }
        for (int row = 1; row <= 3; ++row)
            for (int c = 0; c < cellXs.size(); ++c) {
                const PageOperation *cell = page.findText(cellText(row, c));
                QVERIFY(cell);
                // Row n sits at FirstRow + (n - 1) × 100, so row 3 is at 1436.
                QCOMPARE(QPoint(cell->x, cell->y), QPoint(cellXs[c], FirstRow + (row - 1) * RowStep));
                QCOMPARE(cell->font, fonts.font(PrinterFont::Arial030));
                // Rows lie on blank paper: their cells need no white box; the header's texts keep theirs.
                QCOMPARE(cell->background.alpha(), 0);
            }
        QCOMPARE(titleText->background, QColor(Qt::white));
        QCOMPARE(name->background, QColor(Qt::white));

        // The frame: T, under the column titles, 0.4 below the last row; every boundary and R.
        const int bottom = FirstRow + 3 * RowStep + 67;
        QList<int> horizontal;
        QList<int> vertical;
        for (const PageOperation &line : linesOn(page, 0)) {
            QCOMPARE(line.color, RuleColour);
            // A horizontal rule has both ends at the same y; any other line is treated as a
            // vertical rule and must span the whole frame.
            if (line.y == line.y2) {
                QCOMPARE(QPair(line.x, line.x2), QPair(C0, R));
                horizontal << line.y;
            } else {
                QCOMPARE(QPair(line.y, line.y2), QPair(FrameTop, bottom));
                vertical << line.x;
            }
        }
        // The rule under the column titles lies Y(1) = 167 below the top, at 1169.
        QCOMPARE(horizontal, QList<int>({FrameTop, FrameTop + 167, bottom}));
        // There is one vertical rule per boundary, the left one at C0 included, and one more at R.
        QCOMPARE(vertical.size(), layout.boundaries.size() + 1);
        QCOMPARE(vertical.first(), C0);
        QCOMPARE(vertical.last(), R);
    }

    // Each character on its own: the last one 43 pixels left of its column's end, the others 38 apart.
    void creditsAmountsAreRightAlignedACharacterAtATime() {
        RecordingPage page(Width, Height);
        const PrinterFonts fonts(page);
        drawJournal(page, fonts, journalKind(Journal::Credits).print,
                    {"01/01/2024", "31/01/2024", "", {{"02/01/2024", "CONSULTATION", "1 500.00", "150.00", "-0.05"}}});
        // Collects the x of every text on the first row strictly between two rules. Because the
        // characters are drawn from the last one back, prepending puts the list in reading order.
        const auto characterXs = [&page](int fromX, int toX) {
            QList<int> xs;
            for (const PageOperation &operation : page.operations(PageOperation::Kind::Text))
                if (operation.y == FirstRow && operation.x > fromX && operation.x < toX)
                    xs.prepend(operation.x);
            return xs;
        };
        // X(16) and X(18): the right ends of the debit and credit columns. The balance column ends
        // at R.
        const int c3 = 3779;
        const int c4 = 4251;
        // "1 500.00" has eight characters, so they go from 3779 − 43 − 266 = 3470 up to 3736, the
        // space included.
        QCOMPARE(characterXs(3307, c3),
                 QList<int>({c3 - 43 - 7 * 38, c3 - 43 - 6 * 38, c3 - 43 - 5 * 38, c3 - 43 - 4 * 38, c3 - 43 - 3 * 38,
                             c3 - 43 - 2 * 38, c3 - 43 - 38, c3 - 43}));
        // "150.00" has six characters: its first one is five steps left of the last, at 4251 − 43
        // − 190 = 4018.
        QCOMPARE(characterXs(c3, c4).first(), c4 - 43 - 5 * 38); // two steps less far than 1 500.00
        // The last character of "-0.05" sits at 4724 − 43 = 4681.
        QCOMPARE(characterXs(c4, R).last(), R - 43);
        // Characters placed one by one keep their white boxes.
        for (const PageOperation &operation : page.operations(PageOperation::Kind::Text))
            if (operation.y == FirstRow && operation.x > 3307)
                QCOMPARE(operation.background, QColor(Qt::white));
        // Only "1 500.00" holds a space among the three amounts, so the space is drawn once, as a
        // step of its own.
        QVERIFY(textsOn(page, 0, QStringLiteral(" ")).size() == 1); // the space of 1 500.00 is one step
    }

    // 120 rows: 56 fit above H - 200 on a page; each page repeats the header and closes its frame
    // where it broke.
    void aLongJournalRepeatsItsHeaderOnEveryPage() {
        RecordingPage page(Width, Height);
        const PrinterFonts fonts(page);
        const JournalPrintLayout &layout = journalKind(Journal::Consultations).print;
        drawJournal(page, fonts, layout, documentOf(120, 6));
        QCOMPARE(page.pageCount(), 3);
        // Rows 1 to 56 start at 1236 up to 6736. Row 57 would start at 6836, which is not above
        // 7016 − 200 = 6816, so a full page's frame closes at 6836.
        const int breakY = FirstRow + 56 * RowStep;
        // The last page holds 120 − 112 = 8 rows, so its frame closes at 1236 + 800 + 67 = 2103.
        const QList<int> bottoms{breakY, breakY, FirstRow + 8 * RowStep + 67};
        for (int sheet = 0; sheet < 3; ++sheet) {
            for (const QString &text : QStringList{"JOURNAL DES CONSULTATIONS", "Période du 01/01/2024 au 31/12/2024",
                                                   "MARTIN ANNE", "Etat du malade"})
                QCOMPARE(textsOn(page, sheet, text).size(), 1);
            // The letterhead is drawn again on every page, not only on the first one.
            QCOMPARE(textsOn(page, sheet, samplePracticeDetails().doctor).size(), 1); // the letterhead
            // Sheet s starts with row 1 + 56s: rows 1, 57 and 113.
            const QString firstCell = cellText(1 + 56 * sheet, 0);
            QCOMPARE(textsOn(page, sheet, firstCell).first()->y, FirstRow);
            QCOMPARE(textsOn(page, sheet, firstCell).first()->font, fonts.font(PrinterFont::Arial030));
            QCOMPARE(linesOn(page, sheet).last().y, bottoms[sheet]);
        }
        // Row 56 is the last one on the first page, at 6736.
        QCOMPARE(textsOn(page, 0, cellText(56, 0)).first()->y, FirstRow + 55 * RowStep);
    }

    // Each page is reported once it is drawn, in order, out of the number of pages the journal takes, also
    // when a row of several lines moves to the next page or runs over several.
    void reportsEveryPageInOrderOutOfTheirNumber_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("tallRow");
        QTest::addColumn<int>("pages");
        QTest::newRow("one page") << 3 << false << 1;
        QTest::newRow("three pages") << 120 << false << 3;
        // The long result added to the 50 rows takes the journal from one page to five.
        QTest::newRow("a row longer than a page") << 50 << true << 5;
    }
    void reportsEveryPageInOrderOutOfTheirNumber() {
        QFETCH(int, rows);
        QFETCH(bool, tallRow);
        QFETCH(int, pages);
        RecordingPage page(Width, Height);
        const PrinterFonts fonts(page);
        JournalDocument document = documentOf(rows, 5);
        // Put in at index 1, so the long row follows row 1 and starts from the middle of the first
        // page.
        if (tallRow)
            document.rows.insert(1, {"999", "02/01/2024", "DUPONT JEAN", "NFS",
                                     QStringLiteral("HEMATIES NORMAUX ").repeated(150).trimmed()});
        QList<QPoint> reports; // (done, total)
        QList<int> pagesStarted;
        // drawJournal returns the number of pages it drew; the callback receives the pages done so
        // far and the total.
        const int drawn =
            drawJournal(page, fonts, journalKind(Journal::Analyses).print, document, [&](int done, int total) {
                reports << QPoint(done, total);
                // The page count at the time of the report shows whether the next page had already
                // been started.
                pagesStarted << page.pageCount();
            });
        QCOMPARE(page.pageCount(), pages);
        QCOMPARE(drawn, pages);
        QList<QPoint> expected;
        for (int done = 1; done <= pages; ++done)
            expected << QPoint(done, pages);
        QCOMPARE(reports, expected);
        // A page is reported when it is whole, before the next one starts.
        for (int i = 0; i < pagesStarted.size(); ++i)
            QCOMPARE(pagesStarted[i], i + 1);
    }

    void anEmptyJournalAsksNoPrinter() {
        PrintCapture capture;
        const PrintOutcome outcome =
            printJournal(journalKind(Journal::Analyses).print, {"01/01/2024", "31/01/2024", "", {}});
        // A document without rows gives NothingToPrint before any print dialog is opened.
        QCOMPARE(outcome.status, PrintOutcome::NothingToPrint);
        QCOMPARE(capture.dialogsAsked(), 0);
    }

    void theCreditsJournalLandsOnPaper() {
        // pdftotext is found through PATH. Without it the PDF cannot be read back, so the test is
        // skipped rather than failed.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed: the printed PDF cannot be read back");
        PrintCapture capture;
        const QString pdf = QDir(m_environment->workingFolder()).filePath("credits.pdf");
        capture.toPdf(pdf);
        QVERIFY(printJournal(journalKind(Journal::Credits).print,
                             {"01/01/2024",
                              "31/12/2024",
                              "MARTIN ANNE",
                              {{"02/01/2024", "CONSULTATION", "1 500.00", "0.00", "1 500.00"},
                               {"", "               T O T A U X ... ", "1 500.00", "0.00", "1 500.00"}}}));
        // pdfText returns the text layer of the PDF as pdftotext extracts it, so the checks match
        // words and not positions.
        const QString text = pdfText(pdf);
        for (const QString &expected : QStringList{"JOURNAL DES CREDITS", "Période du 01/01/2024 au 31/12/2024",
                                                   "MARTIN ANNE", "T O T A U X", "CONSULTATION"})
            QVERIFY2(text.contains(expected), qPrintable(text));
    }

    // On paper the journal of every patient says so under its title, and its totals close it.
    void theCreditsOfEveryPatientLandOnPaper() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed: the printed PDF cannot be read back");
        PrintCapture capture;
        const QString pdf = QDir(m_environment->workingFolder()).filePath("takings.pdf");
        capture.toPdf(pdf);
        QVERIFY(printJournal(takingsJournalLayout(),
                             {"01/01/2024",
                              "31/01/2024",
                              EveryPatientCaption,
                              {{"02/01/2024", "MARTIN ANNE", "CONSULTATION", "1 500.00", "0.00", "1 500.00"},
                               {"02/01/2024", "ZOLA EMILE", "VERSEMENT", "0.00", "250.00", "1 250.00"},
                               {"", "", "               T O T A U X ... ", "1 500.00", "250.00", "1 250.00"}}}));
        const QString text = pdfText(pdf);
        // The title, the period and the every-patient caption are read back as one run of words,
        // in this order.
        QVERIFY2(text.contains("JOURNAL DES CREDITS Période du 01/01/2024 au 31/01/2024 Tous les patients"),
                 qPrintable(text));
        for (const QString &expected : QStringList{"Nom du patient MARTIN ANNE ZOLA EMILE", "T O T A U X"})
            QVERIFY2(text.contains(expected), qPrintable(text));
        // The amounts are read column by column, each closed by its total.
        QVERIFY2(QString(text).remove(u' ').contains("Débit1500.000.001500.00Crédit0.00250.00250.00Solde1500.00"
                                                     "1250.001250.00"),
                 qPrintable(text));
    }

    // The PDF's text layer keeps every letter the letterhead, the titles and the rows were printed with:
    // no ligature ("ti", "fi", "ffl") drops its letters, so a printed journal can be searched and copied.
    void printedWordsReadWholeInThePdf_data() {
        QTest::addColumn<int>("journal");
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("consultations") << int(Journal::Consultations)
                                       << QStringList{"7", "02/01/2024", "Martin", "44 ans", "M 2", "Affection fébrile"}
                                       << QStringList{"Consultations sur rendez-vous", "Nom du patient",
                                                      "Etat du malade", "Affection fébrile"};
        QTest::newRow("analyses") << int(Journal::Analyses)
                                  << QStringList{"1", "02/01/2024", "Martin", "Glycémie", "Stationnaire"}
                                  << QStringList{"Consultations sur rendez-vous", "Nom du patient", "Résultats",
                                                 "Stationnaire"};
        QTest::newRow("credits") << int(Journal::Credits)
                                 << QStringList{"02/01/2024", "Consultation", "1 500.00", "0.00", "1 500.00"}
                                 << QStringList{"Consultations sur rendez-vous", "Libellé de l'opération",
                                                "Consultation"};
    }
    void printedWordsReadWholeInThePdf() {
        QFETCH(int, journal);
        QFETCH(QStringList, row);
        QFETCH(QStringList, expected);
        // The check comes after the QFETCHes, so a data row is skipped as a whole.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed: the printed PDF cannot be read back");
        PrintCapture capture;
        const QString pdf = QDir(m_environment->workingFolder()).filePath("journal.pdf");
        capture.toPdf(pdf);
        // Only the given row is printed, with "Martin" as the name; each expected phrase must come
        // back whole, ligatures included.
        QVERIFY(printJournal(journalKind(Journal(journal)).print, {"01/01/2024", "31/12/2024", "Martin", {row}}));
        const QString text = pdfText(pdf);
        for (const QString &words : expected)
            QVERIFY2(text.contains(words), qPrintable(words + QStringLiteral(" not in: ") + text));
    }

    // A cell wider than its column is printed smaller or wraps inside it, amounts are drawn smaller: nothing
    // crosses its column's rules, nothing is lost, and the next row starts under the tallest cell. On paper the
    // text reads the same.
    void everyCellStaysInsideItsColumn_data() {
        QTest::addColumn<int>("journal");
        QTest::addColumn<QStringList>("row");
        QTest::newRow("consultations: code, name, age, family, state")
            << int(Journal::Consultations)
            << QStringList{"12345",   "02/01/2024", "MARTIN ANNE-SOPHIE EPOUSE DE LA FONTAINE-SAINT-GERMAIN",
                           "11 mois", "M 12",       "TOUX PERSISTANTE....FIEVRE....ANGINE....CONTROLE....HTA"};
        QTest::newRow("analyses: one word too wide for its column")
            << int(Journal::Analyses) << QStringList{"128", "02/01/2024", "DUPONT JEAN", "CHOLESTEROL", "BAS"};
        QTest::newRow("analyses: words too wide even printed smaller")
            << int(Journal::Analyses)
            << QStringList{"1", "02/01/2024", "DUPONT JEAN", "HEMOGLOBINE GLYQUEE HBA1C",
                           "ANTICORPSANTINUCLEAIRESPOSITIFSAUTITREDE1/640"};
        QTest::newRow("radiology") << int(Journal::Radiology)
                                   << QStringList{"1", "02/01/2024", "DUPONT JEAN", "ECHOGRAPHIE ABDOMINO-PELVIENNE",
                                                  "RAS"};
        QTest::newRow("credits: amounts of 13 to 21 characters")
            << int(Journal::Credits)
            << QStringList{"02/01/2024", "CONSULTATION ET ECHOGRAPHIE DE CONTROLE AVEC RENOUVELLEMENT D'ORDONNANCE",
                           "1 234 567 890.00", "-999 999 999 999.99", "-9 999 999 999 999.99"};
        QTest::newRow("credits: twelve characters keep the rows' font")
            << int(Journal::Credits)
            << QStringList{"02/01/2024", "CONSULTATION", "1 000 000.00", "0.00", "-100 000.00"};
    }
    // Sorts every text of the first row into the column whose rules hold it. It then checks that
    // no piece crosses a rule, that the cell reads back whole, that fonts and baselines are right
    // and that the next row starts below the tallest cell.
    void everyCellStaysInsideItsColumn() {
        QFETCH(int, journal);
        QFETCH(QStringList, row);
        const JournalPrintLayout &layout = journalKind(Journal(journal)).print;
        const JournalDocument document{
            "01/01/2024", "31/12/2024", "MARTIN ANNE", {row, {"2", "b2", "c2", "d2", "e2", "f2"}}};
        RecordingPage page(Width, Height);
        const PrinterFonts fonts(page);
        const QFont &rowFont = fonts.font(PrinterFont::Arial030);
        drawJournal(page, fonts, layout, document);
        QCOMPARE(page.pageCount(), 1);

        // The same unit converter the layouts are given in, built from the sheet's width, so that
        // the rules match the drawn pixels.
        const Units u(Width);
        QList<int> rules;
        // rules[c] is the left rule of column c and rules[c + 1] its right one, since layout.right
        // comes last.
        for (double boundary : layout.boundaries)
            rules << u.x(boundary);
        rules << u.x(layout.right);
        const int nextRowY = textsOn(page, 0, "b2").first()->y;
        QList<QList<PageOperation>> pieces(layout.columns.size());
        for (const PageOperation &text : page.operations(PageOperation::Kind::Text)) {
            // Only the texts of the first row count: from FirstRow down to just above the line of
            // "b2".
            if (text.y < FirstRow || text.y >= nextRowY)
                continue;
            int column = 0;
            // Moves right while the text starts at or past the next column's rule. In
            // consultations, a text at 2622 stops at column 3, whose rules are 2598 and 2834.
            while (column + 1 < layout.columns.size() && text.x >= rules[column + 1])
                ++column;
            QVERIFY2(text.x > rules[column], qPrintable(text.text));
            // The width is measured with the font the piece was drawn in, so a shrunk piece is
            // judged at its own size.
            QVERIFY2(text.x + printedWidth(text.font, text.text) <= rules[column + 1], qPrintable(text.text));
            pieces[column] << text;
        }
        qsizetype lines = 1;
        for (int c = 0; c < layout.columns.size(); ++c) {
            QStringList texts;
            QList<int> xs;
            for (const PageOperation &piece : pieces[c]) {
                texts << piece.text;
                xs << piece.x;
                if (layout.columns[c].rightAligned)
                    continue;
                // Printed smaller down to 7/10 of the rows' size; a text that fits keeps their font.
                QVERIFY(piece.font.pixelSize() >= rowFont.pixelSize() * 7 / 10);
                // A cell whose text fits the column width less X(0.3) of margin at the rows' size
                // must not be shrunk.
                if (printedWidth(rowFont, row[c]) <= rules[c + 1] - rules[c] - u.x(0.3))
                    QCOMPARE(piece.font, rowFont);
            }
            if (layout.columns[c].rightAligned) {
                // Drawn from the last character: every step the same, whatever the size.
                std::reverse(texts.begin(), texts.end());
                QCOMPARE(texts.join(QString()), row[c]);
                for (qsizetype i = 2; i < xs.size(); ++i)
                    QVERIFY(qAbs((xs[i - 2] - xs[i - 1]) - (xs[i - 1] - xs[i])) <= 1);
                // Up to twelve characters, as in "1 000 000.00", the amount keeps the rows' font.
                if (row[c].size() <= 12)
                    QCOMPARE(pieces[c].first().font, rowFont);
                for (const PageOperation &piece : pieces[c])
                    QVERIFY(qAbs(piece.y + QFontMetricsF(piece.font).ascent() -
                                 (FirstRow + QFontMetricsF(rowFont).ascent())) <= 1);
                continue;
            }
            // Spaces are removed on both sides, since wrapping can break a cell at its spaces.
            QCOMPARE(texts.join(u' ').remove(u' '), QString(row[c]).remove(u' '));
            lines = std::max(lines, texts.size());
            // A smaller font sits on the line of the rows' font.
            for (qsizetype i = 0; i < pieces[c].size(); ++i)
                QVERIFY(qAbs(pieces[c][i].y + QFontMetricsF(pieces[c][i].font).ascent() -
                             (FirstRow + int(i) * RowStep + QFontMetricsF(rowFont).ascent())) <= 1);
        }
        // The second row starts one RowStep below the last line of the tallest wrapped cell.
        QCOMPARE(nextRowY, FirstRow + int(lines) * RowStep);

        // On paper: every word of the row, and each amount's characters in their order.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed: the printed PDF cannot be read back");
        PrintCapture capture;
        const QString pdf = QDir(m_environment->workingFolder()).filePath("wide.pdf");
        capture.toPdf(pdf);
        // The same document is now printed for real, and each piece recorded above is looked for
        // in the PDF's text.
        QVERIFY(printJournal(layout, document));
        const QString text = pdfText(pdf);
        for (int c = 0; c < layout.columns.size(); ++c)
            for (const PageOperation &piece : pieces[c])
                if (!layout.columns[c].rightAligned)
                    QVERIFY2(text.contains(piece.text), qPrintable(piece.text + QStringLiteral(" not in: ") + text));
                else if (piece.text != u' ')
                    QVERIFY(text.contains(piece.text));
        // The whole amount is compared with all spaces removed, whatever spacing pdftotext puts
        // between its characters.
        for (int c = 0; c < layout.columns.size(); ++c)
            if (layout.columns[c].rightAligned)
                QVERIFY2(QString(text).remove(u' ').contains(QString(row[c]).remove(u' ')),
                         qPrintable(row[c] + QStringLiteral(" not in: ") + text));
    }

    // A result longer than a page: its row starts the next page when it cannot end on this one, goes on over as
    // many pages as it takes, each under the repeated header and inside its column, and the next row follows it.
    void aRowTallerThanAPageGoesOnOnTheNextPages() {
        RecordingPage page(Width, Height);
        const PrinterFonts fonts(page);
        const JournalPrintLayout &layout = journalKind(Journal::Analyses).print;
        // Long enough to run over more than one page inside the results column.
        const QString result = QStringLiteral("HEMATIES NORMAUX ").repeated(150).trimmed();
        JournalDocument document = documentOf(50, 5);
        document.rows.insert(1, {"999", "02/01/2024", "DUPONT JEAN", "NFS", result});
        drawJournal(page, fonts, layout, document);

        // The results column's text starts X(0.2) past its rule: 3779 + 47 = 3826.
        const int resultsX = Units(Width).x(16) + Units(Width).x(0.2);
        QStringList pieces;
        QList<int> sheets;
        int lastY = 0;
        for (const PageOperation &text : page.operations(PageOperation::Kind::Text)) {
            // Only the lines of the long result at the results column's x are kept, skipping any
            // cell of the other rows.
            if (text.x != resultsX || text.y < FirstRow || !text.text.contains(QLatin1String("ATIES NORM")))
                continue;
            QVERIFY(text.x + printedWidth(text.font, text.text) <= R);
            // No line of the result is drawn in the bottom 200 pixels that a page keeps free.
            QVERIFY(text.y < Height - 200);
            pieces << text.text;
            lastY = text.y;
            if (!sheets.contains(text.page))
                sheets << text.page;
        }
        QCOMPARE(pieces.join(u' '), result);
        // Page indexes start at 0, so 1 means the row was moved whole to the second page.
        QCOMPARE(sheets.first(), 1); // the row did not fit under the first one: it starts the second page
        QVERIFY(sheets.size() > 1);
        for (int sheet = 0; sheet < page.pageCount(); ++sheet)
            QCOMPARE(textsOn(page, sheet, "JOURNAL DES ANALYSES MEDICALES").size(), 1);
        QCOMPARE(textsOn(page, 0, cellText(1, 0)).first()->y, FirstRow);
        QCOMPARE(textsOn(page, 1, "DUPONT JEAN").first()->y, FirstRow);
        // value(0) yields null when row 2 is missing from the last page, so the QVERIFY reports it
        // instead of the test crashing.
        const PageOperation *next = textsOn(page, sheets.last(), cellText(2, 0)).value(0);
        QVERIFY(next);
        // The row after the long result starts one step below the result's last line.
        QCOMPARE(next->y, lastY + RowStep);
    }

    // The last column's text, wider than the room left before the right border, wraps inside its column
    // and the row takes the lines it needs; the rows after it move down.
    void aLongCellWrapsInsideItsColumn() {
        RecordingPage page(Width, Height);
        const PrinterFonts fonts(page);
        const JournalPrintLayout &layout = journalKind(Journal::Consultations).print;
        JournalDocument document = documentOf(3, int(layout.columns.size()));
        const int stateColumn = 5; // "Etat du malade", from X(13) = 3070 to R
        document.rows[0][stateColumn] = QStringLiteral("TOUX PERSISTANTE ").repeated(20).trimmed();
        drawJournal(page, fonts, layout, document);

        QStringList pieces;
        int lines = 0;
        for (const PageOperation &text : page.operations(PageOperation::Kind::Text)) {
            if (!text.text.startsWith(QLatin1String("TOUX")) && !text.text.startsWith(QLatin1String("PERSISTANTE")))
                continue;
            // X(13) + X(0.1): 3070 + 24 = 3094, the same x for every wrapped line.
            QCOMPARE(text.x, 3094);
            QVERIFY2(text.x + printedWidth(fonts.font(PrinterFont::Arial030), text.text) <= R, qPrintable(text.text));
            // The n-th line of the wrapped cell, counting from 0, lies n × RowStep below the first
            // row.
            QCOMPARE(text.y, FirstRow + lines++ * RowStep);
            pieces << text.text;
        }
        QVERIFY(lines > 1);
        QCOMPARE(pieces.join(u' '), document.rows[0][stateColumn]);
        // Rows 2 and 3 move down by the extra lines that row 1 took.
        QCOMPARE(textsOn(page, 0, cellText(2, 0)).first()->y, FirstRow + lines * RowStep);
        QCOMPARE(textsOn(page, 0, cellText(3, 0)).first()->y, FirstRow + (lines + 1) * RowStep);
    }

private:
    // Owned here so that cleanup() can drop it after each test function; PDF files are written
    // into its working folder.
    std::unique_ptr<TestEnvironment> m_environment;
};

// Builds a QApplication-based main that runs every private slot, with init() and cleanup() around
// each one.
QTEST_MAIN(TestJournalPrint)
#include "TestJournalPrint.moc"
