/*
 * Runs 8-byte blocks through one OpenSSL context that the object keeps between calls. Each key
 * set-up expands its key to 24 bytes and loads it with the direction, replacing the previous one;
 * processBlock then uses whatever was loaded last. encrypt does its own two-key set-up and handles
 * a whole buffer in one go.
 */
#include "foundation/NUV_DESEngine.h"

#include <openssl/evp.h>

#include <algorithm>

void NUV_DESEngine::CtxFree::operator()(evp_cipher_ctx_st* c) const { EVP_CIPHER_CTX_free(c); }

NUV_DESEngine::NUV_DESEngine() = default;
NUV_DESEngine::~NUV_DESEngine() = default;

// Every set-up is one EDE3 key: two-key is K1 K2 K1 and single DES K K K, which the EDE chain reduces to.
void NUV_DESEngine::setUp(const std::array<uint8_t, 24>& ede3Key, bool direction) {
    if (!ctx_) ctx_.reset(EVP_CIPHER_CTX_new());
    if (!ctx_) return;
    // On failure the context is dropped, so later calls report an error instead of working with an
    // earlier key.
    if (EVP_CipherInit_ex(ctx_.get(), EVP_des_ede3_ecb(), nullptr, ede3Key.data(), nullptr, direction ? 1 : 0) != 1) {
        ctx_.reset();
        return;
    }
    // With padding on, decryption would hold back the last block for a final call that is not made
    // here, and processBlock would not get its 8 bytes.
    EVP_CIPHER_CTX_set_padding(ctx_.get(), 0);
}

void NUV_DESEngine::Des2Key(std::span<const uint8_t, 16> key, bool direction) {
    // The cipher works from k alone; key1 and key2 just record the halves.
    std::copy(key.begin() + 8, key.end(), key1.begin());
    std::copy(key.begin(), key.begin() + 8, key2.begin());
    std::array<uint8_t, 24> k{};
    std::copy(key.begin(), key.end(), k.begin());
    std::copy(key.begin(), key.begin() + 8, k.begin() + 16);
    setUp(k, direction);
}

void NUV_DESEngine::Des3Key(std::span<const uint8_t, 24> key, bool direction) {
    std::array<uint8_t, 24> k{};
    std::copy(key.begin(), key.end(), k.begin());
    setUp(k, direction);
}

void NUV_DESEngine::DesKey(std::span<const uint8_t, 8> key, bool direction) {
    std::array<uint8_t, 24> k{};
    for (int i = 0; i < 3; ++i) std::copy(key.begin(), key.end(), k.begin() + 8 * i);
    setUp(k, direction);
}

bool NUV_DESEngine::processBlock(std::span<uint8_t, 8> block) {
    if (!ctx_) return false;
    int n = 0;
    return EVP_CipherUpdate(ctx_.get(), block.data(), &n, block.data(), 8) == 1 && n == 8;
}

int NUV_DESEngine::encrypt(std::span<const uint8_t> input, platform::Data& output, std::span<const uint8_t, 16> key,
                           bool direction, int32_t length) {
    // The input must not lie inside output, which is cleared and zero-filled before the input is
    // copied.
    output.clear();
    if (length <= 0) return 0;
    // This replaces the key and direction that a later processBlock will use.
    Des2Key(key, direction);
    size_t len = size_t(length);
    size_t available = std::min(len, input.size());
    // A length of 13 gives (13 + 7) / 8 * 8 = 16 bytes; with 10 bytes of input the last 6 stay
    // zero.
    output.assign((len + 7) / 8 * 8, 0);
    std::copy_n(input.begin(), available, output.begin());
    int n = 0;
    if (!ctx_ || EVP_CipherUpdate(ctx_.get(), output.data(), &n, output.data(), int(output.size())) != 1 ||
        size_t(n) != output.size()) {
        output.clear(); // never hand out the plain bytes as if they were enciphered
        return -1;
    }
    return 0;
}
