#include "net/UQ_HTTPSCerTrustManager.h"

#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"

#include <cstdio>
#include <mutex>

std::shared_ptr<UQ_HTTPSCerTrustManager> UQ_HTTPSCerTrustManager::shareInstance() {
    static std::mutex lock;
    static std::shared_ptr<UQ_HTTPSCerTrustManager> instance;
    static uint64_t generation = 0;
    std::lock_guard<std::mutex> guard(lock);
    if (!instance || generation != platform::AppHome::generation()) {
        generation = platform::AppHome::generation();
        instance = std::make_shared<UQ_HTTPSCerTrustManager>();
    }
    return instance;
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
