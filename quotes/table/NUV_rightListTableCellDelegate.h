#pragma once

#include "platform/graphics/IndexPath.h"

// Hears a touch beginning on a right-hand quote cell (the quote table selects the row in both halves).
class NUV_rightListTableCellDelegate {
public:
    virtual ~NUV_rightListTableCellDelegate() = default;
    virtual void rightListTableCellTouch(const platform::IndexPath& /*indexPath*/) {}
};
