/*
 * Shows a model's top-level rows as a list with column titles, in which every row has one height,
 * taken from the first row. Positions, hit tests, scrolling and painting all follow from a row
 * number by multiplication. Model signals and font or style changes mark that height stale through
 * rowsChangedFrom, and the next rowHeight call measures it again. A first row of plain texts in
 * the list's font reuses a height kept from an earlier measure. Layout runs lazily: methods that
 * need positions call layOutNow first, and updateGeometries places the title header above the
 * viewport and sets the scroll bars from the row count and height.
 */
#include "ui/UniformRowsView.h"

#include "ui/ColumnTitles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QRawFont>
#include <QScrollBar>
#include <algorithm>

// Everything here works from the row number and one row height: the first row shown is the vertical scroll
// bar's value (or its value over the row height when scrolling by pixels), and a row stands that many rows
// below it. Painting, the keyboard and the scroll bars follow the usual list of rows with a header: the row
// height is the first row's size hint, the page keys move by a viewport's height, the scroll bar's range
// leaves the last rows in full view.

namespace {

// A header whose sections the list lays out itself.
class ColumnHeader : public QHeaderView {
public:
    using QHeaderView::QHeaderView;
    using QHeaderView::updateGeometries;
};

} // namespace

UniformRowsView::UniformRowsView(QWidget *parent) : QTableView(parent) {
    // ColumnHeader only opens updateGeometries, which updateGeometries below calls after it places
    // the header.
    auto *columns = new ColumnHeader(Qt::Horizontal, this);
    columns->setFirstSectionMovable(false);
    columns->setStretchLastSection(true);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    columns->setSectionsClickable(false);
    columns->setHighlightSections(false);
    columns->setSortIndicatorShown(false);
    setHorizontalHeader(columns);
    verticalHeader()->hide();
    // The table's corner button selects everything; a list of rows has none.
    for (QAbstractButton *corner : findChildren<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly))
        corner->hide();
    setShowGrid(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
    // Typing does not start an edit, so typed keys reach keyboardSearch instead.
    setEditTriggers(DoubleClicked | EditKeyPressed);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setHorizontalScrollMode(ScrollPerPixel);
    // Asks for a focus rectangle around the list on macOS.
    setAttribute(Qt::WA_MacShowFocusRect);
}

QHeaderView *UniformRowsView::header() const {
    return horizontalHeader();
}

// Also sets titles, row height and the connections for the new model.
void UniformRowsView::setModel(QAbstractItemModel *model) {
    QTableView::setModel(model);
    // The row header would keep an item for every row; it is hidden and shown no rows.
    verticalHeader()->setModel(nullptr);
    if (!m_titles)
        m_titles = new ColumnTitles(this);
    m_titles->follow(model);
    header()->setModel(m_titles);
    if (model) {
        // Only top-level removals matter. Removing from row 0 on gives a new first row, so
        // rowsChangedFrom measures the height again; any other removal only schedules a layout.
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex &parent, int start, int) {
            if (!parent.isValid())
                rowsChangedFrom(start);
        });
        // A new layout can bring another row to the top, so the height is measured again.
        connect(model, &QAbstractItemModel::layoutChanged, this, [this] { rowsChangedFrom(0); });
    }
    // The new model's first row must be measured; the layout itself waits for the next pass or for
    // layOutNow.
    rowsChangedFrom(0);
}

int UniformRowsView::rowCount() const {
    // 0 with no model, which callers use to stop early.
    return model() ? model()->rowCount(rootIndex()) : 0;
}

// The height is the first row's, so only a change reaching row 0 can alter it. Every change still
// schedules a layout.
void UniformRowsView::rowsChangedFrom(int start) {
    if (start == 0)
        m_rowHeightStale = true;
    scheduleDelayedItemsLayout();
}

// const so that const queries such as visualRect, indexAt and viewportSizeHint can bring a pending
// layout up to date before they compute positions; with none pending it does nothing.
void UniformRowsView::layOutNow() const {
    const_cast<UniformRowsView *>(this)->executeDelayedItemsLayout();
}

int UniformRowsView::rowHeight() const {
    // Measured only on demand, so several changes in a row cost one measure.
    if (m_rowHeightStale)
        measureRowHeight();
    return m_rowHeight;
}

// Takes the height from the first row's cells, or reuses the kept plain height when the row
// qualifies.
void UniformRowsView::measureRowHeight() const {
    // An empty list keeps the height it had: its scroll bar's page stays as it was.
    if (rowCount() == 0)
        return;
    // Cleared before measuring, so a first row with no measurable cells still leaves a fresh
    // height of -1 rather than measuring again on every call.
    m_rowHeightStale = false;
    const QHeaderView *columns = header();
    int count = columns->count();
    int start = -1;
    // With header sections and a shown list, the measure starts at the leftmost column in view.
    // Otherwise it covers every model column from the first.
    if (count && isVisible())
        start = columns->visualIndexAt(0);
    else
        count = model()->columnCount(rootIndex());
    // visualIndexAt gives -1 when no section stands at x 0.
    start = start == -1 ? 0 : start;
    // The first row's cells that are measured: those of the shown columns from the first one in view.
    QModelIndexList cells;
    for (int column = start; column < count; ++column) {
        // A header without sections takes visual and logical columns as the same.
        const int logical = columns->count() ? columns->logicalIndex(column) : column;
        const QModelIndex index = model()->index(0, logical, rootIndex());
        if (!columns->isSectionHidden(logical) && index.isValid())
            cells.append(index);
    }
    // A first row of plain texts, each glyph from the list's own font, is as high as any other such row:
    // measured once, that height serves every such row after it, without shaping its texts again.
    if (itemDelegate() != m_plainRowDelegate)
        m_plainRowHeight = -1;
    bool plain = true;
    bool anyText = false;
    for (const QModelIndex &index : std::as_const(cells)) {
        const QString text = index.data(Qt::DisplayRole).toString();
        anyText = anyText || !text.isEmpty();
        // A cell is plain only when drawn by the list's default delegate, with every character in
        // the list font, and with no font, icon, size hint or check state of its own, since each
        // of these can change the height. The first cell that is not plain ends the check.
        plain = itemDelegateForIndex(index) == itemDelegate() && drawnInListFont(text) &&
                !index.data(Qt::FontRole).isValid() && !index.data(Qt::DecorationRole).isValid() &&
                !index.data(Qt::SizeHintRole).isValid() && !index.data(Qt::CheckStateRole).isValid();
        if (!plain)
            break;
    }
    // A first row whose measured cells are all empty is not plain, so the height of an empty row
    // is never kept for later rows.
    plain = plain && anyText;
    if (plain && m_plainRowHeight > 0) {
        m_rowHeight = m_plainRowHeight;
        return;
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect.setWidth(-1);
    int height = -1;
    for (const QModelIndex &index : std::as_const(cells))
        height = std::max(height, itemDelegateForIndex(index)->sizeHint(option, index).height());
    m_rowHeight = height;
    // Only a plain row's height is kept, together with the delegate that measured it.
    if (plain) {
        m_plainRowHeight = height;
        m_plainRowDelegate = itemDelegate();
    }
}

// One bitset records the characters already looked up, the other whether the raw font has them, so
// each character is asked of the font only once until the font is dropped.
bool UniformRowsView::drawnInListFont(const QString &text) const {
    // An invalid raw font means none was taken yet, or that changeEvent dropped it after a font or
    // style change; both bitsets are cleared with it.
    if (!m_listFont.isValid()) {
        m_listFont = QRawFont::fromFont(font());
        m_listFontChecked.reset();
        m_listFontHas.reset();
    }
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if (code >= m_listFontHas.size())
            return false; // beyond the characters kept, measured
        if (!m_listFontChecked.test(code)) {
            m_listFontChecked.set(code);
            // A font that could not be loaded as a raw font has no characters, so every row is
            // then measured.
            m_listFontHas.set(code, m_listFont.isValid() && m_listFont.supportsCharacter(character));
        }
        if (!m_listFontHas.test(code))
            return false;
    }
    return true;
}

// A scroll moves the rows under a mouse that stays still, and the row it rests on follows. Where the mouse is
// not over the rows, the display server is not asked where it is: a round trip for every list that a new
// patient's record empties.
void UniformRowsView::verticalScrollbarValueChanged(int value) {
    // Away from the mouse the base handling is skipped. Reaching the end of the range still asks
    // the model for more rows when it has them, as the base handling also does.
    if (viewport()->underMouse())
        QTableView::verticalScrollbarValueChanged(value);
    else if (model() && value == verticalScrollBar()->maximum() && model()->canFetchMore(rootIndex()))
        model()->fetchMore(rootIndex());
}

void UniformRowsView::horizontalScrollbarValueChanged(int value) {
    if (viewport()->underMouse())
        QTableView::horizontalScrollbarValueChanged(value);
    else if (model() && value == horizontalScrollBar()->maximum() && model()->canFetchMore(rootIndex()))
        model()->fetchMore(rootIndex());
}

// Returns the first row in view and, through offset, how far it begins above the viewport as a
// negative y. Per pixel, scroll value 95 with rows 20 high gives row 4 at offset -15. Per item the
// value is the row itself with offset 0, and a value outside the rows gives -1.
int UniformRowsView::topRowOffset(int *offset) const {
    const int value = verticalScrollBar()->value();
    *offset = 0;
    if (verticalScrollMode() == ScrollPerItem)
        return value < 0 || value >= rowCount() ? -1 : value;
    const int height = rowHeight();
    // Without a measured height no row can be placed.
    if (height <= 0)
        return -1;
    *offset = -(value % height);
    return value / height;
}

// Per pixel, row 6 of height 20 at scroll value 95 stands at 120 - 95 = 25. Per item, at value 4
// it stands at 20 * (6 - 4) = 40. Rows above the top get a negative y.
int UniformRowsView::rowY(int row) const {
    const int height = rowHeight();
    if (verticalScrollMode() == ScrollPerPixel)
        return row * height - verticalScrollBar()->value();
    return height * (row - verticalScrollBar()->value());
}

int UniformRowsView::rowAtY(int y) const {
    const int rows = rowCount();
    const int height = rowHeight();
    if (rows == 0 || height <= 0)
        return -1;
    int row;
    if (verticalScrollMode() == ScrollPerPixel) {
        row = (y + verticalScrollBar()->value()) / height;
    } else {
        // Rounds a negative y down rather than towards zero: y -1 at height 20 becomes -20, which
        // gives the row above the top (value - 1), not the top row.
        if (y < 0)
            y -= height - 1;
        row = verticalScrollBar()->value() + y / height;
    }
    // A point above the first row or below the last hits no row.
    return row >= rows || row < 0 ? -1 : row;
}

QRect UniformRowsView::visualRect(const QModelIndex &index) const {
    // Only cells of this model's top-level rows in shown columns have a place; the rectangle may
    // still lie outside the viewport.
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() || isIndexHidden(index))
        return QRect();
    layOutNow();
    return QRect(columnViewportPosition(index.column()), rowY(index.row()), columnWidth(index.column()), rowHeight());
}

QRect UniformRowsView::wholeRowRect(int row) const {
    // As wide as the viewport, because hover and the focus frame are drawn across the whole row.
    return QRect(0, rowY(row), viewport()->width(), rowHeight());
}

QModelIndex UniformRowsView::indexAt(const QPoint &point) const {
    layOutNow();
    const int row = rowAtY(point.y());
    if (row < 0)
        return QModelIndex();
    // A point where no section stands gives no index even inside a row.
    const int column = header()->logicalIndexAt(point.x());
    return column < 0 ? QModelIndex() : model()->index(row, column, rootIndex());
}

void UniformRowsView::scrollTo(const QModelIndex &index, ScrollHint hint) {
    if (!index.isValid() || index.model() != model())
        return;
    // The scroll bars are set first, so their ranges and page steps fit the current rows and
    // height before a value is set.
    layOutNow();
    updateScrollBars();
    int row = index.row();
    const QRect area = viewport()->rect();
    QScrollBar *vertical = verticalScrollBar();
    // Per item, the scroll value is the top row and the page step the number of rows that fit.
    if (verticalScrollMode() == ScrollPerItem) {
        const int top = vertical->value();
        const int bottom = top + vertical->pageStep();
        if (hint == EnsureVisible && row >= top && row < bottom) {
            // already in view
        } else if (hint == PositionAtTop || (hint == EnsureVisible && row < top)) {
            vertical->setValue(row);
        } else {
            const int height = rowHeight();
            // Centred rows lean towards the top.
            int y = hint == PositionAtCenter ? area.height() / 2 + height - 1 : area.height();
            // Walks upwards from the row, taking one row height off the space left each time; the
            // row reached becomes the top. For a 100-pixel viewport, rows 20 high and row 10 at
            // the bottom, the walk ends with top row 6, so rows 6 to 10 show. Centred, the space
            // is 69, the top becomes 8, and row 10 is the middle of rows 8 to 12.
            if (y > height) {
                while (row >= 0) {
                    y -= height;
                    if (y < 0) {
                        ++row;
                        break;
                    }
                    --row;
                }
            }
            vertical->setValue(row);
        }
    } else {
        // Per pixel, the cell's rectangle in viewport coordinates decides. Adding its top or
        // bottom to the current value brings it to the viewport's top or bottom edge.
        const QRect rect(columnViewportPosition(index.column()), rowY(row), columnWidth(index.column()), rowHeight());
        if (rect.isEmpty()) {
            // nothing to show
        } else if (hint == EnsureVisible && area.contains(rect)) {
            viewport()->update(rect);
        } else {
            // EnsureVisible aligns the cell to the top when it starts above the viewport or is
            // taller than it, and to the bottom when it ends below and fits.
            const bool above = hint == EnsureVisible && (rect.top() < area.top() || area.height() < rect.height());
            const bool below = hint == EnsureVisible && rect.bottom() > area.bottom() && rect.height() < area.height();
            // Centred: a 20-high cell at top 140 in a 100-pixel viewport adds 140 - 40 = 100 to
            // the value, so the cell then stands at 40 to 60.
            int value = vertical->value();
            if (hint == PositionAtTop || above)
                value += rect.top();
            else if (hint == PositionAtBottom || below)
                value += rect.bottom() - area.height();
            else if (hint == PositionAtCenter)
                value += rect.top() - ((area.height() - rect.height()) / 2);
            vertical->setValue(value);
        }
    }
    // Sideways the header decides: centred on request, at the left edge when the cell starts left
    // of the view or is wider than it, at the right edge when it ends beyond it, otherwise left as
    // it is.
    const int viewportWidth = viewport()->width();
    const int offset = header()->offset();
    const int position = header()->sectionPosition(index.column());
    const int width = header()->sectionSize(index.column());
    if (hint == PositionAtCenter) {
        horizontalScrollBar()->setValue(position - ((viewportWidth - width) / 2));
    } else if (position - offset < 0 || width > viewportWidth) {
        horizontalScrollBar()->setValue(position);
    } else if (position - offset + width > viewportWidth) {
        horizontalScrollBar()->setValue(position - viewportWidth + width);
    }
}

// Keys typed within the platform's keyboard input interval build one search text. A longer pause,
// a first key or an empty search starts a new text from the key typed.
void UniformRowsView::keyboardSearch(const QString &search) {
    const int rows = rowCount();
    if (rows == 0 || model()->columnCount(rootIndex()) == 0)
        return;
    layOutNow();
    QModelIndex start = currentIndex().isValid() ? currentIndex() : model()->index(0, 0, rootIndex());
    bool skipRow = false;
    const bool typedBefore = m_typedSince.isValid();
    const qint64 elapsed = typedBefore ? m_typedSince.restart() : 0;
    if (!typedBefore)
        m_typedSince.start();
    if (search.isEmpty() || !typedBefore || elapsed > QApplication::keyboardInputInterval()) {
        m_typed = search;
        // A fresh search begins on the row after the current one, so a letter typed again after a
        // pause moves past the row it found before.
        skipRow = currentIndex().isValid();
    } else {
        m_typed += search;
    }
    // The same key again ('aaa') steps through the rows starting with it.
    bool sameKey = false;
    if (m_typed.size() > 1) {
        // Example: 'aaa' has size 3 and three 'a's, so only 'a' is sought, each time from the row
        // after the current one.
        sameKey = m_typed.count(m_typed.back()) == m_typed.size();
        if (sameKey)
            skipRow = true;
    }
    if (skipRow)
        start = start.row() + 1 < rows ? start.sibling(start.row() + 1, start.column())
                                       : model()->index(0, start.column(), rootIndex());
    const QString sought = sameKey ? QString(m_typed.front()) : m_typed;
    // match's default flags seek a text that starts with the one sought and wrap past the end;
    // only the first hit is used.
    const QModelIndexList found = model()->match(start, Qt::DisplayRole, sought);
    QModelIndex chosen = found.value(0);
    // The hit is moved into the column the search began in, so the current column stays.
    if (chosen.isValid() && start.column() > 0)
        chosen = chosen.sibling(chosen.row(), start.column());
    if (chosen.isValid())
        setCurrentIndex(chosen);
}

void UniformRowsView::doItemsLayout() {
    // The header keeps its own model of the titles: rows coming and going leave it as it is.
    QAbstractItemView::doItemsLayout();
}

// A reset can bring any rows at all, so the hover row is dropped and the height is measured again.
void UniformRowsView::reset() {
    m_rowHeightStale = true;
    m_hoverRow = -1;
    QTableView::reset();
    scheduleDelayedItemsLayout();
}

void UniformRowsView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles) {
    // A change whose range starts at row 0 re-measures at once when the height is fresh, and only
    // a new height resets the scroll bars and repaints everything. A stale height waits for the
    // next rowHeight call.
    if (topLeft.isValid() && topLeft.row() == 0 && !m_rowHeightStale) {
        const int before = m_rowHeight;
        measureRowHeight();
        if (m_rowHeight != before) {
            updateScrollBars();
            viewport()->update();
        }
    }
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

void UniformRowsView::rowsInserted(const QModelIndex &parent, int start, int end) {
    // Rows inserted at 0 give a new first row to measure; insertions further down only schedule a
    // layout.
    if (!parent.isValid())
        rowsChangedFrom(start);
    QTableView::rowsInserted(parent, start, end);
}

void UniformRowsView::scrollContentsBy(int dx, int dy) {
    // dx is turned around in right-to-left layouts, and the header follows the sideways scroll
    // bar.
    dx = isRightToLeft() ? -dx : dx;
    if (dx)
        header()->setOffset(horizontalScrollBar()->value());
    const int rows = rowCount();
    const int height = rowHeight() <= 0 ? sizeHintForRow(0) : rowHeight();
    if (rows == 0 || height <= 0)
        return;
    // Beyond a viewport of rows the whole list is painted again rather than moved.
    const int shownRows = std::min(rows, viewport()->height() / height);
    // Per item with rows 20 high in a 100-pixel viewport, 5 rows show, so a jump of 6 rows
    // repaints the whole viewport instead of moving its pixels.
    if (std::abs(dy) > std::abs(shownRows)) {
        verticalScrollBar()->update();
        viewport()->update();
        return;
    }
    if (dy && verticalScrollMode() == ScrollPerItem)
        dy *= height; // rows to pixels
    QAbstractItemView::scrollContentsBy(dx, dy);
}

void UniformRowsView::initViewItemOption(QStyleOptionViewItem *option) const {
    QAbstractItemView::initViewItemOption(option);
}

// Paints only the rows that meet each rectangle of the damaged region, starting from the row at
// the scroll position rather than from row 0.
void UniformRowsView::paintEvent(QPaintEvent *event) {
    layOutNow();
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int rows = rowCount();
    const int height = rowHeight();
    // The painter is open on the viewport before these checks, so an empty list paints nothing of
    // its own.
    if (rows == 0 || header()->count() == 0 || !itemDelegate() || height <= 0)
        return;
    int top = 0;
    const int first = topRowOffset(&top);
    if (first < 0)
        return;
    const QStyle::State state = option.state;
    const int viewportWidth = viewport()->width();
    const QRegion region = event->region();
    // With several rectangles each one is widened to whole rows, and a row drawn for an earlier
    // rectangle is not drawn again.
    const bool severalRects = region.rectCount() > 1;
    QList<int> drawn;
    for (const QRect &part : region) {
        const QRect area = severalRects ? QRect(0, part.y(), viewportWidth, part.height()) : part;
        // The columns drawn run from the section under the area's left edge to the one under its
        // right edge. An edge past the sections takes the last or the first section, mirrored for
        // right-to-left, and the two are put in order.
        int left = header()->visualIndexAt(area.left());
        int right = header()->visualIndexAt(area.right());
        if (isRightToLeft()) {
            left = left == -1 ? header()->count() - 1 : left;
            right = right == -1 ? 0 : right;
        } else {
            left = left == -1 ? 0 : left;
            right = right == -1 ? header()->count() - 1 : right;
        }
        if (left > right)
            std::swap(left, right);
        int row = first;
        int y = top;
        // Rows wholly above the area are skipped by one division: with the top row at -15, height
        // 20 and the area's top at 70, (70 + 15) / 20 = 4 rows are skipped, and drawing starts at
        // y 65.
        if (y + height <= area.top()) {
            const int skipped = (area.top() - y) / height;
            row += skipped;
            y += skipped * height;
        }
        for (; row < rows && y <= area.bottom(); ++row, y += height) {
            if (severalRects && drawn.contains(row))
                continue;
            option.rect.setRect(0, y, viewportWidth, height);
            option.state = state;
            drawRow(&painter, option, row, left, right);
            if (severalRects)
                drawn.append(row);
        }
    }
}

// Draws each shown column's cell between visual columns left and right. The style's row panel goes
// behind the cell without the selected state, then the cell's delegate paints it with that state.
// The focus frame comes last, over the whole row.
void UniformRowsView::drawRow(QPainter *painter, const QStyleOptionViewItem &option, int row, int left,
                              int right) const {
    QStyleOptionViewItem cell = option;
    const int y = option.rect.y();
    const int height = option.rect.height();
    const QHeaderView *columns = header();
    const QModelIndex current = currentIndex();
    const QStyle::State state = cell.state;
    const bool enabled = (state & QStyle::State_Enabled) != 0;
    const bool focused = hasFocus();
    // The current row shows its focus as one frame around the whole row.
    const bool currentRowHasFocus = focused && current.isValid() && current.row() == row;
    cell.showDecorationSelected = selectionBehavior() & SelectRows || option.showDecorationSelected;
    const bool hoverRow = selectionBehavior() == SelectRows && row == m_hoverRow;

    // The visible columns between left and right, and where each stands in the row (first, middle, last).
    const int columnCount = columns->count();
    // The nearest shown column on each side of the drawn span, or -1 when there is none, so that a
    // cell at the edge of the span can still be placed among the row's columns.
    int beforeLeft = -1;
    int afterRight = -1;
    for (int visual = left - 1; visual >= 0; --visual) {
        const int logical = columns->logicalIndex(visual);
        if (!columns->isSectionHidden(logical)) {
            beforeLeft = logical;
            break;
        }
    }
    QList<int> shown;
    for (int visual = left; visual < columnCount; ++visual) {
        const int logical = columns->logicalIndex(visual);
        if (columns->isSectionHidden(logical))
            continue;
        if (visual > right) {
            afterRight = logical;
            break;
        }
        shown.append(logical);
    }
    const int firstColumn = columns->logicalIndex(0);
    for (int i = 0; i < shown.size(); ++i) {
        const int section = shown.at(i);
        const int next = i + 1 >= shown.size() ? afterRight : shown.at(i + 1);
        const int previous = i - 1 < 0 ? beforeLeft : shown.at(i - 1);
        if (columnCount == 1 || (next == 0 && previous == -1) || (section == 0 && next == -1))
            cell.viewItemPosition = QStyleOptionViewItem::OnlyOne;
        else if (section == firstColumn || (next != 0 && previous == -1))
            cell.viewItemPosition = QStyleOptionViewItem::Beginning;
        else if (next == 0 || next == -1)
            cell.viewItemPosition = QStyleOptionViewItem::End;
        else
            cell.viewItemPosition = QStyleOptionViewItem::Middle;

        const int position = columnViewportPosition(section);
        const int width = columns->sectionSize(section);
        const QModelIndex index = model()->index(row, section, rootIndex());
        if (!index.isValid())
            continue;
        cell.state = state;
        if (selectionModel()->isSelected(index))
            cell.state |= QStyle::State_Selected;
        // The whole hovered row shows as hovered, and only when rows are selected whole.
        cell.state.setFlag(QStyle::State_MouseOver, hoverRow);
        // A disabled cell is drawn disabled; otherwise the colours follow whether the window is
        // active.
        if (enabled) {
            QPalette::ColorGroup group;
            if (!(model()->flags(index) & Qt::ItemIsEnabled)) {
                cell.state &= ~QStyle::State_Enabled;
                group = QPalette::Disabled;
            } else if (cell.state & QStyle::State_Active) {
                group = QPalette::Active;
            } else {
                group = QPalette::Inactive;
            }
            cell.palette.setCurrentColorGroup(group);
        }
        if (alternatingRowColors())
            cell.features.setFlag(QStyleOptionViewItem::Alternate, row & 1);
        // The row's own background (the selection is the delegate's), then the cell.
        const QStyle::State withSelection = cell.state;
        cell.state &= ~QStyle::State_Selected;
        cell.rect.setRect(position, y, width, height);
        style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &cell, painter, this);
        cell.state = withSelection;
        itemDelegateForIndex(index)->paint(painter, cell, index);
    }

    // Drawn only while the list has focus and this is the current row. It runs from the first
    // section's start, or from 0 when decoration shows selected, across the header's length,
    // shifted by the header's sideways offset and mirrored for right-to-left.
    if (currentRowHasFocus) {
        QStyleOptionFocusRect frame;
        frame.QStyleOption::operator=(option);
        frame.state |= QStyle::State_KeyboardFocusChange;
        const QPalette::ColorGroup group = option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        const QModelIndex first = model()->index(row, 0, rootIndex());
        // The frame's background is the highlight colour when the row's first cell is selected,
        // otherwise the window colour.
        frame.backgroundColor =
            option.palette.color(group, selectionModel()->isSelected(first) ? QPalette::Highlight : QPalette::Window);
        const int x = option.showDecorationSelected ? 0 : columns->sectionPosition(0);
        const QRect focusRect(x - columns->offset(), y, columns->length() - x, height);
        frame.rect = style()->visualRect(layoutDirection(), viewport()->rect(), focusRect);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, painter);
    }
}

void UniformRowsView::keyPressEvent(QKeyEvent *event) {
    // Left and Right scroll the list sideways; a key that moved nothing goes on to the window.
    const int sideways = horizontalScrollBar()->value();
    QTableView::keyPressEvent(event);
    if ((event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) && horizontalScrollBar()->value() != sideways)
        event->accept();
}

void UniformRowsView::mousePressEvent(QMouseEvent *event) {
    // A press outside the rows' area (the mouse held from elsewhere) picks nothing.
    if ((state() != NoState && state() != EditingState) || !viewport()->rect().contains(event->position().toPoint()))
        return;
    // Presses while dragging or in any other state except editing are dropped as well.
    QTableView::mousePressEvent(event);
}

void UniformRowsView::mouseDoubleClickEvent(QMouseEvent *event) {
    const QPoint point = event->position().toPoint();
    if (state() != NoState || !viewport()->rect().contains(point))
        return;
    // A double click below the last row gets no base handling, so it neither emits doubleClicked
    // nor starts an edit.
    if (rowAtY(point.y()) < 0)
        return; // below the rows
    QTableView::mouseDoubleClickEvent(event);
}

// Tracks the hovered row itself: when the mouse moves onto another row, the old and the new rows
// are repainted whole, and leaving the viewport clears it. The event then goes on to the table's
// own handling.
bool UniformRowsView::viewportEvent(QEvent *event) {
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove: {
        const int row = indexAt(static_cast<QHoverEvent *>(event)->position().toPoint()).row();
        if (row != m_hoverRow) {
            if (m_hoverRow >= 0)
                viewport()->update(wholeRowRect(m_hoverRow));
            m_hoverRow = row;
            if (row >= 0)
                viewport()->update(wholeRowRect(row));
        }
        break;
    }
    case QEvent::HoverLeave:
    case QEvent::Leave:
        if (m_hoverRow >= 0)
            viewport()->update(wholeRowRect(m_hoverRow));
        m_hoverRow = -1;
        break;
    default:
        break;
    }
    return QTableView::viewportEvent(event);
}

void UniformRowsView::changeEvent(QEvent *event) {
    // A new font or style can change every row's height and which characters the list font has, so
    // the kept plain height and the raw font are dropped and the height is measured again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_plainRowHeight = -1;
        m_listFont = QRawFont();
        rowsChangedFrom(0);
    }
    QTableView::changeEvent(event);
}

int UniformRowsView::horizontalOffset() const {
    return header()->offset();
}

int UniformRowsView::verticalOffset() const {
    // Per item the value counts rows, so top row 4 with rows 20 high is an offset of 80 pixels.
    if (verticalScrollMode() == ScrollPerItem)
        return verticalScrollBar()->value() * rowHeight();
    return verticalScrollBar()->value();
}

// With no current index, the cursor goes to the first row's leftmost shown column. Up, Down,
// paging, Home and End keep the current column and stop at the first or last row. Left and Right
// only scroll sideways by one step and keep the current index.
QModelIndex UniformRowsView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers) {
    layOutNow();
    const int rows = rowCount();
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        int column = 0;
        while (column < header()->count() && header()->isSectionHidden(header()->logicalIndex(column)))
            ++column;
        if (rows > 0 && column < header()->count())
            return model()->index(0, header()->logicalIndex(column), rootIndex());
        return QModelIndex();
    }
    const int row = std::max(0, current.row());
    const auto at = [&](int wanted) {
        return wanted < 0 || wanted >= rows ? QModelIndex() : model()->index(wanted, current.column(), rootIndex());
    };
    if (isRightToLeft()) {
        if (cursorAction == MoveRight)
            cursorAction = MoveLeft;
        else if (cursorAction == MoveLeft)
            cursorAction = MoveRight;
    }
    switch (cursorAction) {
    case MoveNext:
    case MoveDown:
        return at(row + 1 < rows ? row + 1 : row);
    case MovePrevious:
    case MoveUp:
        return at(row - 1 < 0 ? row : row - 1);
    case MoveLeft:
    case MoveRight: {
        QScrollBar *sideways = horizontalScrollBar();
        sideways->setValue(sideways->value() + (cursorAction == MoveLeft ? -1 : 1) * sideways->singleStep());
        updateGeometries();
        viewport()->update();
        break;
    }
    case MovePageUp: {
        // Paging looks a viewport's height away from the current row's y. Per pixel, at scroll
        // value 120 with rows 20 high, row 10 stands at 80, and page up looks at -20, which is row
        // (-20 + 120) / 20 = 5. Past the rows it stops at the first or last row.
        const int above = rowAtY(rowY(row) - viewport()->height());
        return at(above == -1 ? 0 : above);
    }
    case MovePageDown: {
        const int below = rowAtY(rowY(row) + viewport()->height());
        return at(below == -1 ? rows - 1 : below);
    }
    case MoveHome:
        return at(0);
    case MoveEnd:
        return at(rows - 1);
    }
    return current;
}

// The corners are put in order, mirrored for right-to-left, and mapped to cells. A corner outside
// the rows falls back to the first cell or to the last row's last visual column. Nothing is
// selected when either end is disabled.
void UniformRowsView::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) {
    if (!selectionModel() || rect.isNull())
        return;
    layOutNow();
    const QPoint topLeftPoint(isRightToLeft() ? std::max(rect.left(), rect.right())
                                              : std::min(rect.left(), rect.right()),
                              std::min(rect.top(), rect.bottom()));
    const QPoint bottomRightPoint(isRightToLeft() ? std::min(rect.left(), rect.right())
                                                  : std::max(rect.left(), rect.right()),
                                  std::max(rect.top(), rect.bottom()));
    QModelIndex topLeft = indexAt(topLeftPoint);
    QModelIndex bottomRight = indexAt(bottomRightPoint);
    if (!topLeft.isValid() && !bottomRight.isValid()) {
        if (command & QItemSelectionModel::Clear)
            selectionModel()->clear();
        return;
    }
    const int rows = rowCount();
    if (!topLeft.isValid() && rows > 0)
        topLeft = model()->index(0, 0, rootIndex());
    if (!bottomRight.isValid() && rows > 0)
        bottomRight = model()->index(rows - 1, header()->logicalIndex(header()->count() - 1), rootIndex());
    if (!(model()->flags(topLeft) & Qt::ItemIsEnabled) || !(model()->flags(bottomRight) & Qt::ItemIsEnabled))
        return;
    // Whole rows, as the list chooses them.
    const QModelIndex firstCell = model()->index(topLeft.row(), 0, rootIndex());
    // Whole rows run from column 0 to the model's last column, whatever columns the rectangle
    // crossed.
    const QModelIndex lastCell = model()->index(bottomRight.row(), model()->columnCount(rootIndex()) - 1, rootIndex());
    selectionModel()->select(QItemSelection(selectionBehavior() == SelectRows ? firstCell : topLeft,
                                            selectionBehavior() == SelectRows ? lastCell : bottomRight),
                             command);
}

// Each range becomes one rectangle from its first to its last cell. Its left edge is moved to the
// range's left column, or its right column in right-to-left, and ranges out of view are dropped.
QRegion UniformRowsView::visualRegionForSelection(const QItemSelection &selection) const {
    QRegion region;
    const QRect viewportRect = viewport()->rect();
    for (const QItemSelectionRange &range : selection) {
        if (!range.isValid())
            continue;
        const QRect leftRect = visualRect(range.topLeft());
        const QRect rightRect = visualRect(range.bottomRight());
        if (!leftRect.isValid() || !rightRect.isValid())
            continue;
        QRect combined = leftRect | rightRect;
        combined.setX(columnViewportPosition(isRightToLeft() ? range.right() : range.left()));
        if (viewportRect.intersects(combined))
            region += combined;
    }
    return region;
}

void UniformRowsView::updateGeometries() {
    // Keeps a nested call made while this one runs from laying out again.
    if (m_layingOut)
        return;
    m_layingOut = true;
    QHeaderView *columns = header();
    int height = 0;
    // The header's height is its size hint, held between its minimum and maximum heights; a hidden
    // header takes no space.
    if (!columns->isHidden()) {
        height = std::max(columns->minimumHeight(), columns->sizeHint().height());
        height = std::min(height, columns->maximumHeight());
    }
    // Margins set again lay the scroll bars out again, for nothing when they stay.
    if (viewportMargins() != QMargins(0, height, 0, 0))
        setViewportMargins(0, height, 0, 0);
    const QRect shown = viewport()->geometry();
    // The header sits in the top margin, right above the viewport and as wide as it.
    const QRect headerPlace(shown.left(), shown.top() - height, shown.width(), height);
    if (columns->geometry() != headerPlace || !columns->isVisible()) {
        columns->setGeometry(headerPlace);
        static_cast<ColumnHeader *>(columns)->updateGeometries();
    }
    updateScrollBars();
    m_layingOut = false;
    QAbstractItemView::updateGeometries();
}

// Per item the range ends where the last page of whole rows begins: 50 rows with 5 in view give a
// range of 0 to 45 and a page of 5. Per pixel it is the rows' whole height less the viewport's: 50
// rows of 20 in 100 pixels give 0 to 900, with a single step of 100 / 6 = 16.
void UniformRowsView::updateScrollBars() {
    QSize viewportSize = viewport()->size();
    if (!viewportSize.isValid())
        viewportSize = QSize(0, 0);
    const int rows = rowCount();
    const int height = rowHeight();
    int rowsInViewport = height <= 0 ? rows : viewportSize.height() / height;
    QScrollBar *vertical = verticalScrollBar();
    if (verticalScrollMode() == ScrollPerItem) {
        // A page holds at least one row whenever there are rows.
        if (rows > 0)
            rowsInViewport = std::max(1, rowsInViewport);
        vertical->setRange(0, rows - rowsInViewport);
        vertical->setPageStep(rowsInViewport);
        vertical->setSingleStep(1);
    } else {
        vertical->setRange(0, std::max(height, 0) * rows - viewportSize.height());
        vertical->setPageStep(viewportSize.height());
        vertical->setSingleStep(std::max(viewportSize.height() / (rowsInViewport + 1), 2));
    }

    const QHeaderView *columns = header();
    const int columnCount = columns->count();
    int columnsInViewport = 0;
    // Counts the columns that fit, from the last visual column leftwards, until their widths pass
    // the viewport's width.
    for (int width = 0, column = columnCount - 1; column >= 0; --column) {
        width += columns->sectionSize(columns->logicalIndex(column));
        if (width > viewportSize.width())
            break;
        ++columnsInViewport;
    }
    if (columnCount > 0)
        columnsInViewport = std::max(1, columnsInViewport);
    QScrollBar *sideways = horizontalScrollBar();
    if (horizontalScrollMode() == ScrollPerItem) {
        sideways->setRange(0, columnCount - columnsInViewport);
        sideways->setPageStep(columnsInViewport);
        sideways->setSingleStep(1);
    } else {
        const int length = columns->length();
        // With nothing to scroll up or down, the viewport may take the largest size the area
        // allows when the columns fit in it, so no sideways scroll bar is set up for nothing.
        if (vertical->maximum() <= 0) {
            const QSize largest = maximumViewportSize();
            if (largest.width() >= length)
                viewportSize = largest;
        }
        sideways->setPageStep(viewportSize.width());
        sideways->setRange(0, std::max(length - viewportSize.width(), 0));
        sideways->setSingleStep(std::max(viewportSize.width() / (columnsInViewport + 1), 2));
    }
}

// As wide as the header's sections and as high as the last row's bottom, plus the header's height
// when it shows.
QSize UniformRowsView::viewportSizeHint() const {
    layOutNow();
    const int rows = rowCount();
    if (rows == 0)
        return QAbstractItemView::viewportSizeHint();
    const QRect last = visualRect(model()->index(rows - 1, 0, rootIndex()));
    if (!last.isValid())
        return QAbstractItemView::viewportSizeHint();
    return QSize(header()->length(), last.bottom() + 1) + QSize(0, header()->isHidden() ? 0 : header()->height());
}

int UniformRowsView::sizeHintForRow(int row) const {
    // Every row reports the one measured height.
    if (row < 0 || row >= rowCount())
        return -1;
    return rowHeight();
}

int UniformRowsView::sizeHintForColumn(int column) const {
    // The widest of the rows in view (the header's own width is added by the header).
    const int rows = rowCount();
    if (rows == 0)
        return -1;
    ensurePolished();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int top = 0;
    // Example: top row 4 and rows 20 high in a 100-pixel viewport measure rows 4 to 4 + 5 + 1 =
    // 10. A height of at least 1 keeps the division defined.
    const int first = std::max(0, topRowOffset(&top));
    const int height = std::max(rowHeight(), 1);
    const int last = std::min(rows - 1, first + viewport()->height() / height + 1);
    int width = 0;
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, column, rootIndex());
        width = std::max(width, itemDelegateForIndex(index)->sizeHint(option, index).width());
    }
    return width;
}

bool UniformRowsView::isIndexHidden(const QModelIndex &index) const {
    // Only whole columns hide cells; rows are never hidden here.
    return isColumnHidden(index.column());
}

void UniformRowsView::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
    QTableView::currentChanged(current, previous);
    // The focus frame spans the row.
    if (previous.isValid())
        viewport()->update(wholeRowRect(previous.row()));
    if (current.isValid())
        viewport()->update(wholeRowRect(current.row()));
}
