#pragma once

#include "platform/core/Value.h"

#include <optional>

// Inflation of gzip- or zlib-wrapped reply bodies.
namespace NUV_GzipEngine {

// The inflated bytes; an empty input comes back as it is; a damaged or truncated stream gives nothing.
std::optional<platform::Data> nuv_uncompressZippedData(const platform::Data& data);

} // namespace NUV_GzipEngine
