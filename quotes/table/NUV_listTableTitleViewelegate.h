#pragma once

#include <cstdint>

// Hears the sort clicks of a title row.
class NUV_listTableTitleViewelegate {
public:
    virtual ~NUV_listTableTitleViewelegate() = default;
    // The column index counted from 0 within the row, and the column's new sort state.
    virtual void listTableTitleClick(int64_t /*index*/, int /*sortBottonType*/) {}
};
