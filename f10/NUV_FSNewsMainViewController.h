#pragma once

#include "news/lists/NUV_NewsBaseViewController.h"
#include "widgets/NUV_SegmentedControlViewDelegate.h"

#include <cstdint>
#include <memory>
#include <string>

class NUV_FSNewsCapitalViewController;
class NUV_FSNewsCommonViewController;
class NUV_FSNewsStockInfo;
class NUV_FSNewsViewHeightDelegate;
class NUV_SegmentedControlView;

// The information block under a stock's charts, a child screen of the detail screen: a tab bar by the stock's
// class over a content area that shows one tab at a time (news, notice and report lists, the capital-flow page)
// and an F10 tab that opens the company-data page. It tells its host its height whenever the shown tab's height
// changes. One block serves one stock. Main thread only.
class NUV_FSNewsMainViewController : public NUV_NewsBaseViewController, public NUV_SegmentedControlViewDelegate {
    APP_OBJECT(NUV_FSNewsMainViewController, NUV_NewsBaseViewController)

public:
    static constexpr double kBarHeight = 38;
    // The block's height while the first tab is current, whatever the tab reports.
    static constexpr int64_t kContentHeight = 400;
    // The first tab is selected this long after the view loads.
    static constexpr double kFirstSelectionDelay = 0.1;

    ~NUV_FSNewsMainViewController() override;

    void setDelegate(const std::weak_ptr<NUV_FSNewsViewHeightDelegate>& delegate) { delegate_ = delegate; }
    std::shared_ptr<NUV_FSNewsViewHeightDelegate> delegate() const { return delegate_.lock(); }
    // Set by the host before the view loads.
    void setStockInfo(const std::shared_ptr<NUV_FSNewsStockInfo>& stockInfo) { stockInfo_ = stockInfo; }
    const std::shared_ptr<NUV_FSNewsStockInfo>& stockInfo() const { return stockInfo_; }

    // The class tag ("sb", "gg", "jj", "zq", "normal") and the two column codes of the stock, once classified.
    const std::string& stockType() const { return stockType_; }
    const std::string& newsReqType() const { return newsReqType_; }
    const std::string& noticeReqType() const { return noticeReqType_; }
    // The tab titles of a class tag.
    static std::vector<std::string> titlesOfClass(const std::string& stockType);

    // The capital-flow tab sends the station and the stock to its page again.
    void refreshfundData();
    void segmentedControl(NUV_SegmentedControlView& control, int64_t index) override;
    // Classifies the stock and adds the class's tab screens as children (the argument is not used).
    void setReqType(const std::string& type);
    void onNormalNewsClickedWithIndex(int64_t index);
    void onCapitalNewsClicked();
    void onF10NewsClicked();
    void callBackToPassHeight(double height);
    void clearBottomView();
    void setCurrentViewFrame();
    // Selects the first tab as a tap would.
    void startToLoadData();

    // Made on first use.
    const std::shared_ptr<NUV_SegmentedControlView>& segmentView();
    const std::shared_ptr<platform::ui::View>& bottomView();
    const std::shared_ptr<NUV_FSNewsCommonViewController>& commonNewsVC1();
    const std::shared_ptr<NUV_FSNewsCommonViewController>& commonNewsVC2();
    const std::shared_ptr<NUV_FSNewsCommonViewController>& commonNewsVC3();
    const std::shared_ptr<NUV_FSNewsCapitalViewController>& capitalVC();

    double currentContentHeight = 0;
    double currentContentHeight1 = 0;
    double currentContentHeight2 = 0;
    double currentContentHeight3 = 0;

    void viewDidLoad() override;
    void createView(const platform::Rect& frame) override;

protected:
    NUV_FSNewsMainViewController() = default;

private:
    std::shared_ptr<NUV_FSNewsCommonViewController>& listTab(int64_t n);
    std::shared_ptr<NUV_FSNewsCommonViewController> makeListTab(const std::string& funType, double* recorded);
    // Puts a tab's view into the content area and remembers its bar index.
    void showTab(const std::shared_ptr<platform::ui::View>& tabView, int64_t index);
    void styleSegmentView();

    std::weak_ptr<NUV_FSNewsViewHeightDelegate> delegate_;
    std::shared_ptr<NUV_FSNewsStockInfo> stockInfo_;
    std::shared_ptr<NUV_SegmentedControlView> segmentView_;
    std::shared_ptr<platform::ui::View> bottomView_;
    std::shared_ptr<NUV_FSNewsCommonViewController> commonNewsVC1_, commonNewsVC2_, commonNewsVC3_;
    std::shared_ptr<NUV_FSNewsCapitalViewController> capitalVC_;
    std::string newsReqType_, noticeReqType_, stockType_;
    // The bar index of the tab the content area shows.
    int64_t shownIndex_ = 0;
};
