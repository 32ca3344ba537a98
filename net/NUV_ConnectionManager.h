#pragma once

#include "net/ConnectData.h"
#include "platform/core/Error.h"
#include "platform/core/Object.h"
#include "platform/network/URLConnection.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NUV_BaseReq;
class NUV_BaseRes;
class ReceiverData;
class URLDataReceiverDelegate;
namespace google::protobuf {
class Message;
}

// The app-wide request engine. It packs a request by its main-function group, sends it to the station of
// the group's site (with the login cookies when the address is a station), moves to the next station of the
// site when a call fails, parses the reply and ends every accepted request with exactly one delegate
// callback, unless it is cancelled or its delegate is gone. Main thread only: network callbacks arrive on the
// main loop.
class NUV_ConnectionManager : public platform::Object, public platform::URLConnectionDelegate {
    APP_OBJECT(NUV_ConnectionManager, platform::Object)
public:
    static constexpr const char* kAvatarBoundary = "0xABC";
    static constexpr const char* kPushLoginPath = "push/login";

    // The one manager of the launch; the launch's end cancels its pending calls.
    static std::shared_ptr<NUV_ConnectionManager> connection();
    ~NUV_ConnectionManager() override;

    // Sending -------------------------------------------------------------------------------------------------

    // Packs and sends the request; a request that cannot be addressed is dropped without a callback.
    void startRequest(const std::shared_ptr<NUV_BaseReq>& request,
                      const std::weak_ptr<URLDataReceiverDelegate>& delegate);
    std::shared_ptr<ConnectData> makeConnectDataWithBaseRequest(NUV_BaseReq& request);
    // The URL of the record, or none; with needSwitch, on the next station of the site, none once that station
    // had the record before.
    std::optional<std::string> urlPathRequest(ConnectData& record, bool needSwitch);
    std::shared_ptr<platform::URLConnection>
    makeUrlConnectionWithConnectData(const std::shared_ptr<ConnectData>& record, bool needSwitch);
    // The speed test's URL: the station under test (its "textIpPath" header) + "api/" + the path, with the
    // station's host in place of the path's first "%@".
    static std::string RZ_TestSpeed(const ConnectData& record);

    // Cancels the first pending call with the request's main and sub function and that delegate.
    void cancelRequest(const NUV_BaseReq& request, const URLDataReceiverDelegate* delegate);
    // Cancels every pending call of the delegate; the others stay, in their order.
    void cancelObjectRequest(const URLDataReceiverDelegate* delegate);
    bool isRepeatRequest(const NUV_BaseReq& request, const URLDataReceiverDelegate* delegate) const;
    // Cancels and removes the entry of that very record.
    void deleteRequest(const std::shared_ptr<ConnectData>& record);
    std::shared_ptr<ConnectData> getRequestData(const std::shared_ptr<platform::URLConnection>& connection) const;
    const std::vector<RequestPackage>& connectionArray() const { return connectionArray_; }

    // Replies and failover ------------------------------------------------------------------------------------

    // Sends the record to the next station of its site, or ends it with URLDataReceiverFail.
    void startswitchRequestData(const std::shared_ptr<ConnectData>& record,
                                const std::optional<platform::Error>& error);
    void jsonAnalyze(ConnectData& record, ReceiverData& reply, const std::shared_ptr<NUV_BaseRes>& replyObject);
    void dataAnalyze(ConnectData& record, ReceiverData& reply, const std::shared_ptr<NUV_BaseRes>& replyObject);

    // The reader of the push channel's envelope for the push-address reply (1000, 7770), installed by the push
    // service for the launch; without one that reply is read as unparsable.
    using PushEnvelopeReader = std::function<std::shared_ptr<google::protobuf::Message>(const platform::Data&)>;
    static void setPushEnvelopeReader(PushEnvelopeReader reader);

    // URL loading callbacks.
    void connectionDidReceiveResponse(const std::shared_ptr<platform::URLConnection>& connection,
                                      const platform::HTTPURLResponse& response) override;
    void connectionDidReceiveData(const std::shared_ptr<platform::URLConnection>& connection,
                                  const platform::Data& data) override;
    void connectionDidFailWithError(const std::shared_ptr<platform::URLConnection>& connection,
                                    const platform::Error& error) override;
    void connectionDidFinishLoading(const std::shared_ptr<platform::URLConnection>& connection) override;

protected:
    NUV_ConnectionManager() = default;

private:
    std::shared_ptr<ReceiverData> newReceiverData(const ConnectData& record) const;
    void parseReply(ConnectData& record, ReceiverData& reply);

    std::vector<RequestPackage> connectionArray_;
    PushEnvelopeReader pushEnvelopeReader_;
};
