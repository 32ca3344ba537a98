#pragma once

#include <cstdint>

// How many body bytes one load may take, by what it loads. A load past its bound is cancelled at once and fails
// with URLErrorCode::DataLengthExceedsMaximum, so that a server sending without end can fill neither the memory
// nor the disk. Each bound is many times the largest real answer of its kind.
namespace platform::LoadLimits {

// Answers to the app's calls (JSON, quote packets, configuration files): real ones are kilobytes, the longest
// lists a few MiB. Every request has this bound unless it names another kind.
inline constexpr int64_t kReplyBody = int64_t(16) << 20;
// Pictures (the launch advert, icons, news images): a full-screen advert is a few MiB even as PNG.
inline constexpr int64_t kImage = int64_t(16) << 20;
// Trade-page packages: zipped pages, scripts and pictures, some tens of MiB at most.
inline constexpr int64_t kPackage = int64_t(64) << 20;

} // namespace platform::LoadLimits
