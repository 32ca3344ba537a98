/*
 * Makes P-256 keys with X.509 certificates through OpenSSL, or reads an existing pair from PEM
 * files, and returns either as PEM text plus DER bytes. Both generating entry points share one
 * builder, which fills in the certificate, picks the signer, adds the extensions and signs last,
 * since the signature covers everything set before it. An issuer is an ordinary identity, parsed
 * back from its DER certificate and PEM key, so the result of one call can sign the next. Nothing
 * is kept between calls, and failures come back as errors.
 */
#include "station/TlsIdentity.h"

#include <arpa/inet.h>
#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fstream>
#include <iterator>
#include <memory>

namespace station {

namespace {

// The free function is a template argument, so the deleter holds no state. It must return void,
// which is why BIO_free_all fits here and BIO_free, returning int, would not.
template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using BioPtr = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;

platform::Error tlsError(const std::string& what) { return platform::Error("station.tls", 1, what); }

std::string bioText(BIO* bio) {
    // The BIO lends a pointer into its own buffer, without a terminating null, so the text is
    // copied by length while the BIO still lives.
    char* data = nullptr;
    long length = BIO_get_mem_data(bio, &data);
    return std::string(data, size_t(length));
}

// The value uses OpenSSL's configuration syntax, where a leading "critical," marks the extension
// critical. The context lets "hash" read the subject's public key and "keyid" the issuer's key
// identifier, so the certificate needs its key before this is called.
bool addExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    if (!ext) return false;
    // X509_add_ext appends a copy (-1 means at the end), so the extension made here is freed
    // whether or not that worked.
    bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

platform::Result<TlsIdentity> make(const std::string& commonName, const std::vector<std::string>& hosts,
                                   const TlsIdentity* issuer, bool authority) {
    KeyPtr key(EVP_EC_gen("P-256"));
    CertPtr cert(X509_new());
    if (!key || !cert) return tlsError("cannot make a key");

    // The version field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    std::unique_ptr<BIGNUM, Deleter<BIGNUM, BN_free>> serial(BN_new());
    // With at most 63 bits the serial stays positive and fits in eight bytes.
    BN_rand(serial.get(), 63, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY);
    BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(cert.get()));
    ASN1_TIME_set_string_X509(X509_getm_notBefore(cert.get()), "20000101000000Z");
    ASN1_TIME_set_string_X509(X509_getm_notAfter(cert.get()), "20991231235959Z");
    X509_set_pubkey(cert.get(), key.get());

    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(commonName.c_str()),
                               -1, -1, 0);

    CertPtr issuerCert;
    KeyPtr issuerKey;
    if (issuer) {
        // d2i_X509 moves the pointer it is given past what it read, so it gets a local copy.
        const unsigned char* p = issuer->certificateDER.data();
        issuerCert.reset(d2i_X509(nullptr, &p, long(issuer->certificateDER.size())));
        BioPtr keyBio(BIO_new_mem_buf(issuer->privateKeyPEM.data(), int(issuer->privateKeyPEM.size())));
        issuerKey.reset(PEM_read_bio_PrivateKey(keyBio.get(), nullptr, nullptr, nullptr));
        if (!issuerCert || !issuerKey) return tlsError("unreadable issuer");
        X509_set_issuer_name(cert.get(), X509_get_subject_name(issuerCert.get()));
    } else {
        X509_set_issuer_name(cert.get(), name);
    }
    // A self-signed certificate is its own issuer in the extension context too.
    X509* signer = issuer ? issuerCert.get() : cert.get();

    std::string altNames;
    for (const auto& host : hosts) {
        unsigned char buf[16];
        bool ip = inet_pton(AF_INET, host.c_str(), buf) == 1 || inet_pton(AF_INET6, host.c_str(), buf) == 1;
        if (!altNames.empty()) altNames += ",";
        altNames += (ip ? "IP:" : "DNS:") + host;
    }
    // Each step runs only if the one before it succeeded. "keyid:always" fails unless the issuer
    // carries a subject key identifier, which is why authorities get one as well.
    bool ok =
        addExtension(cert.get(), signer, NID_basic_constraints, authority ? "critical,CA:TRUE" : "critical,CA:FALSE") &&
        addExtension(cert.get(), signer, NID_key_usage,
                     authority ? "critical,keyCertSign,cRLSign" : "critical,digitalSignature") &&
        addExtension(cert.get(), signer, NID_subject_key_identifier, "hash") &&
        (!issuer || addExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always"));
    if (ok && !authority) ok = addExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
    if (ok && !altNames.empty()) ok = addExtension(cert.get(), signer, NID_subject_alt_name, altNames);
    if (!ok) return tlsError("cannot add certificate extensions");
    // X509_sign returns the signature's size, so zero or less means failure.
    if (X509_sign(cert.get(), issuer ? issuerKey.get() : key.get(), EVP_sha256()) <= 0)
        return tlsError("cannot sign the certificate");

    TlsIdentity identity;
    BioPtr certBio(BIO_new(BIO_s_mem()));
    BioPtr keyBio(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(certBio.get(), cert.get());
    PEM_write_bio_PrivateKey(keyBio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    identity.certificatePEM = bioText(certBio.get());
    identity.privateKeyPEM = bioText(keyBio.get());
    // The first call only measures. The second writes and advances its pointer, hence the separate
    // variable instead of the vector's own data.
    int length = i2d_X509(cert.get(), nullptr);
    identity.certificateDER.resize(size_t(length));
    unsigned char* out = identity.certificateDER.data();
    i2d_X509(cert.get(), &out);
    return identity;
}

platform::Result<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return tlsError("cannot read " + path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

platform::Result<TlsIdentity> TlsIdentity::generate(const std::vector<std::string>& hosts, const TlsIdentity* issuer) {
    return make("Development Station", hosts, issuer, false);
}

platform::Result<TlsIdentity> TlsIdentity::generateAuthority(const std::string& commonName) {
    return make(commonName, {}, nullptr, true);
}

// The DER form comes from the first certificate in the file, while both PEM texts are kept whole
// as read. The key text is not parsed here.
platform::Result<TlsIdentity> TlsIdentity::load(const std::string& certificatePath, const std::string& keyPath) {
    auto certText = readFile(certificatePath);
    if (!certText) return certText.error();
    auto keyText = readFile(keyPath);
    if (!keyText) return keyText.error();
    BioPtr bio(BIO_new_mem_buf(certText->data(), int(certText->size())));
    CertPtr cert(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
    if (!cert) return tlsError("no certificate in " + certificatePath);
    TlsIdentity identity;
    identity.certificatePEM = *certText;
    identity.privateKeyPEM = *keyText;
    int length = i2d_X509(cert.get(), nullptr);
    identity.certificateDER.resize(size_t(length));
    unsigned char* out = identity.certificateDER.data();
    i2d_X509(cert.get(), &out);
    return identity;
}

} // namespace station
