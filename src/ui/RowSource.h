#pragma once

#include "ui/CompactRows.h"

// Where a long list reads its rows when it shows them, rather than holding them all: the list asks for
// the number of rows, then for the few it paints, a page at a time, as the user scrolls.
class RowSource {
public:
    virtual ~RowSource() = default;
    // How many rows the list has; read when the list takes the source and when it is told they changed.
    virtual int rowCount() = 0;
    // The rows from `first` on, `count` of them or fewer where they end, in the list's order.
    virtual CompactRows rows(int first, int count) = 0;
};
