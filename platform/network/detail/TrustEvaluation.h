#pragma once

#include "platform/network/TLSPolicy.h"

#include <atomic>

// Server-trust evaluation shared by URL loading (libcurl) and the WebSocket client (Asio), both on OpenSSL.
// The SSL_CTX is passed untyped so that this header stays free of OpenSSL.
namespace platform::detail {

struct TrustEvaluation {
    TLSPolicy policy;
    // Anchors beside the system's in the None pinning mode (the device's installed certificates).
    std::vector<Data> deviceAnchors;
    // Set when the policy refused the server's certificate (read after the handshake).
    std::atomic<bool> rejected{false};
};

// Makes the context judge server certificates by the evaluation's policy. The evaluation must outlive
// every handshake made with the context. The host name check is the caller's (libcurl's own check, or
// setExpectedHost for a raw OpenSSL connection).
void installTrustEvaluation(void* sslCtx, TrustEvaluation* evaluation);
// Makes the SSL connection check the server name or IP address against the certificate, and sends SNI.
bool setExpectedHost(void* ssl, const std::string& host, bool hostIsIPAddress, bool checkName);

} // namespace platform::detail
