// The reply half of the connection manager: collecting the answer, the status check, the retry on the next
// station, reading the body by group and the one callback that ends the request.
#include "foundation/NSString+NUV_QSTDifferentSwitch.h"
#include "foundation/NUV_LocalizedKeys.h"
#include "net/NUV_BaseRes.h"
#include "net/NUV_ConnectionCalls.h"
#include "net/NUV_ConnectionManager.h"
#include "net/NUV_Cookie.h"
#include "net/NUV_ServerManager.h"
#include "net/ReceiverData.h"
#include "net/URLDataReceiverDelegate.h"
#include "platform/core/Text.h"
#include "platform/network/URL.h"
#include "quote_protocol/NUVPackage.h"
#include "quote_protocol/UnpackFactory.h"

#include <google/protobuf/message.h>

#include <algorithm>

namespace text = platform::text;
using namespace NUV_ConnectionCalls;

namespace {

std::string networkBusyText() {
    return NUV_QSTDifferentSwitch::nuv_characterDisplayQSTDiffWithKey(NUV_LocalizedKeys::kNetWorkBusy);
}

// The response URL made into the page to share: every "content/" becomes "html/?id=", cut before ".json".
std::string shareUrlOf(const std::string& responseURL) {
    std::string url = text::replacingOccurrences(responseURL, "content/", "html/?id=");
    return url.substr(0, url.find(".json"));
}

} // namespace

void NUV_ConnectionManager::setPushEnvelopeReader(PushEnvelopeReader reader) {
    connection()->pushEnvelopeReader_ = std::move(reader);
}

// Used for both answered and failed calls, so the delegate can match either outcome to its request
// by the same numbers, path and tag.
std::shared_ptr<ReceiverData> NUV_ConnectionManager::newReceiverData(const ConnectData& record) const {
    auto reply = ReceiverData::create();
    reply->mainFun = record.mainFun;
    reply->slaveFun = record.slaveFun;
    reply->cmdVersion = record.cmdVersion;
    reply->url = record.url;
    reply->responseTag = record.reqTag;
    return reply;
}

void NUV_ConnectionManager::connectionDidReceiveResponse(const std::shared_ptr<platform::URLConnection>& connection,
                                                         const platform::HTTPURLResponse& response) {
    // The lookup is by connection. Once a retry has replaced the connection, or the call was
    // cancelled, late reports of the old one find no record and change nothing.
    if (auto record = getRequestData(connection)) {
        // A further response on the same connection starts the body afresh, so bytes collected
        // under an earlier response never mix with the new ones.
        record->receiveData.clear();
        record->receiveResponse = response;
    }
}

void NUV_ConnectionManager::connectionDidReceiveData(const std::shared_ptr<platform::URLConnection>& connection,
                                                     const platform::Data& data) {
    // Chunks are appended in the order they arrive; nothing is parsed before
    // connectionDidFinishLoading.
    if (auto record = getRequestData(connection))
        record->receiveData.insert(record->receiveData.end(), data.begin(), data.end());
}

void NUV_ConnectionManager::connectionDidFailWithError(const std::shared_ptr<platform::URLConnection>& connection,
                                                       const platform::Error& error) {
    if (auto record = getRequestData(connection)) startswitchRequestData(record, error);
}

void NUV_ConnectionManager::connectionDidFinishLoading(const std::shared_ptr<platform::URLConnection>& connection) {
    auto record = getRequestData(connection);
    if (!record) return;
    auto self = sharedAs<NUV_ConnectionManager>(); // the delegate's callback may start or cancel requests
    // With no response recorded the status is 0, which lies outside the error range, so the call
    // goes on to the body check.
    int64_t status = record->receiveResponse ? record->receiveResponse->statusCode() : 0;
    // A 404 or 503 sends the record to the next station. A 401 or 403 is handled as an answer and
    // parsed, since it speaks about the login and not about the station.
    if (status >= 400 && status <= 599 && status != 401 && status != 403) {
        startswitchRequestData(record, std::nullopt);
        return;
    }
    auto reply = newReceiverData(*record);
    // The two error texts differ only in their marks: two for an empty body, one for a body that
    // gave no data.
    if (record->receiveData.empty()) {
        reply->errorMeg = networkBusyText() + "！！";
    } else {
        parseReply(*record, *reply);
        if (!reply->hasData()) reply->errorMeg = networkBusyText() + "！";
    }
    // With the delegate gone no callback is made, but the record is still removed below.
    if (auto delegate = record->delegate.lock()) {
        if (reply->isFinished())
            delegate->URLDataReceiverDidFinish(reply);
        else
            delegate->URLDataReceiverDidFinishButError(reply);
    }
    // Removal comes after the callback, so while the delegate runs, isRepeatRequest still counts
    // this call as pending. If the callback cancelled it, the record is no longer listed and this
    // does nothing.
    deleteRequest(record);
}

// Picks the reader by the function numbers; the first matching group wins and whatever is left is
// read as a binary packet. The result goes into reply.messageData for protobuf messages and into
// reply.data for reply objects.
void NUV_ConnectionManager::parseReply(ConnectData& record, ReceiverData& reply) {
    const int16_t m = record.mainFun, s = record.slaveFun;
    const platform::Data& body = record.receiveData;
    if (isReadAsJson(m, s)) {
        jsonAnalyze(record, reply, UnpackFactory::baseRes(m, s, record.url.value_or("")));
    } else if (isQuoteProtobuf(m, s)) {
        auto message = UnpackFactory::newGpbMessage(m, s);
        // The partial parse accepts a message that lacks required fields. Bytes that cannot be
        // parsed leave messageData unset.
        if (message && message->ParsePartialFromArray(body.data(), int(body.size()))) reply.messageData = message;
    } else if (isPushAddress(m, s)) {
        if (pushEnvelopeReader_) reply.messageData = pushEnvelopeReader_(body);
    } else {
        dataAnalyze(record, reply, UnpackFactory::baseRes(m, s, record.url.value_or("")));
    }
}

// Works from the response headers to the body, then adds what only the response URL can tell.
// Cookies are saved even when there is no reply object to fill.
void NUV_ConnectionManager::jsonAnalyze(ConnectData& record, ReceiverData& reply,
                                        const std::shared_ptr<NUV_BaseRes>& replyObject) {
    const std::string responseURL = record.receiveResponse ? record.receiveResponse->url() : "";
    if (record.receiveResponse && !record.receiveResponse->allHeaderFields().empty()) {
        const auto& headers = record.receiveResponse->allHeaderFields();
        // Only the broker's own stations may set the login cookies.
        if (auto setCookie = headers.get(NUV_Cookie::kSetCookieKey);
            setCookie && NUV_ServerManager::serverManager()->isStationURL(responseURL))
            NUV_Cookie::getInstace()->saveCookieArray(*setCookie);
        if (replyObject)
            replyObject->unpackHeaderWithDictionary(platform::Value(headers.toDictionary()), record.cmdVersion);
    }
    // The body is unpacked after the headers, so a reply object can rely on its header values by
    // then.
    if (replyObject) replyObject->unpackBodyWithNSData(record.receiveData, record.cmdVersion);
    reply.data = replyObject;

    if (record.mainFun == 6 && record.slaveFun == 6003) {
        if (auto* holder = dynamic_cast<NUV_ShareUrlHolder*>(replyObject.get()))
            holder->shareUrl = shareUrlOf(responseURL);
    }
    if (isSpeedTest(record.mainFun, record.slaveFun)) {
        if (auto* holder = dynamic_cast<NUV_StationURLHolder*>(replyObject.get())) {
            if (auto url = platform::URL::parse(responseURL))
                holder->stationURL = "http://" + url->host() + ":" + std::to_string(url->effectivePort()) + "/";
        }
        // The reply then carries the address of the tested station in place of the path, so the
        // receiver can tell which station the result belongs to.
        auto tested = record.reqHeaderDic.find("textIpPath");
        if (tested != record.reqHeaderDic.end()) reply.url = tested->second.asString();
    }
}

void NUV_ConnectionManager::dataAnalyze(ConnectData& record, ReceiverData& reply,
                                        const std::shared_ptr<NUV_BaseRes>& replyObject) {
    // A short, damaged or error packet gives no payload: the reply object is unpacked from no bytes.
    auto payload = NUVPackage::unpackData(record.receiveData).value_or(platform::Data{});
    if (replyObject) replyObject->unpack(payload, int32_t(payload.size()), record.cmdVersion);
    reply.data = replyObject;
}

// Resends the packed record to another station, or reports the failure when none is left. The
// error is empty when an HTTP status, not the network, caused the switch.
void NUV_ConnectionManager::startswitchRequestData(const std::shared_ptr<ConnectData>& record,
                                                   const std::optional<platform::Error>& error) {
    // Keeps the manager alive while the delegate's callback runs.
    auto self = sharedAs<NUV_ConnectionManager>();
    if (auto connection = makeUrlConnectionWithConnectData(record, true)) {
        // The entry is found by its record, because the connection it holds is the failed one
        // about to be replaced.
        auto entry = std::find_if(connectionArray_.begin(), connectionArray_.end(),
                                  [&](const RequestPackage& e) { return e.data == record; });
        // A record that is no longer listed has been ended elsewhere. The new connection is
        // cancelled, as no entry would ever claim its reports.
        if (entry == connectionArray_.end()) {
            connection->cancel();
            return;
        }
        // Swapping the connection inside the entry keeps its place in the list and cuts off the
        // old connection's later reports.
        entry->request = std::move(connection);
        // Body and response of the failed station must go, or its error page would stand in front
        // of the next station's answer.
        record->receiveData.clear();
        record->receiveResponse.reset();
        return;
    }
    auto reply = newReceiverData(*record);
    if (auto delegate = record->delegate.lock()) delegate->URLDataReceiverFail(reply, error);
    deleteRequest(record);
}
