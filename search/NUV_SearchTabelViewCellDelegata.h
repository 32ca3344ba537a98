#pragma once

#include "platform/graphics/IndexPath.h"

// The owner of the search screen's ordinary rows: told of the watch-list taps, which it carries out.
class NUV_SearchTabelViewCellDelegata {
public:
    virtual ~NUV_SearchTabelViewCellDelegata() = default;
    // The row turned to its added look.
    virtual void SearchTabelViewCellClickAdd(const platform::IndexPath&) {}
    // The row turned back to its add button.
    virtual void SearchTabelViewCellClickDelete(const platform::IndexPath&) {}
    // No row sends it.
    virtual void SearchTabelViewCellClickAddFile() {}
};
