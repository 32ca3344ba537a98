#pragma once

#include "platform/core/Object.h"
#include "platform/network/TLSPolicy.h"

#include <memory>
#include <optional>
#include <string>

// Names the app's pinning certificate (the resource "server.cer") and gives the TLS policy that the
// connection manager, the trade entry and the web screens put on each of their requests.
class UQ_HttpsCAManager : public platform::Object {
    APP_OBJECT(UQ_HttpsCAManager, platform::Object)
public:
    // The one manager of the launch; main thread only.
    static std::shared_ptr<UQ_HttpsCAManager> shareInstance();

    std::optional<std::string> uq_getHttpsCAName() const { return std::string("server"); }
    bool uq_SkipDomainNameValidation() const { return false; }
    bool uq_IgnoreValidation() const { return !uq_getHttpsCAName().has_value(); }

    // Loads the certificate as the only trusted anchor (the first step of start-up).
    void uq_HttpsSetCerName();
    // The policy for one request.
    platform::TLSPolicy uq_cerTrust() const;

protected:
    UQ_HttpsCAManager() = default;
};
