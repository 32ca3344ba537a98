#pragma once

#include "platform/graphics/IndexPath.h"

// Taps on an index tile, with the cell's index path.
class NUV_HangQingZhiShuCollectionViewCellDelegate {
public:
    virtual ~NUV_HangQingZhiShuCollectionViewCellDelegate() = default;
    virtual void NUV_HangQingZhiShuCollectionViewCellDidClick(const platform::IndexPath& indexPath) = 0;
};
