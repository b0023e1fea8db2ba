#pragma once

#include "ui/RowSource.h"

#include <QAbstractListModel>

// A one-column choice (an editable combo box's list) over a source's first cells, read a page at a time
// as the choice shows them: a choice among every patient opens at once.
class SourceListModel : public QAbstractListModel {
    Q_OBJECT
public:
    SourceListModel(std::shared_ptr<RowSource> source, QObject *parent);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    // A text sought whole (a combo box taking the typed text) is found by the source when it can, without
    // reading the rows before it; any other text sought is read in long runs of rows.
    QModelIndexList match(const QModelIndex &start, int role, const QVariant &value, int hits,
                          Qt::MatchFlags flags) const override;

    // The source's rows changed: they are read again.
    void reread();

private:
    SourcePages m_pages;
};
