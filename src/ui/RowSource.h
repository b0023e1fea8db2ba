#pragma once

#include "ui/CompactRows.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

// Where a long list reads its rows when it shows them, rather than holding them all: the list asks for
// the number of rows, then for the few it paints, a page at a time, as the user scrolls.
class RowSource {
public:
    virtual ~RowSource() = default;
    // How many rows the list has; read when the list takes the source and when it is told they changed.
    virtual int rowCount() = 0;
    // The rows from `first` on, `count` of them or fewer where they end, in the list's order.
    virtual CompactRows rows(int first, int count) = 0;
    // The first row whose first cell is `text`, found without reading the rows before it, when the
    // source can; nothing when it cannot (the caller then looks through the rows).
    virtual std::optional<int> rowWithText(const QString &text) {
        Q_UNUSED(text);
        return std::nullopt;
    }
};

// A source's rows as a list shows them: the pages last shown are kept, the others read when shown.
class SourcePages {
public:
    static constexpr int PageRows = 128;
    // A few screens each; enough for a quick scroll back, and little memory.
    static constexpr int PagesKept = 48;

    explicit SourcePages(std::shared_ptr<RowSource> source = {});

    bool hasSource() const { return m_source != nullptr; }
    RowSource *source() const { return m_source.get(); }
    int rowCount() const { return m_count; }
    // Empty past the rows.
    QString cell(int row, int column) const;
    // The pages are read again when next shown; true when the count stayed the same.
    bool reread();
    // The rows from `first` on whose cell in `column` meets `value` as a model's match() with these flags
    // would, read in long runs without the pages shown changing (at most `hits` of them, -1 for all);
    // nothing when the flags ask for something other than a text.
    std::optional<QList<int>> rowsMatching(int first, int column, const QVariant &value, int hits,
                                           Qt::MatchFlags flags) const;

private:
    const CompactRows &pageOf(int row) const;

    std::shared_ptr<RowSource> m_source;
    int m_count = 0;
    mutable QHash<int, CompactRows> m_pages;
    mutable QList<int> m_pagesShown; // the pages kept, the last shown last
};
