#include "print/JournalPrint.h"

#include "print/ColumnFit.h"
#include "print/Letterheads.h"
#include "print/Page.h"
#include "print/PrintFlow.h"
#include "print/PrinterFonts.h"
#include "print/TableRows.h"
#include "print/Units.h"

#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// A cell's text keeps this much room (units) before its column's right rule.
constexpr double CellRightMargin = 0.02;
// A cell is printed down to this share of the rows' size before it wraps.
constexpr double SmallestCellScale = 0.7;
// The background of a row's text cells. Rows are drawn on blank paper, their rules after them, and a cell never
// reaches into its neighbours (each is fitted to its column, rows are further apart than their font is tall):
// a white box would change nothing on the page. Amounts keep their boxes, their characters being placed one by
// one.
const QColor OnBlankPaper = Qt::transparent;

class JournalDrawing {
public:
    JournalDrawing(Page &page, const PrinterFonts &fonts, const JournalPrintLayout &layout,
                   const JournalDocument &document)
        : m_page(page), m_fonts(fonts), m_layout(layout), m_document(document), m_units(page),
          m_rowMetrics(fonts.font(PrinterFont::Arial030)) {
        for (double boundary : layout.boundaries)
            m_boundaries << m_units.x(boundary);
        m_right = m_units.x(layout.right);
    }

    // Fits every cell once, counts the sheets by laying the rows out without drawing, then draws them,
    // telling `progress` after each sheet; returns the number of sheets.
    int draw(const PrintProgress &progress) {
        m_lines.reserve(m_document.rows.size());
        for (int row = 0; row < m_document.rows.size(); ++row) {
            bool asTheyAre = true;
            QList<ColumnText> cells = fittedCells(m_document.rows[row], asTheyAre);
            qsizetype lines = 1;
            for (const ColumnText &cell : std::as_const(cells))
                lines = std::max(lines, cell.lines.size());
            m_lines << int(lines);
            // Only the few rows made smaller or wrapped are kept fitted; the others are drawn from the document.
            if (!asTheyAre)
                m_fitted.insert(row, std::move(cells));
        }
        const int total = layOut(false, {});
        return layOut(true, [&progress, total](int done) {
            if (progress)
                progress(done, total);
        });
    }

private:
    // Walks the rows sheet by sheet, drawing them when asked; `sheetDone` hears of each finished sheet.
    int layOut(bool drawing, const std::function<void(int done)> &sheetDone) {
        m_drawing = drawing;
        m_sheets = 1;
        m_sheetDone = sheetDone;
        int y = header();
        const int step = m_units.y(0.6);
        for (int row = 0; row < m_lines.size(); ++row) {
            const qsizetype lines = m_lines[row];
            const auto fitted = m_fitted.constFind(row);
            // A row of several lines starts on a new sheet when its last line would not fit on this one, unless
            // it starts the sheet already; a row taller than a sheet goes on on the next one.
            if (lines > 1 && y != m_firstRow)
                nextSheetWhenFull(y + int(lines - 1) * step, y, y);
            for (qsizetype line = 0; line < lines; ++line) {
                if (line > 0)
                    nextSheetWhenFull(y, y, y);
                if (m_drawing && fitted != m_fitted.constEnd())
                    drawLine(*fitted, line, y);
                else if (m_drawing)
                    drawWholeRow(m_document.rows[row], y);
                y += step;
            }
            nextSheetWhenFull(y, y, y);
        }
        if (m_drawing)
            closeFrame(y + m_units.y(0.4));
        if (m_sheetDone)
            m_sheetDone(m_sheets);
        return m_sheets;
    }

    // When `reached` is past the sheet's last row, closes the frame at `bottom`, starts the next sheet
    // and sets y to its first row.
    void nextSheetWhenFull(int reached, int bottom, int &y) {
        if (reached < m_page.height() - PageBottomMargin)
            return;
        if (m_drawing)
            closeFrame(bottom);
        if (m_sheetDone)
            m_sheetDone(m_sheets);
        if (m_drawing)
            m_page.newPage();
        ++m_sheets;
        y = header();
    }

    // Letterhead, title, period, patient name and column titles; returns the first row's position.
    int header() {
        int y = m_units.y(4);
        m_top = y + 2 * m_units.y(1);
        m_firstRow = m_top + m_units.y(1) + m_units.y(0.4);
        if (!m_drawing)
            return m_firstRow;
        drawLetterhead(m_page, Letterhead::Journals);
        const int left = m_boundaries.first();
        m_page.setFont(m_fonts.font(PrinterFont::Arial042));
        m_page.drawText(left, y, QString::fromUtf8(m_layout.title));
        m_page.setFont(m_fonts.font(PrinterFont::Calibri040));
        if (!m_document.periodStart.isEmpty())
            m_page.drawText(m_boundaries.value(m_layout.periodBoundary), y,
                            QStringLiteral("Période du ") + m_document.periodStart + QStringLiteral(" au ") +
                                m_document.periodEnd);
        y += m_units.y(1);
        m_page.drawText(left, y, m_document.patientName);
        y += m_units.y(1);
        for (int c = 0; c < m_layout.columns.size(); ++c) {
            const JournalPrintColumn &column = m_layout.columns[c];
            m_page.drawText(m_boundaries.value(c) + m_units.x(column.titleOffset), m_top + m_units.y(0.3),
                            QString::fromUtf8(column.title));
        }
        m_page.setFont(m_fonts.font(PrinterFont::Arial030));
        return m_firstRow;
    }

    // Each cell as the lines it takes and their font: a text wider than its column is printed smaller or
    // wraps inside it, never over the next column. Amounts stay on one line (drawn smaller when too long).
    QList<ColumnText> fittedCells(const QStringList &row, bool &asTheyAre) const {
        const QFont &font = m_fonts.font(PrinterFont::Arial030);
        QList<ColumnText> cells;
        cells.reserve(m_layout.columns.size());
        for (int c = 0; c < m_layout.columns.size(); ++c) {
            const QString cell = row.value(c);
            const int room = columnEnd(c) - cellX(c) - m_units.x(CellRightMargin);
            // Nearly every cell fits as it is: measured once, with metrics kept for the rows' font.
            if (m_layout.columns[c].rightAligned || int(std::ceil(m_rowMetrics.horizontalAdvance(cell))) <= room)
                cells << ColumnText{font, {cell}};
            else {
                cells << fitToColumn(cell, font, room, SmallestCellScale);
                asTheyAre = false;
            }
        }
        return cells;
    }

    // A row whose every cell fits as it is, on one line in the rows' font.
    void drawWholeRow(const QStringList &cells, int y) {
        m_page.setFont(m_fonts.font(PrinterFont::Arial030));
        for (int c = 0; c < m_layout.columns.size(); ++c) {
            if (m_layout.columns[c].rightAligned)
                drawRightAligned(m_page, m_boundaries.value(c), columnEnd(c), y, cells.value(c));
            else
                m_page.drawText(cellX(c), y, cells.value(c), Qt::black, OnBlankPaper);
        }
    }

    // One line of a row: the line-th piece of every cell that has one.
    void drawLine(const QList<ColumnText> &cells, qsizetype line, int y) {
        const QFont &font = m_fonts.font(PrinterFont::Arial030);
        for (int c = 0; c < m_layout.columns.size(); ++c) {
            if (line >= cells[c].lines.size())
                continue;
            if (m_layout.columns[c].rightAligned) {
                m_page.setFont(font);
                drawRightAligned(m_page, m_boundaries.value(c), columnEnd(c), y, cells[c].lines[line]);
                continue;
            }
            m_page.setFont(cells[c].font);
            const int drop = cells[c].font == font ? 0 : baselineDrop(font, cells[c].font);
            m_page.drawText(cellX(c), y + drop, cells[c].lines[line], Qt::black, OnBlankPaper);
        }
        m_page.setFont(font);
    }

    int cellX(int column) const { return m_boundaries.value(column) + m_units.x(m_layout.columns[column].cellOffset); }

    int columnEnd(int column) const { return column + 1 < m_boundaries.size() ? m_boundaries[column + 1] : m_right; }

    void closeFrame(int bottom) {
        const int left = m_boundaries.first();
        for (int x : m_boundaries)
            m_page.drawLine(x, m_top, x, bottom, JournalRuleColour);
        m_page.drawLine(m_right, m_top, m_right, bottom, JournalRuleColour);
        for (int y : {m_top, m_top + m_units.y(1), bottom})
            m_page.drawLine(left, y, m_right, y, JournalRuleColour);
    }

    Page &m_page;
    const PrinterFonts &m_fonts;
    const JournalPrintLayout &m_layout;
    const JournalDocument &m_document;
    const Units m_units;
    const QFontMetricsF m_rowMetrics; // as printedWidth measures
    QList<int> m_boundaries;
    int m_right = 0;
    int m_top = 0;
    int m_firstRow = 0;
    QList<int> m_lines;                     // each row's number of lines
    QHash<int, QList<ColumnText>> m_fitted; // the rows whose cells were made smaller or wrapped
    bool m_drawing = false;
    int m_sheets = 1;
    std::function<void(int done)> m_sheetDone;
};

} // namespace

int drawJournal(Page &page, const PrinterFonts &fonts, const JournalPrintLayout &layout,
                const JournalDocument &document, const PrintProgress &progress) {
    return JournalDrawing(page, fonts, layout, document).draw(progress);
}

PrintOutcome printJournal(const JournalPrintLayout &layout, const JournalDocument &document,
                          const PrintProgress &progress) {
    return printDocument(int(document.rows.size()), [&](Page &page, const PrinterFonts &fonts) {
        drawJournal(page, fonts, layout, document, progress);
    });
}
