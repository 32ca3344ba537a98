#pragma once

#include "platform/core/Error.h"
#include "platform/core/Value.h"
#include "platform/network/HTTPURLResponse.h"
#include "platform/network/LoadLimits.h"
#include "platform/network/TLSPolicy.h"
#include "platform/network/URL.h"
#include "platform/network/URLRequest.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// libcurl's multi interface on one network thread. Callers prepare a transfer on their own thread and
// hear of its progress through a sink, called on the network thread.
namespace platform::detail {

class TransferSink {
public:
    virtual ~TransferSink() = default;
    virtual void transferDidReceiveResponse(HTTPURLResponse response) = 0;
    virtual void transferDidReceiveData(Data chunk) = 0;
    virtual void transferDidSendBody(int64_t sent, int64_t total) = 0;
    // The last call; error is none on success.
    virtual void transferDidComplete(std::optional<Error> error) = 0;
};

struct TransferPlan {
    URL url;
    std::string method;
    std::vector<std::pair<std::string, std::string>> headers;
    std::optional<Data> body;
    TLSPolicy tls;
    // The device's installed certificates (DeviceTrust), anchors beside the system's when the policy trusts the
    // system's; taken when the connection starts.
    std::vector<Data> deviceAnchors;
    // Time-out of the whole load, redirects included, enforced inside libcurl (seconds; 0: none). Asynchronous
    // connections time out on the main loop's clock instead; synchronous loads, which block their thread, use this.
    double transportTimeout = 0;
    // Set-Cookie fields of redirects are stored as each one arrives (the final answer's are the caller's).
    bool storesCookies = false;
    // Each request, the first and every redirected one, carries the stored cookies for its own URL.
    bool sendsStoredCookies = false;
    // Body bytes the final answer may have; the transfer fails at the first byte past them.
    int64_t maximumBodyLength = LoadLimits::kReplyBody;

    // The transfer a URL request describes: its header fields without Content-Length (the body decides);
    // the stored cookies go with it when the request handles cookies and sets no Cookie field itself.
    static TransferPlan fromRequest(const URLRequest& request, const URL& url);
};

class Transfer;

// One per process, not per launch: an engine with its own thread, holding no app state; guarded.
class CurlEngine {
public:
    // Connections kept open for reuse after their loads, all hosts together, so no host keeps more: enough for the
    // few stations and image hosts the app talks to, while a burst of simultaneous loads leaves no hundreds of idle
    // sockets behind (libcurl would otherwise keep up to four for each load ever running at once).
    static constexpr long kMaxIdleConnections = 16;

    static CurlEngine& shared();
    // Starts the transfer; safe from any thread.
    std::shared_ptr<Transfer> start(TransferPlan plan, std::shared_ptr<TransferSink> sink);
    // Stops the transfer; its sink hears nothing more that it has not heard already. Safe from any thread.
    void cancel(const std::shared_ptr<Transfer>& transfer);
    // Transfers started and not yet ended on the network thread (tests tell a peer that holds every open request
    // from one that is still answering).
    static int openTransferCount();

private:
    CurlEngine();
    struct State;
    State* state_;
};

} // namespace platform::detail
