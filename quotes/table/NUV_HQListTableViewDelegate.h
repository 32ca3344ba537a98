#pragma once

#include "platform/graphics/IndexPath.h"

#include <cstdint>

// What the quote table tells its owner; every message is optional.
class NUV_HQListTableViewDelegate {
public:
    virtual ~NUV_HQListTableViewDelegate() = default;
    // A row was tapped (either half).
    virtual void hqListTableViewClick(const platform::IndexPath& /*indexPath*/) {}
    // A column title was tapped: its index in the titles (fixed columns first) and its new sort state (0 none,
    // 1 descending, 2 ascending).
    virtual void hqListTableTiltleClick(int64_t /*index*/, int /*sortBottonType*/) {}
    // Vertical scrolling came to rest: the first visible row and the rows one screen holds.
    virtual void loadMoreDataFromScrollPointRow(int64_t /*row*/, int64_t /*screenRowCount*/) {}
    // The user pulled to refresh.
    virtual void tableViewRefreshAction() {}
};
