#pragma once

#include <memory>

class NUV_BKInformationViewController;
class NUV_HangQingStockListViewController;
class UQ_MarketNationalDebtViewController;

// Makes the ranking list screens, each ready to be pushed over a tab (the tab bar hidden while it is shown).
class NUV_createListViewController {
public:
    NUV_createListViewController() = delete;

    static std::shared_ptr<NUV_HangQingStockListViewController> createHangQingStockListViewController();
    static std::shared_ptr<NUV_BKInformationViewController> createBKInformationViewController();
    static std::shared_ptr<UQ_MarketNationalDebtViewController> creatUQ_MarketNationalDebtViewController();
};
