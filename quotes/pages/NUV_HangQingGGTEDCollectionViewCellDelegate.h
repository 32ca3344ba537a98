#pragma once

#include "platform/graphics/IndexPath.h"

// Taps on the older quota cell, by its index path.
class NUV_HangQingGGTEDCollectionViewCellDelegate {
public:
    virtual ~NUV_HangQingGGTEDCollectionViewCellDelegate() = default;
    virtual void NUV_HangQingGGTEDCollectionViewCellDidClick(const platform::IndexPath& indexPath) = 0;
};
