/*
 * Turns requests into records and connections, and keeps the list of pending calls. startRequest
 * packs a request once into a ConnectData; makeUrlConnectionWithConnectData then picks the
 * address, builds the URL request and sets a time limit. A retry calls it again with needSwitch,
 * so the same packed bytes go to another station. Each entry of connectionArray_ pairs a
 * connection with its record: network reports are matched by connection, the end of a call by
 * record, and cancelling by function numbers and delegate. Once an entry is gone or holds a newer
 * connection, reports of the old connection are ignored.
 */
#include "net/NUV_ConnectionManager.h"

#include "foundation/NSString+NUV_Manage.h"
#include "net/NUV_BaseReq.h"
#include "net/NUV_ConnectionCalls.h"
#include "net/NUV_Cookie.h"
#include "net/NUV_ServerManager.h"
#include "net/UQ_HttpsCAManager.h"
#include "net/URLDataReceiverDelegate.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/network/URLError.h"
#include "quote_protocol/NUVPackage.h"
#include "startup/NUV_ParamData.h"
#include "startup/settings/store/NUV_SettingManager.h"

#include <google/protobuf/message.h>

#include <algorithm>

namespace text = platform::text;
using namespace NUV_ConnectionCalls;

namespace {

// Applies when the record's own timeout is zero or negative.
constexpr double kDefaultTimeout = 15.0;
// The largest signed 16-bit number, since the payload count is read as one.
constexpr int32_t kMaxPayload = 32767;

// A record whose delegate is gone matches nobody, not even null. A new object that happens to
// reuse the old address cannot be mistaken for it either.
bool sameDelegate(const ConnectData& record, const URLDataReceiverDelegate* delegate) {
    auto current = record.delegate.lock();
    return current && current.get() == delegate;
}

// The avatar server the init parameters name (records of the init login), else the stored news address. The
// news address itself stays: the news pages talk to it.
std::string avatarAddress(const NUV_SettingManager& settings) {
    for (const auto& param : settings.paramsArray) {
        // Entries of another type or without a value are passed over, so a later one of that name
        // can still be used.
        auto data = std::dynamic_pointer_cast<NUV_ParamData>(param.object());
        if (data && data->param_name == "tgAvatarIpAndPort" && data->param_value) return *data->param_value;
    }
    return settings.newsIpAndPort;
}

// Carries a connection's reports to the manager while it exists. A connection keeps its delegate alive until it
// ends, so the manager itself is not the delegate: that would keep it, and its calls, past the end of its launch.
class ReplySink : public platform::URLConnectionDelegate {
public:
    explicit ReplySink(std::weak_ptr<NUV_ConnectionManager> manager) : manager_(std::move(manager)) {}
    void connectionDidReceiveResponse(const std::shared_ptr<platform::URLConnection>& connection,
                                      const platform::HTTPURLResponse& response) override {
        // The lock keeps the manager alive until the call returns; with the manager gone the
        // report is dropped.
        if (auto m = manager_.lock()) m->connectionDidReceiveResponse(connection, response);
    }
    void connectionDidReceiveData(const std::shared_ptr<platform::URLConnection>& connection,
                                  const platform::Data& data) override {
        if (auto m = manager_.lock()) m->connectionDidReceiveData(connection, data);
    }
    void connectionDidFailWithError(const std::shared_ptr<platform::URLConnection>& connection,
                                    const platform::Error& error) override {
        if (auto m = manager_.lock()) m->connectionDidFailWithError(connection, error);
    }
    void connectionDidFinishLoading(const std::shared_ptr<platform::URLConnection>& connection) override {
        if (auto m = manager_.lock()) m->connectionDidFinishLoading(connection);
    }

private:
    std::weak_ptr<NUV_ConnectionManager> manager_;
};

} // namespace

std::shared_ptr<NUV_ConnectionManager> NUV_ConnectionManager::connection() {
    return platform::LaunchScope::shared<NUV_ConnectionManager>();
}

NUV_ConnectionManager::~NUV_ConnectionManager() {
    // The launch is over: none of its requesters hears of its calls again.
    for (auto& entry : connectionArray_) entry.request->cancel();
}

void NUV_ConnectionManager::startRequest(const std::shared_ptr<NUV_BaseReq>& request,
                                         const std::weak_ptr<URLDataReceiverDelegate>& delegate) {
    // The list of pending calls has no lock, so it may be touched on the main thread only.
    APP_ASSERT_MAIN_THREAD();
    if (!request) return;
    auto record = makeConnectDataWithBaseRequest(*request);
    record->delegate = delegate;
    // Reports arrive through the main loop, so the entry is in the list before the first of them
    // looks for it.
    if (auto connection = makeUrlConnectionWithConnectData(record, false))
        connectionArray_.push_back({std::move(connection), std::move(record)});
}

// Copies all that sending needs into the record, so a retry never goes back to the request, which
// its owner may have changed or released by then. Which of the fields reqBodyString, reqData and
// url carries the content depends on the group.
std::shared_ptr<ConnectData> NUV_ConnectionManager::makeConnectDataWithBaseRequest(NUV_BaseReq& request) {
    auto record = ConnectData::create();
    const int16_t m = request.mainFun, s = request.slaveFun, version = request.cmdVersion;
    record->mainFun = m;
    record->slaveFun = s;
    record->cmdVersion = version;
    record->url = request.funUrl;
    record->timeout = request.timeoutInterval;
    record->reqTag = request.reqTag;

    if (isJsonGroup(m, s)) {
        record->reqBodyString = request.packageBodyToJsonStringWithVersion(version);
        // Without a dictionary the header map keeps its initial state.
        if (auto headers = request.packageHeaderToDictionaryWithVersion(version); headers && headers->isDictionary())
            record->reqHeaderDic = *headers->dictionaryPtr();
        record->reqSize = record->reqBodyString ? int64_t(record->reqBodyString->size()) : 0;
        // The speed test's header packer writes the tested station's host into the path.
        if (isSpeedTest(m, s)) record->url = request.funUrl;
        // This sub function sends bytes instead of the JSON text, so data and size are set anew; a
        // missing body counts as empty.
        if (s == 18) {
            record->reqData = request.packageBodyToDataWithVersion(version).value_or(platform::Data{});
            record->reqSize = int64_t(record->reqData->size());
        }
    } else if (m == 6) {
        // The parameters travel in the address, behind the path, and no body is packed. Sub
        // function 6014 keeps the plain path copied above.
        if (s != 6014)
            record->url = request.funUrl.value_or("") + request.packageParameterWithVersion(version).value_or("");
    } else if (isProtobufCall(m, s)) {
        // The partial form serializes even when required fields are unset. Without a message the
        // body stays empty and the size is 0.
        std::string bytes;
        if (auto* message = request.protobufMessage()) message->SerializePartialToString(&bytes);
        record->reqData = platform::Data(bytes.begin(), bytes.end());
        record->reqSize = int64_t(bytes.size());
    } else {
        // A negative package length becomes 0 and 40000 becomes 32767, so the buffer size is
        // always valid.
        int64_t capacity = std::clamp<int64_t>(request.getPackageLength(), 0, kMaxPayload);
        platform::Data scratch(size_t(capacity), 0);
        // The count is a signed 16-bit number and never more than the scratch buffer holds.
        int32_t count = int16_t(request.package(scratch, version));
        // A negative count becomes 0, and with a capacity of 100 a count of 120 becomes 100, so
        // the copy below stays inside both buffers.
        count = std::clamp<int32_t>(count, 0, int32_t(capacity));
        // Room for the packet header is left in front; packageData then works on the whole buffer
        // in place and returns the final length.
        platform::Data packet(size_t(NUVPackage::kPayloadOffset + count), 0);
        std::copy_n(scratch.begin(), count, packet.begin() + NUVPackage::kPayloadOffset);
        int32_t length =
            NUVPackage::packageData(packet, int32_t(packet.size()), m, s, version, 0, (m == 1 || m == 6) ? 1 : 0);
        // A negative length would turn into a huge size_t; it gives an empty packet instead.
        packet.resize(size_t(std::max(length, 0)));
        record->reqSize = int64_t(packet.size());
        record->reqData = std::move(packet);
    }
    return record;
}

// Chooses the base address first, then adds what the group needs. The record is changed too:
// station bases that are used are remembered in triedBases.
std::optional<std::string> NUV_ConnectionManager::urlPathRequest(ConnectData& record, bool needSwitch) {
    const int16_t m = record.mainFun, s = record.slaveFun;
    auto table = NUV_ServerManager::serverManager();
    std::optional<std::string> base;
    if (needSwitch) {
        // A speed test measures one given station, so another station's answer would be worthless.
        if (isSpeedTest(m, s)) return std::nullopt;
        base = table->switchUrlPathWithMainFun(m);
        if (!base || base->empty()) return std::nullopt;
        // The insert fails for a base used before, which ends the retries. If the table yields A,
        // then B, then A again, A was noted at the first send, B is accepted here, and the second
        // A gives no URL.
        if (!record.triedBases.insert(*base).second) return std::nullopt;
    } else if (isAvatarUpload(m, s)) {
        base = avatarAddress(*NUV_SettingManager::shareInstance()) + "/";
    } else {
        base = table->getUrlPathWithMainFun(m);
        if (base) record.triedBases.insert(*base);
    }
    // This also stops a speed test when the table has no base, although its address comes from the
    // record.
    if (!base) return std::nullopt;
    // The push service asks the push station for the channel's address below "push/login"; a retry asks the
    // next push station the same way.
    if (isPushAddress(m, s)) return *base + kPushLoginPath;
    // The switch to https comes after the base was noted, so triedBases compares addresses in the
    // form the table gives them.
    if (isHttpsCall(m, s))
        *base = NUV_Manage::nuv_httpToHttpsUrl(*base, table->getHttpsPortWithMainFun(m).value_or(""));
    std::string url = *base + "api/";
    if (appendsPath(m, s)) url += record.url.value_or("");
    // Replaces the URL built above completely, as the tested station is not the one the table
    // chose.
    if (isSpeedTest(m, s)) url = RZ_TestSpeed(record);
    return url;
}

std::string NUV_ConnectionManager::RZ_TestSpeed(const ConnectData& record) {
    auto it = record.reqHeaderDic.find("textIpPath");
    std::string station = it == record.reqHeaderDic.end() ? "" : it->second.asString();
    std::string url = station + "api/" + record.url.value_or("");
    auto parts = text::components(station, ":");
    std::string host = parts.size() >= 3 && parts[1].size() > 2 ? parts[1].substr(2) : "";
    if (!host.empty()) {
        if (size_t at = url.find("%@"); at != std::string::npos) url.replace(at, 2, host);
    } else if (size_t at = url.find("%@/"); at != std::string::npos) {
        // The slash goes together with the placeholder, so "x/%@/y" becomes "x/y" and not "x//y".
        url.erase(at, 3);
    }
    return url;
}

std::shared_ptr<platform::URLConnection>
NUV_ConnectionManager::makeUrlConnectionWithConnectData(const std::shared_ptr<ConnectData>& record, bool needSwitch) {
    const int16_t m = record->mainFun, s = record->slaveFun;
    // A record without both function numbers belongs to no group and is not sent.
    if (m == 0 || s == 0) return nullptr;
    // The first push-address call uses the address the request brought along; only a retry asks
    // the station table.
    auto url = isPushAddress(m, s) && !needSwitch ? record->url : urlPathRequest(*record, needSwitch);
    if (!url) return nullptr;

    const double timeout = record->timeout > 0 ? double(record->timeout) : kDefaultTimeout;
    platform::URLRequest request(*url, timeout);
    request.cachePolicy = platform::URLRequest::CachePolicy::ReloadIgnoringLocalCacheData;
    request.httpMethod = isGetCall(m, s) ? "GET" : "POST";
    request.tlsPolicy = UQ_HttpsCAManager::shareInstance()->uq_cerTrust();
    // The login cookies go to the broker's stations only; other hosts get what the platform's own
    // cookie handling keeps for them.
    request.httpShouldHandleCookies = true;
    auto cookieFields = NUV_Cookie::getInstace()->getNSHTTPCookieWithUrlstr(*url);
    // The cookie fields go in first, so the record's own header values are applied after them.
    request.setAllHTTPHeaderFields(cookieFields);

    // The speed test's header map only feeds RZ_TestSpeed and is not sent along.
    if (isJsonGroup(m, s) && !isSpeedTest(m, s)) {
        for (const auto& [name, value] : record->reqHeaderDic)
            if (value.isString()) request.setValue(value.asString(), name);
        platform::Data body;
        if (s == 18) {
            body = record->reqData.value_or(platform::Data{});
            // The boundary named here has to be the one written between the parts of the packed
            // body, or the receiver cannot split it.
            request.setValue(std::string("multipart/form-data; boundary=") + kAvatarBoundary, "Content-Type");
        } else if (record->reqBodyString) {
            body.assign(record->reqBodyString->begin(), record->reqBodyString->end());
        }
        // Set after the record's headers, so the real byte count is the last value given, and
        // before the move below empties the body.
        request.setValue(std::to_string(body.size()), "Content-Length");
        request.httpBody = std::move(body);
    } else if (!isBodiless(m, s)) {
        request.setValue(std::to_string(record->reqData ? record->reqData->size() : 0), "Content-Length");
        request.httpBody = record->reqData;
    }
    auto sink = std::make_shared<ReplySink>(sharedAs<NUV_ConnectionManager>());
    auto connection = platform::URLConnection::connectionWithRequest(std::move(request), std::move(sink));
    // The request's time-out counts idle time; a station that trickles a byte now and then must still give way to
    // the next one, so each call also ends that long after its start.
    std::weak_ptr<NUV_ConnectionManager> weakManager = sharedAs<NUV_ConnectionManager>();
    // Both references in the timer are weak, so a waiting timer keeps neither an ended call nor
    // the manager alive.
    std::weak_ptr<platform::URLConnection> weakConnection = connection;
    // Every connection gets its own limit. With the default of 15 and three stations that never
    // finish, the failure is reported after about 45.
    platform::RunLoop::main().postDelayed(timeout, [weakManager, weakConnection, url = *url] {
        auto manager = weakManager.lock();
        auto pending = weakConnection.lock();
        // A call that ended, was cancelled or moved to another station no longer lists this
        // connection, so its timer does nothing.
        if (!manager || !pending || !manager->getRequestData(pending)) return;
        pending->cancel();
        // The entry is still listed at this point, and it has to be: the failure handler finds the
        // record through this connection and then tries the next station.
        manager->connectionDidFailWithError(pending, platform::makeURLError(platform::URLErrorCode::TimedOut, url));
    });
    return connection;
}

void NUV_ConnectionManager::cancelRequest(const NUV_BaseReq& request, const URLDataReceiverDelegate* delegate) {
    APP_ASSERT_MAIN_THREAD();
    auto it = std::find_if(connectionArray_.begin(), connectionArray_.end(), [&](const RequestPackage& entry) {
        return entry.data->mainFun == request.mainFun && entry.data->slaveFun == request.slaveFun &&
               sameDelegate(*entry.data, delegate);
    });
    if (it == connectionArray_.end()) return;
    // The connection is copied out because erasing destroys the entry. Cancelling comes last, when
    // the list is already up to date for whatever it sets off.
    auto connection = it->request;
    connectionArray_.erase(it);
    connection->cancel();
}

void NUV_ConnectionManager::cancelObjectRequest(const URLDataReceiverDelegate* delegate) {
    APP_ASSERT_MAIN_THREAD();
    // Connections are collected first and cancelled after the sweep, so nothing can change the
    // list while erase_if walks through it.
    std::vector<std::shared_ptr<platform::URLConnection>> cancelled;
    std::erase_if(connectionArray_, [&](const RequestPackage& entry) {
        if (!sameDelegate(*entry.data, delegate)) return false;
        cancelled.push_back(entry.request);
        return true;
    });
    for (auto& connection : cancelled) connection->cancel();
}

// Compares function numbers and delegate, not parameters: the same call with other parameters
// counts as a repeat while the first is pending.
bool NUV_ConnectionManager::isRepeatRequest(const NUV_BaseReq& request, const URLDataReceiverDelegate* delegate) const {
    return std::any_of(connectionArray_.begin(), connectionArray_.end(), [&](const RequestPackage& entry) {
        return entry.data->mainFun == request.mainFun && entry.data->slaveFun == request.slaveFun &&
               sameDelegate(*entry.data, delegate);
    });
}

// Compares the record itself, which stays the same over retries while the connection changes. A
// second call for the same record finds nothing and returns.
void NUV_ConnectionManager::deleteRequest(const std::shared_ptr<ConnectData>& record) {
    auto it = std::find_if(connectionArray_.begin(), connectionArray_.end(),
                           [&](const RequestPackage& entry) { return entry.data == record; });
    if (it == connectionArray_.end()) return;
    auto connection = it->request;
    connectionArray_.erase(it);
    connection->cancel();
}

// Null means the connection's call has ended, was cancelled or went on with a newer connection.
// The returned pointer keeps the record alive even if its entry is erased meanwhile.
std::shared_ptr<ConnectData>
NUV_ConnectionManager::getRequestData(const std::shared_ptr<platform::URLConnection>& connection) const {
    for (const auto& entry : connectionArray_)
        if (entry.request == connection) return entry.data;
    return nullptr;
}
