/*
 * Decides which certificate name and which checks apply, and leaves the work to
 * UQ_HTTPSCerTrustManager.
 */
#include "net/UQ_HttpsCAManager.h"

#include "net/UQ_HTTPSCerTrustManager.h"
#include "platform/core/LaunchScope.h"

std::shared_ptr<UQ_HttpsCAManager> UQ_HttpsCAManager::shareInstance() {
    return platform::LaunchScope::shared<UQ_HttpsCAManager>();
}

void UQ_HttpsCAManager::uq_HttpsSetCerName() {
    // uq_IgnoreValidation is true just when there is no name, so this test also guards the
    // dereference.
    if (!uq_IgnoreValidation()) UQ_HTTPSCerTrustManager::shareInstance()->setCerName(*uq_getHttpsCAName());
}

platform::TLSPolicy UQ_HttpsCAManager::uq_cerTrust() const {
    auto policy = UQ_HTTPSCerTrustManager::shareInstance()->cerTrust(uq_IgnoreValidation());
    policy.validatesDomainName = !uq_SkipDomainNameValidation();
    return policy;
}
