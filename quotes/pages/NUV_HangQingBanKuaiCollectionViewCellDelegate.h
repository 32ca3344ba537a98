#pragma once

#include "platform/graphics/IndexPath.h"

// Taps on a sector row, with the cell's index path.
class NUV_HangQingBanKuaiCollectionViewCellDelegate {
public:
    virtual ~NUV_HangQingBanKuaiCollectionViewCellDelegate() = default;
    virtual void NUV_HangQingBanKuaiCollectionViewCellDidClick(const platform::IndexPath& indexPath) = 0;
};
