/*
 * A list view of text rows whose model, ReportRows, either holds the rows in a CompactRows or
 * reads them from a RowSource through SourcePages. While a source is shown, append, replace,
 * remove and replaceRange do nothing; replaceAll and clearRows leave source mode. Cell colours
 * live in two hashes keyed by row and column and move with their rows on removal or range
 * replacement, and a per-column rule colours cells that have no background of their own.
 * ReportList mostly forwards to the model and emits rowChosen on a click or a keyboard move; its
 * delegates show cut-off text as a tooltip and can draw grid lines.
 */
#include "ui/ReportList.h"

#include "ui/CompactRows.h"
#include "ui/RowSource.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <memory>

// The rows of a report list, as text, with the column titles, alignments and cell colours. The rows are
// held, or read from a source a page at a time as they are shown.
class ReportRows : public QAbstractTableModel {
    // A held list larger than 65,536 bytes is freed one event-loop pass after replaceAll; a
    // smaller one is freed at once.
    static constexpr qsizetype FreedAfterShowingAbove = 64 * 1024; // bytes of rows

public:
    // Every column starts left-aligned, so m_alignments has one entry per column, which
    // setAlignment's operator[] needs.
    ReportRows(QObject *parent, const QList<ListColumn> &columns) : QAbstractTableModel(parent) {
        for (const ListColumn &column : columns)
            m_titles << column.title;
        m_alignments = QList<Qt::Alignment>(columns.size(), Qt::AlignLeft);
    }

    // A flat table: only the invisible root has rows. The count comes from the source when one is
    // shown, otherwise from the held rows.
    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : (m_source.hasSource() ? m_source.rowCount() : m_rows.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : int(m_titles.size());
    }

    // Alignment adds vertical centring to the column's horizontal one. A background comes from the
    // cell, then from the column's rule; a text colour only from the cell. An invalid colour
    // yields an empty QVariant, so the view keeps its palette.
    QVariant data(const QModelIndex &index, int role) const override {
        if (!index.isValid())
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return cell(index.row(), index.column());
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(m_alignments.value(index.column()) | Qt::AlignVCenter);
        case Qt::BackgroundRole: {
            const QColor colour = background(index.row(), index.column());
            return colour.isValid() ? QVariant(colour) : QVariant();
        }
        case Qt::ForegroundRole: {
            const auto found = m_foregrounds.constFind(key(index.row(), index.column()));
            return found == m_foregrounds.constEnd() ? QVariant() : QVariant(*found);
        }
        default:
            return {};
        }
    }

    // Titles share their column's alignment; a vertical header gets no data.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal)
            return {};
        if (role == Qt::DisplayRole)
            return m_titles.value(section);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(m_alignments.value(section) | Qt::AlignVCenter);
        return {};
    }

    // A text sought through a list read from a source (a letter typed in the list) is read in long runs of
    // rows, not page after page.
    QModelIndexList match(const QModelIndex &start, int role, const QVariant &value, int hits,
                          Qt::MatchFlags flags) const override {
        // The base class's row-by-row search is used with no source, for another role, from an
        // invalid start, or when rowsMatching gives no answer; found rows keep the start's column.
        if (!m_source.hasSource() || role != Qt::DisplayRole || !start.isValid())
            return QAbstractTableModel::match(start, role, value, hits, flags);
        const std::optional<QList<int>> rows = m_source.rowsMatching(start.row(), start.column(), value, hits, flags);
        if (!rows)
            return QAbstractTableModel::match(start, role, value, hits, flags);
        QModelIndexList found;
        for (const int row : *rows)
            found << index(row, start.column());
        return found;
    }

    // Rows can be selected but never edited, as no index has ItemIsEditable.
    Qt::ItemFlags flags(const QModelIndex &index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

    QString cell(int row, int column) const {
        return m_source.hasSource() ? m_source.cell(row, column) : m_rows.cell(row, column);
    }
    bool showsSource() const { return m_source.hasSource(); }

    // Every row replaced by those of the source, none read before they are shown.
    void showSource(std::shared_ptr<RowSource> source) {
        beginResetModel();
        m_rows.clear();
        m_backgrounds.clear();
        m_foregrounds.clear();
        m_source = SourcePages(std::move(source));
        endResetModel();
    }

    // The source's rows changed. As many rows as before: they are read again where they stand (the current
    // row and the scrolling stay); otherwise the list starts anew on them.
    bool sourceChanged() {
        // With no source there is nothing to reread, which counts as keeping the view's place.
        if (!m_source.hasSource())
            return true;
        // The view is told before the count changes, and asks for rows only once it knows the new one.
        SourcePages reread = m_source;
        if (reread.reread()) {
            m_source = std::move(reread);
            // One signal covers every row and column; it is skipped for zero rows, where index(-1,
            // ...) would be invalid.
            if (rowCount() > 0)
                emit dataChanged(index(0, 0), index(rowCount() - 1, int(m_titles.size()) - 1));
            return true;
        }
        beginResetModel();
        m_source = std::move(reread);
        m_backgrounds.clear();
        m_foregrounds.clear();
        endResetModel();
        return false;
    }

    // An empty function removes the column's rule. A colour set on a single cell still wins over
    // the rule, as background() looks there first.
    void setColumnBackground(int column, std::function<QColor(int)> colourOf) {
        if (colourOf)
            m_columnBackgrounds.insert(column, std::move(colourOf));
        else
            m_columnBackgrounds.remove(column);
        if (rowCount() > 0)
            emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::BackgroundRole});
    }
    const CompactRows &rows() const { return m_rows; }
    const QStringList &titles() const { return m_titles; }

    void append(const QList<QStringList> &rows) {
        // Ignored when empty, since beginInsertRows would get a last row before the first, and
        // while a source is shown. Example: 10 rows and 3 added announce rows 10 to 12.
        if (rows.isEmpty() || m_source.hasSource())
            return;
        const int first = m_rows.size();
        beginInsertRows({}, first, first + int(rows.size()) - 1);
        for (const QStringList &cells : rows)
            m_rows.append(cells); // cells beyond the last column are kept but never shown
        endInsertRows();
    }

    // The same as append for rows already packed, taken by copy or by move.
    template <typename Rows> void appendCompact(Rows &&rows) {
        if (rows.isEmpty() || m_source.hasSource())
            return;
        const int first = m_rows.size();
        beginInsertRows({}, first, first + rows.size() - 1);
        m_rows.append(std::forward<Rows>(rows));
        endInsertRows();
    }

    void replace(int row, const QStringList &cells) {
        // A row out of range is ignored; the whole row is repainted.
        if (m_source.hasSource() || row < 0 || row >= m_rows.size())
            return;
        m_rows.replace(row, cells);
        emit dataChanged(index(row, 0), index(row, int(m_titles.size()) - 1));
    }

    void remove(int row) {
        if (m_source.hasSource() || row < 0 || row >= m_rows.size())
            return;
        beginRemoveRows({}, row, row);
        m_rows.remove(row);
        // Cell colours follow their rows.
        for (QHash<quint64, QColor> *colours : {&m_backgrounds, &m_foregrounds}) {
            QHash<quint64, QColor> moved;
            for (auto it = colours->cbegin(); it != colours->cend(); ++it) {
                const int cellRow = int(it.key() >> 32);
                if (cellRow != row)
                    moved.insert(key(cellRow > row ? cellRow - 1 : cellRow, int(it.key() & 0xffffffff)), it.value());
            }
            *colours = moved;
        }
        endRemoveRows();
    }

    void replaceRange(int first, int count, const CompactRows &rows) {
        if (m_source.hasSource())
            return;
        // The range is clamped to the rows held: with 10 rows, first 8 and count 5 become first 8
        // and count 2. If 4 rows come in, rows 10 and 11 are inserted, rows 8 and 9 change in
        // place, and shift is 2.
        first = qBound(0, first, m_rows.size());
        count = qBound(0, count, m_rows.size() - first);
        const int kept = std::min(count, rows.size());
        // Rows the range gains or loses are inserted or removed at its end; the others change in place.
        if (rows.size() > count)
            beginInsertRows({}, first + count, first + rows.size() - 1);
        else if (rows.size() < count)
            beginRemoveRows({}, first + rows.size(), first + count - 1);
        m_rows.replaceRows(first, count, rows);
        // Colours of the replaced rows go with them; those of the rows after follow their rows.
        const int shift = rows.size() - count;
        for (QHash<quint64, QColor> *colours : {&m_backgrounds, &m_foregrounds}) {
            QHash<quint64, QColor> moved;
            // Colours inside the replaced range match neither branch and are dropped.
            for (auto it = colours->cbegin(); it != colours->cend(); ++it) {
                const int cellRow = int(it.key() >> 32);
                if (cellRow < first)
                    moved.insert(it.key(), it.value());
                else if (cellRow >= first + count)
                    moved.insert(key(cellRow + shift, int(it.key() & 0xffffffff)), it.value());
            }
            *colours = moved;
        }
        // The same conditions as the begin calls, so each begin is paired with its end.
        if (rows.size() > count)
            endInsertRows();
        else if (rows.size() < count)
            endRemoveRows();
        // Only rows changed in place are signalled here; inserted rows were already announced.
        if (kept > 0)
            emit dataChanged(index(first, 0), index(first + kept - 1, int(m_titles.size()) - 1));
    }

    void clearCellColours(int row, int column) {
        // A bitwise or, so both hashes lose the cell's colour even when the first had one.
        const bool had = m_backgrounds.remove(key(row, column)) | m_foregrounds.remove(key(row, column));
        if (had)
            emit dataChanged(index(row, column), index(row, column), {Qt::BackgroundRole, Qt::ForegroundRole});
    }

    // Also leaves source mode, through replaceAll.
    void clearRows() { replaceAll(CompactRows()); }

    // Every row replaced in one reset, the cell colours with them. An empty list that stays empty tells
    // the view nothing: switching patients leaves most sections empty.
    void replaceAll(CompactRows &&rows) {
        // Skipped only with no source, no held or incoming rows and no cell colours; column rules
        // do not count.
        if (!m_source.hasSource() && m_rows.isEmpty() && rows.isEmpty() && m_backgrounds.isEmpty() &&
            m_foregrounds.isEmpty())
            return;
        beginResetModel();
        m_source = SourcePages();
        // The memory of a long list goes back to the system once the new rows are on screen, not while
        // the user waits for them: switching from years of acts to a new patient frees megabytes.
        if (m_rows.byteSize() > FreedAfterShowingAbove) {
            // The shared pointer lives in the timer's lambda, which is destroyed after it runs on
            // the next event-loop pass, or with the model if the model goes first; the rows are
            // freed then.
            auto shown = std::make_shared<CompactRows>(std::move(m_rows));
            QTimer::singleShot(0, this, [shown] {});
        }
        // Needed for the small-list case, where the rows were not moved out.
        m_rows.clear();
        m_rows.append(std::move(rows));
        m_backgrounds.clear();
        m_foregrounds.clear();
        endResetModel();
    }

    void setAlignment(int column, Qt::Alignment alignment) {
        // The column must be in range; ReportList::setColumnAlignment checks it. The header signal
        // realigns the title, dataChanged the cells.
        m_alignments[column] = alignment;
        emit headerDataChanged(Qt::Horizontal, column, column);
        if (rowCount() > 0)
            emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::TextAlignmentRole});
    }
    // A column out of range reads as left-aligned.
    Qt::Alignment alignment(int column) const { return m_alignments.value(column, Qt::AlignLeft); }

    void setBackground(int row, int column, const QColor &colour) {
        setCellColour(m_backgrounds, row, column, colour, Qt::BackgroundRole);
    }
    QColor background(int row, int column) const {
        // A cell's own colour comes first; the column's rule is asked only for rows in range;
        // otherwise an invalid colour.
        if (const auto found = m_backgrounds.constFind(key(row, column)); found != m_backgrounds.constEnd())
            return *found;
        if (const auto rule = m_columnBackgrounds.constFind(column);
            rule != m_columnBackgrounds.constEnd() && row >= 0 && row < rowCount())
            return (*rule)(row);
        return {};
    }

    void setBackgrounds(const QList<int> &rows, int column, const QColor &colour) {
        // first starts past the last row and last at -1, so when no row is valid last < first and
        // nothing is signalled. Example: rows {7, 2, 40} of 10 colour rows 2 and 7 with one signal
        // over rows 2 to 7; 40 is skipped.
        int first = rowCount();
        int last = -1;
        m_backgrounds.reserve(m_backgrounds.size() + rows.size());
        for (const int row : rows) {
            if (row < 0 || row >= rowCount())
                continue;
            m_backgrounds.insert(key(row, column), colour);
            first = qMin(first, row);
            last = qMax(last, row);
        }
        if (last >= first)
            emit dataChanged(index(first, column), index(last, column), {Qt::BackgroundRole});
    }

    void setForeground(int row, int column, const QColor &colour) {
        setCellColour(m_foregrounds, row, column, colour, Qt::ForegroundRole);
    }
    // A cell without a text colour gives an invalid QColor.
    QColor foreground(int row, int column) const { return m_foregrounds.value(key(row, column)); }

private:
    // Row in the high half, column in the low: row 3, column 2 gives (3 << 32) | 2, which remove
    // and replaceRange split again.
    static quint64 key(int row, int column) { return (quint64(quint32(row)) << 32) | quint32(column); }

    void setCellColour(QHash<quint64, QColor> &colours, int row, int column, const QColor &colour, int role) {
        // Rows out of range are ignored; the column is not checked.
        if (row < 0 || row >= rowCount())
            return;
        colours.insert(key(row, column), colour);
        emit dataChanged(index(row, column), index(row, column), {role});
    }

    QStringList m_titles;
    // One per column, the entry a column index reads.
    QList<Qt::Alignment> m_alignments;
    CompactRows m_rows;
    SourcePages m_source;
    // Keyed by column; called with a row to get that cell's colour.
    QHash<int, std::function<QColor(int)>> m_columnBackgrounds;
    // Keyed by key(row, column), like m_foregrounds.
    QHash<quint64, QColor> m_backgrounds;
    QHash<quint64, QColor> m_foregrounds;
};

namespace {

// Paints the cells as usual: a text wider than its column ends in an ellipsis. Pointing at such a cell shows
// its whole text, so that an amount too long for its column can still be read in full.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override {
        // Any other help event, and a cell whose text fits, is left to the base class; an elided
        // cell's tooltip is kept to option.rect, so it goes once the pointer leaves that cell.
        if (!event || event->type() != QEvent::ToolTip || !index.isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        QStyleOptionViewItem cell = option;
        // initStyleOption fills in the text and font from the model, which option alone does not
        // carry.
        initStyleOption(&cell, index);
        if (!isCut(cell)) {
            QToolTip::hideText();
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        }
        QToolTip::showText(event->globalPos(), cell.text, view->viewport(), option.rect);
        return true;
    }

private:
    // The room the style gives the text, less the margins it keeps on each side before eliding it.
    static bool isCut(const QStyleOptionViewItem &cell) {
        if (cell.text.isEmpty())
            return false;
        const QStyle *style = cell.widget ? cell.widget->style() : QApplication::style();
        const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, cell.widget);
        // Example: with a focus-frame margin of 2, margin is 3, so a text wider than the text
        // rectangle less 6 pixels counts as cut.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, cell.widget) + 1;
        return QFontMetricsF(cell.font).horizontalAdvance(cell.text) > textRect.width() - 2 * margin;
    }
};

// Paints each cell as usual, then its right and bottom rules.
class GridLineDelegate : public CellDelegate {
public:
    using CellDelegate::CellDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        // The rules go over what the base paints; save and restore keep the pen from reaching the
        // next cell. Only right and bottom edges are drawn, the neighbouring cells giving the left
        // and top.
        CellDelegate::paint(painter, option, index);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }
};

} // namespace

// The model is a child of the list, so it is deleted with it.
ReportList::ReportList(QWidget *parent, const QList<ListColumn> &columns)
    : UniformRowsView(parent), m_rows(new ReportRows(this, columns)) {
    setModel(m_rows);
    setItemDelegate(new CellDelegate(this));
    header()->setMinimumSectionSize(0); // narrow columns (5 pixels) keep their given width
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    for (int c = 0; c < columns.size(); ++c)
        setColumnWidth(c, columns[c].width);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows stay in the order they were added, the order the row numbers of setRow, removeRow and
    // rowChosen refer to.
    setSortingEnabled(false);

    // Invalid indexes are ignored.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            emit rowChosen(index.row());
    });
}

void ReportList::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
    // Focus is needed too, so selectRow while the list lacks focus chooses nothing; when
    // m_choosesOnEnterOnly is set, moves by keyboard choose nothing either.
    UniformRowsView::currentChanged(current, previous);
    // Mouse clicks are reported by clicked(); this one follows the keyboard.
    if (current.isValid() && QApplication::mouseButtons() == Qt::NoButton && hasFocus() && !m_choosesOnEnterOnly)
        emit rowChosen(current.row());
}

void ReportList::scrollTo(const QModelIndex &index, ScrollHint hint) {
    // The base scroll may slide sideways to show column 0 of the row; putting the horizontal value
    // back keeps the columns the user had scrolled to.
    const int sideways = horizontalScrollBar()->value();
    UniformRowsView::scrollTo(index, hint);
    horizontalScrollBar()->setValue(sideways);
}

void ReportList::setColours(const QColor &text, const QColor &background) {
    QPalette colours = palette();
    // The same base and text colours in every group, so a disabled or unfocused list looks the
    // same.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Base, background);
        colours.setColor(group, QPalette::Text, text);
    }
    // The selection stays visible when the list does not have the focus.
    colours.setColor(QPalette::Inactive, QPalette::Highlight, colours.color(QPalette::Active, QPalette::Highlight));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     colours.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(colours);
}

void ReportList::addRow(const QStringList &cells) {
    // Wrapped in a one-row list for append.
    m_rows->append({cells});
}

void ReportList::addRows(const QList<QStringList> &rows) {
    m_rows->append(rows);
}

void ReportList::addRows(const CompactRows &rows) {
    m_rows->appendCompact(rows);
}

void ReportList::addRows(CompactRows &&rows) {
    m_rows->appendCompact(std::move(rows));
}

// Replaces every row in one reset, dropping any source and all cell colours.
void ReportList::setRows(CompactRows &&rows) {
    m_rows->replaceAll(std::move(rows));
}

// Packed into CompactRows first, then replaced like the other overload.
void ReportList::setRows(const QList<QStringList> &rows) {
    CompactRows compact;
    for (const QStringList &cells : rows)
        compact.append(cells);
    m_rows->replaceAll(std::move(compact));
}

void ReportList::setRow(int row, const QStringList &cells) {
    m_rows->replace(row, cells);
}

void ReportList::removeRow(int row) {
    m_rows->remove(row);
}

void ReportList::replaceRows(int first, int count, const CompactRows &rows) {
    m_rows->replaceRange(first, count, rows);
}

void ReportList::showRowsOf(std::shared_ptr<RowSource> source) {
    m_rows->showSource(std::move(source));
}

void ReportList::sourceRowsChanged() {
    // Read before the reread: after a reset the list would start at the top, so the scroll
    // position goes back; when rows were reread in place the view did not move.
    const int scrolled = verticalScrollBar()->value();
    if (!m_rows->sourceChanged())
        verticalScrollBar()->setValue(scrolled);
}

bool ReportList::showsSource() const {
    return m_rows->showsSource();
}

void ReportList::setColumnBackground(int column, std::function<QColor(int row)> colourOf) {
    m_rows->setColumnBackground(column, std::move(colourOf));
}

void ReportList::clearRows() {
    m_rows->clearRows();
}

int ReportList::rowCount() const {
    return m_rows->rowCount();
}

const CompactRows &ReportList::rows() const {
    return m_rows->rows();
}

int ReportList::columnCount() const {
    return m_rows->columnCount();
}

QString ReportList::headerText(int column) const {
    return m_rows->titles().value(column);
}

QString ReportList::cell(int row, int column) const {
    return m_rows->cell(row, column);
}

// Empty for a row out of range; otherwise one text per column, read from the source if one is
// shown.
QStringList ReportList::rowCells(int row) const {
    QStringList cells;
    if (row < 0 || row >= rowCount())
        return cells;
    for (int c = 0; c < columnCount(); ++c)
        cells << cell(row, c);
    return cells;
}

int ReportList::currentRowIndex() const {
    // -1 when there is no current index or its row is not selected, as after a selection is
    // cleared while the current index stays.
    const QModelIndex current = currentIndex();
    return current.isValid() && selectionModel()->isRowSelected(current.row(), {}) ? current.row() : -1;
}

void ReportList::selectRow(int row) {
    // A row out of range is ignored; setCurrentIndex moves the current row, and through
    // currentChanged may emit rowChosen when the list has focus.
    if (row >= 0 && row < rowCount())
        setCurrentIndex(m_rows->index(row, 0));
}

QRect ReportList::rowRect(int row) const {
    // An empty rectangle for a row out of range; otherwise column 0's cell in viewport
    // coordinates.
    return visualRect(m_rows->index(row, 0));
}

void ReportList::setColumnAlignment(int column, Qt::Alignment alignment) {
    if (column < 0 || column >= columnCount())
        return;
    // Only the horizontal bits are kept; the model adds vertical centring itself.
    m_rows->setAlignment(column, alignment & Qt::AlignHorizontal_Mask);
}

Qt::Alignment ReportList::columnAlignment(int column) const {
    return m_rows->alignment(column);
}

Qt::Alignment ReportList::headerAlignment(int column) const {
    // Read back through the model, with the vertical centring it adds masked off.
    return m_rows->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() &
           Qt::AlignHorizontal_Mask;
}

Qt::Alignment ReportList::cellAlignment(int row, int column) const {
    return m_rows->data(m_rows->index(row, column), Qt::TextAlignmentRole).value<Qt::Alignment>() &
           Qt::AlignHorizontal_Mask;
}

void ReportList::setCellBackground(int row, int column, const QColor &colour) {
    m_rows->setBackground(row, column, colour);
}

void ReportList::setCellBackgrounds(const QList<int> &rows, int column, const QColor &colour) {
    m_rows->setBackgrounds(rows, column, colour);
}

QColor ReportList::cellBackground(int row, int column) const {
    return m_rows->background(row, column);
}

void ReportList::setCellTextColour(int row, int column, const QColor &colour) {
    m_rows->setForeground(row, column, colour);
}

void ReportList::clearCellColours(int row, int column) {
    m_rows->clearCellColours(row, column);
}

QColor ReportList::cellTextColour(int row, int column) const {
    return m_rows->foreground(row, column);
}

void ReportList::showGridLines() {
    // The old delegate is deleted here rather than left to the list; a second call replaces and
    // deletes the first grid delegate.
    QAbstractItemDelegate *plain = itemDelegate();
    setItemDelegate(new GridLineDelegate(this));
    delete plain;
}
