/*
 * Sends the refresh requests of a launch and hands each answer to the manager that keeps it. The
 * code list and the configuration file come back through URLDataReceiverDidFinish, which tells
 * them apart by the payload the record carries; the home cards come back through the GET's own
 * block. An answer that cannot be used is dropped, so what was stored before stays in force.
 */
#include "startup/UQ_UpdateGlobalData.h"

#include "foundation/NUV_PublicMethod.h"
#include "net/NUV_ConfigFileRes.h"
#include "net/NUV_ServerManager.h"
#include "net/ReceiverData.h"
#include "net/UQ_BaseReqDelegateManager.h"
#include "platform/core/MainThread.h"
#include "platform/network/HTTPClient.h"
#include "quote.pb.h"
#include "quote_protocol/NUV_ProtobufReqManager.h"
#include "search/NUV_KeyWizManager.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"

// A fetch still on its way when the launch ends holds itself through its connection until an answer comes, which
// may never come once the launch's loop is gone.
UQ_UpdateGlobalData::~UQ_UpdateGlobalData() {
    if (homeCardTask_) homeCardTask_->cancel();
}

// The configuration file is not part of this: uq_updateConfigFile is a call of its own. Neither
// request waits for the other, so the answers may come in either order.
void UQ_UpdateGlobalData::uq_updateGlobalData() {
    uq_updateCodeList();
    tavUpdateHomeCardJsonData();
}

void UQ_UpdateGlobalData::uq_updateCodeList() {
    APP_ASSERT_MAIN_THREAD();
    if (!NUV_SupportFunManager::shareInstance()->bSupportKeyBoard) return;
    NUV_ProtobufReqManager::nuv_sendCodeListReq(sharedAs<UQ_UpdateGlobalData>());
}

void UQ_UpdateGlobalData::tavUpdateHomeCardJsonData() {
    APP_ASSERT_MAIN_THREAD();
    auto base = NUV_ServerManager::serverManager()->getUrlPathWithMainFun(5);
    // Without a station address nothing is sent and homeCardTask_ keeps what it held.
    if (!base) return;
    // This object owns the client and the task, so the block holds it weakly; a strong capture
    // could keep all three alive in a ring.
    std::weak_ptr<UQ_UpdateGlobalData> weakSelf = sharedAs<UQ_UpdateGlobalData>();
    if (!client_) client_ = platform::HTTPClient::create();
    // The path is appended as it stands, so the base has to bring its own trailing slash.
    homeCardTask_ = client_->GET(
        *base + "api/home/card", platform::Value(), nullptr,
        [weakSelf](const platform::HTTPTaskPtr&, const platform::Value& cards) {
            if (auto self = weakSelf.lock()) self->recvUpdateHomecard(cards);
        },
        nullptr);
}

void UQ_UpdateGlobalData::recvUpdateHomecard(const platform::Value& cards) {
    if (auto data = NUV_PublicMethod::jsonToNSData(cards))
        NUV_ConfigManager::getInstance()->saveTavHomeCardConfigData(*data);
}

void UQ_UpdateGlobalData::uq_updateConfigFile() {
    APP_ASSERT_MAIN_THREAD();
    auto settings = NUV_SettingManager::shareInstance();
    if (!settings->bDownloadConfigFile) return;
    // Mode "a", soft type "b" and app id "7" give "config/app/ui/otherpage/a/b/7/".
    const std::string path =
        "config/app/ui/otherpage/" + settings->sConfigMode + "/" + settings->sSoftType + "/" + settings->sAppId + "/";
    UQ_BaseReqDelegateManager::sendConfigFileReq(
        NUV_ConfigManager::getInstance()->versionWithConfigFileType(NUV_ConfigManager::kOnlineType), true, path,
        sharedAs<UQ_UpdateGlobalData>());
}

void UQ_UpdateGlobalData::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& record) {
    if (!record) return;
    if (auto codeList = record->messageAs<protobuf::codeList_rep>())
        NUV_KeyWizManager::shareInstance()->updateData(*codeList);
    else if (auto file = record->dataAs<NUV_ConfigFileRes>())
        storeConfigFile(*file);
}

// A stored answer does not change the pages at once: saveConfigData puts it in a temp file, which
// readConfigFileWithType moves into place once its icons are there.
void UQ_UpdateGlobalData::storeConfigFile(const NUV_ConfigFileRes& file) {
    // An answer that is no configuration would be moved over the kept one at the next start: it changes nothing.
    auto configuration = NUV_PublicMethod::JsonRes(file.configData);
    if (!configuration || !configuration->isDictionary()) return;
    NUV_ConfigManager::getInstance()->saveConfigData(file.configData, NUV_ConfigManager::kOnlineType);
    NUV_SettingManager::shareInstance()->writeUserDefaultDataWithKey(NUV_SettingKeys::kVersionNum);
}
