/*
 * Checks the conversions behind printing: layout units to device pixels with round-half-even, the
 * numbered printer font set, how font sizes follow printable width and screen resolution,
 * substitution by installed families, and whether a text paints its cell. Positions come both from
 * printX and printY and from a Units bound to a RecordingPage, and the two must agree. The
 * expected numbers depend on the width alone: a horizontal unit is W / 21 pixels and a vertical
 * one W / 29.7, so 4960 gives 236.19 and 167.0. The last test uses ImagePage, which renders into a
 * QImage, so it checks actual pixels rather than recorded operations.
 */
#include "print/ImagePage.h"
#include "print/PrinterFonts.h"
#include "print/RecordingPage.h"
#include "print/ScreenFonts.h"
#include "print/Units.h"

#include <QFontInfo>
#include <QtTest>

class TestPrintUnits : public QObject {
    Q_OBJECT

private slots:
    void conversionsOnAnA4SheetAt600Dpi_data() {
        QTest::addColumn<double>("units");
        QTest::addColumn<int>("expectedX");
        QTest::addColumn<int>("expectedY");
        // 4960 / 21 ≈ 236.19 rounds to 236; 4960 / 29.7 ≈ 167.0 rounds to 167.
        QTest::newRow("one unit") << 1.0 << 236 << 167;
        QTest::newRow("journal left border 1.2") << 1.2 << 283 << 200;
        QTest::newRow("journal right border 20") << 20.0 << 4724 << 3340;
        QTest::newRow("letterhead height 5") << 5.0 << 1181 << 835;
        QTest::newRow("row step 0.6") << 0.6 << 142 << 100;
        // 0.18 × 236.19 ≈ 42.51 → 43, and 0.18 × 167.0 ≈ 30.06 → 30.
        QTest::newRow("first amount step 0.18") << 0.18 << 43 << 30;
        QTest::newRow("next amount steps 0.16") << 0.16 << 38 << 27;
        QTest::newRow("origin") << 0.0 << 0 << 0;
    }
    void conversionsOnAnA4SheetAt600Dpi() {
        QFETCH(double, units);
        QFETCH(int, expectedX);
        QFETCH(int, expectedY);
        // printY takes the width too, not the height.
        QCOMPARE(printX(units, 4960), expectedX);
        QCOMPARE(printY(units, 4960), expectedY);
        const RecordingPage page(4960, 7016);
        const Units bound(page);
        QCOMPARE(bound.x(units), expectedX);
        QCOMPARE(bound.y(units), expectedY);
    }

    void halvesGoToTheEvenNeighbour_data() {
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<double>("units");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("expected");
        // W = 42 makes a horizontal unit exactly 2 pixels, W = 297 a vertical unit exactly 10.
        QTest::newRow("x 0.5 down to 0") << false << 0.25 << 42 << 0;
        QTest::newRow("x 1.5 up to 2") << false << 0.75 << 42 << 2;
        QTest::newRow("x 2.5 down to 2") << false << 1.25 << 42 << 2;
        QTest::newRow("x 3.5 up to 4") << false << 1.75 << 42 << 4;
        // 0.26 × 2 = 0.52, just above a half, so it rounds up to 1.
        QTest::newRow("x just above a half") << false << 0.26 << 42 << 1;
        // 0.15 × 10 = 1.5 rounds to the even 2; 0.25 × 10 = 2.5 also rounds to 2.
        QTest::newRow("y 1.5 up to 2") << true << 0.15 << 297 << 2;
        QTest::newRow("y 2.5 down to 2") << true << 0.25 << 297 << 2;
        QTest::newRow("y 4.5 down to 4") << true << 0.45 << 297 << 4;
        QTest::newRow("y 7.5 up to 8") << true << 0.75 << 297 << 8;
    }
    void halvesGoToTheEvenNeighbour() {
        QFETCH(bool, vertical);
        QFETCH(double, units);
        QFETCH(int, width);
        QFETCH(int, expected);
        QCOMPARE(vertical ? printY(units, width) : printX(units, width), expected);
    }

    void negativeHalvesGoToTheEvenNeighbourToo() {
        QCOMPARE(roundHalfEven(-2.5), -2);
        QCOMPARE(roundHalfEven(-3.5), -4);
        QCOMPARE(roundHalfEven(-3.4), -3);
        // −0.25 × 2 = −0.5 rounds to the even neighbour, 0.
        QCOMPARE(printX(-0.25, 42), 0);
    }

    // Numbers 37 to 39 are not part of the set; every other number from 36 to 92 is.
    void fontNumbersRunFrom36To92Without37To39() {
        // Built from a width and a screen resolution alone, with no page; the set holds 54
        // numbers.
        const PrinterFonts fonts(4960, 96);
        QList<int> expected{36};
        for (int number = 40; number <= 92; ++number)
            expected << number;
        QCOMPARE(fonts.numbers(), expected);
        for (int absent : {35, 37, 38, 39, 93})
            QVERIFY2(!fonts.contains(absent), qPrintable(QString::number(absent)));
    }

    void fontsFollowThePrintableWidthAndTheScreen_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("screenDpi");
        QTest::addColumn<QString>("face");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("pixels");
        // Each row name gives number, face and size. Points follow the width, 50 at 4960 and 25 at
        // 2480, and pixels are points × screenDpi / 72 rounded: 50 → 66.7 → 67, 42 → 56, 70 → 93.3
        // → 93.
        QTest::newRow("70 arial 0.30 at 600 dpi") << 70 << 4960 << 96 << "arial" << false << 50 << 67;
        QTest::newRow("71 verdana 0.30 bold") << 71 << 4960 << 96 << "verdana" << true << 50 << 67;
        QTest::newRow("70 on a 300 dpi printer") << 70 << 2480 << 96 << "arial" << false << 25 << 33;
        QTest::newRow("70 on a 120 dpi screen") << 70 << 4960 << 120 << "arial" << false << 50 << 83;
        // A screen resolution of 0 gives the same result as 96.
        QTest::newRow("unreadable screen counts as 96 dpi") << 70 << 4960 << 0 << "arial" << false << 50 << 67;
        QTest::newRow("36 Calibri 0.25") << 36 << 4960 << 96 << "Calibri" << false << 42 << 56;
        QTest::newRow("40 arial 0.18") << 40 << 4960 << 96 << "arial" << false << 30 << 40;
        QTest::newRow("46 Arial 0.24") << 46 << 4960 << 96 << "Arial" << false << 40 << 53;
        QTest::newRow("59 Verdana 0.27") << 59 << 4960 << 96 << "Verdana" << false << 45 << 60;
        QTest::newRow("69 Calibri 0.40") << 69 << 4960 << 96 << "Calibri" << false << 67 << 89;
        QTest::newRow("78 Candara 0.26") << 78 << 4960 << 96 << "Candara" << false << 43 << 57;
        QTest::newRow("80 Calibri 0.32 bold") << 80 << 4960 << 96 << "Calibri" << true << 53 << 71;
        QTest::newRow("90 arial 0.35 bold") << 90 << 4960 << 96 << "arial" << true << 58 << 77;
        QTest::newRow("92 arial 0.42") << 92 << 4960 << 96 << "arial" << false << 70 << 93;
    }
    void fontsFollowThePrintableWidthAndTheScreen() {
        QFETCH(int, number);
        QFETCH(int, width);
        QFETCH(int, screenDpi);
        QFETCH(QString, face);
        QFETCH(bool, bold);
        QFETCH(int, points);
        QFETCH(int, pixels);
        const PrinterFonts fonts(width, screenDpi);
        const QFont &font = fonts.font(number);
        QCOMPARE(fonts.points(number), points);
        QCOMPARE(font.pixelSize(), pixels);
        QCOMPARE(font.family(), face);
        QCOMPARE(font.bold(), bold);
        // PreferQuality is set exactly when the face is bold.
        QCOMPARE(bool(font.styleStrategy() & QFont::PreferQuality), bold);
        // Every letter is its own glyph, so that a PDF's text reads whole (no "ti" ligature).
        QVERIFY(font.styleStrategy() & QFont::PreferNoShaping);
    }

    void everyFaceFindsAnInstalledTwin() {
        const PrinterFonts fonts(4960, 96);
        // The resolved family must be one of these, so each run needs at least one of them
        // installed.
        const QStringList twins{"Carlito", "Liberation Sans", "Arimo", "DejaVu Sans"};
        for (int number : fonts.numbers()) {
            const QString resolved = QFontInfo(fonts.font(number)).family();
            QVERIFY2(twins.contains(resolved),
                     qPrintable(QStringLiteral("%1 %2 -> %3").arg(number).arg(fonts.font(number).family(), resolved)));
        }
    }

    // The application's font is named by the family the system draws it with, so its first use needs no
    // search through the system's fonts; size and weight stay.
    void aFontTakesTheNameOfItsInstalledFamily_data() {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("family");
        // The comparison ignores case, and the face keeps its own spelling, "arial", rather than
        // the installed "Arial".
        QTest::newRow("the face itself, whatever its case")
            << "arial" << QStringList{"Arial", "Liberation Sans"} << "arial";
        QTest::newRow("its first installed twin") << "arial" << QStringList{"DejaVu Sans", "Arimo"} << "Arimo";
        // The twins' own order decides, not the order of the installed list: Liberation Sans wins
        // over an earlier-listed Arimo.
        QTest::newRow("the twins in their order")
            << "arial" << QStringList{"Arimo", "Liberation Sans"} << "Liberation Sans";
        QTest::newRow("nothing installed keeps the face") << "Calibri" << QStringList{"DejaVu Sans"} << "Calibri";
    }
    void aFontTakesTheNameOfItsInstalledFamily() {
        QFETCH(QString, face);
        QFETCH(QStringList, installed);
        QFETCH(QString, family);
        // Substitutes are installed before each lookup.
        installFontSubstitutes();
        QFont font(face);
        font.setPointSize(8);
        font.setBold(true);
        const QFont named = withInstalledFamily(font, installed);
        QCOMPARE(named.family(), family);
        QCOMPARE(named.pointSize(), 8);
        QVERIFY(named.bold());
    }

    void aTinyPageStillGetsDrawableFonts() {
        // At width 10 the size rounds to 0 points, yet the pixel size is held at 1, so the font
        // can still be drawn.
        const PrinterFonts fonts(10, 96);
        QCOMPARE(fonts.points(40), 0);
        QCOMPARE(fonts.font(40).pixelSize(), 1);
    }

    // A text on a white box covers what lay under the cell; a see-through one leaves it, drawing its letters only.
    void aTextCoversItsCellUnlessItsBackgroundIsSeeThrough_data() {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("covered");
        QTest::newRow("white box") << QColor(Qt::white) << true;
        QTest::newRow("see-through") << QColor(Qt::transparent) << false;
    }
    void aTextCoversItsCellUnlessItsBackgroundIsSeeThrough() {
        QFETCH(QColor, background);
        QFETCH(bool, covered);
        ImagePage page(400, 100, {400, 100});
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(40);
        page.setFont(font);
        // A red band across the full width, rows 26 to 34, drawn before the text.
        for (int y = 26; y <= 34; ++y)
            page.drawLine(0, y, 399, y, Qt::red);
        // Underscores put their ink near the bottom of the cell, so row 30 inside the cell has no
        // glyph, and only a painted background can cover the red there.
        page.drawText(10, 10, QStringLiteral("______"), Qt::black, background);
        const QImage image = page.finish();
        // Green below 128 marks red, since white has 255; black ink would also pass, which is why
        // the sample points avoid glyphs.
        const auto red = [&image](int x, int y) { return image.pixelColor(x, y).green() < 128; };
        // Above the underscores, inside the cell: the red band shows or is covered.
        QCOMPARE(red(50, 30), !covered);
        // At x 390 the band is past the text's end and must stay red in both rows.
        QVERIFY(red(390, 30)); // past the text's end
    }
};

QTEST_MAIN(TestPrintUnits)
#include "TestPrintUnits.moc"
