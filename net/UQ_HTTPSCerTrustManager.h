#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"
#include "platform/network/TLSPolicy.h"

#include <memory>
#include <string>
#include <vector>

// Judges servers against the app's own certificate: its trusted certificates are the only anchors, and the
// certificate must name the host that was called. Each request carries the policy it gives (the platform
// evaluates the server's chain with it), so no request's settings leak into another's.
class UQ_HTTPSCerTrustManager : public platform::Object {
    APP_OBJECT(UQ_HTTPSCerTrustManager, platform::Object)
public:
    // The one manager of the launch; a new launch starts without anchors. Main thread only.
    static std::shared_ptr<UQ_HTTPSCerTrustManager> shareInstance();

    std::vector<platform::Data> trustedCertificates; // DER

    // Loads the app's resource "<name>.cer" as the only anchor.
    void setCerName(const std::string& name);
    // Loads a DER (or PEM) certificate file as the only anchor; an unreadable file keeps the anchors.
    void setCerWithPath(const std::string& path);
    void setCers(std::vector<platform::Data> certificates) { trustedCertificates = std::move(certificates); }

    // The policy of one request: handleIgnoreTrust when ignore is set, else handleCerTrust.
    platform::TLSPolicy cerTrust(bool ignore) const;
    // The trusted certificates as the only anchors (the system's when there are none), the host checked.
    platform::TLSPolicy handleCerTrust() const;
    // The platform's default judgement: the system's anchors and the host name.
    platform::TLSPolicy handleIgnoreTrust() const { return platform::TLSPolicy::systemDefault(); }

protected:
    UQ_HTTPSCerTrustManager() = default;
};
