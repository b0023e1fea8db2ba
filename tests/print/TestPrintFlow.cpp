/*
 * Drives printDocument through a PrintCapture that stands in for the print dialog, and a
 * TestEnvironment that collects the messages shown. Some jobs end before anything is drawn:
 * nothing to print, a cancelled dialog, or no capture at all. The others run the draw callback on
 * a RecordingPage, and the tests then inspect that page's recorded operations. A few tests drive a
 * RecordingPage directly to check scaling between resolutions, the page-break helper and
 * right-aligned amounts. The job tests and the scaling test both use drawSampleDocument, so they
 * see the same operation sequence.
 */
#include "print/Letterheads.h"
#include "print/PrintFlow.h"
#include "print/RecordingPage.h"
#include "print/TableRows.h"
#include "print/Units.h"
#include "support/PrintCapture.h"
#include "support/TestEnvironment.h"
#include "ui/PrintNotice.h"

#include <QtTest>

namespace {

// A small single document in the way the real ones are laid out: letterhead, a boxed title block, a
// body in printer font 70.
void drawSampleDocument(Page &page, const PrinterFonts &fonts) {
    // Units turns layout units into device pixels of this page, so the same calls land
    // proportionally on any resolution.
    const Units u(page);
    drawLetterhead(page, Letterhead::Prescription);
    page.setFont(fonts.font(PrinterFont::Arial030));
    page.drawText(u.x(14.6), u.y(2.12), QStringLiteral("15/03/2024"));
    // Two offsets, each rounded on its own. The two frame lines below are 1.4 units apart, and the
    // label and name sit 0.4 below the upper one.
    const int y = u.y(4) + u.y(3);
    page.drawLine(u.x(2), y, u.x(18), y);
    page.drawLine(u.x(2), y + u.y(1.4), u.x(18), y + u.y(1.4));
    page.setFont(fonts.font(PrinterFont::Verdana030Bold));
    page.drawText(u.x(2.5), y + u.y(0.4), QStringLiteral("NOM ET PRENOMS:  M.  "));
    page.setFont(fonts.font(PrinterFont::Arial030));
    page.drawText(u.x(7), y + u.y(0.4), QStringLiteral("DUPONT JEAN"));
    page.drawText(u.x(5.7), y + u.y(3), QStringLiteral("DOLIPRANE 1 G    1 CP 3 FOIS PAR JOUR"));
}

} // namespace

class TestPrintFlow : public QObject {
    Q_OBJECT

private slots:
    // Both objects are rebuilt for each test, so dialogsAsked starts at zero and no message
    // carries over from an earlier test.
    void init() {
        m_env = std::make_unique<TestEnvironment>();
        m_capture = std::make_unique<PrintCapture>();
    }
    void cleanup() {
        // Released in the reverse order of their creation.
        m_capture.reset();
        m_env.reset();
    }

    // A count of zero and a negative count are both treated as nothing to print.
    void nothingToPrintSaysSoAndAsksNoPrinter_data() {
        QTest::addColumn<int>("count");
        QTest::newRow("empty list") << 0;
        QTest::newRow("negative count") << -1;
    }
    void nothingToPrintSaysSoAndAsksNoPrinter() {
        QFETCH(int, count);
        bool drawn = false;
        const PrintOutcome outcome = printDocument(count, [&](Page &, const PrinterFonts &) { drawn = true; });
        QCOMPARE(outcome.status, PrintOutcome::NothingToPrint);
        QVERIFY(!drawn);
        QCOMPARE(m_capture->dialogsAsked(), 0);
        QVERIFY(m_env->messages().isEmpty()); // the window tells it
        // toldPrintOutcome returns false for this outcome but shows exactly one error box with
        // only an OK button. Until this call nothing was shown, so printDocument itself stays
        // silent.
        QVERIFY(!toldPrintOutcome(outcome));
        QCOMPARE(m_env->messages().titles(), QStringList{"Erreur"});
        QCOMPARE(m_env->messages().texts(), QStringList{QString::fromUtf8("Il n'y a rien à imprimer ! ")});
        QCOMPARE(m_env->messages().shown.first().buttons, Messages::Buttons::Ok);
    }

    void aCancelledDialogPrintsNothingAndSaysNothing() {
        // The next dialog reports a cancel: no callback, no recording and no message, only the one
        // dialog asked.
        m_capture->cancel();
        bool drawn = false;
        QVERIFY(!printDocument(3, [&](Page &, const PrinterFonts &) { drawn = true; }));
        QVERIFY(!drawn);
        QCOMPARE(m_capture->dialogsAsked(), 1);
        QVERIFY(m_capture->recordings().empty());
        QVERIFY(m_env->messages().isEmpty());
    }

    void withoutACaptureTheTestProgramNeverOpensARealDialog() {
        // With no capture installed, printDocument returns false without calling the callback, and
        // the QFAIL inside the callback turns any call into a failure.
        m_capture.reset();
        QVERIFY(!printDocument(1, [](Page &, const PrinterFonts &) { QFAIL("nothing may be drawn"); }));
        QVERIFY(m_env->messages().isEmpty());
    }

    void aJobLoadsTheFontsOfItsOwnPageDrawsAndEnds_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("screenDpi");
        QTest::addColumn<int>("bodyPixels");
        // The expected pixels are 50 points at width 4960 or 25 at 2480, times screenDpi / 72: 50
        // × 96 / 72 ≈ 66.7 → 67, 50 × 120 / 72 ≈ 83.3 → 83, 25 × 96 / 72 ≈ 33.3 → 33.
        QTest::newRow("A4 at 600 dpi") << 4960 << 96 << 67;
        QTest::newRow("A4 at 300 dpi") << 2480 << 96 << 33;
        QTest::newRow("A4 at 600 dpi, 120 dpi screen") << 4960 << 120 << 83;
    }
    void aJobLoadsTheFontsOfItsOwnPageDrawsAndEnds() {
        QFETCH(int, width);
        QFETCH(int, screenDpi);
        QFETCH(int, bodyPixels);
        // The height keeps the A4 ratio: 4960 gives 7016 and 2480 gives 3508.
        m_capture->toRecording(width, width * 7016 / 4960, screenDpi);
        int drawnOnWidth = 0;
        QVERIFY(printDocument(1, [&](Page &page, const PrinterFonts &fonts) {
            drawnOnWidth = page.width();
            // The fonts handed in are built for this very page, so their size follows its width
            // and the capture's screen resolution.
            QCOMPARE(fonts.font(PrinterFont::Arial030).pixelSize(), bodyPixels);
            drawSampleDocument(page, fonts);
        }));
        QCOMPARE(drawnOnWidth, width);
        QCOMPARE(m_capture->dialogsAsked(), 1);
        QCOMPARE(m_capture->recordings().size(), size_t(1));
        const RecordingPage &job = *m_capture->lastRecording();
        // A finished job is marked ended, its last operation is EndJob, and this document fills
        // one page.
        QVERIFY(job.ended());
        QCOMPARE(job.operations().last().kind, PageOperation::Kind::EndJob);
        QCOMPARE(job.pageCount(), 1);
        const PageOperation *name = job.findText(QStringLiteral("DUPONT JEAN"));
        QVERIFY(name);
        QCOMPARE(name->font.pixelSize(), bodyPixels);
        // The text is recorded black on a white background of its own.
        QCOMPARE(name->color, QColor(0, 0, 0));
        QCOMPARE(name->background, QColor(255, 255, 255));
        QVERIFY(m_env->messages().isEmpty());
    }

    void everyJobGetsFreshFontsForItsPrinter() {
        QList<int> bodyPixels;
        const auto draw = [&](Page &, const PrinterFonts &fonts) {
            bodyPixels << fonts.font(PrinterFont::Arial030).pixelSize();
        };
        // No screen resolution is given here; the expected 67 and 33 match the 96 dpi rows above.
        // Different sizes for the two jobs show that fonts are not kept from one job to the next.
        m_capture->toRecording(4960, 7016);
        QVERIFY(printDocument(1, draw));
        m_capture->toRecording(2480, 3508);
        QVERIFY(printDocument(1, draw));
        QCOMPARE(bodyPixels, (QList<int>{67, 33}));
        QCOMPARE(m_capture->recordings().size(), size_t(2));
    }

    // Printers of different resolutions give the same document on paper: every position and size,
    // taken as a fraction of the printable width, stays within a pixel's rounding.
    void theSameDocumentScalesWithTheResolution() {
        RecordingPage fine(4960, 7016);
        RecordingPage coarse(2480, 3508);
        drawSampleDocument(fine, PrinterFonts(fine));
        drawSampleDocument(coarse, PrinterFonts(coarse));
        // Equal counts and the same order let operations be paired by index.
        QCOMPARE(coarse.operations().size(), fine.operations().size());
        for (int i = 0; i < fine.operations().size(); ++i) {
            const PageOperation &a = fine.operations()[i];
            const PageOperation &b = coarse.operations()[i];
            QCOMPARE(b.kind, a.kind);
            QCOMPARE(b.text, a.text);
            const QList<std::pair<int, int>> measures{{a.x, b.x},   {a.y, b.y},         {a.x2, b.x2},
                                                      {a.y2, b.y2}, {a.width, b.width}, {a.height, b.height}};
            // Each coarse value is off by at most half a pixel, which doubles to one, and the fine
            // value adds its own half. For example, 1.2 units give 283 on the fine page and 142 on
            // the coarse one: |283 − 284| = 1.
            for (const auto &[onFine, onCoarse] : measures)
                QVERIFY2(qAbs(onFine - 2 * onCoarse) <= 2,
                         qPrintable(QStringLiteral("operation %1: %2 vs %3").arg(i).arg(onFine).arg(onCoarse)));
            if (a.kind == PageOperation::Kind::Text) {
                QCOMPARE(b.font.family(), a.font.family());
                // Font heights are rounded twice (points, then pixels): within 3 pixels of twice the coarse.
                QVERIFY(qAbs(a.font.pixelSize() - 2 * b.font.pixelSize()) <= 3);
            }
        }
    }

    void aFullPageBreaksBeforeTheNextRow_data() {
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("breaks");
        // H = 7016: rows may go down to 6816.
        QTest::newRow("well above the margin") << 1236 << false;
        // The break happens at position ≥ 6816, that is within 200 pixels of the bottom; 6815
        // still fits.
        QTest::newRow("one pixel above the margin") << 6815 << false;
        QTest::newRow("exactly at the margin") << 6816 << true;
        QTest::newRow("past the margin") << 6900 << true;
    }
    void aFullPageBreaksBeforeTheNextRow() {
        QFETCH(int, y);
        QFETCH(bool, breaks);
        RecordingPage page(4960, 7016);
        const PrinterFonts fonts(page);
        page.setFont(fonts.font(PrinterFont::Arial030));
        QList<int> framesClosedAt;
        int headers = 0;
        int position = y;
        // When full, the helper closes the open frame at the old position, starts a page, lets the
        // header draw, and takes the header's returned y as the new position. It returns whether
        // it broke.
        const bool broke = startNewPageWhenFull(
            page, position, [&](int frameBottom) { framesClosedAt << frameBottom; },
            [&] {
                ++headers;
                drawLetterhead(page, Letterhead::Journals);
                return 1236;
            });
        QCOMPARE(broke, breaks);
        QCOMPARE(framesClosedAt, breaks ? QList<int>{y} : QList<int>{});
        QCOMPARE(headers, breaks ? 1 : 0);
        QCOMPARE(page.pageCount(), breaks ? 2 : 1);
        QCOMPARE(position, breaks ? 1236 : y);
        if (breaks) {
            // setFont is not recorded as an operation, so the page break comes first, ahead of the
            // letterhead drawn on the new page.
            QCOMPARE(page.operations().first().kind, PageOperation::Kind::NewPage);
            // Pages count from 0, so the letterhead lies on the second page.
            QCOMPARE(page.operations().last().page, 1);
            // The font stays across the new page.
            page.drawText(0, position, QStringLiteral("X"));
            QCOMPARE(page.operations().last().font, fonts.font(PrinterFont::Arial030));
        }
    }

    void amountsAreRightAlignedOneCharacterAtATime_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QList<int>>("positions"); // x of each character, first to last
        // W = 4960: the last character 43 pixels left of the column's end, each earlier one 38 further.
        QTest::newRow("grouped amount keeps its space as one step")
            << "1 500.00" << QList<int>{1691, 1729, 1767, 1805, 1843, 1881, 1919, 1957};
        QTest::newRow("six characters") << "150.00" << QList<int>{1767, 1805, 1843, 1881, 1919, 1957};
        QTest::newRow("one character") << "0" << QList<int>{1957};
        QTest::newRow("empty cell draws nothing") << "" << QList<int>{};
    }
    void amountsAreRightAlignedOneCharacterAtATime() {
        QFETCH(QString, amount);
        QFETCH(QList<int>, positions);
        RecordingPage page(4960, 7016);
        // The right edge is at 2000 and the left at 1528, which is 2000 − 2 × 236.
        drawRightAligned(page, 2000 - 472, 2000, 1236, amount); // a column two units wide
        QList<int> xs;
        QString text;
        // Characters are recorded rightmost first, one operation each, so prepending restores both
        // the reading order and the left-to-right x list.
        for (const PageOperation &drawn : page.operations(PageOperation::Kind::Text)) {
            QCOMPARE(drawn.y, 1236);
            QCOMPARE(drawn.text.size(), 1);
            xs.prepend(drawn.x);
            text.prepend(drawn.text);
        }
        QCOMPARE(xs, positions);
        QCOMPARE(text, amount);
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<PrintCapture> m_capture;
};

QTEST_MAIN(TestPrintFlow)
#include "TestPrintFlow.moc"
