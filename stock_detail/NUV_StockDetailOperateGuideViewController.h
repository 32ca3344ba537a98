#pragma once

#include "shell/NUV_BaseViewController.h"

#include <memory>
#include <string>
#include <vector>

class NUV_StockDetailOperateGuideViewControllerDelegate;
namespace platform::ui {
class ImageView;
}

// The detail screen's operation guide as a screen of its own: the guide pages stacked in order over a clear
// background (the second on top); each touch takes the top page away, and a touch on the last page closes the
// screen. Main thread only.
class NUV_StockDetailOperateGuideViewController : public NUV_BaseViewController {
    APP_OBJECT(NUV_StockDetailOperateGuideViewController, NUV_BaseViewController)

public:
    // The guide pages for the screen's size: the 960 pair on a 320 × 480 screen, the 1136 pair on any other.
    static std::vector<std::string> guideImageNames();

    void createView(const platform::Rect& frame) override;
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;

    std::weak_ptr<NUV_StockDetailOperateGuideViewControllerDelegate> operateGuideDelegate;
    // The page views still shown, bottom first.
    const std::vector<std::shared_ptr<platform::ui::ImageView>>& imgViewArray() const { return imgViewArray_; }

protected:
    NUV_StockDetailOperateGuideViewController() = default;

private:
    std::vector<std::shared_ptr<platform::ui::ImageView>> imgViewArray_;
};
