#include "startup/MainInitExchange.h"

#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "messages/NUV_UnreadCountQueryRes.h"
#include "net/NUV_BaseDataControl.h"
#include "net/NUV_ConnectionManager.h"
#include "net/NUV_ServerManager.h"
#include "net/ReceiverData.h"
#include "platform/core/Bundle.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/core/URLOpener.h"
#include "platform/core/UserDefaults.h"
#include "startup/NUV_InitLoginRes.h"
#include "startup/NUV_InitUpgradeHelper.h"
#include "startup/NUV_InitViewController.h"
#include "startup/NUV_UpgradeInfoData.h"
#include "startup/UQ_KeepInitResData.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/stations/UQ_CasheInitDataHandle.h"

void MainInitExchange::startAppInitData() {
    if (NUV_PublicMethod::isNetworkEnable())
        networkRequestDataProcess();
    else
        startNoNetworkTimer(true);
}

void MainInitExchange::networkRequestDataProcess() {
    if (!NUV_PublicMethod::isNetworkEnable()) return;
    auto stations = NUV_ServerManager::serverManager()->getServerArray();
    if (stations.size() < 2) {
        sendInitLoginRequest();
    } else {
        siteSelectHandle = NUV_SiteSelectHandle::create();
        siteSelectHandle->setDelegate(sharedAs<NUV_SiteSelectHandleDelegate>());
        siteSelectHandle->testSiteSpeed();
    }
    startNoNetworkTimer(false);
}

void MainInitExchange::sendInitLoginRequest() {
    auto settings = NUV_SettingManager::shareInstance();
    NUV_BaseDataControl::sendInitLoginReq(settings->sIdentifierId(), settings->sIdentifierPass(), this);
}

std::shared_ptr<platform::Timer> MainInitExchange::NoNetworkTimer() {
    if (!noNetworkTimer_) {
        auto self = sharedAs<MainInitExchange>();
        noNetworkTimer_ = platform::RunLoop::main().scheduleTimer(
            kRetryIntervalSeconds, true, [self](platform::Timer&) { self->networkRequestDataProcess(); });
    }
    return noNetworkTimer_;
}

void MainInitExchange::startNoNetworkTimer(bool start) {
    if (start) {
        NoNetworkTimer()->fire();
        return;
    }
    if (noNetworkTimer_) {
        auto timer = std::move(noNetworkTimer_);
        timer->invalidate();
    }
}

void MainInitExchange::nuv_siteSelectComplete() {
    startNoNetworkTimer(false);
    sendInitLoginRequest();
}

void MainInitExchange::requestWithBaseReq(const std::shared_ptr<NUV_BaseReq>& request) {
    if (request) NUV_ConnectionManager::connection()->startRequest(request, sharedAs<URLDataReceiverDelegate>());
}

void MainInitExchange::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& data) {
    if (!data) return;
    if (auto unread = data->dataAs<NUV_UnreadCountQueryRes>()) {
        const int64_t message = storeUnreadCounts(unread->unReadCount_notice_DB, unread->unReadCount_notice_GB,
                                                  unread->unReadCount_news_DB, unread->unReadCount_news_GB);
        if (sendData) sendData(platform::Value(), message, kUnreadDotFrameType);
        return;
    }
    auto reply = data->dataAs<NUV_InitLoginRes>();
    // An answer without a configuration would wipe the kept one.
    if (!reply || !reply->configuresTheRun()) return;
    UQ_KeepInitResData::settingInitFileToDocumentWith(*reply);
    UQ_CasheInitDataHandle::uq_casheInitLoginRes(*reply);
    checkAppUpgrade();
}

void MainInitExchange::checkAppUpgrade() {
    upgradeHelper = NUV_InitUpgradeHelper::create();
    std::weak_ptr<MainInitExchange> weak = sharedAs<MainInitExchange>();
    upgradeHelper->checkAppUpdateInfoWithCompletionBlock([weak](const std::shared_ptr<NUV_UpgradeInfoData>& info) {
        auto self = weak.lock();
        if (!self) return;
        self->appUpgrageInfo = info;
        self->showUpdateAppAlertWithInfor(info);
    });
}

void MainInitExchange::showUpdateAppAlertWithInfor(const std::shared_ptr<NUV_UpgradeInfoData>& info) {
    const auto version = platform::Bundle::main()->infoDictionary()["CFBundleShortVersionString"].asString();
    if (!NUV_InitViewController::offersUpgrade(info.get(), version) || !showAlert) return;
    const auto title = NUV_LocalizedText("nuv_Upgrade_MainTitle");
    const auto message = info->upgradeMsg.value_or("");
    if (platform::text::integerValue(info->upgradeMode.value_or("")) == 1)
        showAlert(title, message, NUV_LocalizedText("nuv_NextUpgrade"), NUV_LocalizedText("nuv_Upgrade"),
                  kOptionalUpgradeAlertTag);
    else
        showAlert(title, message, NUV_LocalizedText("nuv_Upgrade"), std::nullopt, kForcedUpgradeAlertTag);
}

void MainInitExchange::jumpToUpgradeView() { NUV_InitViewController::openUpgradeThenExit(appUpgrageInfo.lock().get()); }

void MainInitExchange::alertConfirmed(int64_t tag) {
    if (tag == kOptionalUpgradeAlertTag) jumpToUpgradeView();
}

void MainInitExchange::alertCancelled(int64_t tag) {
    if (tag == kForcedUpgradeAlertTag) jumpToUpgradeView();
}

int64_t MainInitExchange::storeUnreadCounts(const std::optional<std::string>& noticeDB,
                                            const std::optional<std::string>& noticeGB,
                                            const std::optional<std::string>& newsDB,
                                            const std::optional<std::string>& newsGB) {
    int64_t sum = 0;
    for (const auto* count : {&noticeDB, &noticeGB, &newsDB, &newsGB})
        sum += platform::text::integerValue(count->value_or(""));
    NUV_SettingManager::shareInstance()->nUnreadPushNewsCount = sum;
    return sum != 0 ? kUnreadDotMessage : kNoUnreadDotMessage;
}
