#include "quotes/NUV_createListViewController.h"

#include "quotes/NUV_BKInformationViewController.h"
#include "quotes/NUV_HangQingStockListViewController.h"
#include "quotes/pages/UQ_MarketNationalDebtViewController.h"

std::shared_ptr<NUV_HangQingStockListViewController>
NUV_createListViewController::createHangQingStockListViewController() {
    auto screen = NUV_HangQingStockListViewController::create();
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
