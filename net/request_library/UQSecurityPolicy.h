#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <vector>

// How a request library call over https judges the server: the pinning mode (0 none, 1 public key,
// 2 certificate), the pinned certificates (DER) and the two flags.
class UQSecurityPolicy : public platform::Object {
    APP_OBJECT(UQSecurityPolicy, platform::Object)
public:
    uint64_t SSLPiningMode = 0;
    std::vector<platform::Data> pinnedCertificates;
    bool allowInvalidCertificates = false;
    bool validatesDomainName = true;

protected:
    UQSecurityPolicy() = default;
    void init() {}
};
