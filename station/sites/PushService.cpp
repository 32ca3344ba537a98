#include "station/sites/PushService.h"

#include "station/Routes.h"
#include "station/Station.h"
#include "station/quotes/SampleMarket.h"
#include "station/sites/JsonCall.h"
#include "station/sites/MessageService.h"

#include "BaseMessage.pb.h"
#include "GetAddress.pb.h"
#include "Hello.pb.h"
#include "Login.pb.h"
#include "PullHistoryMessages.pb.h"
#include "PushMessage.pb.h"
#include "PushMessageAck.pb.h"
#include "Register.pb.h"
#include "SetAliases.pb.h"
#include "SetBadge.pb.h"
#include "Tick.pb.h"

#include "platform/core/Clock.h"
#include "platform/core/Json.h"

#include <openssl/sha.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>

namespace station {

namespace {

using platform::Value;

constexpr uint32_t kRegisterBusy = 10003;
constexpr uint32_t kLoginUnknownId = 11002;

std::string hex(const unsigned char* bytes, size_t count) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

std::string wrap(const google::protobuf::Message& message) {
    pbmessage::BaseMessage envelope;
    envelope.set_cmd(message.GetDescriptor()->name());
    message.SerializeToString(envelope.mutable_body());
    return envelope.SerializeAsString();
}

std::string price(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

struct Session {
    std::weak_ptr<WebSocketPeer> peer;
    std::string deviceID;
    std::string registrationID; // set by a successful Login
    std::vector<std::string> aliases;
};

// One pushed notification: the channel's message and the phone system's payload.
struct Notification {
    std::string title;
    std::string body;
    Value extras = Value::dictionary();
    Value flat; // a price alert's top-level keys, else null
};

class PushServiceImpl : public PushService, public std::enable_shared_from_this<PushServiceImpl> {
public:
    PushServiceImpl(Station& station, std::shared_ptr<const SampleMarket> market)
        : station_(station), market_(std::move(market)) {
        for (const auto& s : market_->securities())
            if ((s.marketId == 1 || s.marketId == 2) && s.codeType == 1) stocks_.push_back(&s);
    }

    void setFaults(Faults faults) override {
        std::lock_guard lock(mutex_);
        faults_ = std::move(faults);
    }
    std::vector<Frame> frames() const override {
        std::lock_guard lock(mutex_);
        return frames_;
    }
    std::vector<Ack> acks() const override {
        std::lock_guard lock(mutex_);
        return acks_;
    }
    size_t openSessions() const override {
        std::lock_guard lock(mutex_);
        return size_t(
            std::count_if(sessions_.begin(), sessions_.end(), [](const auto& s) { return !s.second.peer.expired(); }));
    }
    size_t systemPushDevices() const override {
        std::lock_guard lock(mutex_);
        size_t n = 0;
        for (const auto& [token, peers] : devices_)
            n += size_t(std::count_if(peers.begin(), peers.end(), [](const auto& p) { return !p.expired(); }));
        return n;
    }
    std::vector<std::string> push(const Push& push) override;
    void dropSessions() override {
        std::lock_guard lock(mutex_);
        for (auto& [key, session] : sessions_)
            if (auto peer = session.peer.lock()) peer->drop();
    }

    void sendFrame(const std::string& bytes) override {
        std::lock_guard lock(mutex_);
        for (auto& [key, session] : sessions_)
            if (auto peer = session.peer.lock()) peer->sendBinary(bytes);
    }

    HttpResponse address(const HttpRequest& request);
    WebSocketHandler channel();
    WebSocketHandler systemPush();

private:
    void receive(const std::shared_ptr<WebSocketPeer>& peer, const WebSocketMessage& message);
    Notification notificationOf(const Push& push) const;
    const Security* stock(size_t index) const { return stocks_[index % stocks_.size()]; }
    std::string host() const { return "127.0.0.1:" + std::to_string(station_.port()); }

    Station& station_;
    std::shared_ptr<const SampleMarket> market_;
    std::vector<const Security*> stocks_;

    mutable std::mutex mutex_;
    Faults faults_;
    std::vector<Frame> frames_;
    std::vector<Ack> acks_;
    std::map<const WebSocketPeer*, Session> sessions_;
    std::map<std::string, std::vector<std::weak_ptr<WebSocketPeer>>> devices_; // token hex -> system-push sockets
    std::map<std::string, std::vector<pbmessage::HistoryMessage>> history_;    // registration id -> pushed
    int nextMessage_ = 1;
    int registersRefused_ = 0;
};

HttpResponse PushServiceImpl::address(const HttpRequest& request) {
    pbmessage::BaseMessage envelope;
    pbmessage::GetAddressRequest asked;
    if (!envelope.ParseFromString(request.body) || envelope.cmd() != "GetAddressRequest" ||
        !asked.ParseFromString(envelope.body()))
        return HttpResponse::text("not an address request", 400);
    Faults faults;
    {
        std::lock_guard lock(mutex_);
        faults = faults_;
    }
    pbmessage::GetAddressResponse answer;
    if (!faults.emptyAddress) answer.set_address(station_.webSocketURL("/push/channel"));
    pbmessage::BaseMessage reply;
    reply.set_cmd(faults.addressCmd.value_or("GetAddressResponse"));
    answer.SerializeToString(reply.mutable_body());
    return HttpResponse::bytes(reply.SerializeAsString(), "application/octet-stream");
}

WebSocketHandler PushServiceImpl::channel() {
    WebSocketHandler handler;
    std::weak_ptr<PushServiceImpl> weak = weak_from_this();
    handler.onOpen = [weak](const std::shared_ptr<WebSocketPeer>& peer) {
        auto self = weak.lock();
        if (!self) return;
        std::lock_guard lock(self->mutex_);
        std::erase_if(self->sessions_, [](const auto& s) { return s.second.peer.expired(); });
        self->sessions_[peer.get()].peer = peer;
    };
    handler.onMessage = [weak](const std::shared_ptr<WebSocketPeer>& peer, const WebSocketMessage& message) {
        if (auto self = weak.lock()) self->receive(peer, message);
    };
    return handler;
}

WebSocketHandler PushServiceImpl::systemPush() {
    WebSocketHandler handler;
    std::weak_ptr<PushServiceImpl> weak = weak_from_this();
    handler.onOpenRequest = [weak](const std::shared_ptr<WebSocketPeer>& peer, const HttpRequest& request) {
        auto self = weak.lock();
        if (!self) return;
        std::lock_guard lock(self->mutex_);
        auto& peers = self->devices_[request.params.count("token") ? request.params.at("token") : ""];
        std::erase_if(peers, [](const auto& p) { return p.expired(); });
        peers.push_back(peer);
    };
    return handler;
}

void PushServiceImpl::receive(const std::shared_ptr<WebSocketPeer>& peer, const WebSocketMessage& message) {
    pbmessage::BaseMessage envelope;
    if (!message.binary || !envelope.ParseFromString(message.data)) {
        std::lock_guard lock(mutex_);
        frames_.push_back({"", message.data});
        return;
    }
    const std::string& cmd = envelope.cmd();
    const std::string& body = envelope.body();
    std::lock_guard lock(mutex_);
    frames_.push_back({cmd, body});
    Session& session = sessions_[peer.get()];
    session.peer = peer;
    if (cmd == "HelloRequest") {
        pbmessage::HelloResponse answer;
        if (faults_.helloRefusal) {
            answer.set_errorcode(faults_.helloRefusal->first);
            answer.set_errormessage(faults_.helloRefusal->second);
        }
        peer->sendBinary(wrap(answer));
    } else if (cmd == "RegisterRequest") {
        pbmessage::RegisterRequest asked;
        if (!asked.ParseFromString(body)) return;
        pbmessage::RegisterResponse answer;
        if (registersRefused_ < faults_.registerBusy) {
            ++registersRefused_;
            answer.set_errorcode(kRegisterBusy);
            answer.set_errormessage("busy");
        } else if (!faults_.registerWithoutId) {
            answer.set_registrationid(registrationIdFor(asked.appkey(), asked.deviceid()));
        }
        peer->sendBinary(wrap(answer));
    } else if (cmd == "LoginRequest") {
        pbmessage::LoginRequest asked;
        if (!asked.ParseFromString(body)) return;
        pbmessage::LoginResponse answer;
        answer.set_registrationid(asked.registrationid());
        const bool known = !asked.registrationid().empty() &&
                           asked.registrationid() == registrationIdFor(asked.appkey(), asked.deviceid());
        uint32_t code = known ? 0 : kLoginUnknownId;
        if (faults_.loginCode) code = *faults_.loginCode;
        answer.set_errorcode(code);
        if (code == 0) {
            session.registrationID = asked.registrationid();
            session.deviceID = asked.deviceid();
        }
        peer->sendBinary(wrap(answer));
        if (faults_.closeAfterLogin) peer->close(1000, "closed after login");
        if (faults_.dropAfterLogin) peer->drop();
    } else if (cmd == "SetAliasesRequest") {
        pbmessage::SetAliasesRequest asked;
        if (!asked.ParseFromString(body)) return;
        session.aliases.assign(asked.aliases().begin(), asked.aliases().end());
        pbmessage::SetAliasesResponse answer;
        answer.set_registrationid(asked.registrationid());
        *answer.mutable_aliases() = asked.aliases();
        peer->sendBinary(wrap(answer));
    } else if (cmd == "PushMessageAckRequest") {
        pbmessage::PushMessageAckRequest asked;
        if (!asked.ParseFromString(body)) return;
        acks_.push_back({asked.registrationid(), asked.messageid()});
        pbmessage::PushMessageAckResponse answer;
        answer.set_registrationid(asked.registrationid());
        answer.set_messageid(asked.messageid());
        peer->sendBinary(wrap(answer));
    } else if (cmd == "SetBadgeRequest") {
        pbmessage::SetBadgeRequest asked;
        if (!asked.ParseFromString(body)) return;
        pbmessage::SetBadgeResponse answer;
        answer.set_registrationid(asked.registrationid());
        answer.set_badge(asked.badge());
        peer->sendBinary(wrap(answer));
    } else if (cmd == "PullHistoryMessagesRequest") {
        pbmessage::PullHistoryMessagesRequest asked;
        if (!asked.ParseFromString(body)) return;
        pbmessage::PullHistoryMessagesResponse answer;
        answer.set_registrationid(asked.registrationid());
        const auto& kept = history_[asked.registrationid()];
        const uint32_t count = asked.count() == 0 ? uint32_t(kept.size()) : asked.count();
        for (auto it = kept.rbegin(); it != kept.rend() && uint32_t(answer.historymessages_size()) < count; ++it)
            *answer.add_historymessages() = *it;
        peer->sendBinary(wrap(answer));
    } else if (cmd == "Ping") {
        peer->sendBinary(wrap(pbmessage::Pong()));
    }
}

Notification PushServiceImpl::notificationOf(const Push& push) const {
    Notification n;
    n.title = push.title;
    n.body = push.body;
    if (push.extras.isDictionary()) n.extras = push.extras;
    const double now = platform::Clock::now().secondsSince1970;
    if (push.kind == "alert" || push.kind == "stock") {
        const Security& s = *stock(size_t(nextMessage_));
        // The price of the stock's latest trading moment: now while it trades, else its last session's end.
        int day = 0, moment = 0;
        SampleMarket::localNow(day, moment);
        SampleMarket::tradingMoment(s.marketId, day, moment);
        const std::string last = price(market_->quote(s, day, moment).last);
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d", day / 10000, day / 100 % 100, day % 100,
                      moment / 10000, moment / 100 % 100, moment % 100);
        if (push.kind == "alert") {
            n.title = "价格预警";
            n.body = s.name + "(" + s.code + ")最新价" + last + "元，已达到您设置的预警价格。";
            n.flat = Value::dictionary({{"newsType", "1"},
                                        {"stockCode", s.code},
                                        {"marketId", std::to_string(s.marketId)},
                                        {"stockName", s.name},
                                        {"newsTime", std::string(stamp)},
                                        {"newsId", std::to_string(nextMessage_)},
                                        {"_j_msgid", int64_t(nextMessage_)}});
        } else {
            n.title = s.name;
            n.body = s.name + "(" + s.code + ")最新价" + last + "元。";
            n.extras.set("type", "1");
            n.extras.set("stockcode", s.code);
            n.extras.set("marketid", std::to_string(s.marketId));
        }
    } else if (push.kind == "announcement") {
        Value newest = newestAnnouncement(market_, host());
        n.title = newest["title"].asString();
        n.body = newest["content"].asString();
        n.extras.set("type", "2");
        // The lists' newest announcement is two hours old.
        n.extras.set("time", std::to_string(int64_t(now) - 2 * 3600));
    } else if (push.kind == "web") {
        n.title = "开户有礼";
        n.body = "即日起新开户即送三个月Level-2行情体验，点击查看活动详情。";
        n.extras.set("type", "8");
        n.extras.set("url", activityPageURL(host(), size_t(nextMessage_)));
    } else if (push.kind == "login") {
        n.title = "交易提醒";
        n.body = "您有委托成交，请登录交易账户查看。";
        n.extras.set("type", "3");
    }
    return n;
}

std::vector<std::string> PushServiceImpl::push(const Push& push) {
    std::lock_guard lock(mutex_);
    const Notification n = notificationOf(push);
    const auto extrasText = platform::json::write(n.flat.isNull() ? n.extras : n.flat);
    const auto now = uint64_t(platform::Clock::now().secondsSince1970 * 1000);
    std::vector<std::string> ids;
    std::vector<std::string> tokens;
    for (auto& [key, session] : sessions_) {
        auto peer = session.peer.lock();
        if (!peer || session.registrationID.empty()) continue;
        if (push.registrationID && session.registrationID != *push.registrationID) continue;
        if (push.alias &&
            std::find(session.aliases.begin(), session.aliases.end(), *push.alias) == session.aliases.end())
            continue;
        pbmessage::OnPushMessage frame;
        frame.set_registrationid(session.registrationID);
        auto* message = frame.mutable_pushmessage();
        message->set_messageid("M" + std::to_string(nextMessage_++));
        message->set_messagetime(now);
        auto* ios = message->mutable_notification()->mutable_notificationios();
        ios->mutable_alert()->set_title(n.title);
        ios->mutable_alert()->set_body(n.body);
        ios->set_badge(1);
        ios->set_extras(extrasText ? *extrasText : "{}");
        pbmessage::HistoryMessage kept;
        kept.set_messageid(message->messageid());
        kept.set_messagetime(now);
        kept.mutable_custommessage()->set_title(n.title);
        kept.mutable_custommessage()->set_content(n.body);
        kept.mutable_custommessage()->set_extras(ios->extras());
        history_[session.registrationID].push_back(kept);
        ids.push_back(message->messageid());
        peer->sendBinary(wrap(frame));
        tokens.push_back(session.deviceID);
    }
    // The phone system's own notification, to the devices of the matching sessions (every device by default).
    Value payload = n.flat.isNull() ? Value::dictionary({{"extras", n.extras}}) : n.flat;
    payload.set("aps", Value::dictionary({{"alert", Value::dictionary({{"title", n.title}, {"body", n.body}})},
                                          {"badge", int64_t(1)}}));
    const auto text = platform::json::write(payload);
    if (!text) return ids;
    const bool everyone = !push.alias && !push.registrationID;
    for (auto& [token, peers] : devices_) {
        if (!everyone && std::find(tokens.begin(), tokens.end(), token) == tokens.end()) continue;
        for (const auto& weak : peers)
            if (auto peer = weak.lock()) peer->sendText(*text);
    }
    return ids;
}

// What the routes hold: the service, which changes as sessions come and go.
struct PushRoutes {
    std::shared_ptr<PushServiceImpl> service;
};

std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}
std::map<const Station*, std::weak_ptr<PushService>>& registry() {
    static std::map<const Station*, std::weak_ptr<PushService>> services;
    return services;
}

// The runner's and a person's way to push: {"kind" or "title", "body", "extras", "alias" or "registrationID"}.
HttpResponse stationPush(const PushRoutes& routes, const HttpRequest& request) {
    const Value asked = jsoncall::body(request);
    PushService::Push push;
    push.kind = asked["kind"].asString();
    push.title = asked["title"].asString();
    push.body = asked["body"].asString();
    if (asked["extras"].isDictionary()) push.extras = asked["extras"];
    if (asked["alias"].isString()) push.alias = asked["alias"].asString();
    if (asked["registrationID"].isString()) push.registrationID = asked["registrationID"].asString();
    if (push.kind.empty() && push.title.empty()) return HttpResponse::text("a kind or a title", 400);
    Value ids = Value::array();
    for (const auto& id : routes.service->push(push)) ids.push(id);
    return HttpResponse::json(Value::dictionary({{"messageIDs", ids}}));
}

HttpResponse pushAddress(const PushRoutes& routes, const HttpRequest& request) {
    return routes.service->address(request);
}

constexpr ServiceRoute<PushRoutes> kPushRoutes[] = {
    {"POST", "/push/login", pushAddress},
    {"POST", "/station/push", stationPush},
};

} // namespace

std::string PushService::registrationIdFor(const std::string& appKey, const std::string& deviceID) {
    const std::string text = appKey + "\n" + deviceID;
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    return "R" + hex(digest, 6);
}

std::shared_ptr<PushService> installPushService(Station& station, std::shared_ptr<const SampleMarket> market) {
    auto service = std::make_shared<PushServiceImpl>(station, std::move(market));
    installRoutes(station, std::make_shared<const PushRoutes>(PushRoutes{service}), kPushRoutes);
    station.webSocket("/push/channel", service->channel());
    station.webSocket("/system-push/{token}", service->systemPush());
    std::lock_guard lock(registryMutex());
    std::erase_if(registry(), [](const auto& entry) { return entry.second.expired(); });
    registry()[&station] = service;
    return service;
}

std::shared_ptr<PushService> pushServiceOf(const Station& station) {
    std::lock_guard lock(registryMutex());
    auto it = registry().find(&station);
    return it == registry().end() ? nullptr : it->second.lock();
}

} // namespace station
