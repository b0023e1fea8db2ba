/*
 * Mirrors another model's column count and header titles while reporting no rows. The header view
 * is reset only when the followed model's column count really changes.
 */
#include "ui/ColumnTitles.h"

void ColumnTitles::follow(QAbstractItemModel *rows) {
    // The whole switch sits inside one reset, so views see the old source and the new one as a
    // single change.
    beginResetModel();
    if (m_rows)
        disconnect(m_rows, nullptr, this, nullptr);
    m_rows = rows;
    if (rows) {
        // Title changes pass straight through, signal to signal.
        connect(rows, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
        // Only a change of the number of columns reaches the header as a reset.
        connect(rows, &QAbstractItemModel::modelReset, this, &ColumnTitles::countColumns);
        connect(rows, &QAbstractItemModel::layoutChanged, this, &ColumnTitles::countColumns);
        connect(rows, &QAbstractItemModel::columnsInserted, this, &ColumnTitles::countColumns);
        connect(rows, &QAbstractItemModel::columnsRemoved, this, &ColumnTitles::countColumns);
    }
    m_columns = rows ? rows->columnCount() : 0;
    endResetModel();
}

QVariant ColumnTitles::headerData(int section, Qt::Orientation orientation, int role) const {
    return m_rows ? m_rows->headerData(section, orientation, role) : QVariant();
}

void ColumnTitles::countColumns() {
    const int columns = m_rows ? m_rows->columnCount() : 0;
    if (columns == m_columns)
        return;
    beginResetModel();
    m_columns = columns;
    endResetModel();
}
