/*
 * Presents a RowSource's rows as a one-column Qt list model whose items are each row's first cell,
 * read through SourcePages as views ask for them. Searches take the cheapest route available: the
 * source's own lookup for a single whole-text hit from the top, a direct scan of the source for
 * text kinds, otherwise the generic model search.
 */
#include "ui/SourceListModel.h"

SourceListModel::SourceListModel(std::shared_ptr<RowSource> source, QObject *parent)
    : QAbstractListModel(parent), m_pages(std::move(source)) {}

int SourceListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : m_pages.rowCount();
}

QVariant SourceListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return m_pages.cell(index.row(), 0);
}

QModelIndexList SourceListModel::match(const QModelIndex &start, int role, const QVariant &value, int hits,
                                       Qt::MatchFlags flags) const {
    const Qt::MatchFlags kind = flags & Qt::MatchTypeMask;
    const bool whole = kind == Qt::MatchExactly || kind == Qt::MatchFixedString;
    // The source's lookup is used only where its answer is the whole result: one hit, from the
    // first row, without wrapping, on a text role.
    if (whole && hits == 1 && start.row() <= 0 && !(flags & Qt::MatchWrap) && m_pages.source() &&
        (role == Qt::DisplayRole || role == Qt::EditRole)) {
        const QString text = value.toString();
        if (const std::optional<int> row = m_pages.source()->rowWithText(text)) {
            // The source finds the text as it is stored; a text that differs only in its capitals is not
            // looked for through the rows.
            if (*row >= 0 && *row < m_pages.rowCount() && m_pages.cell(*row, 0) == text)
                return {index(*row, 0)};
            // Once the source has answered, no scan follows, even when its row failed the check.
            return {};
        }
    }
    if (start.isValid() && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        if (const std::optional<QList<int>> rows = m_pages.rowsMatching(start.row(), 0, value, hits, flags)) {
            QModelIndexList found;
            for (const int row : *rows)
                found << index(row, 0);
            return found;
        }
    }
    // Other roles, match kinds the scan refuses and an invalid start outside the lookup case go to
    // the base search, which reads cells through data().
    return QAbstractListModel::match(start, role, value, hits, flags);
}

void SourceListModel::reread() {
    // The reset tells views to drop their indexes and ask again for the count and the rows.
    beginResetModel();
    m_pages.reread();
    endResetModel();
}
