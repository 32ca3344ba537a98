/*
 * Runs SM4 through OpenSSL's EVP interface. A prepare call stores the raw key and direction in the
 * state, and each processing call with data then builds its own cipher context from it, so one
 * state can serve many calls. CBC uses the same ECB context and does its chaining here, carrying
 * it between calls only in the caller's IV.
 */
#include "foundation/SM4.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

namespace {

// Lets unique_ptr release the context on every return path, including the early failures.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

// A raw block context (ECB, no padding) in the state's direction.
Ctx blockContext(const sm4_key_state& state) {
    Ctx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return nullptr;
    // Any direction other than 1 decrypts. The IV argument is null because ECB takes none.
    if (EVP_CipherInit_ex(ctx.get(), EVP_sm4_ecb(), nullptr, state.key.data(), nullptr, state.direction == 1 ? 1 : 0) !=
        1)
        return nullptr;
    // With padding on, OpenSSL holds back the last full block when decrypting until a final call,
    // so the length checks after each update would fail.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    return ctx;
}

bool block(EVP_CIPHER_CTX* ctx, const uint8_t* in, uint8_t* out) {
    int n = 0;
    // Success needs both the return code and a full 16 bytes written.
    return EVP_CipherUpdate(ctx, out, &n, in, int(SM4_BLOCK_SIZE)) == 1 && n == int(SM4_BLOCK_SIZE);
}

bool wholeBlocks(std::span<const uint8_t> input, std::span<uint8_t> output) {
    // An input of 32 bytes fits an output of 48, whose last 16 bytes stay untouched; 20 bytes of
    // input are refused. Empty input passes and is handled by the callers.
    return input.size() % SM4_BLOCK_SIZE == 0 && output.size() >= input.size();
}

} // namespace

void sm4_prepare_encrypt(sm4_key_state& state, std::span<const uint8_t, 16> key) {
    state.direction = 1;
    std::copy(key.begin(), key.end(), state.key.begin());
}

void sm4_prepare_decrypt(sm4_key_state& state, std::span<const uint8_t, 16> key) {
    state.direction = 0;
    std::copy(key.begin(), key.end(), state.key.begin());
}

bool sm4_process_block(const sm4_key_state& state, std::span<const uint8_t, 16> input, std::span<uint8_t, 16> output) {
    Ctx ctx = blockContext(state);
    return ctx && block(ctx.get(), input.data(), output.data());
}

bool sm4_run_ecb(const sm4_key_state& state, int, std::span<const uint8_t> input, std::span<uint8_t> output) {
    if (!wholeBlocks(input, output)) return false;
    if (input.empty()) return true;
    Ctx ctx = blockContext(state);
    if (!ctx) return false;
    int n = 0;
    return EVP_CipherUpdate(ctx.get(), output.data(), &n, input.data(), int(input.size())) == 1 &&
           size_t(n) == input.size();
}

bool sm4_run_cbc(const sm4_key_state& state, int mode, std::array<uint8_t, 16>& iv, std::span<const uint8_t> input,
                 std::span<uint8_t> output) {
    if (!wholeBlocks(input, output)) return false;
    if (input.empty()) return true;
    Ctx ctx = blockContext(state);
    if (!ctx) return false;
    std::array<uint8_t, 16> buf{};
    for (size_t off = 0; off < input.size(); off += SM4_BLOCK_SIZE) {
        const uint8_t* in = input.data() + off;
        uint8_t* out = output.data() + off;
        if (mode == 1) {
            // The XOR goes into a separate buffer, so the input is unchanged until the cipher
            // writes the output.
            for (size_t i = 0; i < SM4_BLOCK_SIZE; ++i) buf[i] = in[i] ^ iv[i];
            if (!block(ctx.get(), buf.data(), out)) return false;
            // The ciphertext just written is the next block's chaining value. After the last block
            // it stays in iv, so 32 bytes sent as two 16-byte calls give the same result as one
            // call.
            std::copy(out, out + SM4_BLOCK_SIZE, iv.begin());
        } else {
            // Keep the input block before the output (possibly the same memory) is written.
            std::array<uint8_t, 16> saved{};
            std::copy(in, in + SM4_BLOCK_SIZE, saved.begin());
            // If a block fails, the blocks before it are already written and iv has moved on past
            // them.
            if (!block(ctx.get(), saved.data(), buf.data())) return false;
            for (size_t i = 0; i < SM4_BLOCK_SIZE; ++i) out[i] = buf[i] ^ iv[i];
            iv = saved;
        }
    }
    return true;
}
