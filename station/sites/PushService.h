#pragma once

#include "platform/core/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace station {

class SampleMarket;
class Station;

// The push station on every station, protobuf envelopes ("pbmessage" BaseMessage) in and out:
// - POST "/push/login": a GetAddressRequest → GetAddressResponse with this station's "ws://.../push/channel"; a body
//   that does not parse → 400;
// - WebSocket "/push/channel", binary frames: Hello → 0; Register → "R" + 12 hex digits of a hash of app key and
//   device id (the same on every station, so a reconnect elsewhere logs in); Login → 0 for such an id, 11002
//   otherwise; SetAliases echoed and the session filed under each alias; PushMessageAck answered and recorded;
//   SetBadge and PullHistoryMessages (the messages pushed to that id) answered; Ping → Pong; the rest ignored;
// - WebSocket "/system-push/{token hex}": the phone system's notification service for a device, JSON text frames;
// - POST "/station/push" {"kind" ("alert", "announcement", "stock", "web", "login") or "title" and "body",
//   "extras"; "alias" or "registrationID", default every session}: an OnPushMessage on each matching session and the
//   same notification as a payload on the system-push socket of each matching device. Answers {"messageIDs": [...]}.
// Handlers run on the station's thread; the service is usable from any thread.
class PushService {
public:
    struct Faults {
        std::optional<std::pair<uint32_t, std::string>> helloRefusal; // code and text
        int registerBusy = 0;                                         // Register answers 10003 so many times
        bool registerWithoutId = false;                               // Register answers 0 without an id
        std::optional<uint32_t> loginCode;
        bool emptyAddress = false;
        std::optional<std::string> addressCmd; // another cmd on the address answer
        bool closeAfterLogin = false;          // a clean close right after the Login answer
        bool dropAfterLogin = false;           // the connection dropped right after the Login answer
    };
    // One frame as the station read it.
    struct Frame {
        std::string cmd;
        std::string body;
    };
    struct Ack {
        std::string registrationID;
        std::string messageID;
    };
    struct Push {
        std::string kind; // empty: title and body as given
        std::string title;
        std::string body;
        platform::Value extras = platform::Value::dictionary();
        std::optional<std::string> alias;
        std::optional<std::string> registrationID;
    };

    virtual ~PushService() = default;

    virtual void setFaults(Faults faults) = 0;
    // Every frame read on the channel, every acknowledgement, in order.
    virtual std::vector<Frame> frames() const = 0;
    virtual std::vector<Ack> acks() const = 0;
    virtual size_t openSessions() const = 0;
    virtual size_t systemPushDevices() const = 0;
    // Pushes to the matching sessions and devices; the message ids sent on sessions.
    virtual std::vector<std::string> push(const Push& push) = 0;
    // Ends every open channel session without a closing handshake.
    virtual void dropSessions() = 0;
    // Sends the bytes as they are, as one binary frame, on every open channel session.
    virtual void sendFrame(const std::string& bytes) = 0;

    // The id Register gives a device.
    static std::string registrationIdFor(const std::string& appKey, const std::string& deviceID);
};

std::shared_ptr<PushService> installPushService(Station& station, std::shared_ptr<const SampleMarket> market);
// The push service installed on that station, if any.
std::shared_ptr<PushService> pushServiceOf(const Station& station);

} // namespace station
