#pragma once

#include "platform/graphics/IndexPath.h"

#include <memory>

namespace protobuf {
class stock_details_data;
}

// What the portrait stock detail screen asks of the screen that opened it. Both operations are optional; the
// detail screen asks responds...() first.
class NUV_FSKLineVerViewControllerDelegate {
public:
    virtual ~NUV_FSKLineVerViewControllerDelegate() = default;

    // Move to the previous (direction true, a swipe to the right) or next stock of the opening list.
    virtual bool respondsToTranslation() const { return false; }
    virtual void translationWithCurrentStockData(const std::shared_ptr<protobuf::stock_details_data>& /*record*/,
                                                 bool /*direction*/, const platform::IndexPath& /*indexPath*/) {}
    // The detail screen's back button, handled by the opening screen in place of the detail screen's own pop.
    virtual bool respondsToNavItemClickBack() const { return false; }
    virtual void navItemClickBack() {}
};
