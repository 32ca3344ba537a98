#pragma once

#include "platform/core/Error.h"

#include <cstdint>
#include <string>

// A zip archive opened for unpacking (the downloaded or shipped H5 trade package). Every entry name goes through
// the safe path helper and links are refused; every entry's checksum is checked, and the entry count and the
// unpacked size are bounded. The whole archive is unpacked into a fresh folder beside the destination; each of its
// top-level items then takes the place of the destination's item of that name in one rename, a folder together
// with what the older folder held that the archive does not replace. A refused or damaged archive leaves the
// destination exactly as it was, and an unpacking cut short at any point leaves each top-level item wholly old or
// wholly new; what it left beside the destination goes at the next unpacking.
class ZipArchive {
public:
    static constexpr uint64_t kMaxEntries = 20'000;
    static constexpr uint64_t kMaxUnpackedSize = uint64_t(512) << 20;

    ZipArchive() = default;
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    platform::Status open(const std::string& path);
    bool isOpen() const { return handle_ != nullptr; }
    // Creates the destination when needed.
    platform::Status extractTo(const std::string& destination);
    void close();

private:
    void* handle_ = nullptr;
};
