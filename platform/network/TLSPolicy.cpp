/*
 * Builds pinning policies and loads the certificates for them, bringing DER and PEM files alike to
 * DER bytes through OpenSSL.
 */
#include "platform/network/TLSPolicy.h"

#include <openssl/pem.h>
#include <openssl/x509.h>

#include <fstream>
#include <iterator>

namespace platform {

TLSPolicy TLSPolicy::anchoredTo(std::vector<Data> certificates) {
    TLSPolicy policy;
    // Certificate mode is set only together with a non-empty list.
    if (!certificates.empty()) {
        policy.pinningMode = PinningMode::Certificate;
        policy.pinnedCertificates = std::move(certificates);
    }
    return policy;
}

bool isCertificateDER(const Data& bytes) {
    if (bytes.empty()) return false;
    const unsigned char* p = bytes.data();
    X509* cert = d2i_X509(nullptr, &p, long(bytes.size()));
    // d2i_X509 moves p past what it parsed, so this also rejects bytes trailing the certificate.
    bool ok = cert && p == bytes.data() + bytes.size();
    X509_free(cert);
    return ok;
}

Result<Data> loadCertificateFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error("platform.tls", 1, "cannot read certificate file " + path);
    Data bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (isCertificateDER(bytes)) return bytes;

    // The BIO reads bytes in place without copying, so bytes must outlive it. Only the first
    // certificate of a PEM file is taken.
    BIO* bio = BIO_new_mem_buf(bytes.data(), int(bytes.size()));
    X509* cert = bio ? PEM_read_bio_X509(bio, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(bio);
    if (!cert) return Error("platform.tls", 2, "no certificate in " + path);
    Data der;
    // The first call only measures; the second writes and advances its pointer, hence the separate
    // out.
    int len = i2d_X509(cert, nullptr);
    if (len > 0) {
        der.resize(size_t(len));
        unsigned char* out = der.data();
        i2d_X509(cert, &out);
    }
    X509_free(cert);
    if (der.empty()) return Error("platform.tls", 2, "no certificate in " + path);
    return der;
}

} // namespace platform
