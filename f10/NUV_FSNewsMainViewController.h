#pragma once

#include "shell/NUV_BaseViewController.h"

#include <cstdint>
#include <memory>

class NUV_FSNewsStockInfo;
class NUV_FSNewsViewHeightDelegate;
namespace platform::ui {
class Label;
}

// The information block under a stock's charts, a child screen of the detail screen. Until the company-data
// block lands it shows the stock's name over a fixed content height, which it reports to its host once its view has
// loaded; it sends no request. Main thread only.
class NUV_FSNewsMainViewController : public NUV_BaseViewController {
    APP_OBJECT(NUV_FSNewsMainViewController, NUV_BaseViewController)

public:
    // The height the block reports until its tabs land.
    static constexpr int64_t kContentHeight = 400;

    void setDelegate(const std::weak_ptr<NUV_FSNewsViewHeightDelegate>& delegate) { delegate_ = delegate; }
    std::shared_ptr<NUV_FSNewsViewHeightDelegate> delegate() const { return delegate_.lock(); }
    // Set by the host before the view loads; a later one shows its name as well.
    void setStockInfo(const std::shared_ptr<NUV_FSNewsStockInfo>& stockInfo);
    const std::shared_ptr<NUV_FSNewsStockInfo>& stockInfo() const { return stockInfo_; }

    // Reloads the capital-flow data; counted, since there is none to reload yet.
    void refreshfundData() { ++refreshfundDataCount_; }
    int64_t refreshfundDataCount() const { return refreshfundDataCount_; }

    // The height last reported to the host (0 before the view has loaded).
    int64_t currentContentHeight() const { return currentContentHeight_; }
    const std::shared_ptr<platform::ui::Label>& nameLabel() const { return nameLabel_; }

    void viewDidLoad() override;
    void createView(const platform::Rect& frame) override;

protected:
    NUV_FSNewsMainViewController() = default;

private:
    // Tells the host a new height; an unchanged height is not reported again.
    void callBackToPassHeight(int64_t height);
    void showName();

    std::weak_ptr<NUV_FSNewsViewHeightDelegate> delegate_;
    std::shared_ptr<NUV_FSNewsStockInfo> stockInfo_;
    std::shared_ptr<platform::ui::Label> nameLabel_;
    int64_t refreshfundDataCount_ = 0;
    int64_t currentContentHeight_ = 0;
};
