#pragma once

#include "shell/NUV_BaseViewController.h"

#include <cstdint>
#include <memory>

class NUV_FSNewsStockInfo;
class UQ_XGNewsCommonViewController;
class UQ_XGNewsF10ViewController;
class UQ_XGNewsViewHeightDelegate;

// The new-share information block under the subscription detail: the share's news and notices (lists that page)
// and its F10 data and financial statements (pages that size themselves). The host owns the tab bar and selects
// the tab; the block tells the host its height and whether more rows can be loaded. Main thread only.
class UQ_XGNewsMainViewController : public NUV_BaseViewController {
    APP_OBJECT(UQ_XGNewsMainViewController, NUV_BaseViewController)

public:
    std::shared_ptr<NUV_FSNewsStockInfo> stockInfo;
    std::weak_ptr<UQ_XGNewsViewHeightDelegate> delegate;

    int64_t nCurrentSegIndex() const { return nCurrentSegIndex_; }
    void setNCurrentSegIndex(int64_t index);
    void onNewsClickedWithIndex(int64_t index);
    // The shown list's next page (true) or first page (false); nothing on a page tab.
    void getZiXunRequest(bool more);
    void handFreshData();
    void callBackToPassHeight(double height, bool pullUp);
    double getZLCurrentHeight();
    double getCWCurrentHeight();
    void clearBottomView();

    double commonNewsVCHeight1 = 0, commonNewsVCHeight2 = 0, f10NewsVCHeight1 = 0, f10NewsVCHeight2 = 0;
    double currentContentHeight = 0;
    bool bFirstLoadNewsData_ = true;
    bool bFirstLoadGGaoData_ = true;

    // Made on first use.
    const std::shared_ptr<platform::ui::View>& bottomView();
    const std::shared_ptr<UQ_XGNewsCommonViewController>& commonNewsVC1();
    const std::shared_ptr<UQ_XGNewsCommonViewController>& commonNewsVC2();
    const std::shared_ptr<UQ_XGNewsF10ViewController>& f10NewsVC1();
    const std::shared_ptr<UQ_XGNewsF10ViewController>& f10NewsVC2();

    void viewDidLoad() override;

protected:
    UQ_XGNewsMainViewController() = default;
    void init();

private:
    std::shared_ptr<UQ_XGNewsCommonViewController> makeList(const char* funType, int64_t tab);
    std::shared_ptr<UQ_XGNewsF10ViewController> makePage(const char* type, int64_t tab);
    void show(const std::shared_ptr<platform::ui::ViewController>& tab, double height);
    int64_t nCurrentSegIndex_ = 0;
    std::shared_ptr<platform::ui::View> bottomView_;
    std::shared_ptr<UQ_XGNewsCommonViewController> commonNewsVC1_, commonNewsVC2_;
    std::shared_ptr<UQ_XGNewsF10ViewController> f10NewsVC1_, f10NewsVC2_;
};
