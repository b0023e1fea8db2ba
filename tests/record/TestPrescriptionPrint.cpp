/*
 * Tests the dated-line sheet used for prescriptions, analyses and radiology. drawDatedLineDocument
 * is first run directly on a RecordingPage, so text positions, fonts, frame rules, the 14 lines a
 * sheet holds and the wrapping of a long line can each be compared number by number.
 * DatedLineWindow is then driven by F4, by its button or by print(), with a PrintCapture that
 * records the sheets, writes a PDF or cancels its dialog. This checks the header taken from the
 * record, the chosen date, the micro sign, and that nothing is printed when there is nothing to
 * print.
 */
#include "ClinicalTestHelpers.h"
#include "print/PracticeDetails.h"
#include "print/PrinterFonts.h"
#include "print/TextWrap.h"
#include "record/DatedLinePrint.h"
#include "record/DatedLineWindow.h"
#include "support/PrintCapture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

namespace {

// An A4 sheet at 600 dots per inch: W = 4960, so X(1) = 236 and Y(1) = 167.
constexpr int Width = 4960;
constexpr int Height = 7016;
// Line tops are 117 dots apart, so the 14th line starts at 1726 + 13 x 117 = 3247, above this
// rule, while a 15th would start at 3364, past it.
constexpr int FrameBottom = 3340; // Y(20)

// Compared as a whole string, trailing space included.
const QString NothingToPrint = QStringLiteral("Il n'y a rien à imprimer ! ");

DatedLineDocument prescriptionOf(int lineCount) {
    DatedLineDocument document{"15/03/2024", "DUPONT JEAN", "45 ans", "P  R  E  S  C  R  I  P  T  I  O  N", {}};
    for (int i = 1; i <= lineCount; ++i)
        document.lines.append({QStringLiteral("MEDICAMENT %1").arg(i), QStringLiteral("%1 CP").arg(i)});
    return document;
}

// The texts of one sheet of a recording, in drawing order.
QList<PageOperation> textsOnSheet(const RecordingPage &page, int sheet) {
    QList<PageOperation> texts;
    for (const PageOperation &operation : page.operations(PageOperation::Kind::Text))
        if (operation.page == sheet)
            texts << operation;
    return texts;
}

// Returns the first text drawn exactly at (x, y) on any sheet, or null; it is used to read the
// number drawn in the number column at x = 566 beside a line.
const PageOperation *textAt(const RecordingPage &page, int x, int y) {
    for (const PageOperation &operation : page.operations())
        if (operation.kind == PageOperation::Kind::Text && operation.x == x && operation.y == y)
            return &operation;
    return nullptr;
}

} // namespace

class TestPrescriptionPrint : public QObject {
    Q_OBJECT

private slots:
    // Each test function gets a fresh ClinicalProgram, which cleanup destroys.
    void init() { m_program = std::make_unique<ClinicalProgram>(); }
    void cleanup() { m_program.reset(); }

    // Each row gives a text, its top-left point and the PrinterFont it must use, all checked
    // against the same 14-line prescription.
    void drawsEachTextAtItsPlace_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("font");
        // L = X(2) = 472, M = X(3.5) = 827; the patient box starts at Y(4) + Y(3) = 1169, the band at
        // T = 1169 + Y(1.5) + Y(0.03) = 1425, its titles at T + Y(0.3) = 1475, the lines from 1475 + Y(1.5).
        QTest::newRow("date") << "15/03/2024" << 3448 << 354 << PrinterFont::Arial030;
        QTest::newRow("name title") << "NOM ET PRENOMS:  M.  " << 590 << 1236 << PrinterFont::Verdana030Bold;
        QTest::newRow("name") << "DUPONT JEAN" << 1653 << 1236 << PrinterFont::Arial030;
        QTest::newRow("age title") << "Age: " << 3542 << 1236 << PrinterFont::Verdana030Bold;
        QTest::newRow("age") << "45 ans" << 3779 << 1236 << PrinterFont::Arial030;
        QTest::newRow("number title") << "N°" << 566 << 1475 << PrinterFont::Verdana030Bold;
        QTest::newRow("band title") << "P  R  E  S  C  R  I  P  T  I  O  N" << 1866 << 1475
                                    << PrinterFont::Verdana030Bold;
        // The first line's number and text share the height 1726, and the text starts at 874, to
        // the right of the column separator at M = 827.
        QTest::newRow("first number") << "1" << 566 << 1726 << PrinterFont::Arial030;
        QTest::newRow("first line") << "MEDICAMENT 1    1 CP" << 874 << 1726 << PrinterFont::Arial030;
        // 13 steps of 117 below the first line: 1726 + 1521 = 3247, still above FrameBottom at
        // 3340.
        QTest::newRow("14th line, above the frame's bottom")
            << "MEDICAMENT 14    14 CP" << 874 << 1726 + 13 * 117 << PrinterFont::Arial030;
    }
    void drawsEachTextAtItsPlace() {
        QFETCH(QString, text);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, font);
        RecordingPage page(Width, Height);
        const PrinterFonts fonts(page);
        // Fourteen lines still fit on one sheet, and the sheet count below confirms this for every
        // row.
        drawDatedLineDocument(page, fonts, prescriptionOf(14));
        const PageOperation *drawn = page.findText(text);
        QVERIFY2(drawn, qPrintable(text));
        QCOMPARE(QPoint(drawn->x, drawn->y), QPoint(x, y));
        // The expected font comes from the same PrinterFonts that drew the sheet.
        QCOMPARE(drawn->font, fonts.font(font));
        QCOMPARE(drawn->color, QColor(Qt::black));
        QCOMPARE(drawn->background, QColor(Qt::white));
        QCOMPARE(page.pageCount(), 1);
    }

    void drawsTheLetterheadTheBoxesAndAFrameOfFixedHeight() {
        RecordingPage page(Width, Height);
        drawDatedLineDocument(page, PrinterFonts(page), prescriptionOf(14));
        QCOMPARE(page.pageCount(), 1);
        // The letterhead: the practice's name, and its rules inside its 16 x 5 box at the top left.
        QVERIFY(page.findText(samplePracticeDetails().doctor));
        // The box is 16 x 5 units: X(16) = 3779 dots wide starting at X(1) = 236, and Y(5) = 835
        // dots high. QRect's right() is left + width - 1, so without the extra dot it would stop
        // at 4014, and a rule reaching the edge at 4015 would fall outside.
        const QRect letterhead(236, 0, 3779 + 1, 835); // a rule may run to the box's right edge
        QList<QLine> lines;
        for (const PageOperation &line : page.operations(PageOperation::Kind::Line)) {
            // Rules starting above the letterhead's bottom belong to it. Every other rule is kept
            // in drawing order and compared as a whole list, so a missing, extra or reordered rule
            // fails.
            if (line.y < letterhead.bottom())
                QVERIFY(letterhead.contains(line.x, line.y) && letterhead.contains(line.x2, line.y2));
            else
                lines << QLine(line.x, line.y, line.x2, line.y2);
        }
        // Every rule spans x 472 to 4251; the title band runs from 1425 to 1592, which is Y(1) =
        // 167 dots high, and the column separator stands at M = 827.
        const QList<QLine> expected{// the patient box, Y(1.4) high
                                    {472, 1169, 4251, 1169},
                                    {472, 1403, 4251, 1403},
                                    {472, 1169, 472, 1403},
                                    {4251, 1169, 4251, 1403},
                                    // the band of titles, the borders, the column separator, the bottom
                                    {472, 1425, 4251, 1425},
                                    {472, 1592, 4251, 1592},
                                    {472, 1425, 472, FrameBottom},
                                    {827, 1425, 827, FrameBottom},
                                    {4251, 1425, 4251, FrameBottom},
                                    {472, FrameBottom, 4251, FrameBottom}};
        QCOMPARE(lines, expected);
        // The last of the 14 lines still starts inside the frame.
        QVERIFY(page.findText("MEDICAMENT 14    14 CP")->y < FrameBottom);
    }

    // A sheet holds 14 lines, so 15 and 20 lines take two sheets and 40 take three, as 14 + 14 +
    // 12.
    void linesThatDoNotFitContinueOnANewSheet_data() {
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<int>("sheets");
        QTest::newRow("15 lines") << 15 << 2;
        QTest::newRow("20 lines") << 20 << 2;
        QTest::newRow("40 lines") << 40 << 3;
    }
    void linesThatDoNotFitContinueOnANewSheet() {
        QFETCH(int, lineCount);
        QFETCH(int, sheets);
        RecordingPage page(Width, Height);
        drawDatedLineDocument(page, PrinterFonts(page), prescriptionOf(lineCount));
        QCOMPARE(page.pageCount(), sheets);
        int printed = 0;
        for (int sheet = 0; sheet < sheets; ++sheet) {
            // Each sheet repeats the letterhead, the date, the patient and the band, and closes its frame.
            int letterheads = 0;
            // The count is taken rather than a search, so the practice's name must be drawn
            // exactly once per sheet.
            for (const PageOperation &text : page.operations(PageOperation::Kind::Text))
                letterheads += text.page == sheet && text.text == samplePracticeDetails().doctor;
            QCOMPARE(letterheads, 1);
            QStringList texts;
            for (const PageOperation &text : textsOnSheet(page, sheet)) {
                texts << text.text;
                QVERIFY2(text.y + 84 <= FrameBottom, qPrintable(text.text)); // nothing below the frame
                if (text.text.startsWith(QLatin1String("MEDICAMENT ")))
                    QCOMPARE(text.y, 1726 + (printed++ - 14 * sheet) * 117);
            }
            // The date, the patient and the band title are drawn again on every sheet.
            for (const QString header : {"15/03/2024", "DUPONT JEAN", "45 ans", "P  R  E  S  C  R  I  P  T  I  O  N"})
                QVERIFY2(texts.contains(header), qPrintable(header));
            bool frameClosed = false;
            // A horizontal rule at FrameBottom on this sheet closes its frame.
            for (const PageOperation &line : page.operations(PageOperation::Kind::Line))
                frameClosed |= line.page == sheet && line.y == FrameBottom && line.y2 == FrameBottom;
            QVERIFY(frameClosed);
        }
        QCOMPARE(printed, lineCount);
        // The numbering goes on across the sheets.
        QCOMPARE(textAt(page, 566, 1726)->text, QStringLiteral("1"));
        // The 15th line opens the second sheet at the first line's height and keeps its running
        // number.
        const PageOperation *fifteenth = page.findText("MEDICAMENT 15    15 CP");
        QCOMPARE(fifteenth->page, 1);
        QCOMPARE(fifteenth->y, 1726);
    }

    void aLineTooWideForTheFrameWrapsInsideIt() {
        DatedLineDocument document = prescriptionOf(2);
        QString designation;
        // Words are added until the text has at least 250 characters, so cutting to 250 may end it
        // mid-word or on a space.
        for (int word = 0; designation.size() < 250; ++word)
            designation += QStringLiteral("COMPOSANT%1 ").arg(word);
        designation = designation.left(250);
        document.lines[0].designation = designation;
        RecordingPage page(Width, Height);
        const PrinterFonts fonts(page);
        drawDatedLineDocument(page, fonts, document);

        const QFont &regular = fonts.font(PrinterFont::Arial030);
        QStringList pieces;
        int lastY = 0;
        for (const PageOperation &text : page.operations(PageOperation::Kind::Text)) {
            // Skips the number column, left of the separator at 827, and everything above the
            // first line at 1726.
            if (text.x < 827 || text.y < 1726)
                continue; // the header
            // Measured with the regular font, each piece must end at or before the frame's right
            // border at 4251.
            QVERIFY2(text.x + printedWidth(regular, text.text) <= 4251, qPrintable(text.text));
            // Each piece starts lower than the one before it.
            QVERIFY(text.y > lastY);
            lastY = text.y;
            pieces << text.text;
        }
        QVERIFY(pieces.size() > 2);
        QCOMPARE(pieces.first().left(10), designation.left(10));
        // trimmed drops a trailing space left by the cut; joined with spaces, the pieces must give
        // back the designation, with anything after it allowed.
        QVERIFY(pieces.join(u' ').startsWith(designation.trimmed()));
        QCOMPARE(pieces.last(), QStringLiteral("MEDICAMENT 2    2 CP"));
        // The second line is numbered 2 where it starts, after the wrapped first one.
        QCOMPARE(textAt(page, 566, page.findText(pieces.last())->y)->text, QStringLiteral("2"));
    }

    // F4 and the button print the act date's lines with the patient of the record header.
    void theWindowPrintsItsLinesUnderItsTitle_data() {
        // Each row names the line kind, whether F4 or the button prints, the band title expected,
        // and the lines to type, each split on four spaces into its two fields; "SIROP" alone
        // leaves the second field empty.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<QString>("bandTitle");
        QTest::addColumn<QStringList>("printed");
        QTest::newRow("prescription by F4") << "prescription" << true << "P  R  E  S  C  R  I  P  T  I  O  N"
                                            << QStringList{"DOLIPRANE 1G    1 CP MATIN", "SIROP    1 C SOIR"};
        QTest::newRow("prescription by button") << "prescription" << false << "P  R  E  S  C  R  I  P  T  I  O  N"
                                                << QStringList{"DOLIPRANE 1G    1 CP MATIN", "SIROP    1 C SOIR"};
        QTest::newRow("analyses, a line without result")
            << "analyses" << true << "A  N  A  L  Y  S  E  S" << QStringList{"DOLIPRANE 1G    1 CP MATIN", "SIROP"};
        QTest::newRow("radiology") << "radiology" << false << "R  A  D  I  O  L  O  G  I  E"
                                   << QStringList{"DOLIPRANE 1G    1 CP MATIN", "SIROP"};
    }
    void theWindowPrintsItsLinesUnderItsTitle() {
        QFETCH(QString, kind);
        QFETCH(bool, byKey);
        QFETCH(QString, bandTitle);
        QFETCH(QStringList, printed);
        // Any kind string other than analyses or radiology falls back to the prescription kind.
        const DatedLineKind &lineKind = kind == "analyses"    ? analysesKind()
                                        : kind == "radiology" ? radiologyKind()
                                                              : prescriptionKind();
        PrintCapture capture;
        capture.toRecording(Width, Height);
        // The window is tied to the program's record, whose patient name, age and date the sheet
        // must carry.
        DatedLineWindow window(lineKind, m_program->record);
        QVERIFY(showActive(window));
        for (const QString &line : printed) {
            const QStringList texts = line.split(QStringLiteral("    "));
            window.findChild<QLineEdit *>("firstField")->setText(texts[0]);
            // value(1) returns an empty string when the line has no second part.
            window.findChild<QLineEdit *>("secondField")->setText(texts.value(1));
            // Each saved pair becomes one line, numbered in the order it was saved.
            window.save();
        }
        if (byKey)
            QTest::keyClick(&window, Qt::Key_F4);
        else
            window.findChild<QPushButton *>("printButton")->click();
        QVERIFY(m_program->environment.messages().isEmpty());
        QCOMPARE(capture.dialogsAsked(), 1);
        const RecordingPage *page = capture.lastRecording();
        QVERIFY(page && page->ended());
        QVERIFY(page->findText("DUPONT JEAN"));
        QVERIFY(page->findText("45 ans"));
        QVERIFY(page->findText("15/03/2024"));
        QVERIFY(page->findText(bandTitle));
        for (int i = 0; i < printed.size(); ++i) {
            const PageOperation *line = page->findText(printed[i]);
            QVERIFY2(line, qPrintable(printed[i]));
            // Line i sits i steps of 117 below 1726 and is numbered i + 1 at x = 566.
            QCOMPARE(line->y, 1726 + i * 117);
            QVERIFY(textAt(*page, 566, line->y)->text == QString::number(i + 1));
        }
    }

    // A dose typed in micrograms keeps its micro sign in capitals: stored, listed and printed.
    void aDoseInMicrogramsKeepsItsMicroSignFromKeyboardToPaper() {
        PrintCapture capture;
        capture.toRecording(Width, Height);
        DatedLineWindow window(prescriptionKind(), m_program->record);
        QVERIFY(showActive(window));
        auto *first = window.findChild<QLineEdit *>("firstField");
        // Typed in lower case with the micro sign, U+00B5.
        typeText(first, QStringLiteral("salbutamol 100 µg"));
        QTest::keyClick(first, Qt::Key_Return);
        auto *second = window.findChild<QLineEdit *>("secondField");
        typeText(second, QStringLiteral("2 bouffées"));
        QTest::keyClick(second, Qt::Key_Return);
        QVERIFY(m_program->environment.messages().isEmpty());

        // Under Unicode case mapping, the micro sign's upper case is the Greek capital mu; the
        // expected dose keeps U+00B5, while every other letter, accented É included, is in
        // capitals.
        const QString dose = QStringLiteral("SALBUTAMOL 100 \u00B5G");
        // The same text is checked in three places: the stored row, the window's list, and the
        // record's prescription section, where the date leads the row.
        QCOMPARE(storedRows(Db::Dbord, "select pres,posol from fOrd"), Rows({{dose, "2 BOUFFÉES"}}));
        QCOMPARE(listRows(window.findChild<ReportList *>("linesList")), QList<QStringList>({{dose, "2 BOUFFÉES"}}));
        QCOMPARE(listRows(m_program->record.sectionList(Section::Prescription)),
                 QList<QStringList>({{"15/03/2024", dose, "2 BOUFFÉES"}}));
        QTest::keyClick(&window, Qt::Key_F4);
        // On the sheet, the two fields are joined by four spaces.
        QVERIFY(capture.lastRecording()->findText(dose + "    2 BOUFFÉES"));

        // The recording half is already checked at this point; only the PDF half needs the text
        // extractor.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed: the printed PDF cannot be read back");
        const QString pdf = m_program->environment.workingFolder() + QStringLiteral("/microgrammes.pdf");
        // Switching the capture to a PDF makes the next F4 write the file.
        capture.toPdf(pdf);
        QTest::keyClick(&window, Qt::Key_F4);
        QVERIFY2(pdfText(pdf).contains(dose), qPrintable(pdfText(pdf)));
    }

    void theDateOfTheSheetIsTheChosenDate() {
        // This row is stored before the window opens and dated differently from what the other
        // tests print, so its date can be offered and chosen.
        storeRow(Db::Dbord, {"7", "01/02/2024", "1706745600", "1", "AMOXICILLINE", "1 G"});
        PrintCapture capture;
        capture.toRecording(Width, Height);
        DatedLineWindow window(prescriptionKind(), m_program->record);
        chooseDate(window.findChild<QComboBox *>("dateChooser"), "01/02/2024");
        // print() is called directly, without showing the window.
        window.print();
        QVERIFY(capture.lastRecording()->findText("01/02/2024"));
        QVERIFY(capture.lastRecording()->findText("AMOXICILLINE    1 G"));
        // The date the other tests print must not appear on this sheet.
        QVERIFY(!capture.lastRecording()->findText("15/03/2024"));
    }

    void nothingToPrintAsksNoPrinter_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("F4") << true;
        QTest::newRow("button") << false;
    }
    void nothingToPrintAsksNoPrinter() {
        QFETCH(bool, byKey);
        PrintCapture capture;
        DatedLineWindow window(prescriptionKind(), m_program->record);
        QVERIFY(showActive(window));
        if (byKey)
            QTest::keyClick(&window, Qt::Key_F4);
        else
            window.findChild<QPushButton *>("printButton")->click();
        // Exactly one message, titled as an error, and no dialog.
        QCOMPARE(m_program->environment.messages().titles(), QStringList{"Erreur"});
        QCOMPARE(m_program->environment.messages().texts(), QStringList{NothingToPrint});
        QCOMPARE(capture.dialogsAsked(), 0);
    }

    void aCancelledDialogPrintsNothing() {
        storeRow(Db::Dbord, {"7", "15/03/2024", "1710460800", "1", "DOLIPRANE", "1 CP"});
        PrintCapture capture;
        // The capture answers its dialog with cancel.
        capture.cancel();
        DatedLineWindow window(prescriptionKind(), m_program->record);
        window.print();
        // The dialog is still asked once, but after the cancel nothing is recorded and no message
        // is shown.
        QCOMPARE(capture.dialogsAsked(), 1);
        QVERIFY(capture.recordings().empty());
        QVERIFY(m_program->environment.messages().isEmpty());
    }

    void aPrintedSheetCarriesThePatientAndTheLines() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed: the printed PDF cannot be read back");
        storeRow(Db::Dbord, {"7", "15/03/2024", "1710460800", "1", "DOLIPRANE 1G", "1 CP MATIN ET SOIR"});
        storeRow(Db::Dbord, {"7", "15/03/2024", "1710460800", "2", "AMOXICILLINE 500", "2 GELULES PAR JOUR"});
        // The letterhead is the practice's own, drawn as text.
        setPracticeDetails({"Cabinet Médical des Lilas", "Pédiatrie", "3, allée de l'Orangerie", "44000 Nantes",
                            "Tél. : 02 40 11 22 33", ""});
        const QString pdf = m_program->environment.workingFolder() + QStringLiteral("/ordonnance.pdf");
        PrintCapture capture;
        capture.toPdf(pdf);
        DatedLineWindow window(prescriptionKind(), m_program->record);
        window.print();
        const QString text = pdfText(pdf);
        // The expected strings use single spaces where the drawn texts have two or four, relying
        // on the extracted text to give one.
        for (const QString expected :
             {"Cabinet Médical des Lilas", "Pédiatrie", "3, allée de l'Orangerie", "44000 Nantes",
              "Tél. : 02 40 11 22 33", "DATE :", "DUPONT JEAN", "45 ans", "15/03/2024", "NOM ET PRENOMS: M.",
              "Age:", "DOLIPRANE 1G 1 CP MATIN ET SOIR", "AMOXICILLINE 500 2 GELULES PAR JOUR"})
            QVERIFY2(text.contains(expected), qPrintable(expected + " not in: " + text));
    }

private:
    std::unique_ptr<ClinicalProgram> m_program;
};

// QTEST_MAIN provides main, and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(TestPrescriptionPrint)
#include "TestPrescriptionPrint.moc"
