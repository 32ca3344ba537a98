#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "shell/NUV_BaseViewController.h"

#include <optional>

// The base of every market page the market container pages between. The container sets viewFrame before the
// page's view is loaded, and calls requestData on the page that comes on screen. Main thread only.
class NUV_BaseHangQingHomeViewController : public NUV_BaseViewController {
    APP_OBJECT(NUV_BaseHangQingHomeViewController, NUV_BaseViewController)

public:
    const platform::Rect& viewFrame() const { return viewFrame_; }
    void setViewFrame(const platform::Rect& frame) { viewFrame_ = frame; }
    const std::optional<platform::Color>& statusTipColor() const { return statusTipColor_; }
    void setStatusTipColor(const std::optional<platform::Color>& color) { statusTipColor_ = color; }

    // A page's full refresh; nothing here.
    virtual void requestData() {}

protected:
    NUV_BaseHangQingHomeViewController() = default;

private:
    platform::Rect viewFrame_;
    std::optional<platform::Color> statusTipColor_;
};
