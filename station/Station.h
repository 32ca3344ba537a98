#pragma once

#include "platform/core/Error.h"
#include "station/HttpMessage.h"
#include "station/TlsIdentity.h"
#include "station/sites/BinaryPacket.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace station {

using Handler = std::function<HttpResponse(const HttpRequest&)>;

// The server end of one WebSocket; usable from any thread.
class WebSocketPeer {
public:
    virtual ~WebSocketPeer() = default;
    virtual void sendText(std::string text) = 0;
    virtual void sendBinary(std::string bytes) = 0;
    virtual void close(uint16_t code, std::string reason) = 0;
    // Ends the connection without a closing handshake, as a lost network would.
    virtual void drop() = 0;
};

struct WebSocketMessage {
    bool binary = false;
    std::string data;
};

struct WebSocketHandler {
    std::function<void(const std::shared_ptr<WebSocketPeer>&)> onOpen;
    // In place of onOpen, for a handler that reads the opening request (a "{name}" segment of its path).
    std::function<void(const std::shared_ptr<WebSocketPeer>&, const HttpRequest&)> onOpenRequest;
    std::function<void(const std::shared_ptr<WebSocketPeer>&, const WebSocketMessage&)> onMessage;
    std::function<void(uint16_t code, const std::string& reason)> onClose;

    // Sends every message back as it came (text as text, binary as binary).
    static WebSocketHandler echo();
};

// The development station: an HTTP/1.1 and WebSocket server on 127.0.0.1 (and, with a TLS identity, an
// HTTPS one beside it) serving a route table and a file tree, capturing every request and injecting
// faults. It runs on its own thread; routes and handlers may be changed while it runs. Handlers run on
// the station's thread.
class Station {
public:
    struct Options {
        uint16_t port = 0;      // 0: an ephemeral port
        uint16_t httpsPort = 0; // used only with a TLS identity
        std::optional<TlsIdentity> tls;
        // The business hall's RSA private key (PEM), with which its pages read the app's tokens.
        std::string palmHallKeyPem;
        uint64_t seed = 1;   // the sample data's seed
        std::string dataDir; // a file tree served below "/" when set
        // How the older binary quote calls answer (compressed, not encrypted unless set).
        packet::ReplyForm binaryReplies;
        // Seconds a client has to finish its TLS handshake, and to send a whole request (or the next one on a
        // kept connection) before its connection is closed.
        double handshakeTimeout = 10;
        double readTimeout = 30;
        // The capture keeps only the latest requests, and of a body larger than the limit only its size
        // (0: no bound; a station that runs for long sets both).
        size_t captureLimit = 0;
        size_t captureBodyLimit = 0;
    };

    Station();
    explicit Station(Options options);
    ~Station();
    Station(const Station&) = delete;
    Station& operator=(const Station&) = delete;

    platform::Status start();
    // Closes every connection; stalled requests end with the connection.
    void stop();
    bool isRunning() const;

    const Options& options() const;
    std::string host() const { return "127.0.0.1"; }
    uint16_t port() const;
    uint16_t httpsPort() const;
    std::string baseURL() const;      // "http://127.0.0.1:<port>/"
    std::string httpsBaseURL() const; // "https://127.0.0.1:<httpsPort>/"
    std::string webSocketURL(const std::string& path, bool secure = false) const;

    // Pattern: a path whose segments are literal text, "{name}" (any one segment, read back as a
    // parameter) or a final "*" (the rest). The query is not part of the match. Method "*" matches any.
    // A later route for the same request wins over an earlier one.
    void route(const std::string& method, const std::string& pattern, Handler handler);
    // GET and HEAD below the prefix answer with the files of the folder (nothing outside it).
    void serveFiles(const std::string& prefix, const std::string& folder);
    void webSocket(const std::string& path, WebSocketHandler handler);

    // Faults apply to requests whose path matches the pattern, whatever the method; the latest first.
    void setFault(const std::string& pattern, Fault fault);
    void clearFaults();
    // Ends every stalled request by closing its connection.
    void releaseStalls();

    std::vector<HttpRequest> capturedRequests() const;
    std::vector<HttpRequest> capturedRequests(const std::string& path) const;
    size_t capturedCount() const;
    void clearCaptured();
    // Waits (real time) until at least `count` requests have been captured.
    bool waitForCaptured(size_t count, double timeoutSeconds = 10) const;

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

} // namespace station
