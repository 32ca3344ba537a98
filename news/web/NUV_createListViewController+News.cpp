// The factory's H5 news screens, beside the screens they make.
#include "quotes/NUV_createListViewController.h"

#include "news/web/NUV_NewsDetailWebViewController.h"
#include "news/web/NUV_NewsMoreWebViewController.h"

std::shared_ptr<NUV_NewsDetailWebViewController>
NUV_createListViewController::createNewsDetailWebViewControllerWithFileName(const std::string& fileName,
                                                                            bool showRefreshItem,
                                                                            bool hiddenBottomBar) {
    auto screen = NUV_NewsDetailWebViewController::create();
    screen->fileName = fileName;
    screen->bShowRefreshItem = showRefreshItem;
    screen->setHidesBottomBarWhenPushed(hiddenBottomBar);
    return screen;
}

std::shared_ptr<NUV_NewsMoreWebViewController>
NUV_createListViewController::createNewsMoreWebViewControllerWithurlPath(const std::string& urlPath,
                                                                         bool showRefreshItem, bool hiddenBottomBar) {
    auto screen = NUV_NewsMoreWebViewController::create();
    screen->urlPath = urlPath;
    screen->bShowRefreshItem = showRefreshItem;
    screen->setHidesBottomBarWhenPushed(hiddenBottomBar);
    return screen;
}
