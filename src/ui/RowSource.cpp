/*
 * Keeps part of a RowSource's rows at hand for a list. The row count is read once, when the source
 * is given or reread. Cells come from pages of PageRows rows, each fetched the first time it is
 * used, and at most PagesKept pages are held, the one shown longest ago dropped first. Searches
 * skip these pages and read the source directly, so scanning every row neither pushes out the
 * pages on screen nor keeps what it read.
 */
#include "ui/RowSource.h"

SourcePages::SourcePages(std::shared_ptr<RowSource> source)
    : m_source(std::move(source)), m_count(m_source ? qMax(0, m_source->rowCount()) : 0) {}

QString SourcePages::cell(int row, int column) const {
    if (!m_source || row < 0 || row >= m_count)
        return {};
    // Row 300 falls on page 2 (300 / 128) at its row 44 (300 % 128); that page holds rows 256 to
    // 383.
    return pageOf(row).cell(row % PageRows, column);
}

bool SourcePages::reread() {
    // The order list is cleared with the pages so that it never names a page no longer held.
    m_pages.clear();
    m_pagesShown.clear();
    const int before = m_count;
    m_count = m_source ? qMax(0, m_source->rowCount()) : 0;
    return m_count == before;
}

const CompactRows &SourcePages::pageOf(int row) const {
    const int page = row / PageRows;
    if (const auto kept = m_pages.constFind(page); kept != m_pages.constEnd()) {
        // A page found again moves to the end of the order, so the eviction below drops the least
        // recently shown page; the list cannot be empty here, since every kept page was appended
        // when it was read.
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

std::optional<QList<int>> SourcePages::rowsMatching(int first, int column, const QVariant &value, int hits,
                                                    Qt::MatchFlags flags) const {
    // Only the plain text comparisons are served here; wildcards, regular expressions, other kinds
    // and recursive matching return nothing, and the caller falls back to the general search.
    const Qt::MatchFlags kind = flags & Qt::MatchTypeMask;
    const bool byText = kind == Qt::MatchExactly || kind == Qt::MatchFixedString || kind == Qt::MatchContains ||
                        kind == Qt::MatchStartsWith || kind == Qt::MatchEndsWith;
    if (!m_source || !byText || (flags & Qt::MatchRecursive))
        return std::nullopt;
    const QString text = value.toString();
    // An exact match always compares case-sensitively; a fixed string ignores case unless
    // MatchCaseSensitive is set.
    const Qt::CaseSensitivity sensitivity =
        kind == Qt::MatchExactly || (flags & Qt::MatchCaseSensitive) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const auto meets = [&](const QString &cell) {
        switch (kind) {
        case Qt::MatchContains:
            return cell.contains(text, sensitivity);
        case Qt::MatchStartsWith:
            return cell.startsWith(text, sensitivity);
        case Qt::MatchEndsWith:
            return cell.endsWith(text, sensitivity);
        default:
            return cell.compare(text, sensitivity) == 0;
        }
    };
    constexpr int RunRows = 4096;
    QList<int> found;
    // A hits of -1 sets no limit; a hits of 0 counts as enough at once, so nothing is read.
    const auto enough = [&] { return hits != -1 && found.size() >= hits; };
    const auto scan = [&](int from, int end) {
        for (int run = from; run < end && !enough(); run += RunRows) {
            // Runs are read from the source itself, not through pageOf(), so the kept pages stay
            // as they were.
            const CompactRows rows = m_source->rows(run, qMin(RunRows, end - run));
            for (int row = 0; row < rows.size() && !enough(); ++row)
                if (meets(rows.cell(row, column)))
                    found << run + row;
        }
    };
    // A start out of range is clamped (-1 becomes 0); with MatchWrap the rows before it are
    // searched after those from it to the end.
    first = qBound(0, first, m_count);
    scan(first, m_count);
    if (flags & Qt::MatchWrap)
        scan(0, first);
    return found;
}
