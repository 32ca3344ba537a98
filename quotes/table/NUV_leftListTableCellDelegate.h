#pragma once

#include "platform/graphics/IndexPath.h"

// Hears a touch beginning on a left-hand quote cell (the quote table selects the row in both halves).
class NUV_leftListTableCellDelegate {
public:
    virtual ~NUV_leftListTableCellDelegate() = default;
    virtual void leftListTableCellTouch(const platform::IndexPath& /*indexPath*/) {}
};
