/*
 * Keeps many text rows as one byte array, m_text, plus m_starts, the offset of each row in it.
 * Rows are built with startRow and addCell, with appendRow, or through packed(). Reads slice a row
 * with rowText and find its cells through cellEnd. Every edit that changes a row's length also
 * shifts the starts of all later rows, so that m_starts stays ascending and each start points at a
 * row header.
 */
#include "ui/CompactRows.h"

#include <cstring>

#include <QtEndian>

// All rows end to end in UTF-8, as the engine hands the texts over: a row is its number of cells (two
// bytes), the end of each cell (counted from the first cell's start), then the cells. The ends take two bytes
// each in a row of less than 64 KB of text, which nearly every row is, and four bytes in a longer row, marked
// by the count's highest bit: a journal of a million rows then keeps 12 MB less. A cell becomes a text only
// when the list shows or hands it out.

namespace {

constexpr qsizetype CountBytes = 2;
constexpr quint16 WideEnds = 0x8000;
// The count's other 15 bits hold the cell count, so a row keeps at most 32,767 cells.
constexpr int MostCells = 0x7fff;
// A two-byte end reaches at most 65,535 bytes of cell text; a row with more than that needs wide
// ends.
constexpr qsizetype MostNarrowEnd = 0xffff;

bool hasWideEnds(const char *row) {
    return (qFromLittleEndian<quint16>(row) & WideEnds) != 0;
}

// A row shorter than the count reads as having no cells.
int cellCountOf(QByteArrayView row) {
    return row.size() < CountBytes ? 0 : qFromLittleEndian<quint16>(row.data()) & MostCells;
}

qsizetype endBytes(bool wide) {
    return wide ? 4 : 2;
}

// For example, 5 cells take 2 + 2*5 = 12 header bytes when narrow and 2 + 4*5 = 22 when wide.
qsizetype headerLength(int cellCount, bool wide) {
    return CountBytes + endBytes(wide) * qsizetype(cellCount);
}

qsizetype headerLength(QByteArrayView row) {
    return row.size() < CountBytes ? 0 : headerLength(cellCountOf(row), hasWideEnds(row.data()));
}

void writeCount(char *row, int cellCount, bool wide) {
    qToLittleEndian<quint16>(quint16(cellCount | (wide ? WideEnds : 0)), row);
}

// Ends are counted from the first cell's byte, just after the header; the column must be below the
// row's cell count.
qsizetype cellEnd(QByteArrayView row, int column) {
    const char *end = row.data() + CountBytes;
    return hasWideEnds(row.data()) ? qsizetype(qFromLittleEndian<quint32>(end + 4 * column))
                                   : qsizetype(qFromLittleEndian<quint16>(end + 2 * column));
}

void setCellEnd(char *row, int column, qsizetype end) {
    char *place = row + CountBytes;
    if (hasWideEnds(row))
        qToLittleEndian<quint32>(quint32(end), place + 4 * column);
    else
        qToLittleEndian<quint16>(quint16(end), place + 2 * column);
}

} // namespace

void CompactRows::clear() {
    // m_cellsAdded is left as it is; startRow resets it.
    m_text = QByteArray();
    m_starts = QList<qsizetype>();
}

void CompactRows::reserve(int rows, qsizetype bytes) {
    m_starts.reserve(rows);
    m_text.reserve(bytes);
}

// A row ends where the next one begins, and the last row ends at the end of m_text.
QByteArrayView CompactRows::rowText(int row) const {
    const qsizetype start = m_starts.at(row);
    const qsizetype end = row + 1 < m_starts.size() ? m_starts.at(row + 1) : m_text.size();
    return QByteArrayView(m_text).sliced(start, end - start);
}

// Built in a scratch list, so the result is exactly one row with cells.size() cells (at most
// 32,767), each added in turn.
QByteArray CompactRows::packed(const QStringList &cells) {
    CompactRows row;
    row.startRow(int(cells.size()));
    for (const QString &cell : cells) {
        const QByteArray text = cell.toUtf8();
        row.addUtf8Cell({QByteArrayView(text)});
    }
    return row.m_text;
}

void CompactRows::append(const QStringList &cells) {
    m_starts.append(m_text.size());
    m_text += packed(cells);
}

void CompactRows::append(const CompactRows &rows) {
    if (rows.isEmpty())
        return;
    // The appended starts move by the current text size: rows starting at 0 and 40, appended to
    // 100 bytes, start at 100 and 140.
    const qsizetype offset = m_text.size();
    m_starts.reserve(m_starts.size() + rows.m_starts.size());
    for (const qsizetype start : rows.m_starts)
        m_starts.append(offset + start);
    if (offset == 0) {
        m_text = rows.m_text;
        m_text.squeeze(); // a list kept open holds no room for growth
    } else {
        m_text += rows.m_text;
    }
}

void CompactRows::append(CompactRows &&rows) {
    // A non-empty target falls back to the copying append; otherwise both blocks are moved over
    // and the source is cleared, so it ends empty.
    if (!isEmpty()) {
        append(std::as_const(rows));
        return;
    }
    m_text = std::move(rows.m_text);
    m_starts = std::move(rows.m_starts);
    m_text.squeeze();
    m_starts.squeeze();
    rows.clear();
}

void CompactRows::replace(int row, const QStringList &cells) {
    // Rows out of range are ignored. Later starts shift by the change in length: a 30-byte row
    // replaced by 42 bytes moves every later start up by 12.
    if (row < 0 || row >= size())
        return;
    const QByteArray text = packed(cells);
    const qsizetype length = rowText(row).size();
    m_text.replace(m_starts.at(row), length, text);
    for (int later = row + 1; later < size(); ++later)
        m_starts[later] += text.size() - length;
}

void CompactRows::remove(int row) {
    // Removing a 30-byte row moves every later start back by 30; after removeAt, those rows begin
    // at index `row`.
    if (row < 0 || row >= size())
        return;
    const qsizetype length = rowText(row).size();
    m_text.remove(m_starts.at(row), length);
    m_starts.removeAt(row);
    for (int later = row; later < size(); ++later)
        m_starts[later] -= length;
}

void CompactRows::replaceRows(int first, int count, const CompactRows &rows) {
    // first and count are clamped, so a count past the end replaces through the last row and a
    // first at size() appends. A new start list is built from the rows before, then the new rows
    // at `start` plus their own offsets, then the later rows shifted by the difference in size.
    first = qBound(0, first, size());
    count = qBound(0, count, size() - first);
    const qsizetype start = first < size() ? m_starts.at(first) : m_text.size();
    const qsizetype end = first + count < size() ? m_starts.at(first + count) : m_text.size();
    m_text.replace(start, end - start, rows.m_text);
    const qsizetype shift = rows.m_text.size() - (end - start);
    QList<qsizetype> starts;
    starts.reserve(size() - count + rows.size());
    starts.append(m_starts.constBegin(), m_starts.constBegin() + first);
    for (const qsizetype rowStart : rows.m_starts)
        starts.append(start + rowStart);
    for (int later = first + count; later < size(); ++later)
        starts.append(m_starts.at(later) + shift);
    m_starts = std::move(starts);
}

// The header is zeroed, so an end reads 0 until its cell is added, and utf8Cell reads such a cell
// as empty. A row starts narrow and is widened only if its cell text grows past 65,535 bytes.
void CompactRows::startRow(int cellCount) {
    const int count = qBound(0, cellCount, MostCells);
    const qsizetype start = m_text.size();
    m_starts.append(start);
    m_text.resize(start + headerLength(count, false));
    char *header = m_text.data() + start;
    std::fill(header, header + headerLength(count, false), '\0');
    writeCount(header, count, false);
    m_cellsAdded = 0;
}

// The ends are read before the insert moves the cells. The header then grows by 2 bytes per cell
// (10 cells gain 20 bytes), the count is rewritten with its wide bit, and each end is stored again
// in four bytes; their values do not change, being relative to the first cell.
void CompactRows::widenLastRow() {
    const qsizetype start = m_starts.last();
    const int count = cellCountOf(QByteArrayView(m_text).sliced(start));
    QList<qsizetype> ends(count);
    for (int column = 0; column < count; ++column)
        ends[column] = cellEnd(QByteArrayView(m_text).sliced(start), column);
    m_text.insert(start + headerLength(count, false),
                  QByteArray(headerLength(count, true) - headerLength(count, false), '\0'));
    char *row = m_text.data() + start;
    writeCount(row, count, true);
    for (int column = 0; column < count; ++column)
        setCellEnd(row, column, ends[column]);
}

void CompactRows::addCell(QStringView text) {
    const QByteArray utf8 = text.toUtf8();
    addUtf8Cell({QByteArrayView(utf8)});
}

void CompactRows::addUtf8Cell(const char *text, qsizetype bytes) {
    addUtf8Cell({QByteArrayView(text, text ? bytes : 0)});
}

void CompactRows::addUtf8Cell(std::initializer_list<QByteArrayView> pieces) {
    // Nothing is added before any startRow, or once the row has all its cells.
    if (isEmpty())
        return;
    const qsizetype start = m_starts.last();
    const int count = cellCountOf(QByteArrayView(m_text).sliced(start));
    if (m_cellsAdded >= count)
        return;
    // One resize and plain copies: a list of 20,000 patients adds a quarter of a million cells.
    qsizetype bytes = 0;
    for (const QByteArrayView piece : pieces)
        bytes += piece.size();
    // Narrow ends must stay at most 65,535, so the row widens first if this cell would take its
    // cell text past that.
    if (!hasWideEnds(m_text.constData() + start) &&
        m_text.size() + bytes - start - headerLength(count, false) > MostNarrowEnd)
        widenLastRow();
    const qsizetype end = m_text.size();
    // Capacity at least doubles, so many small cells cause few reallocations.
    if (end + bytes > m_text.capacity())
        m_text.reserve(qMax(2 * m_text.capacity(), end + bytes));
    m_text.resize(end + bytes);
    char *out = m_text.data() + end;
    for (const QByteArrayView piece : pieces) {
        if (!piece.isEmpty())
            std::memcpy(out, piece.data(), size_t(piece.size()));
        out += piece.size();
    }
    // The header width is read again, since the row may just have widened.
    setCellEnd(m_text.data() + start, m_cellsAdded,
               m_text.size() - start - headerLength(count, hasWideEnds(m_text.constData() + start)));
    ++m_cellsAdded;
}

// The width is known up front: the cells' bytes are summed, and the ends are wide only when the
// total exceeds 65,535. Cells past 32,767 are dropped.
void CompactRows::appendRow(std::initializer_list<QByteArrayView> cells) {
    const int count = int(qMin<size_t>(cells.size(), MostCells));
    const auto kept = cells.begin() + count;
    qsizetype bytes = 0;
    for (auto cell = cells.begin(); cell != kept; ++cell)
        bytes += cell->size();
    const bool wide = bytes > MostNarrowEnd;
    const qsizetype start = m_text.size();
    m_starts.append(start);
    m_text.resize(start + headerLength(count, wide) + bytes);
    char *row = m_text.data() + start;
    writeCount(row, count, wide);
    char *place = row + headerLength(count, wide);
    qsizetype end = 0;
    for (auto cell = cells.begin(); cell != kept; ++cell) {
        place = std::copy(cell->begin(), cell->end(), place);
        end += cell->size();
        setCellEnd(row, int(cell - cells.begin()), end);
    }
    // Marks the row complete, so a later addUtf8Cell adds nothing to it.
    m_cellsAdded = count;
}

QByteArrayView CompactRows::utf8Cell(int row, int column) const {
    // A row or column out of range gives an empty view.
    if (row < 0 || row >= size() || column < 0)
        return {};
    const QByteArrayView text = rowText(row);
    const int count = cellCountOf(text);
    if (column >= count)
        return {};
    // A cell starts where the one before it ends: ends of 3 and 7 give column 1 bytes 3 to 7 after
    // the header.
    const qsizetype start = column == 0 ? 0 : cellEnd(text, column - 1);
    const qsizetype end = cellEnd(text, column);
    if (end <= start) // empty, or not added
        return {};
    return text.sliced(headerLength(text) + start, end - start);
}

QString CompactRows::cell(int row, int column) const {
    return QString::fromUtf8(utf8Cell(row, column));
}

CompactRows CompactRows::rowsAt(const QList<int> &rows) const {
    CompactRows some;
    // Indices out of range are skipped, and the total size is counted first so the result is
    // reserved once. Rows are copied byte for byte, keeping their narrow or wide ends, with new
    // starts.
    qsizetype bytes = 0;
    for (const int row : rows)
        if (row >= 0 && row < size())
            bytes += rowText(row).size();
    some.reserve(int(rows.size()), bytes);
    for (const int row : rows) {
        if (row < 0 || row >= size())
            continue;
        some.m_starts.append(some.m_text.size());
        some.m_text += rowText(row);
    }
    return some;
}

QStringList CompactRows::cells(int row) const {
    QStringList all;
    // The row's cells in column order; a row out of range gives an empty list.
    const int count = row >= 0 && row < size() ? cellCountOf(rowText(row)) : 0;
    for (int c = 0; c < count; ++c)
        all << cell(row, c);
    return all;
}
