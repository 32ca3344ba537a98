#pragma once

#include "platform/core/Value.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace platform {

// The file a download writes into: "<destination>.download" beside its destination, which it replaces only once the
// download has ended well. A download that fails or is abandoned leaves the destination as it was and removes what it
// wrote. Used by one thread at a time.
class DownloadFile {
public:
    explicit DownloadFile(std::string destination);
    ~DownloadFile();
    DownloadFile(const DownloadFile&) = delete;
    DownloadFile& operator=(const DownloadFile&) = delete;

    const std::string& destination() const { return destination_; }
    // Starts the file again, empty (each response of a load starts its body again).
    void restart();
    // Appends the bytes; false once the file could not be created or a write has failed.
    bool write(const Data& data);
    // Bytes written since the last start.
    int64_t size() const { return size_; }
    // Closes the file; false when it could not be created or a write failed.
    bool close();
    // Renames the closed file over the destination; false when that fails.
    bool moveIntoPlace();

private:
    std::string destination_;
    std::string partial_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    int64_t size_ = 0;
};

} // namespace platform
