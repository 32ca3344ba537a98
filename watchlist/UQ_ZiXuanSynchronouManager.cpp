#include "watchlist/UQ_ZiXuanSynchronouManager.h"

#include "foundation/NUV_PublicMethod.h"
#include "net/NUV_BaseDataControl.h"
#include "platform/core/MainThread.h"
#include "platform/core/Text.h"
#include "startup/NUV_SettingManager.h"
#include "watchlist/NUV_ZiXuanDataStroe.h"

void UQ_ZiXuanSynchronouManager::ziXuanSynchronousWithOpeType(bool add, const std::string& stockCode, int64_t marketID,
                                                              NUV_RequestWithBaseReq* callBackClass) {
    APP_ASSERT_MAIN_THREAD();
    if (!NUV_PublicMethod::getZiXuanSynchronousId()) return;
    const std::string favors = std::to_string(marketID) + ":" + stockCode;
    if (add)
        NUV_BaseDataControl::sendAddZiXuanReq("", "", favors, kCloudGroup, callBackClass);
    else
        NUV_BaseDataControl::sendDeleteZiXuanReq("", "", favors, kCloudGroup, callBackClass);
    // A newer change replaces the record whether or not the older one was answered.
    NUV_SettingManager::shareInstance()->ziXuanSynDic = {
        {"bAdd", platform::Value(add ? "1" : "0")},
        {"MarketId", platform::Value(std::to_string(marketID))},
        {"StockCode", platform::Value(stockCode)},
        {"Group", platform::Value(kCloudGroup)},
    };
}

void UQ_ZiXuanSynchronouManager::ziXuanSynchronousFileRestoreToTheLastState() {
    APP_ASSERT_MAIN_THREAD();
    const platform::Value record(NUV_SettingManager::shareInstance()->ziXuanSynDic);
    const std::string code = record["StockCode"].asString();
    const int64_t market = platform::text::integerValue(record["MarketId"].asString());
    const std::string group = record["Group"].asString();
    // An empty record names no stock; the store ignores an empty code.
    if (platform::text::boolValue(record["bAdd"].asString()))
        NUV_ZiXuanDataStroe::deleteZiXuan(code, market, group);
    else
        NUV_ZiXuanDataStroe::addZiXuan(code, market, group);
}

void UQ_ZiXuanSynchronouManager::handleRegisterCompleteZiXuanSynWithCallBackClass(NUV_RequestWithBaseReq*) {}
