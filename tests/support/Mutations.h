#pragma once

#include "platform/core/Value.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>

namespace testsupport {

// Seeded mutations of a valid sample, for parsers fed from outside: flipped bits, bytes set to edge values,
// stretches cut, repeated or moved, the end cut off. The same seed gives the same inputs, so a failure names its
// case and comes back on every run.
inline platform::Data mutate(const platform::Data& sample, std::mt19937_64& rng) {
    platform::Data d = sample;
    auto pick = [&](size_t n) { return n == 0 ? size_t(0) : size_t(rng() % n); };
    static const uint8_t edges[] = {0x00, 0x01, 0x7f, 0x80, 0xff, '"', '<', '>', '{', '[', '\\', '-', '9'};
    int edits = 1 + int(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        switch (rng() % 7) {
        case 0:
            if (!d.empty()) d[pick(d.size())] ^= uint8_t(1u << (rng() % 8));
            break;
        case 1:
            if (!d.empty()) d[pick(d.size())] = edges[pick(sizeof edges)];
            break;
        case 2: // a stretch removed
            if (!d.empty()) {
                size_t at = pick(d.size()), n = std::min(d.size() - at, 1 + pick(16));
                d.erase(d.begin() + long(at), d.begin() + long(at + n));
            }
            break;
        case 3: // a stretch repeated
            if (!d.empty() && d.size() < (1u << 20)) {
                size_t at = pick(d.size()), n = std::min(d.size() - at, 1 + pick(64));
                platform::Data stretch(d.begin() + long(at), d.begin() + long(at + n));
                d.insert(d.begin() + long(pick(d.size())), stretch.begin(), stretch.end());
            }
            break;
        case 4: // the end cut off
            d.resize(pick(d.size() + 1));
            break;
        case 5: // a random byte inserted
            d.insert(d.begin() + long(pick(d.size() + 1)), uint8_t(rng()));
            break;
        default: // a 32-bit field set to an edge value
            if (d.size() >= 4) {
                size_t at = pick(d.size() - 3);
                uint32_t value = (rng() % 2) ? 0xFFFFFFFFu : 0x7FFFFFFFu;
                for (int i = 0; i < 4; ++i) d[at + size_t(i)] = uint8_t(value >> (8 * i));
            }
            break;
        }
    }
    return d;
}

// Calls use with count mutations of the samples (taken in turn), seeded.
inline void forEachMutation(const std::vector<platform::Data>& samples, int count, uint64_t seed,
                            const std::function<void(const platform::Data&)>& use) {
    std::mt19937_64 rng(seed);
    for (int i = 0; i < count; ++i) use(mutate(samples[size_t(i) % samples.size()], rng));
}

} // namespace testsupport
