#include "print/ScreenFonts.h"
#include "ui/ColumnAlignment.h"
#include "ui/ReportList.h"
#include "ui/RowSource.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QHelpEvent>
#include <QScrollBar>
#include <QToolTip>
#include <QtTest>

namespace {

// Rows "row N" / "N", as many as asked, each range asked for noted.
class CountingSource : public RowSource {
public:
    explicit CountingSource(int count) : m_count(count) {}
    int rowCount() override { return m_count; }
    CompactRows rows(int first, int count) override {
        CompactRows rows;
        for (int row = first; row < qMin(first + count, m_count); ++row)
            rows.append(QStringList{QStringLiteral("row %1").arg(row), QString::number(row)});
        asked << qMakePair(first, count);
        return rows;
    }
    int rowsAsked() const {
        int rows = 0;
        for (const auto &range : asked)
            rows += range.second;
        return rows;
    }
    int m_count;
    QList<QPair<int, int>> asked;
};

// A window with a list of `count` rows "row N" / "N", not shown yet.
struct FilledList {
    explicit FilledList(int count) : list(&window, {{"Nom", 150}, {"Code", 80}}) {
        window.resize(400, 200);
        list.setGeometry(10, 10, 380, 180);
        list.setRows(CountingSource(count).rows(0, count));
    }
    QWidget window;
    ReportList list;
};

} // namespace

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

    // Rows stand one under the other from the first row shown: the keys move by one row, by a page (the
    // rows the list shows) or to either end, never past them, and a click picks the row under the pointer.
    void keysAndClicksFollowTheRows_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("rowsMoved"); // a page is written 1000
        QTest::newRow("down") << 10 << int(Qt::Key_Down) << 1;
        QTest::newRow("up") << 10 << int(Qt::Key_Up) << -1;
        QTest::newRow("up at the first row") << 0 << int(Qt::Key_Up) << 0;
        QTest::newRow("down at the last row") << 1999 << int(Qt::Key_Down) << 0;
        QTest::newRow("page down from the top") << 0 << int(Qt::Key_PageDown) << 1000;
        QTest::newRow("page down near the end") << 1995 << int(Qt::Key_PageDown) << 1999 - 1995;
        QTest::newRow("page up at the first row") << 0 << int(Qt::Key_PageUp) << 0;
        QTest::newRow("end") << 7 << int(Qt::Key_End) << 1999 - 7;
        QTest::newRow("home") << 1500 << int(Qt::Key_Home) << -1500;
    }
    void keysAndClicksFollowTheRows() {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, rowsMoved);
        FilledList filled(2000);
        QWidget &window = filled.window;
        ReportList &list = filled.list;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        list.setFocus();
        list.selectRow(start);
        const int rowHeight = list.rowRect(0).height();
        QVERIFY(rowHeight > 0);
        const int page = list.viewport()->height() / rowHeight;
        QTest::keyClick(&list, Qt::Key(key));
        const int expected = start + (rowsMoved == 1000 ? page : rowsMoved);
        QCOMPARE(list.currentRowIndex(), expected);
        const QRect shown = list.rowRect(expected);
        QVERIFY(list.viewport()->rect().contains(shown));
        QCOMPARE(list.indexAt(shown.center()).row(), expected);

        // The row two below the first one shown, clicked.
        const int top = list.indexAt({5, 1}).row();
        QCOMPARE(list.rowRect(top).top(), 0);
        QSignalSpy chosen(&list, &ReportList::rowChosen);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, {20, 2 * rowHeight + rowHeight / 2});
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().first().toInt(), top + 2);
        QCOMPARE(list.cell(list.currentRowIndex(), 1), QString::number(top + 2));
    }

    // Rows scrolled under a mouse that stays still: the row it rests on follows them. With the mouse
    // elsewhere, a scroll has no row to follow.
    void theRowUnderAStillMouseFollowsAScroll_data() {
        QTest::addColumn<bool>("mouseOverTheRows");
        QTest::newRow("the mouse over the rows") << true;
        QTest::newRow("the mouse elsewhere") << false;
    }
    void theRowUnderAStillMouseFollowsAScroll() {
        QFETCH(bool, mouseOverTheRows);
        FilledList filled(200);
        QWidget &window = filled.window;
        ReportList &list = filled.list;
        QCursor::setPos(-100, -100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        list.setMouseTracking(true);
        const int rowHeight = list.rowRect(0).height();
        const QPoint overThirdRow(20, 2 * rowHeight + rowHeight / 2);
        if (mouseOverTheRows) {
            QCursor::setPos(list.viewport()->mapToGlobal(overThirdRow));
            QTest::mouseMove(list.viewport(), overThirdRow);
        }
        QCOMPARE(list.viewport()->underMouse(), mouseOverTheRows);
        QSignalSpy entered(&list, &QAbstractItemView::entered);
        list.verticalScrollBar()->setValue(list.verticalScrollBar()->value() + 3);
        if (mouseOverTheRows) {
            QVERIFY(!entered.isEmpty());
            QCOMPARE(entered.last().first().toModelIndex().row(), list.indexAt(overThirdRow).row());
        } else {
            QVERIFY(entered.isEmpty());
        }
    }

    // A screen reader finds the list as a table: its column titles, and each row's cells by their words.
    void screenReadersReadTheRowsAndTitles() {
        QWidget window;
        window.resize(400, 200);
        ReportList list(&window, {{"Date", 80}, {"DESIGNATION", 200}});
        list.setGeometry(10, 10, 380, 180);
        list.setAccessibleName(QStringLiteral("Lignes du compte"));
        list.addRows({{"15/03/2024", "CONSULTATION"}, {"16/03/2024", "VERSEMENT"}});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&list);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Lignes du compte"));
        QAccessibleTableInterface *table = accessible->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->columnCount(), 2);
        QCOMPARE(table->columnDescription(1), QStringLiteral("DESIGNATION"));
        QCOMPARE(table->cellAt(1, 1)->text(QAccessible::Name), QStringLiteral("VERSEMENT"));
        QCOMPARE(table->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("15/03/2024"));
    }

    // A list of 100,000 rows from a source reads the few pages it paints, at the top and then at the end
    // (the End key); its cells are the source's wherever they are asked for.
    void aListFromASourceReadsOnlyTheRowsItShows() {
        QWidget window;
        window.resize(400, 200);
        ReportList list(&window, {{"Nom", 150}, {"Code", 80}});
        list.setGeometry(10, 10, 380, 180);
        auto source = std::make_shared<CountingSource>(100000);
        list.showRowsOf(source);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(list.rowCount(), 100000);
        QVERIFY(!source->asked.isEmpty());
        QCOMPARE(source->asked.first().first, 0);
        QVERIFY(source->rowsAsked() < 1000);

        list.setFocus();
        list.selectRow(0);
        QTest::keyClick(&list, Qt::Key_End);
        QCOMPARE(list.currentIndex().row(), 99999);
        QApplication::processEvents();
        QVERIFY(source->rowsAsked() < 2000);
        QCOMPARE(list.verticalScrollBar()->value(), list.verticalScrollBar()->maximum());
        QCOMPARE(list.rowCells(99999), QStringList({"row 99999", "99999"}));
        QCOMPARE(list.cell(54321, 0), QStringLiteral("row 54321"));
        QCOMPARE(list.cell(100000, 0), QString()); // past the end: nothing asked, nothing shown
        QCOMPARE(list.cell(-1, 0), QString());
    }

    // Letters typed in a list read from a source find their row as in a list of held rows, the rows read
    // in long runs rather than page after page.
    void lettersTypedInAListFromASourceFindTheirRow() {
        ReportList list(nullptr, {{"Nom", 150}, {"Code", 80}});
        auto source = std::make_shared<CountingSource>(100000);
        list.showRowsOf(source);
        list.selectRow(0);
        source->asked.clear();
        list.keyboardSearch(QStringLiteral("ROW 99998"));
        QCOMPARE(list.currentIndex().row(), 99998);
        QVERIFY(source->asked.size() < 40);
        list.keyboardSearch(QStringLiteral("x")); // nothing begins so: the current row stays
        QCOMPARE(list.currentIndex().row(), 99998);
    }

    // Told its source changed, a list keeps its scrolling when the count stays, and shows the new count
    // otherwise; a column's colour rule follows the rows shown.
    void aSourceChangedIsReadAgain() {
        QWidget window;
        window.resize(400, 200);
        ReportList list(&window, {{"Nom", 150}, {"Code", 80}});
        list.setGeometry(10, 10, 380, 180);
        auto source = std::make_shared<CountingSource>(1000);
        list.showRowsOf(source);
        list.setColumnBackground(
            0, [&list](int row) { return list.cell(row, 1).endsWith(u'7') ? QColor(Qt::red) : QColor(); });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        list.scrollTo(list.model()->index(500, 0), QAbstractItemView::PositionAtTop);
        const int scrolled = list.verticalScrollBar()->value();
        QVERIFY(scrolled > 0);
        source->asked.clear();
        list.sourceRowsChanged();
        QApplication::processEvents();
        QCOMPARE(list.verticalScrollBar()->value(), scrolled);
        QVERIFY(!source->asked.isEmpty()); // the pages shown were read again
        QCOMPARE(list.cellBackground(507, 0), QColor(Qt::red));
        QCOMPARE(list.cellBackground(508, 0), QColor());

        source->m_count = 900;
        list.sourceRowsChanged();
        QCOMPARE(list.rowCount(), 900);
        QCOMPARE(list.cell(899, 1), QStringLiteral("899"));

        list.setRows(CompactRows()); // rows held again: the source is left
        QCOMPARE(list.rowCount(), 0);
        QVERIFY(!list.showsSource());
    }
};

QTEST_MAIN(TestReportList)
#include "TestReportList.moc"
