#include "ui/RowSource.h"

SourcePages::SourcePages(std::shared_ptr<RowSource> source)
    : m_source(std::move(source)), m_count(m_source ? qMax(0, m_source->rowCount()) : 0) {}

QString SourcePages::cell(int row, int column) const {
    if (!m_source || row < 0 || row >= m_count)
        return {};
    return pageOf(row).cell(row % PageRows, column);
}

bool SourcePages::reread() {
    m_pages.clear();
    m_pagesShown.clear();
    const int before = m_count;
    m_count = m_source ? qMax(0, m_source->rowCount()) : 0;
    return m_count == before;
}

const CompactRows &SourcePages::pageOf(int row) const {
    const int page = row / PageRows;
    if (const auto kept = m_pages.constFind(page); kept != m_pages.constEnd()) {
        if (m_pagesShown.last() != page) {
            m_pagesShown.removeOne(page);
            m_pagesShown.append(page);
        }
        return *kept;
    }
    // The page shown longest ago makes room.
    if (m_pagesShown.size() >= PagesKept)
        m_pages.remove(m_pagesShown.takeFirst());
    m_pagesShown.append(page);
    return *m_pages.insert(page, m_source->rows(page * PageRows, PageRows));
}
