#include "print/JournalPrint.h"

#include "print/ColumnFit.h"
#include "print/Letterheads.h"
#include "print/Page.h"
#include "print/PrintFlow.h"
#include "print/PrinterFonts.h"
#include "print/TableRows.h"
#include "print/Units.h"

#include <algorithm>

namespace {

// A cell's text keeps this much room (units) before its column's right rule.
constexpr double CellRightMargin = 0.02;
// A cell is printed down to this share of the rows' size before it wraps.
constexpr double SmallestCellScale = 0.7;

class JournalDrawing {
public:
    JournalDrawing(Page &page, const PrinterFonts &fonts, const JournalPrintLayout &layout,
                   const JournalDocument &document)
        : m_page(page), m_fonts(fonts), m_layout(layout), m_document(document), m_units(page) {
        for (double boundary : layout.boundaries)
            m_boundaries << m_units.x(boundary);
        m_right = m_units.x(layout.right);
    }

    void draw() {
        int y = header();
        const int step = m_units.y(0.6);
        for (const QStringList &row : m_document.rows) {
            const QList<ColumnText> cells = fittedCells(row);
            qsizetype lines = 1;
            for (const ColumnText &cell : cells)
                lines = std::max(lines, cell.lines.size());
            // A row of several lines starts on a new page when its last line would not fit on this one, unless
            // it starts the page already; a row taller than a page goes on on the next one.
            if (lines > 1 && y != m_firstRow) {
                int last = y + int(lines - 1) * step;
                if (startNewPageWhenFull(
                        m_page, last, [this, y](int) { closeFrame(y); }, [this] { return header(); }))
                    y = last;
            }
            for (qsizetype line = 0; line < lines; ++line) {
                if (line > 0)
                    startNewPageWhenFull(
                        m_page, y, [this](int bottom) { closeFrame(bottom); }, [this] { return header(); });
                drawLine(cells, line, y);
                y += step;
            }
            startNewPageWhenFull(
                m_page, y, [this](int bottom) { closeFrame(bottom); }, [this] { return header(); });
        }
        closeFrame(y + m_units.y(0.4));
    }

private:
    // Letterhead, title, period, patient name and column titles; returns the first row's position.
    int header() {
        drawLetterhead(m_page, Letterhead::Journals);
        const int left = m_boundaries.first();
        int y = m_units.y(4);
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
        m_top = y;
        for (int c = 0; c < m_layout.columns.size(); ++c) {
            const JournalPrintColumn &column = m_layout.columns[c];
            m_page.drawText(m_boundaries.value(c) + m_units.x(column.titleOffset), m_top + m_units.y(0.3),
                            QString::fromUtf8(column.title));
        }
        m_page.setFont(m_fonts.font(PrinterFont::Arial030));
        m_firstRow = m_top + m_units.y(1) + m_units.y(0.4);
        return m_firstRow;
    }

    // Each cell as the lines it takes and their font: a text wider than its column is printed smaller or
    // wraps inside it, never over the next column. Amounts stay on one line (drawn smaller when too long).
    QList<ColumnText> fittedCells(const QStringList &row) const {
        const QFont &font = m_fonts.font(PrinterFont::Arial030);
        QList<ColumnText> cells;
        for (int c = 0; c < m_layout.columns.size(); ++c) {
            const QString cell = row.value(c);
            if (m_layout.columns[c].rightAligned)
                cells << ColumnText{font, {cell}};
            else
                cells << fitToColumn(cell, font, columnEnd(c) - cellX(c) - m_units.x(CellRightMargin),
                                     SmallestCellScale);
        }
        return cells;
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
            m_page.drawText(cellX(c), y + baselineDrop(font, cells[c].font), cells[c].lines[line]);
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
    QList<int> m_boundaries;
    int m_right = 0;
    int m_top = 0;
    int m_firstRow = 0;
};

} // namespace

void drawJournal(Page &page, const PrinterFonts &fonts, const JournalPrintLayout &layout,
                 const JournalDocument &document) {
    JournalDrawing(page, fonts, layout, document).draw();
}

PrintOutcome printJournal(const JournalPrintLayout &layout, const JournalDocument &document) {
    return printDocument(int(document.rows.size()),
                         [&](Page &page, const PrinterFonts &fonts) { drawJournal(page, fonts, layout, document); });
}
