#include "print/ScreenFonts.h"
#include "ui/ColumnAlignment.h"
#include "ui/ReportList.h"

#include <QFontDatabase>
#include <QHelpEvent>
#include <QToolTip>
#include <QtTest>

class TestReportList : public QObject {
    Q_OBJECT

private slots:
    // The lists are drawn in the program's dialog font, arial 8, as on the user's screen.
    void initTestCase() {
        loadScreenFonts();
        QApplication::setFont(withInstalledFamily(screenFont(0), QFontDatabase::families()));
    }

    // An amount too long for its 80-pixel column ends in an ellipsis on screen; pointing at it shows the whole
    // amount. A text that fits shows no tip.
    void aCutCellShowsItsWholeTextWhenPointedAt_data() {
        QTest::addColumn<bool>("gridLines");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cut");
        QTest::newRow("amount that fits") << false << 2 << "1 500.00" << false;
        QTest::newRow("nine digits") << false << 2 << "100 000 000.00" << true;
        QTest::newRow("twelve digits") << false << 3 << "999 999 999 999.99" << true;
        QTest::newRow("negative balance, grid lines") << true << 4 << "-999 999 999 999.99" << true;
        QTest::newRow("designation that fits, grid lines") << true << 1 << "CONSULTATION" << false;
        QTest::newRow("long designation") << false << 1 << "CONSULTATION DE CONTROLE ET RENOUVELLEMENT" << true;
    }
    void aCutCellShowsItsWholeTextWhenPointedAt() {
        QFETCH(bool, gridLines);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(bool, cut);
        QToolTip::hideText();
        QWidget window;
        window.resize(560, 150);
        ReportList list(&window, {{"Date", 80}, {"DESIGNATION", 200}, {"TARIF", 80}, {"VERSEMENT", 80}, {"SOLDE", 80}});
        list.setGeometry(10, 10, 540, 130);
        if (gridLines)
            list.showGridLines();
        for (int amount = 2; amount <= 4; ++amount)
            SetColumnAlignment(&list, amount, 1);
        QStringList cells{"15/03/2024", "CONSULTATION", "1 500.00", "1 000.00", "500.00"};
        cells[column] = text;
        list.addRow(cells);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QRect cell = list.visualRect(list.model()->index(0, column));
        QCOMPARE(cell.width(), column == 1 ? 200 : 80);
        QHelpEvent pointed(QEvent::ToolTip, cell.center(), list.viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(list.viewport(), &pointed);
        QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), cut ? text : QString());
        QToolTip::hideText();
    }
};

QTEST_MAIN(TestReportList)
#include "TestReportList.moc"
