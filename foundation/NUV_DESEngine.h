#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

struct evp_cipher_ctx_st;

// Triple DES (encrypt-decrypt-encrypt) in ECB for the binary packet bodies. OpenSSL supplies the DES block;
// the engine adds the key set-ups and the packet rule: blocks without chaining, a last partial block read as
// if zero-filled, output rounded up to whole blocks.
class NUV_DESEngine : public platform::Object {
    APP_OBJECT(NUV_DESEngine, platform::Object)
public:
    ~NUV_DESEngine() override;

    // Two-key triple DES over the first `length` bytes of input (bytes beyond the input count as 0): the output
    // gets the length rounded up to a multiple of 8; a length of 0 or less leaves it empty. Returns 0, or -1
    // with an empty output when the cipher cannot run.
    int encrypt(std::span<const uint8_t> input, platform::Data& output, std::span<const uint8_t, 16> key,
                bool direction, int32_t length);

    // Set-ups; direction YES encrypts. Two keys: E K1, D K2, E K1 with K1 = bytes 0-7, K2 = bytes 8-15.
    void Des2Key(std::span<const uint8_t, 16> key, bool direction);
    // Three keys: E K1, D K2, E K3 (decryption D K3, E K2, D K1).
    void Des3Key(std::span<const uint8_t, 24> key, bool direction);
    // Single DES.
    void DesKey(std::span<const uint8_t, 8> key, bool direction);

    // One 8-byte block through the last set-up, in place; false when there has been none.
    bool processBlock(std::span<uint8_t, 8> block);

    std::array<uint8_t, 8> key1{}; // bytes 8-15 of the last two-key set-up
    std::array<uint8_t, 8> key2{}; // bytes 0-7 of the last two-key set-up

protected:
    NUV_DESEngine();

private:
    void setUp(const std::array<uint8_t, 24>& ede3Key, bool direction);
    struct CtxFree {
        void operator()(evp_cipher_ctx_st* c) const;
    };
    std::unique_ptr<evp_cipher_ctx_st, CtxFree> ctx_;
};
