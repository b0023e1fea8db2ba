/*
 * Lays a patient file out into sheets first and draws them afterwards, so that every sheet can
 * print its number out of the total. FileLayout walks the details and then each section, moving a
 * running y down by line steps; whenever lines would pass the body's bottom it starts a new sheet.
 * Every text, amount and rule it places becomes an Item on the current sheet. drawPatientFile then
 * draws each sheet under the letterhead with the print date, its items and a centred page number,
 * reporting progress after each sheet.
 */
#include "print/PatientFilePrint.h"

#include "print/LetterheadRenderer.h"
#include "print/Letterheads.h"
#include "print/Page.h"
#include "print/PracticeDetails.h"
#include "print/PrintFlow.h"
#include "print/PrinterFonts.h"
#include "print/TableRows.h"
#include "print/TextWrap.h"
#include "print/Units.h"

#include <numeric>

namespace {

// The file's letterhead: the documents' arrangement, its own title, "DATE :" on the date's line.
constexpr LetterheadDescriptor FileLetterhead{
    Letterhead::Letter, 0, 16.0, 5.0, "DOSSIER MEDICAL", 3.65, 1.4, LetterheadArrangement::Document, 703, 235};

// Places in units: the date of printing as the single documents print theirs, the body between the
// margins under the letterhead, the date column at the left of every section and the page number at
// the foot of the sheet.
constexpr double PrintDateX = 14.6;
constexpr double PrintDateY = 1.4;
constexpr double Left = 1.0;
constexpr double Right = 20.0;
constexpr double BodyTop = 5.6;
constexpr double FirstColumn = 3.4; // the date takes 1.0 to 3.4
constexpr double ColumnGap = 0.2;
constexpr double LineStep = 0.55;
constexpr double ActGap = 0.15;
constexpr double SectionGap = 0.5;
constexpr double DetailValueX = 5.5;
constexpr double FooterFromBottom = 1.0; // vertical units above the foot of the printable area
// The body stops this far above the page number's line, so the last body line never meets it.
constexpr double BodyBottomFromFooter = 0.8;

constexpr int TitleFont = PrinterFont::Verdana030Bold;
constexpr int BodyFont = PrinterFont::Arial030;
constexpr int ColumnTitleFont = 82; // Calibri 0.27 bold

// Printed under the heading of a section without acts, so an empty section still shows one line.
const QString NoAct = QStringLiteral("Aucun acte enregistré.");

// What a sheet holds besides its letterhead and number: texts and rules, placed once the sheets are
// counted, so that each can say "page N / M".
struct Item {
    // Text is drawn at (x, y), Amount is right-aligned to end at `end`, and Rule is a horizontal
    // line from x to `end` at y.
    enum class Kind { Text, Amount, Rule };
    Kind kind;
    // A printer font number, looked up in the job's fonts only when drawing; a rule carries 0.
    int font;
    int x;
    int y;
    int end; // amount: the column's right end; rule: its right end
    QString text;
};

using Sheet = QList<Item>;

// The layout state is m_y, the top of the next line in device pixels, and the last sheet of
// m_sheets, which receives every placed item.
class FileLayout {
public:
    FileLayout(const Page &page, const PrinterFonts &fonts, const PatientFile &file)
        : m_fonts(fonts), m_file(file), m_units(page),
          m_bottom(page.height() - m_units.y(FooterFromBottom + BodyBottomFromFooter)) {}

    // The first sheet is started before anything is placed, so m_sheets.last() always exists.
    QList<Sheet> sheets() {
        startSheet();
        details();
        for (const PatientFileSection &section : m_file.sections)
            sectionOf(section);
        return m_sheets;
    }

private:
    struct Column {
        int x;
        int width;
        bool amount;
    };

    int step() const { return m_units.y(LineStep); }

    void startSheet() {
        m_sheets.append(Sheet{});
        m_y = m_units.y(BodyTop);
    }

    // True when `lines` more lines do not fit on this sheet; the sheet is then left for a new one.
    bool newSheetFor(int lines) {
        // An empty sheet never gives way, so a block taller than a whole body is placed there
        // rather than opening sheet after sheet. Example: with m_y 3000, step 60 and m_bottom
        // 3100, two lines would reach 3120 and move on, while one line reaches 3060 and stays.
        if (m_y + lines * step() <= m_bottom || m_sheets.last().isEmpty())
            return false;
        startSheet();
        return true;
    }

    void text(int font, int x, const QString &value) {
        m_sheets.last().append(Item{Item::Kind::Text, font, x, m_y, 0, value});
    }

    void details() {
        text(TitleFont, m_units.x(Left), QStringLiteral("PATIENT"));
        m_y += step();
        for (const auto &[label, value] : m_file.details) {
            // A detail without a value is left out together with its label.
            if (value.isEmpty())
                continue;
            const QStringList pieces = wrapToWidth(value, m_fonts.font(BodyFont), valueWidth(), valueWidth());
            // The label and all its wrapped pieces move to a new sheet together; details have no
            // heading to repeat, so the result is not needed.
            newSheetFor(int(pieces.size()));
            text(BodyFont, m_units.x(Left), label + QStringLiteral(" :"));
            for (const QString &piece : pieces) {
                text(BodyFont, m_units.x(DetailValueX), piece);
                m_y += step();
            }
        }
        m_y += m_units.y(SectionGap);
    }

    int valueWidth() const { return m_units.x(Right) - m_units.x(DetailValueX); }

    // Shares the room from FirstColumn to Right by share, a share below 1 counting as 1, and
    // leaves ColumnGap at each column's right. Example: shares 2 and 1 split 16.6 units into 11.07
    // and 5.53, the second column starting near 14.47. A section without columns gives none, and
    // no division happens.
    QList<Column> columnsOf(const PatientFileSection &section) const {
        const int shares = std::accumulate(section.columns.begin(), section.columns.end(), 0,
                                           [](int sum, const PatientFileColumn &c) { return sum + qMax(1, c.share); });
        const double room = Right - FirstColumn;
        QList<Column> columns;
        double x = FirstColumn;
        for (const PatientFileColumn &column : section.columns) {
            const double width = room * qMax(1, column.share) / shares;
            columns.append({m_units.x(x), m_units.x(x + width - ColumnGap) - m_units.x(x), column.amount});
            x += width;
        }
        return columns;
    }

    // The section's title, a rule, the column titles; `continued` on a sheet where the section goes on.
    void heading(const PatientFileSection &section, const QList<Column> &columns, bool continued) {
        text(TitleFont, m_units.x(Left), continued ? section.title + QStringLiteral(" (suite)") : section.title);
        m_y += step();
        // The rule lies 0.1 unit above the column titles, under the section title.
        m_sheets.last().append(Item{Item::Kind::Rule, 0, m_units.x(Left), m_y - m_units.y(0.1), m_units.x(Right), {}});
        text(ColumnTitleFont, m_units.x(Left), QStringLiteral("Date"));
        for (int c = 0; c < columns.size(); ++c) {
            const QString title = section.columns[c].title;
            // An amount's title ends where its amounts end.
            const int x = columns[c].amount
                              ? columns[c].x + columns[c].width - printedWidth(m_fonts.font(ColumnTitleFont), title)
                              : columns[c].x;
            text(ColumnTitleFont, x, title);
        }
        m_y += step();
    }

    void sectionOf(const PatientFileSection &section) {
        const QList<Column> columns = columnsOf(section);
        // A title never stands alone at the foot of a sheet: it keeps its first line with it.
        newSheetFor(3);
        heading(section, columns, false);
        if (section.acts.isEmpty()) {
            text(BodyFont, m_units.x(FirstColumn), NoAct);
            m_y += step();
        }
        const QFont &body = m_fonts.font(BodyFont);
        for (const PatientFileAct &act : section.acts) {
            bool firstLine = true;
            for (const QStringList &line : act.lines) {
                QList<QStringList> cells;
                // The row takes as many lines as its tallest cell, and at least one.
                qsizetype height = 1;
                for (int c = 0; c < columns.size(); ++c) {
                    // Amounts are never wrapped; a line with fewer cells than columns gives an
                    // empty text for the missing ones.
                    cells.append(columns[c].amount
                                     ? QStringList{line.value(c)}
                                     : wrapToWidth(line.value(c), body, columns[c].width, columns[c].width));
                    height = qMax(height, cells.last().size());
                }
                for (qsizetype piece = 0; piece < height; ++piece) {
                    // Every piece is tested on its own, so a wrapped row may split across sheets;
                    // the new sheet repeats the heading and the act's date.
                    if (newSheetFor(1)) {
                        heading(section, columns, true);
                        firstLine = true;
                    }
                    if (firstLine)
                        text(BodyFont, m_units.x(Left), act.date);
                    firstLine = false;
                    for (int c = 0; c < columns.size(); ++c) {
                        // A cell shorter than the row, or an empty piece, leaves a blank.
                        if (piece >= cells[c].size() || cells[c][piece].isEmpty())
                            continue;
                        if (columns[c].amount)
                            m_sheets.last().append(Item{Item::Kind::Amount, BodyFont, columns[c].x, m_y,
                                                        columns[c].x + columns[c].width, cells[c][piece]});
                        else
                            text(BodyFont, columns[c].x, cells[c][piece]);
                    }
                    m_y += step();
                }
            }
            m_y += m_units.y(ActGap);
        }
        // Closing lines also repeat the heading when they open a new sheet.
        for (const QString &closing : section.closingLines) {
            if (newSheetFor(1))
                heading(section, columns, true);
            text(TitleFont, m_units.x(FirstColumn), closing);
            m_y += step();
        }
        m_y += m_units.y(SectionGap);
    }

    const PrinterFonts &m_fonts;
    const PatientFile &m_file;
    const Units m_units;
    const int m_bottom;
    int m_y = 0;
    QList<Sheet> m_sheets;
};

void drawItem(Page &page, const PrinterFonts &fonts, const Item &item) {
    // Set for every item, since the items of a sheet use different fonts.
    page.setFont(fonts.font(item.font));
    switch (item.kind) {
    case Item::Kind::Text:
        page.drawText(item.x, item.y, item.text);
        break;
    case Item::Kind::Amount:
        drawRightAligned(page, item.x, item.end, item.y, item.text);
        break;
    case Item::Kind::Rule:
        page.drawLine(item.x, item.y, item.end, item.y);
        break;
    }
}

} // namespace

int drawPatientFile(Page &page, const PrinterFonts &fonts, const PatientFile &file, const QString &printDate,
                    const PrintProgress &progress) {
    const Units u(page);
    // The layout runs to the end first, so the total is known before the first page number is
    // drawn.
    const QList<Sheet> sheets = FileLayout(page, fonts, file).sheets();
    const int total = int(sheets.size());
    const QFont &body = fonts.font(BodyFont);
    for (int n = 0; n < total; ++n) {
        // The job starts with its first page open, so a new page is asked only between sheets.
        if (n > 0)
            page.newPage();
        drawPracticeLetterhead(page, FileLetterhead, practiceDetails(), LetterheadX, LetterheadY);
        // Set again after the letterhead, which may leave another font.
        page.setFont(body);
        page.drawText(u.x(PrintDateX), u.y(PrintDateY), printDate);
        for (const Item &item : sheets[n])
            drawItem(page, fonts, item);
        // The last item may have left another font.
        page.setFont(body);
        const QString number = QStringLiteral("page %1 / %2").arg(n + 1).arg(total);
        // Centred: on a page 4800 pixels wide a number 600 pixels wide starts at 2100.
        page.drawText((page.width() - printedWidth(body, number)) / 2, page.height() - u.y(FooterFromBottom), number);
        if (progress)
            progress(n + 1, total);
    }
    return total;
}

PrintOutcome printPatientFile(const PatientFile &file, const QString &printDate, const PrintProgress &progress) {
    // The file's act count decides whether a printer is asked at all; the sheet count returned by
    // drawPatientFile is not used.
    return printDocument(file.actCount(), [&](Page &page, const PrinterFonts &fonts) {
        drawPatientFile(page, fonts, file, printDate, progress);
    });
}
