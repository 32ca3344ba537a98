/*
 * Builds screens for a caller to push; nothing here pushes them. The ranking screens are created
 * directly, and the other-markets list starts from the plain stock list and adds its query and
 * title. The news screens come from the maker held in NewsWebScreenSeams, which is asked again on
 * every call, so a later install takes effect at once.
 */
#include "quotes/NUV_createListViewController.h"

#include "quotes/NUV_BKInformationViewController.h"
#include "quotes/NUV_HangQingStockListViewController.h"
#include "quotes/NewsWebScreenSeam.h"
#include "quotes/pages/NUV_HangQingOtherItem.h"
#include "quotes/pages/UQ_MarketNationalDebtViewController.h"

std::shared_ptr<NUV_HangQingStockListViewController>
NUV_createListViewController::createHangQingStockListViewController() {
    auto screen = NUV_HangQingStockListViewController::create();
    // Set here so that the flag is already in place when the caller pushes the screen.
    screen->setHidesBottomBarWhenPushed(true);
    return screen;
}

std::shared_ptr<NUV_BKInformationViewController> NUV_createListViewController::createBKInformationViewController() {
    auto screen = NUV_BKInformationViewController::create();
    screen->setHidesBottomBarWhenPushed(true);
    return screen;
}

std::shared_ptr<UQ_MarketNationalDebtViewController>
NUV_createListViewController::creatUQ_MarketNationalDebtViewController() {
    auto screen = UQ_MarketNationalDebtViewController::create();
    screen->setHidesBottomBarWhenPushed(true);
    return screen;
}

std::shared_ptr<NUV_HangQingStockListViewController>
NUV_createListViewController::createOtherMarketListViewController(const NUV_HangQingOtherItem& item) {
    auto list = createHangQingStockListViewController();
    // Both conditions must hold: product 16 in market 0 passes 0 and -1, while product 16 in
    // market 5 passes 8 and 1 like the other rankings.
    const bool indices = item.productType == 16 && item.marketCode == 0;
    list->setStockListData(item.marketCode, item.productType, indices ? 0 : 8, indices ? -1 : 1, 0, std::nullopt);
    list->setTitle(item.name);
    return list;
}

std::shared_ptr<NUV_NewsDetailWebViewController>
NUV_createListViewController::createNewsDetailWebViewControllerWithFileName(const std::string& fileName,
                                                                            bool showRefreshItem,
                                                                            bool hiddenBottomBar) {
    auto maker = NewsWebScreenSeams::installed();
    // With no maker the caller gets null and must check before pushing.
    return maker ? maker->newsDetailScreen(fileName, showRefreshItem, hiddenBottomBar) : nullptr;
}

std::shared_ptr<NUV_NewsMoreWebViewController>
NUV_createListViewController::createNewsMoreWebViewControllerWithurlPath(const std::string& urlPath,
                                                                         bool showRefreshItem, bool hiddenBottomBar) {
    auto maker = NewsWebScreenSeams::installed();
    return maker ? maker->newsMoreScreen(urlPath, showRefreshItem, hiddenBottomBar) : nullptr;
}
