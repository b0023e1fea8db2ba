/*
 * Checks CompactRows and ReportList together. Each row of cells is built three ways: cell by cell
 * from UTF-8, appended as a list, and given whole after a row that is then removed. Every way must
 * read back the same cells and bytes, also when copied with rowsAt. ReportList is checked to keep
 * a hidden third cell and to follow adds, edits and removals. A range of rows must be replaced
 * without a model reset while colours stay with their rows, and a reset must happen only when rows
 * actually change.
 */
#include "ui/CompactRows.h"
#include "ui/ReportList.h"

#include <QtTest>

// The rows of a list keep each row as one compact text: every cell must read back as it was given.
class TestCompactRows : public QObject {
    Q_OBJECT

private slots:
    void cellsReadBackAsGiven_data() {
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("ordinary") << QStringList{"1", "BENALI KARIM", "12/05/1979"};
        QTest::newRow("empty cells anywhere") << QStringList{"", "A", "", "", "B", ""};
        // The second cell lies beyond the first plane: four UTF-8 bytes and two UTF-16 units.
        QTest::newRow("accents and letters beyond the first plane") << QStringList{"ÉLODIE", "𝄞", "Ç"};
        QTest::newRow("a cell longer than 65,535 characters") << QStringList{"X", QString(70000, u'L'), "Y"};
        QTest::newRow("cells passing 64 KB together")
            << QStringList{QString(40000, u'A'), QString(30000, u'B'), "", "C", QString(70000, u'D')};
        // The cell bytes add up to 65,534 + 1 = 65,535 here and 65,536 in the next row, one on
        // each side of that size.
        QTest::newRow("a row of exactly 65,535 bytes") << QStringList{QString(65534, u'A'), "B"};
        QTest::newRow("a row of 65,536 bytes") << QStringList{QString(65535, u'A'), "B"};
        QTest::newRow("no cell") << QStringList{};
    }
    void cellsReadBackAsGiven() {
        QFETCH(QStringList, cells);
        CompactRows built;
        // The cell count is given before the cells, each added as UTF-8 bytes with its length.
        built.startRow(int(cells.size()));
        for (const QString &cell : cells)
            built.addUtf8Cell(cell.toUtf8().constData(), cell.toUtf8().size());
        CompactRows appended;
        appended.append(cells);
        // A row given whole at once, after a short one.
        QList<QByteArray> utf8;
        for (const QString &cell : cells)
            utf8 << cell.toUtf8();
        CompactRows whole;
        whole.appendRow({"AVANT"});
        // appendRow takes its cells in a brace list, so only the two- and five-cell rows are given
        // whole; the others go through append.
        if (cells.size() == 2)
            whole.appendRow({utf8[0], utf8[1]});
        else if (cells.size() == 5)
            whole.appendRow({utf8[0], utf8[1], utf8[2], utf8[3], utf8[4]});
        else
            whole.append(cells);
        // Removing the leading row leaves the tested row at index 0, so it must not depend on what
        // came before it.
        whole.remove(0);
        for (const CompactRows *rows : {&built, &appended, &whole}) {
            QCOMPARE(rows->size(), 1);
            QCOMPARE(rows->cells(0), cells);
            QCOMPARE(rows->cell(0, int(cells.size())), QString()); // beyond the last cell
            for (int c = 0; c < cells.size(); ++c)
                QCOMPARE(rows->utf8Cell(0, c).toByteArray(), cells[c].toUtf8());
        }
        // Copied whole among other rows, the row reads back the same.
        appended.append(QStringList{"AUTRE"});
        // Index 7 is past the end and yields no row, so two rows come back in the order asked:
        // AUTRE, then the tested row.
        const CompactRows some = appended.rowsAt({1, 0, 7});
        QCOMPARE(some.size(), 2);
        QCOMPARE(some.cells(0), QStringList{"AUTRE"});
        QCOMPARE(some.cells(1), cells);
    }

    void listRowsFollowChanges() {
        ReportList list(nullptr, {{"Code", 40}, {"Nom", 100}});
        CompactRows rows;
        for (const char *name : {"A", "B", "C"}) {
            // Each row gets three cells in a list of two columns.
            rows.startRow(3);
            rows.addCell(QString::fromLatin1(name));
            rows.addCell(QString::fromLatin1(name) + QStringLiteral(" NOM"));
            rows.addCell(QStringLiteral("hidden"));
        }
        // Trace: A, B, C, then D appended, row 1 becomes B/BB, row 0 removed, leaving B, C, D.
        list.addRows(rows);
        list.addRow({"D", "D NOM"});
        list.setRow(1, {"B", "BB"});
        list.removeRow(0);
        QCOMPARE(list.rowCount(), 3);
        QCOMPARE(list.rowCells(0), (QStringList{"B", "BB"}));
        QCOMPARE(list.rowCells(1), (QStringList{"C", "C NOM"}));
        QCOMPARE(list.cell(2, 1), QStringLiteral("D NOM"));
        QCOMPARE(list.cell(1, 2), QStringLiteral("hidden")); // kept, never shown
        list.clearRows();
        QCOMPARE(list.rowCount(), 0);
    }

    // A range of rows gives way to as many rows, more or fewer, anywhere in the list: the rows around it stay,
    // colours follow their rows, the replaced rows' colours go, and the list is not reset.
    void aRangeOfRowsIsReplacedInPlace_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("codes"); // the new rows' codes
        QTest::addColumn<QStringList>("expected");
        // Each row gives the start index, how many old rows go, the new codes and the codes
        // expected after. With first 1 and count 2, B and C go and X takes their place.
        QTest::newRow("inserted first") << 0 << 0 << QStringList{"X"} << QStringList{"X", "A", "B", "C", "D"};
        QTest::newRow("appended") << 4 << 0 << QStringList{"X", "Y"} << QStringList{"A", "B", "C", "D", "X", "Y"};
        QTest::newRow("one replaced by two") << 1 << 1 << QStringList{"X", "Y"} << QStringList{"A", "X", "Y", "C", "D"};
        QTest::newRow("two replaced by one") << 1 << 2 << QStringList{"X"} << QStringList{"A", "X", "D"};
        QTest::newRow("removed") << 2 << 1 << QStringList{} << QStringList{"A", "B", "D"};
        QTest::newRow("the tail replaced") << 2 << 2 << QStringList{"X", "Y"} << QStringList{"A", "B", "X", "Y"};
    }
    void aRangeOfRowsIsReplacedInPlace() {
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, expected);
        ReportList list(nullptr, {{"Code", 40}, {"Nom", 100}});
        list.setRows(QList<QStringList>{{"A", "A NOM"}, {"B", "B NOM"}, {"C", "C NOM"}, {"D", "D NOM"}});
        for (int row = 0; row < 4; ++row)
            list.setCellBackground(row, 1, QColor(row * 40, 0, 0));
        CompactRows rows;
        for (const QString &code : codes)
            rows.append(QStringList{code, code + QStringLiteral(" NOM")});
        // Counting resets shows the replacement was done without rebuilding the whole model.
        QSignalSpy resets(list.model(), &QAbstractItemModel::modelReset);
        list.replaceRows(first, count, rows);
        QCOMPARE(resets.count(), 0);
        QStringList shown;
        for (int row = 0; row < list.rowCount(); ++row) {
            const QString code = list.cell(row, 0);
            shown << code;
            QCOMPARE(list.cell(row, 1), code + QStringLiteral(" NOM"));
            // A row whose code is found among the old codes keeps its original colour; the new
            // rows X and Y must have none.
            const qsizetype old = QStringList({"A", "B", "C", "D"}).indexOf(code);
            QCOMPARE(list.cellBackground(row, 1), old >= 0 ? QColor(int(old) * 40, 0, 0) : QColor());
        }
        QCOMPARE(shown, expected);
    }

    // Replacing every row takes the old rows and their colours away; an empty list given no rows is left
    // alone, so the view is not reset for nothing.
    void replacingRowsTakesTheOldRowsAndColoursAway() {
        ReportList list(nullptr, {{"Code", 40}, {"Nom", 100}});
        list.setRows(QList<QStringList>{{"1", "DUPONT"}, {"2", "MARTIN"}});
        list.setCellBackground(1, 1, Qt::yellow);
        CompactRows replacement;
        replacement.append(QStringList{"3", "DURAND"});
        list.setRows(std::move(replacement));
        QCOMPARE(list.rowCount(), 1);
        QCOMPARE(list.rowCells(0), (QStringList{"3", "DURAND"}));
        // The yellow of old row 1 is not carried over, nor does it come back when there is a row 1
        // again.
        QCOMPARE(list.cellBackground(0, 1), QColor());
        list.setRows(QList<QStringList>{{"4", "PETIT"}, {"5", "LEROY"}});
        QCOMPARE(list.cellBackground(1, 1), QColor());

        // A long list (its memory freed once the new rows are shown) is replaced just the same.
        CompactRows longList;
        for (int row = 0; row < 5000; ++row)
            longList.append(
                QStringList{QString::number(row), QStringLiteral("PATIENT %1 AVEC UN NOM ASSEZ LONG").arg(row)});
        list.setRows(std::move(longList));
        QCOMPARE(list.rowCount(), 5000);
        list.setRows(QList<QStringList>{{"6", "ROUX"}});
        QCOMPARE(list.rowCount(), 1);
        QCOMPARE(list.rowCells(0), (QStringList{"6", "ROUX"}));
        // Letting queued events run must not disturb the rows now shown.
        QCoreApplication::processEvents();
        QCOMPARE(list.rowCells(0), (QStringList{"6", "ROUX"}));

        QSignalSpy resets(list.model(), &QAbstractItemModel::modelReset);
        // Going from one row to none resets once; the second call finds the list already empty and
        // resets nothing.
        list.setRows(CompactRows());
        QCOMPARE(list.rowCount(), 0);
        QCOMPARE(resets.count(), 1);
        list.setRows(CompactRows());
        QCOMPARE(resets.count(), 1);
    }
};

QTEST_MAIN(TestCompactRows)
#include "TestCompactRows.moc"
