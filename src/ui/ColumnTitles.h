#pragma once

#include <QAbstractTableModel>
#include <QPointer>

// A list header's own model: the columns of the list's rows and their titles, without the rows. A list filled
// anew then leaves its header as it is, instead of the header measuring its titles again.
class ColumnTitles : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The titles become those of `rows` (none without rows) and follow them.
    void follow(QAbstractItemModel *rows);

    int rowCount(const QModelIndex & = {}) const override { return 0; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_columns; }
    QVariant data(const QModelIndex &, int) const override { return {}; }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void countColumns();

    QPointer<QAbstractItemModel> m_rows;
    int m_columns = 0;
};
