#pragma once

#include "platform/core/Error.h"
#include "platform/core/Value.h"

#include <string>
#include <vector>

namespace platform {

// How a request judges the server's certificate. Every request carries its own policy, so one request's
// weaker settings never apply to another.
struct TLSPolicy {
    enum class PinningMode { None = 0, PublicKey = 1, Certificate = 2 };

    // None: the system's anchors. Certificate: the pinned certificates are the only anchors (a chain must
    // lead to one of them). PublicKey: some certificate of the chain must carry a pinned public key.
    PinningMode pinningMode = PinningMode::None;
    std::vector<Data> pinnedCertificates; // DER
    // Skips the chain evaluation (None and PublicKey modes only).
    bool allowInvalidCertificates = false;
    // The certificate must name the host (or IP address) that was called.
    bool validatesDomainName = true;

    static TLSPolicy systemDefault() { return {}; }
    // The given certificates as the only anchors, the host checked; the system's anchors when empty.
    static TLSPolicy anchoredTo(std::vector<Data> certificates);
};

// Checks that the bytes are one DER-encoded X.509 certificate.
bool isCertificateDER(const Data& bytes);
// Reads a certificate file (DER, or PEM converted to DER).
Result<Data> loadCertificateFile(const std::string& path);

} // namespace platform
