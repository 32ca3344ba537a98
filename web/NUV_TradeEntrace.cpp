#include "web/NUV_TradeEntrace.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"
#include "startup/NUV_SettingManager.h"

std::shared_ptr<NUV_TradeEntrace> NUV_TradeEntrace::getInstance() {
    return platform::LaunchScope::shared<NUV_TradeEntrace>();
}

std::string NUV_TradeEntrace::tradePagePath(const std::string& page) {
    return NUV_PublicMethod::fullPathForTradeFilesWithFileName(
        std::string(kTradeViewsFolder) + page, NUV_SettingManager::shareInstance()->bDocumentTradeFilesExist);
}

void NUV_TradeEntrace::loadTradeEntr() {
    APP_ASSERT_MAIN_THREAD();
    tradeEntrPath_ = tradePagePath(kTradeEntrPage);
}

void NUV_TradeEntrace::loadRZRQTradeEntr() {
    APP_ASSERT_MAIN_THREAD();
    rzrqTradeEntrPath_ = tradePagePath(kRZRQTradeEntrPage);
}

bool NUV_TradeEntrace::tradeLoginStatus() { return false; }

bool NUV_TradeEntrace::rzrqLoginStatus() { return false; }

void NUV_TradeEntrace::clearLoginInfo() {}

void NUV_TradeEntrace::updateTradeAddress() {}
