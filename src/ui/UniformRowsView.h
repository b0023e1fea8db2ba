#pragma once

#include <QElapsedTimer>
#include <QRawFont>
#include <QTableView>
#include <bitset>

class ColumnTitles;
class QHeaderView;

// A flat list of rows all as high as its first one, drawn and moved through like a list of rows with a
// column header (whole rows chosen, one focus frame around the current row). It keeps nothing for each
// row: where a row stands follows from its number, so a list of a million rows costs no more memory than
// its model, and a row inserted or removed in a long list costs the same as in a short one. Rows cannot
// be hidden and columns are not moved.
class UniformRowsView : public QTableView {
    Q_OBJECT
public:
    explicit UniformRowsView(QWidget *parent);

    // The column header.
    QHeaderView *header() const;

    void setModel(QAbstractItemModel *model) override;
    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;
    void keyboardSearch(const QString &search) override;
    void doItemsLayout() override;
    void reset() override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;

protected slots:
    void verticalScrollbarValueChanged(int value) override;
    void horizontalScrollbarValueChanged(int value) override;

protected:
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void scrollContentsBy(int dx, int dy) override;
    void initViewItemOption(QStyleOptionViewItem *option) const override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void updateGeometries() override;
    QSize viewportSizeHint() const override;
    int sizeHintForRow(int row) const override;
    int sizeHintForColumn(int column) const override;
    bool isIndexHidden(const QModelIndex &index) const override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    int rowCount() const;
    // The height of every row: the first row's, measured again only when that row may have changed.
    int rowHeight() const;
    void measureRowHeight() const;
    // Every character of the text has its glyph in the list's own font (none from another font).
    bool drawnInListFont(const QString &text) const;
    void rowsChangedFrom(int start);
    int topRowOffset(int *offset) const;
    int rowAtY(int y) const;
    int rowY(int row) const;
    void layOutNow() const;
    void updateScrollBars();
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, int row, int left, int right) const;
    QRect wholeRowRect(int row) const;

    ColumnTitles *m_titles = nullptr; // the header's model
    mutable int m_rowHeight = -1;
    mutable bool m_rowHeightStale = true;
    mutable int m_plainRowHeight = -1;
    mutable const QAbstractItemDelegate *m_plainRowDelegate = nullptr;
    mutable QRawFont m_listFont;
    mutable std::bitset<0x250> m_listFontChecked; // Latin letters, accents and signs
    mutable std::bitset<0x250> m_listFontHas;
    bool m_layingOut = false;
    int m_hoverRow = -1;
    QString m_typed;
    QElapsedTimer m_typedSince;
};
