#pragma once

#include "platform/core/Error.h"

#include <string>

// A zip archive opened for unpacking (the downloaded or shipped H5 trade package). Every entry name goes through
// the safe path helper and links are refused. The whole archive is unpacked into a fresh folder beside the
// destination and only then moved into it, file by file, replacing what is there: a refused or damaged archive
// leaves the destination exactly as it was.
class ZipArchive {
public:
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
