/*
 * Encrypts a text with OpenSSL under a base64 public key, all or nothing: a failure anywhere, from
 * decoding the key to the last block, discards what was done and returns no value.
 */
#include "me/root/RSAPublicKeyEncryption.h"

#include "platform/core/Text.h"

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <algorithm>
#include <memory>

namespace {

struct PkeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct PkeyContextFree {
    void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};

} // namespace

std::optional<std::string> rsaEncryptToBase64(std::string_view plain, std::string_view publicKeyBase64) {
    auto der = platform::text::base64Decode(publicKeyBase64, true);
    if (!der || der->empty()) return std::nullopt;
    const unsigned char* cursor = der->data();
    std::unique_ptr<EVP_PKEY, PkeyFree> key(d2i_PUBKEY(nullptr, &cursor, long(der->size())));
    // PKCS#1 v1.5 padding is defined for RSA only, so a key of another kind is refused although it
    // parsed.
    if (!key || EVP_PKEY_base_id(key.get()) != EVP_PKEY_RSA) return std::nullopt;
    std::unique_ptr<EVP_PKEY_CTX, PkeyContextFree> context(EVP_PKEY_CTX_new(key.get(), nullptr));
    if (!context || EVP_PKEY_encrypt_init(context.get()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) <= 0)
        return std::nullopt;

    const size_t keyBytes = size_t(EVP_PKEY_get_size(key.get()));
    if (keyBytes <= 11) return std::nullopt;
    // The padding takes at least 11 bytes of each block. A 2048-bit key has 256 bytes, so 245
    // remain for input: 300 bytes go as 245 and 55 and give 512 bytes of ciphertext.
    const size_t blockBytes = keyBytes - 11;
    std::string cipher;
    for (size_t at = 0; at < plain.size(); at += blockBytes) {
        const auto* block = reinterpret_cast<const unsigned char*>(plain.data() + at);
        const size_t length = std::min(blockBytes, plain.size() - at);
        // Set again for each block, because the call reads it as the buffer's capacity and
        // overwrites it with the length written.
        size_t outLength = keyBytes;
        std::string out(keyBytes, '\0');
        if (EVP_PKEY_encrypt(context.get(), reinterpret_cast<unsigned char*>(out.data()), &outLength, block, length) <=
            0)
            return std::nullopt;
        cipher.append(out.data(), outLength);
    }
    return platform::text::base64Encode(std::string_view(cipher));
}
