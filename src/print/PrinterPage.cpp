/*
 * Wraps a QPrinter and a QPainter behind the Page drawing interface. begin() builds the page,
 * starts the painter on the printer and records the painter's starting font; the draw calls then
 * go through the PainterDrawing helpers until endJob() or the destructor ends the painter. setFont
 * keeps both the requested font and the one derived from it. Font metrics and the ascent are built
 * on the next drawText and dropped whenever the font changes. Width and height are the printable
 * rectangle in device pixels, fixed at construction.
 */
#include "print/PrinterPage.h"

#include "print/PainterDrawing.h"
#include "print/PrinterFonts.h"

std::unique_ptr<PrinterPage> PrinterPage::begin(std::unique_ptr<QPrinter> printer) {
    if (!printer)
        return nullptr;
    std::unique_ptr<PrinterPage> page(new PrinterPage(std::move(printer)));
    // If the painter will not start, the page is destroyed here and its destructor's endJob does
    // nothing, because the painter is inactive.
    if (!page->m_painter.begin(page->m_printer.get()))
        return nullptr;
    page->m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
    page->m_painter.setRenderHint(QPainter::TextAntialiasing);
    page->m_font = page->m_painter.font();
    return page;
}

PrinterPage::PrinterPage(std::unique_ptr<QPrinter> printer) : m_printer(std::move(printer)) {
    // The printable rectangle at the printer's own resolution, so every coordinate given to the
    // draw calls is in printer device pixels.
    const QRect printable = m_printer->pageLayout().paintRectPixels(m_printer->resolution());
    m_width = printable.width();
    m_height = printable.height();
}

PrinterPage::~PrinterPage() {
    // Ends the painter even when the caller never called endJob. A second end is skipped because
    // endJob checks isActive.
    endJob();
}

int PrinterPage::screenDpi() const {
    return screenVerticalDpi();
}

void PrinterPage::setFont(const QFont &font) {
    // Whatever font a document chose, the paper's text layer keeps its every letter.
    if (m_metrics && font == m_requested)
        return;
    // The early return above also needs metrics to exist, so the same font requested before any
    // text is drawn is still rebuilt.
    m_requested = font;
    m_font = withEveryLetterKept(font);
    // Dropped so that the next drawText measures the new font.
    m_metrics.reset();
    // Before begin or after end the font is only stored; newPage reapplies m_font.
    if (m_painter.isActive())
        m_painter.setFont(m_font);
}

void PrinterPage::drawText(int x, int y, const QString &text, const QColor &color, const QColor &background) {
    if (!m_painter.isActive())
        return;
    if (!m_metrics) {
        // Measured on the printer device, not the screen, so the ascent is in the same pixels as
        // y.
        m_metrics.emplace(m_painter.font(), m_painter.device());
        m_ascent = m_metrics->ascent();
    }
    PainterDrawing::text(m_painter, *m_metrics, m_ascent, x, y, text, color, background);
}

void PrinterPage::drawLine(int x1, int y1, int x2, int y2, const QColor &color) {
    PainterDrawing::line(m_painter, x1, y1, x2, y2, color);
}

void PrinterPage::drawPicture(int x, int y, int width, int height, const QPixmap &picture) {
    PainterDrawing::picture(m_painter, x, y, width, height, picture);
}

void PrinterPage::newPage() {
    if (!m_painter.isActive())
        return;
    m_printer->newPage();
    // Reapplies the last font set, so text on the new sheet uses it.
    m_painter.setFont(m_font);
}

void PrinterPage::endJob() {
    if (m_painter.isActive())
        m_painter.end();
}
