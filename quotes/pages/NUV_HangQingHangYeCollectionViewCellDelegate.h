#pragma once

#include "platform/graphics/IndexPath.h"

// Taps on an industry tile, with the cell's index path.
class NUV_HangQingHangYeCollectionViewCellDelegate {
public:
    virtual ~NUV_HangQingHangYeCollectionViewCellDelegate() = default;
    virtual void NUV_HangQingHangYeCollectionViewCellDidClick(const platform::IndexPath& indexPath) = 0;
};
