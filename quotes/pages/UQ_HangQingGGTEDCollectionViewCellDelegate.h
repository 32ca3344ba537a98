#pragma once

#include "platform/graphics/IndexPath.h"

// Taps on the quota card cell: the whole cell by its index path, or one half (true for the right one).
class UQ_HangQingGGTEDCollectionViewCellDelegate {
public:
    virtual ~UQ_HangQingGGTEDCollectionViewCellDelegate() = default;
    virtual void NUV_HangQingGGTEDCollectionViewCellDidClick(const platform::IndexPath& indexPath) = 0;
    virtual void NUV_HangQingGGTEDTopViewDidClick(bool right) = 0;
};
