#include "platform/network/detail/TrustEvaluation.h"

#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <memory>

namespace platform::detail {

namespace {

struct X509Deleter {
    void operator()(X509* x) const { X509_free(x); }
};
using X509Ptr = std::unique_ptr<X509, X509Deleter>;

X509Ptr decode(const Data& der) {
    const unsigned char* p = der.data();
    return X509Ptr(d2i_X509(nullptr, &p, long(der.size())));
}

Data publicKeyInfo(X509* cert) {
    Data out;
    int len = i2d_X509_PUBKEY(X509_get_X509_PUBKEY(cert), nullptr);
    if (len <= 0) return out;
    out.resize(size_t(len));
    unsigned char* p = out.data();
    i2d_X509_PUBKEY(X509_get_X509_PUBKEY(cert), &p);
    return out;
}

// Verifies the presented chain with the given certificates as the only anchors.
bool verifyAgainstAnchors(X509_STORE_CTX* ctx, const std::vector<Data>& anchors) {
    STACK_OF(X509)* trusted = sk_X509_new_null();
    for (const auto& der : anchors) {
        if (auto cert = decode(der)) sk_X509_push(trusted, cert.release());
    }
    X509_STORE_CTX_set0_trusted_stack(ctx, trusted);
    // An anchor need not be a self-signed root: the shipped certificate may be the server's own.
    X509_VERIFY_PARAM_set_flags(X509_STORE_CTX_get0_param(ctx), X509_V_FLAG_PARTIAL_CHAIN);
    bool ok = sk_X509_num(trusted) > 0 && X509_verify_cert(ctx) == 1;
    if (sk_X509_num(trusted) == 0) X509_STORE_CTX_set_error(ctx, X509_V_ERR_CERT_UNTRUSTED);
    X509_STORE_CTX_set0_trusted_stack(ctx, nullptr);
    sk_X509_pop_free(trusted, X509_free);
    return ok;
}

// The presented chain judged again with the device's installed certificates as anchors, in a context of its own
// (a context verifies once).
bool verifyAgainstDeviceAnchors(X509_STORE_CTX* ctx, const std::vector<Data>& anchors) {
    X509_STORE_CTX* own = X509_STORE_CTX_new();
    if (!own) return false;
    bool ok = false;
    if (X509_STORE_CTX_init(own, nullptr, X509_STORE_CTX_get0_cert(ctx), X509_STORE_CTX_get0_untrusted(ctx)) == 1) {
        X509_VERIFY_PARAM_set1(X509_STORE_CTX_get0_param(own), X509_STORE_CTX_get0_param(ctx));
        ok = verifyAgainstAnchors(own, anchors);
    }
    X509_STORE_CTX_free(own);
    return ok;
}

// Only certificates the server has proven to hold count: the verified chain when the chain was verified, else
// the leaf alone. Certificates merely sent along prove nothing.
bool chainCarriesPinnedKey(X509_STORE_CTX* ctx, const std::vector<Data>& pinned, bool chainVerified) {
    std::vector<Data> keys;
    for (const auto& der : pinned) {
        if (auto cert = decode(der)) keys.push_back(publicKeyInfo(cert.get()));
    }
    auto matches = [&](X509* cert) {
        Data key = publicKeyInfo(cert);
        for (const auto& k : keys) {
            if (k == key) return true;
        }
        return false;
    };
    if (X509* leaf = X509_STORE_CTX_get0_cert(ctx); leaf && matches(leaf)) return true;
    if (!chainVerified) return false;
    if (STACK_OF(X509)* chain = X509_STORE_CTX_get0_chain(ctx)) {
        for (int i = 0; i < sk_X509_num(chain); ++i) {
            if (matches(sk_X509_value(chain, i))) return true;
        }
    }
    return false;
}

// The system's anchors, read once for the process (OpenSSL's default file and folder).
X509_STORE* systemAnchors() {
    static X509_STORE* store = [] {
        X509_STORE* s = X509_STORE_new();
        X509_STORE_set_default_paths(s);
        return s;
    }();
    return store;
}

int evaluate(X509_STORE_CTX* ctx, void* arg) {
    auto* evaluation = static_cast<TrustEvaluation*>(arg);
    const TLSPolicy& policy = evaluation->policy;
    bool ok = false;
    switch (policy.pinningMode) {
    case TLSPolicy::PinningMode::None:
        ok = policy.allowInvalidCertificates || X509_verify_cert(ctx) == 1 ||
             (!evaluation->deviceAnchors.empty() && verifyAgainstDeviceAnchors(ctx, evaluation->deviceAnchors));
        break;
    case TLSPolicy::PinningMode::Certificate: ok = verifyAgainstAnchors(ctx, policy.pinnedCertificates); break;
    case TLSPolicy::PinningMode::PublicKey: {
        bool verified = X509_verify_cert(ctx) == 1;
        ok = (verified || policy.allowInvalidCertificates) &&
             chainCarriesPinnedKey(ctx, policy.pinnedCertificates, verified);
        break;
    }
    }
    if (!ok) {
        if (X509_STORE_CTX_get_error(ctx) == X509_V_OK) X509_STORE_CTX_set_error(ctx, X509_V_ERR_CERT_REJECTED);
        evaluation->rejected = true;
    } else {
        X509_STORE_CTX_set_error(ctx, X509_V_OK);
    }
    return ok ? 1 : 0;
}

} // namespace

void installTrustEvaluation(void* sslCtx, TrustEvaluation* evaluation) {
    auto* ctx = static_cast<SSL_CTX*>(sslCtx);
    const TLSPolicy& policy = evaluation->policy;
    if (policy.pinningMode != TLSPolicy::PinningMode::Certificate && !policy.allowInvalidCertificates)
        SSL_CTX_set1_cert_store(ctx, systemAnchors());
    SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_cert_verify_callback(ctx, evaluate, evaluation);
}

bool setExpectedHost(void* sslPtr, const std::string& host, bool hostIsIPAddress, bool checkName) {
    auto* ssl = static_cast<SSL*>(sslPtr);
    if (!hostIsIPAddress) SSL_set_tlsext_host_name(ssl, host.c_str());
    if (!checkName) return true;
    X509_VERIFY_PARAM* param = SSL_get0_param(ssl);
    if (hostIsIPAddress) return X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str()) == 1;
    X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    return X509_VERIFY_PARAM_set1_host(param, host.c_str(), host.size()) == 1;
}

} // namespace platform::detail
