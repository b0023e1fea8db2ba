#pragma once

#include "ui/UniformRowsView.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

struct ListColumn {
    QString title;
    int width;
};

class CompactRows;
class ReportRows;
class RowSource;

// A read-only multi-column list: text rows, column widths and alignment, row and cell colours. The rows
// live in a light table model keeping each row as one compact text, or are read from a source as they
// are shown, so a list of every patient opens at once and holds little memory.
class ReportList : public UniformRowsView {
    Q_OBJECT
public:
    ReportList(QWidget *parent, const QList<ListColumn> &columns);

    void setColours(const QColor &text, const QColor &background);

    // Appends a row; cells beyond the last column are not shown.
    void addRow(const QStringList &cells);
    void addRows(const QList<QStringList> &rows);
    // Long lists built compact (every patient): the rows are taken as they are.
    void addRows(const CompactRows &rows);
    void addRows(CompactRows &&rows);
    // Replaces every row (and clears the cell colours) at once, the view being told once.
    void setRows(CompactRows &&rows);
    void setRows(const QList<QStringList> &rows);
    void setRow(int row, const QStringList &cells);
    void removeRow(int row);
    // The `count` rows from `first` on give way to `rows`, the list kept as it stands around them (its
    // scrolling, its current row when outside them): a long list changed in one place is not filled again.
    void replaceRows(int first, int count, const CompactRows &rows);
    void clearRows();

    // Every row becomes the source's, read a page at a time as the list shows them (a list of every
    // patient of a large practice). Such a list is changed through its source, then sourceRowsChanged();
    // the row changes above leave it as it is, setRows() and clearRows() hold rows again.
    void showRowsOf(std::shared_ptr<RowSource> source);
    // The source's rows changed: their count is read again and the rows shown read anew; the list stays
    // scrolled where it was.
    void sourceRowsChanged();
    bool showsSource() const;

    int rowCount() const;
    int columnCount() const;
    // Every row as the list keeps it (a copy of it shares its memory until either changes); none for a
    // list showing a source.
    const CompactRows &rows() const;
    QString headerText(int column) const;
    QString cell(int row, int column) const;
    QStringList rowCells(int row) const;
    int currentRowIndex() const;
    void selectRow(int row);
    // Where a row stands in the viewport (to click it).
    QRect rowRect(int row) const;

    // Header and cells of one column; rows added later follow it too.
    void setColumnAlignment(int column, Qt::Alignment alignment);
    Qt::Alignment columnAlignment(int column) const;
    Qt::Alignment headerAlignment(int column) const;
    Qt::Alignment cellAlignment(int row, int column) const;

    void setCellBackground(int row, int column, const QColor &colour);
    // One column's cell on many rows at once: a long list coloured row by row tells the view once.
    void setCellBackgrounds(const QList<int> &rows, int column, const QColor &colour);
    // A column's cells coloured by a rule of their row (invalid: the list's colour), on every row shown,
    // whatever rows the list shows later; a colour given to one cell comes first.
    void setColumnBackground(int column, std::function<QColor(int row)> colourOf);
    QColor cellBackground(int row, int column) const;
    void setCellTextColour(int row, int column, const QColor &colour);
    QColor cellTextColour(int row, int column) const;
    // The cell takes the list's colours again.
    void clearCellColours(int row, int column);

    // Thin rules between the rows and the columns.
    void showGridLines();

    // A suggestion list: moving through it with the keyboard only selects; Enter chooses (SuggestionKeys).
    void setChoosesOnEnterOnly(bool enterOnly) { m_choosesOnEnterOnly = enterOnly; }

    // Rows are chosen whole: the list follows a chosen row up or down, never sideways, so a click on a
    // wide column leaves the first columns where the user sees them.
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

signals:
    // The user picked a row: a click, or a move of the selection with the keyboard (Enter in a list that
    // chooses on Enter only).
    void rowChosen(int row);

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    ReportRows *m_rows;
    bool m_choosesOnEnterOnly = false;
};
