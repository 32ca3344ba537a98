#pragma once

#include <array>
#include <cstdint>
#include <span>

// The SM4 block cipher (128-bit block and key): set-ups, one block, and ECB and CBC over whole blocks.
// OpenSSL supplies the block primitive; the routines here add the chaining the trade pages expect.

inline constexpr size_t SM4_BLOCK_SIZE = 16;

struct sm4_key_state {
    int32_t direction = 0;         // 1 after the encryption set-up, 0 after the decryption set-up
    std::array<uint8_t, 16> key{}; // expanded into round keys by the primitive
};

void sm4_prepare_encrypt(sm4_key_state& state, std::span<const uint8_t, 16> key);
void sm4_prepare_decrypt(sm4_key_state& state, std::span<const uint8_t, 16> key);

// One block in the state's direction; input and output may be the same buffer.
bool sm4_process_block(const sm4_key_state& state, std::span<const uint8_t, 16> input, std::span<uint8_t, 16> output);

// Each block on its own; mode is not used (the set-up decides the direction). Refuses (and writes nothing)
// when the input is not a whole number of blocks or the output is shorter than the input.
bool sm4_run_ecb(const sm4_key_state& state, int mode, std::span<const uint8_t> input, std::span<uint8_t> output);

// Mode 1 chains as encryption (output = P(input ^ iv), iv = output), any other mode as decryption
// (output = P(input) ^ iv, iv = input), where P is the block in the state's direction. The IV ends up holding
// the chaining value for a following call. Input and output may be the same buffer. Refuses as sm4_run_ecb.
bool sm4_run_cbc(const sm4_key_state& state, int mode, std::array<uint8_t, 16>& iv, std::span<const uint8_t> input,
                 std::span<uint8_t> output);
