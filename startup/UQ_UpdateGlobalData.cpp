#include "startup/UQ_UpdateGlobalData.h"

#include "foundation/NUV_PublicMethod.h"
#include "net/NUV_ServerManager.h"
#include "net/ReceiverData.h"
#include "platform/core/Files.h"
#include "platform/core/MainThread.h"
#include "platform/network/HTTPClient.h"
#include "quote.pb.h"
#include "quote_protocol/NUV_ProtobufReqManager.h"
#include "search/NUV_KeyWizManager.h"
#include "startup/NUV_SupportFunManager.h"

namespace {

// Where the configuration panels keep the downloaded home cards; they read it at their next load.
void saveHomeCardConfigData(const platform::Data& data) {
    (void)platform::files::writeAtomically(
        NUV_PublicMethod::getDocumentPathWithFileName(UQ_UpdateGlobalData::kHomeCardFileName), data);
}

} // namespace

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
    if (!base) return;
    std::weak_ptr<UQ_UpdateGlobalData> weakSelf = sharedAs<UQ_UpdateGlobalData>();
    if (!client_) client_ = platform::HTTPClient::create();
    homeCardTask_ = client_->GET(
        *base + "api/home/card", platform::Value(), nullptr,
        [weakSelf](const platform::HTTPTaskPtr&, const platform::Value& cards) {
            if (auto self = weakSelf.lock()) self->recvUpdateHomecard(cards);
        },
        nullptr);
}

void UQ_UpdateGlobalData::recvUpdateHomecard(const platform::Value& cards) {
    if (auto data = NUV_PublicMethod::jsonToNSData(cards)) saveHomeCardConfigData(*data);
}

void UQ_UpdateGlobalData::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& record) {
    if (!record) return;
    if (auto codeList = record->messageAs<protobuf::codeList_rep>())
        NUV_KeyWizManager::shareInstance()->updateData(*codeList);
}
