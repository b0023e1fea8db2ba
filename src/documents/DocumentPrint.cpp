#include "documents/DocumentPrint.h"

#include "print/Page.h"
#include "print/PrintFlow.h"
#include "print/PrinterFonts.h"
#include "print/TableRows.h"
#include "print/TextWrap.h"
#include "print/Units.h"

namespace Layout = SingleDocumentLayout;

void drawSingleDocument(Page &page, const PrinterFonts &fonts, const SingleDocument &document) {
    const Units u(page);
    const QFont &body = fonts.font(PrinterFont::Arial030);
    const auto drawHeader = [&] {
        drawLetterhead(page, document.letterhead);
        page.setFont(body);
        page.drawText(u.x(Layout::DateX), u.y(document.dateY), document.date);
        page.drawLine(u.x(Layout::Left), u.y(Layout::RuleY), u.x(Layout::Right), u.y(Layout::RuleY));
    };

    drawHeader();
    // Positions are counted in units from the top of the sheet's text, so every line stands where its own
    // position rounds to. A piece that would pass the foot of the sheet goes on a new sheet under the same
    // header; the first piece of a new sheet is always drawn there, so the printing moves on.
    const int width = u.x(Layout::Right) - u.x(Layout::TextX);
    double top = Layout::FirstLineY;
    int onSheet = 0;
    bool anythingDrawn = false;
    const auto place = [&](const QString &piece) {
        if (anythingDrawn && u.y(top + onSheet * Layout::LineStep) >= page.height() - PageBottomMargin) {
            page.newPage();
            drawHeader();
            top = Layout::FirstLineY;
            onSheet = 0;
        }
        page.drawText(u.x(Layout::TextX), u.y(top + onSheet * Layout::LineStep), piece);
        ++onSheet;
        anythingDrawn = true;
    };

    if (document.recipient) {
        // A long recipient wraps like the lines; the letter's lines start two units under its last piece.
        top = Layout::RecipientY;
        for (const QString &piece : wrapToWidth(RecipientCaption + *document.recipient, body, width, width))
            place(piece);
        top += (onSheet - 1) * Layout::LineStep + (Layout::FirstLineUnderRecipient - Layout::RecipientY);
        onSheet = 0;
    }
    for (const QString &line : document.lines)
        for (const QString &piece : wrapToWidth(line, body, width, width))
            place(piece);
}

PrintOutcome printSingleDocument(const SingleDocument &document) {
    return printDocument(int(document.lines.size()), [&document](Page &page, const PrinterFonts &fonts) {
        drawSingleDocument(page, fonts, document);
    });
}
