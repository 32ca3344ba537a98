#include "net/UQ_HttpsCAManager.h"

#include "net/UQ_HTTPSCerTrustManager.h"

std::shared_ptr<UQ_HttpsCAManager> UQ_HttpsCAManager::shareInstance() {
    static std::shared_ptr<UQ_HttpsCAManager> instance = std::make_shared<UQ_HttpsCAManager>();
    return instance;
}

void UQ_HttpsCAManager::uq_HttpsSetCerName() {
    if (!uq_IgnoreValidation()) UQ_HTTPSCerTrustManager::shareInstance()->setCerName(*uq_getHttpsCAName());
}

platform::TLSPolicy UQ_HttpsCAManager::uq_cerTrust() const {
    auto policy = UQ_HTTPSCerTrustManager::shareInstance()->cerTrust(uq_IgnoreValidation());
    policy.validatesDomainName = !uq_SkipDomainNameValidation();
    return policy;
}
