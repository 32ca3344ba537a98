#pragma once

#include "platform/graphics/IndexPath.h"

// Taps on a stock grid cell, with the cell's index path.
class NUV_HangQingGGTCollectionViewCellDelegate {
public:
    virtual ~NUV_HangQingGGTCollectionViewCellDelegate() = default;
    virtual void NUV_HangQingGGTCollectionViewCellDidClick(const platform::IndexPath& indexPath) = 0;
};
