#pragma once

#include <memory>
#include <string>

class NUV_BKInformationViewController;
class NUV_HangQingOtherItem;
class NUV_HangQingStockListViewController;
class NUV_NewsDetailWebViewController;
class NUV_NewsMoreWebViewController;
class UQ_MarketNationalDebtViewController;

// Makes the ranking list screens, each ready to be pushed over a tab (the tab bar hidden while it is shown), and the
// H5 news screens opened from news pages.
class NUV_createListViewController {
public:
    NUV_createListViewController() = delete;

    static std::shared_ptr<NUV_HangQingStockListViewController> createHangQingStockListViewController();
    // The ranking of an other-markets entry, titled with its name: by rise, except the index ranking of market 0,
    // which keeps the server's order.
    static std::shared_ptr<NUV_HangQingStockListViewController>
    createOtherMarketListViewController(const NUV_HangQingOtherItem& item);
    static std::shared_ptr<NUV_BKInformationViewController> createBKInformationViewController();
    static std::shared_ptr<UQ_MarketNationalDebtViewController> creatUQ_MarketNationalDebtViewController();
    // The H5 news screens, made by the news subsystem's maker (quotes/NewsWebScreenSeam.h); a page path relative to
    // the bundle. Null while no maker is installed.
    static std::shared_ptr<NUV_NewsDetailWebViewController>
    createNewsDetailWebViewControllerWithFileName(const std::string& fileName, bool showRefreshItem,
                                                  bool hiddenBottomBar);
    static std::shared_ptr<NUV_NewsMoreWebViewController>
    createNewsMoreWebViewControllerWithurlPath(const std::string& urlPath, bool showRefreshItem, bool hiddenBottomBar);
};
