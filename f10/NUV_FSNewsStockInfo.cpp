/*
 * Stores the stock's name and reports each set, an unchanged name included, to nameChanged if
 * there is one.
 */
#include "f10/NUV_FSNewsStockInfo.h"

#include "platform/core/MainThread.h"

void NUV_FSNewsStockInfo::setStockName(const std::string& name) {
    APP_ASSERT_MAIN_THREAD();
    stockName_ = name;
    if (nameChanged) nameChanged(stockName_);
}
