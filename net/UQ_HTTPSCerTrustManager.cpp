/*
 * Holds the certificates that servers are judged by and makes a TLS policy from them for a
 * request. The setters replace the anchor list and cerTrust reads it when called, so the
 * certificate has to be loaded before a policy is asked for.
 */
#include "net/UQ_HTTPSCerTrustManager.h"

#include "platform/core/Bundle.h"
#include "platform/core/LaunchScope.h"

#include <cstdio>

std::shared_ptr<UQ_HTTPSCerTrustManager> UQ_HTTPSCerTrustManager::shareInstance() {
    return platform::LaunchScope::shared<UQ_HTTPSCerTrustManager>();
}

void UQ_HTTPSCerTrustManager::setCerName(const std::string& name) {
    auto path = platform::Bundle::main()->pathForResource(name, "cer");
    setCerWithPath(path.value_or(""));
}

void UQ_HTTPSCerTrustManager::setCerWithPath(const std::string& path) {
    auto certificate = platform::loadCertificateFile(path);
    if (!certificate) {
        std::fprintf(stderr, "证书有问题\n");
        return;
    }
    // Assigning a new list, not appending to it, drops the former anchors.
    trustedCertificates = {*certificate};
}

platform::TLSPolicy UQ_HTTPSCerTrustManager::cerTrust(bool ignore) const {
    return ignore ? handleIgnoreTrust() : handleCerTrust();
}

platform::TLSPolicy UQ_HTTPSCerTrustManager::handleCerTrust() const {
    auto policy = platform::TLSPolicy::anchoredTo(trustedCertificates);
    policy.validatesDomainName = true;
    return policy;
}
