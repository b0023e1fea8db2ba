/*
 * Checks where documents land on a printed sheet. drawSingleDocument draws on a RecordingPage,
 * which records each text and line with its place, font, colours and page. The namespace helpers
 * keep only what the document itself draws: everything below the letterhead box, plus its date.
 * The window tests go through PrintCapture, which counts the print dialogs asked and either
 * records the printing or writes it to a PDF. Through it the tests show that F4 and the print
 * buttons print the stored document of the date shown. Places are in dots of a 600 dpi A4 sheet,
 * using the X and Y units given below.
 */
#include "documents/AppointmentWindow.h"
#include "documents/DocumentPrint.h"
#include "documents/LetterWindow.h"
#include "documents/SevenLineWindow.h"
#include "print/PracticeDetails.h"
#include "print/PrinterFonts.h"
#include "print/TextWrap.h"
#include "print/Units.h"
#include "record/ClinicalTestHelpers.h"
#include "support/PrintCapture.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

Q_DECLARE_METATYPE(Letterhead)

namespace {

// An A4 sheet at 600 dots per inch: W = 4960, so X(1) = 236 and Y(1) = 167.
constexpr int Width = 4960;
constexpr int Height = 7016;
constexpr int TextX = 827;                                              // X(3.5)
// Y(8) = 8 × 167 ≈ 1336, and each next line is about 0.7 × 167 ≈ 117 lower. The values are rounded
// from the exact unit, which is why the last step gives 2037.
const QList<int> SevenLineYs{1336, 1453, 1570, 1687, 1804, 1921, 2037}; // Y(8 + 0.7 k)

const QString Today = QStringLiteral("15/03/2024");
// The trailing space is part of the text compared.
const QString NothingToPrint = QStringLiteral("Il n'y a rien à imprimer ! ");

constexpr int LetterheadBottom = 835; // Y(5)
constexpr int DateX = 3448;           // X(14.6)

// What the document draws itself: the letterhead's own texts and rules, inside its box at the top of
// the sheet, are the letterhead tests' concern; the document draws only its date there.
bool drawnByTheDocument(const PageOperation &operation) {
    // A line is judged by its starting y alone. Only texts can pass by standing at the date's x.
    return operation.y >= LetterheadBottom || (operation.kind == PageOperation::Kind::Text && operation.x == DateX);
}

QList<QLine> linesOf(const RecordingPage &page) {
    QList<QLine> lines;
    for (const PageOperation &line : page.operations(PageOperation::Kind::Line))
        if (drawnByTheDocument(line))
            lines << QLine(line.x, line.y, line.x2, line.y2);
    return lines;
}

// The texts of a page in drawing order, each with its place.
QList<std::tuple<QString, int, int>> textsOf(const RecordingPage &page) {
    QList<std::tuple<QString, int, int>> texts;
    for (const PageOperation &text : page.operations(PageOperation::Kind::Text))
        if (drawnByTheDocument(text))
            texts.append({text.text, text.x, text.y});
    return texts;
}

// How many times the practice's letterhead was drawn.
int letterheadsOn(const RecordingPage &page) {
    int count = 0;
    for (const PageOperation &text : page.operations(PageOperation::Kind::Text))
        count += text.y < LetterheadBottom && text.text == samplePracticeDetails().doctor;
    return count;
}

// The text of a printed PDF with its lines as laid out on the sheet.
QString pdfLayoutText(const QString &pdf) {
    QProcess process;
    // Runs pdftotext with -layout and "-" as output, so the text comes back on standard output.
    // The wait has no time limit. pdftotext ends each page with a form feed.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

void storeSevenLines(Db file, const QString &date, const QStringList &lines) {
    // Stores patient 7, the date and its date number from dateNumberText, followed by the lines as
    // asSevenLines lays them out.
    storeRow(file, QStringList{"7", date, dateNumberText(date)} + asSevenLines(lines));
}

void press(QWidget &window, bool byKey) {
    if (byKey)
        QTest::keyClick(&window, Qt::Key_F4);
    else
        window.findChild<QPushButton *>("printButton")->click();
}

} // namespace

class TestDocumentPrint : public QObject {
    Q_OBJECT

private slots:
    void init() { m_program = std::make_unique<ClinicalProgram>(); }
    void cleanup() { m_program.reset(); }

    // The letterhead in its 16 x 5 box at (1, 0), the date on its line, the rule at y 6, then the
    // lines at x 3.5 every 0.7 from y 8 (y 9 under a letter's recipient at y 7).
    void drawsEachDocumentAtItsPlaces_data() {
        QTest::addColumn<Letterhead>("letterhead");
        QTest::addColumn<double>("dateY");
        QTest::addColumn<int>("printedDateY");
        // A date y of 1.7 gives 1.7 × 167 ≈ 284, and 1.4 gives about 234.
        QTest::newRow("certificate") << Letterhead::Certificate << 1.7 << 284;
        QTest::newRow("sick leave: the date 0.3 higher") << Letterhead::SickLeave << 1.4 << 234;
        QTest::newRow("appointment card") << Letterhead::Appointment << 1.4 << 234;
    }
    void drawsEachDocumentAtItsPlaces() {
        QFETCH(Letterhead, letterhead);
        QFETCH(double, dateY);
        QFETCH(int, printedDateY);
        const QStringList lines{"UN", "", "TROIS", "QUATRE", "CINQ", "SIX", "SEPT"};
        RecordingPage page(Width, Height);
        const PrinterFonts fonts(page);
        // With no recipient (std::nullopt), the seven lines start at y 8, one per entry of
        // SevenLineYs.
        drawSingleDocument(page, fonts, {letterhead, dateY, Today, std::nullopt, lines});

        QCOMPARE(letterheadsOn(page), 1);
        // The rule runs from X(2) = 472 to X(18) = 4251 at Y(6) = 1002.
        QCOMPARE(linesOf(page), QList<QLine>{QLine(472, 1002, 4251, 1002)});
        QList<std::tuple<QString, int, int>> expected{{Today, 3448, printedDateY}};
        for (int line = 0; line < lines.size(); ++line)
            expected.append({lines[line], TextX, SevenLineYs[line]});
        // Every line is drawn, including the empty second one, so each later line keeps its own
        // row.
        QCOMPARE(textsOf(page), expected);
        for (const PageOperation &text : page.operations(PageOperation::Kind::Text)) {
            if (!drawnByTheDocument(text))
                continue;
            // Every text the document draws is in Arial030, black on white.
            QCOMPARE(text.font, fonts.font(PrinterFont::Arial030));
            QCOMPARE(text.color, QColor(Qt::black));
            QCOMPARE(text.background, QColor(Qt::white));
        }
        QCOMPARE(page.pageCount(), 1);
    }

    void aLetterPrintsItsRecipientAboveItsLines() {
        RecordingPage page(Width, Height);
        // The recipient stands at Y(7) = 1169 after "DESTINATAIRE : ". The lines start two units
        // lower, at Y(9) = 1503, then 1620.
        drawSingleDocument(page, PrinterFonts(page), {Letterhead::Letter, 1.4, Today, "DR MARTIN", {"A", "B"}});
        QCOMPARE(letterheadsOn(page), 1);
        QCOMPARE(textsOf(page), (QList<std::tuple<QString, int, int>>{{Today, 3448, 234},
                                                                      {"DESTINATAIRE : DR MARTIN", TextX, 1169},
                                                                      {"A", TextX, 1503},
                                                                      {"B", TextX, 1620}}));
    }

    // A recipient wider than the rule wraps under itself at x 3.5 like the lines, the letter's lines start
    // two units under its last piece, and one too long for the sheet goes on on a new sheet under the same
    // letterhead, date and rule. Nothing of it is lost.
    void aLongRecipientWrapsInsideTheFrame_data() {
        QTest::addColumn<QString>("recipient");
        QTest::addColumn<int>("recipientPieces");
        QTest::addColumn<int>("sheets");
        QTest::newRow("one line") << "DR MARTIN" << 1 << 1;
        // About 80 characters in Arial030 run past X(18), the rule's right end, so the recipient
        // wraps into two pieces.
        QTest::newRow("about 80 characters: two lines")
            << "DOCTEUR JEAN-BAPTISTE DE LA FONTAINE, SERVICE DE CARDIOLOGIE, CENTRE HOSPITALIER" << 2 << 1;
        QTest::newRow("longer than the sheet")
            << QStringLiteral("CENTRE HOSPITALIER ").repeated(200).trimmed() << -1 << 2;
    }
    void aLongRecipientWrapsInsideTheFrame() {
        QFETCH(QString, recipient);
        QFETCH(int, recipientPieces);
        QFETCH(int, sheets);
        const QStringList lines{"LIGNE UN", "LIGNE DEUX"};
        RecordingPage page(Width, Height);
        const PrinterFonts fonts(page);
        drawSingleDocument(page, fonts, {Letterhead::Letter, 1.4, Today, recipient, lines});
        const Units u(Width);
        const QFontMetricsF metrics(fonts.font(PrinterFont::Arial030));

        QList<PageOperation> pieces;
        for (const PageOperation &text : page.operations(PageOperation::Kind::Text)) {
            // The date is skipped by its text, so each remaining text is a recipient piece or a
            // line, in drawing order.
            if (!drawnByTheDocument(text) || text.text == Today)
                continue;
            QCOMPARE(text.x, TextX);
            // Every piece ends at or before X(18), the right end of the rule.
            QVERIFY2(text.x + metrics.horizontalAdvance(text.text) <= u.x(18), qPrintable(text.text));
            // Every piece also stands above the bottom 200 dots of the sheet, that is, above 7016
            // − 200 = 6816.
            QVERIFY(text.y < Height - 200);
            pieces << text;
        }
        QVERIFY(pieces.size() > lines.size());
        // All the texts before the two letter lines are recipient pieces.
        const qsizetype recipientCount = pieces.size() - lines.size();
        if (recipientPieces > 0)
            QCOMPARE(int(recipientCount), recipientPieces);
        QStringList recipientTexts;
        for (qsizetype i = 0; i < recipientCount; ++i)
            recipientTexts << pieces[i].text;
        // Joined with spaces, the pieces give back the whole recipient, so wrapping breaks only at
        // spaces and drops nothing else.
        QCOMPARE(recipientTexts.join(u' '), "DESTINATAIRE : " + recipient);
        QCOMPARE(pieces[recipientCount].text, lines[0]);
        QCOMPARE(pieces[recipientCount + 1].text, lines[1]);

        // On the first sheet the pieces stand every 0.7 from y 7; after a break, every 0.7 from y 8.
        const PageOperation &lastRecipientPiece = pieces[recipientCount - 1];
        int onSheet = 0;
        for (qsizetype i = 0; i < recipientCount; ++i) {
            // onSheet counts the pieces on the current sheet and restarts at 0 when the page
            // number changes.
            onSheet = i > 0 && pieces[i].page != pieces[i - 1].page ? 0 : onSheet;
            QCOMPARE(pieces[i].y, u.y((pieces[i].page == 0 ? 7 : 8) + onSheet++ * 0.7));
        }
        QCOMPARE(pieces[recipientCount].page, lastRecipientPiece.page);
        // The first line is two units under the last recipient piece. With two pieces on sheet 0,
        // it stands at 7 + 0.7 + 2 = 9.7, and the next line at 10.4.
        QCOMPARE(pieces[recipientCount].y, u.y((lastRecipientPiece.page == 0 ? 7 : 8) + (onSheet - 1) * 0.7 + 2));
        QCOMPARE(pieces[recipientCount + 1].y, u.y((lastRecipientPiece.page == 0 ? 7 : 8) + onSheet * 0.7 + 2));

        QCOMPARE(page.pageCount(), sheets);
        // Each sheet repeats the letterhead, the rule and the date.
        QCOMPARE(letterheadsOn(page), sheets);
        QCOMPARE(linesOf(page).size(), sheets);
        int dates = 0;
        for (const PageOperation &text : page.operations(PageOperation::Kind::Text))
            dates += text.text == Today && text.x == DateX;
        QCOMPARE(dates, sheets);
    }

    // A line wider than the rule wraps under itself; lines past the foot of the sheet go on on a new
    // sheet under the same letterhead. Nothing typed is lost.
    void longTextsStayInsideTheFrameAndOnPaper() {
        const QString word = QStringLiteral("REPOS ");
        // Sixty REPOS words make a line far wider than the 4251 − 827 = 3424 dots between X(3.5)
        // and X(18).
        const QString longLine = word.repeated(60).trimmed();
        RecordingPage page(Width, Height);
        const PrinterFonts fonts(page);
        // Twenty such lines wrap into more pieces than one sheet can hold, forcing at least one
        // new sheet.
        drawSingleDocument(page, fonts, {Letterhead::Certificate, 1.7, Today, std::nullopt, QStringList(20, longLine)});
        const QFontMetricsF metrics(fonts.font(PrinterFont::Arial030));
        QStringList pieces;
        for (const PageOperation &text : page.operations(PageOperation::Kind::Text)) {
            if (text.text == Today || !drawnByTheDocument(text))
                continue;
            QCOMPARE(text.x, TextX);
            QVERIFY(text.x + metrics.horizontalAdvance(text.text) <= 4251);
            QVERIFY(text.y < Height - 200);
            pieces << text.text;
        }
        QVERIFY(pieces.size() > 20);
        // The pieces joined with spaces equal the twenty lines joined with spaces, so nothing is
        // dropped.
        QCOMPARE(pieces.join(' '), QStringList(20, longLine).join(' '));
        QVERIFY(page.pageCount() > 1);
        QCOMPARE(letterheadsOn(page), page.pageCount());
        QCOMPARE(linesOf(page).size(), page.pageCount());

        // A word wider than the whole line is cut where it reaches the edge.
        const QString word300 = QString(300, QLatin1Char('W'));
        // wrapToWidth is called directly, with 3424 dots, the room between X(3.5) and X(18), for
        // both width arguments.
        const QStringList cut = wrapToWidth(word300, fonts.font(PrinterFont::Arial030), 4251 - TextX, 4251 - TextX);
        QVERIFY(cut.size() > 1);
        // Joined without a separator, the pieces give back all 300 W: the word is split, not
        // shortened.
        QCOMPARE(cut.join(QString()), word300);
    }

    // F4 and the button print the stored document of the date shown, not the lines being typed.
    void aSevenLineWindowPrintsTheStoredDocument_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<int>("dateY");
        QTest::newRow("certificate by F4") << "certificate" << true << 284;
        QTest::newRow("sick leave by button") << "sick leave" << false << 234;
    }
    void aSevenLineWindowPrintsTheStoredDocument() {
        QFETCH(QString, kind);
        QFETCH(bool, byKey);
        QFETCH(int, dateY);
        // The kind chosen also names the table the stored document goes into.
        const SevenLineKind &lineKind = kind == "certificate" ? certificateKind() : sickLeaveKind();
        storeSevenLines(lineKind.table.db, Today, {"STOCKE 1", "STOCKE 2"});
        PrintCapture capture;
        // Printing is recorded on a page of the same 4960 by 7016 size, so places can be compared
        // with the constants above.
        capture.toRecording(Width, Height);
        SevenLineWindow window(lineKind, m_program->record);
        QVERIFY(showActive(window));
        // Text typed but not saved must not reach the sheet.
        window.findChild<QLineEdit *>("line1")->setText("PAS SAUVE");
        press(window, byKey);
        QVERIFY(m_program->environment.messages().isEmpty());
        QCOMPARE(capture.dialogsAsked(), 1);
        const RecordingPage *page = capture.lastRecording();
        QVERIFY(page && page->ended());
        // The certificate's date stands at 284 and the sick leave's at 234, as in
        // drawsEachDocumentAtItsPlaces.
        QCOMPARE(page->findText(Today)->y, dateY);
        QCOMPARE(page->findText("STOCKE 1")->y, SevenLineYs[0]);
        QCOMPARE(page->findText("STOCKE 2")->y, SevenLineYs[1]);
        QVERIFY(!page->findText("PAS SAUVE"));
        // Eight texts: the date, the two stored lines and five empty lines.
        QCOMPARE(textsOf(*page).size(), 8);

        // Deleted, but still listed: still printed until the document is shown again.
        QTest::keyClick(&window, Qt::Key_Delete, Qt::AltModifier);
        // Calling print() directly asks for a second dialog.
        window.print();
        QCOMPARE(capture.dialogsAsked(), 2);
        QVERIFY(capture.lastRecording()->findText("STOCKE 1"));
    }

    void nothingListedAsksNoPrinter_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("byKey");
        QTest::newRow("certificate by F4") << "certificate" << true;
        QTest::newRow("sick leave by button") << "sick leave" << false;
        QTest::newRow("letter, date without letter, by F4") << "letter" << true;
        QTest::newRow("letter, empty date: the grey rows are no letter") << "letter, no date" << false;
        QTest::newRow("appointment, date without appointment, by button") << "appointment" << false;
    }
    void nothingListedAsksNoPrinter() {
        QFETCH(QString, window);
        QFETCH(bool, byKey);
        // Documents of other dates do not count.
        storeSevenLines(Db::Dbcertif, "01/02/2024", {"AUTRE DATE"});
        storeSevenLines(Db::Dbconge, "01/02/2024", {"AUTRE DATE"});
        // The letter row carries the recipient DR and the subject OBJET before its lines. The
        // appointment row has no hour.
        storeRow(Db::DbLR, QStringList{"7", "01/02/2024", "1706745600", "DR", "OBJET"} + asSevenLines({"X"}));
        storeRow(Db::Dbrv, {"7", "01/02/2024", "1706745600", "", "VACCIN", ""});
        PrintCapture capture;
        // Each window is held as a SectionWindow, so one pointer serves all three window types.
        std::unique_ptr<SectionWindow> shown;
        if (window.startsWith("letter"))
            shown = std::make_unique<LetterWindow>(m_program->record);
        else if (window == "appointment")
            shown = std::make_unique<AppointmentWindow>(m_program->record);
        else
            shown = std::make_unique<SevenLineWindow>(window == "certificate" ? certificateKind() : sickLeaveKind(),
                                                      m_program->record);
        QVERIFY(showActive(*shown));
        if (window == "letter, no date")
            shown->findChild<QLineEdit *>("dateField")->clear();
        press(*shown, byKey);
        QCOMPARE(m_program->environment.messages().titles(), QStringList{"Erreur"});
        QCOMPARE(m_program->environment.messages().texts(), QStringList{NothingToPrint});
        // The error is shown before any print dialog, so none is asked.
        QCOMPARE(capture.dialogsAsked(), 0);
    }

    // The letter of the date typed, with the recipient as it stands in its field.
    void theLetterPrintsTheListedLinesOfTheDateTyped() {
        storeRow(Db::DbLR, QStringList{"7", "02/01/2024", "1704153600", "DR A", "OBJET"} +
                               asSevenLines({"PREMIERE", "", "TROISIEME"}));
        storeRow(Db::DbLR, QStringList{"7", Today, "1710460800", "DR B", "OBJET"} + asSevenLines({"AUTRE"}));
        PrintCapture capture;
        capture.toRecording(Width, Height);
        LetterWindow window(m_program->record);
        QVERIFY(showActive(window));
        // Setting the date text, with no Enter, is enough to choose which stored letter prints.
        window.findChild<QLineEdit *>("dateField")->setText("02/01/2024");
        window.findChild<QLineEdit *>("recipientField")->setText("DR NON SAUVE");
        QTest::keyClick(&window, Qt::Key_F4);
        const RecordingPage *page = capture.lastRecording();
        QVERIFY(page);
        // The recipient printed is the field's unsaved DR NON SAUVE, while the lines are the
        // stored ones, with the empty second line keeping its row.
        QCOMPARE(textsOf(*page), (QList<std::tuple<QString, int, int>>{{"02/01/2024", 3448, 234},
                                                                       {"DESTINATAIRE : DR NON SAUVE", TextX, 1169},
                                                                       {"PREMIERE", TextX, 1503},
                                                                       {"", TextX, 1620},
                                                                       {"TROISIEME", TextX, 1737}}));
    }

    // The card of the appointment stored for the date shown, dated today.
    void theAppointmentCardNamesThePatientTheDateTheHourAndTheReason() {
        // The stored row carries a note from the doctor, which the card leaves out.
        storeRow(Db::Dbrv, {"7", "15/01/2025", "1736899200", "10H30", "CONTROLE", "NOTE DU MEDECIN"});
        PrintCapture capture;
        capture.toRecording(Width, Height);
        AppointmentWindow window(m_program->record);
        QVERIFY(showActive(window));
        clickRow(window.findChild<ReportList *>("appointmentList"), 0);
        window.findChild<QLineEdit *>("reasonField")->setText("PAS SAUVE");
        window.findChild<QPushButton *>("printButton")->click();
        QVERIFY(m_program->environment.messages().isEmpty());
        const RecordingPage *page = capture.lastRecording();
        QVERIFY(page);
        QCOMPARE(letterheadsOn(*page), 1);
        // The card is dated Today, the day it prints, not the appointment's date. Its four lines
        // start at Y(8), like a certificate's.
        QCOMPARE(textsOf(*page),
                 (QList<std::tuple<QString, int, int>>{{Today, 3448, 234},
                                                       {"PATIENT : DUPONT JEAN", TextX, 1336},
                                                       {"DATE DU RENDEZ-VOUS : 15/01/2025", TextX, 1453},
                                                       {"HEURE : 10H30", TextX, 1570},
                                                       {"MOTIF : CONTROLE", TextX, 1687}}));
    }

    // On paper: one page holding the date and the lines.
    void aCertificateReachesPaper() {
        storeSevenLines(Db::Dbcertif, Today, {"CERTIFIE APTE AU SPORT", "L'ENFANT \"DUPONT\"; SANS RESERVE"});
        PrintCapture capture;
        // The PDF is written to the environment's working folder.
        const QString pdf = m_program->environment.workingFolder() + QStringLiteral("/certificat.pdf");
        capture.toPdf(pdf);
        SevenLineWindow window(certificateKind(), m_program->record);
        window.print();
        const QString text = pdfLayoutText(pdf);
        QVERIFY2(text.contains("CERTIFIE APTE AU SPORT"), qPrintable(text));
        // Quotes and a semicolon reach the PDF text unchanged.
        QVERIFY(text.contains("L'ENFANT \"DUPONT\"; SANS RESERVE"));
        QVERIFY(text.contains(Today));
        // One form feed from pdftotext means one printed page.
        QCOMPARE(text.count(QLatin1Char('\f')), 1);
    }

private:
    std::unique_ptr<ClinicalProgram> m_program;
};

QTEST_MAIN(TestDocumentPrint)
#include "TestDocumentPrint.moc"
