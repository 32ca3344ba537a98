#pragma once

#include "platform/core/Value.h"

#include <cstddef>
#include <optional>

// Inflation of gzip- or zlib-wrapped reply bodies.
namespace NUV_GzipEngine {

// No real reply comes near this; a stream that inflates past it is refused rather than allowed to take the memory.
inline constexpr size_t kMaxInflatedSize = size_t(64) << 20;

// The inflated bytes; an empty input comes back as it is; a damaged or truncated stream, or one that inflates
// past the limit, gives nothing.
std::optional<platform::Data> nuv_uncompressZippedData(const platform::Data& data, size_t limit = kMaxInflatedSize);

} // namespace NUV_GzipEngine
