#pragma once

#include <cstdint>

namespace platform {

// The app's URL cache. URL loading over libcurl keeps no cache, so only the web engine's HTTP cache follows
// it: removing all cached responses empties the engine's cache, and capacities of 0 switch it off. The web
// views apply it before each navigation they allow.
class URLCache {
public:
    static URLCache& shared();

    uint64_t memoryCapacity() const { return memoryCapacity_; }
    void setMemoryCapacity(uint64_t bytes) { memoryCapacity_ = bytes; }
    uint64_t diskCapacity() const { return diskCapacity_; }
    void setDiskCapacity(uint64_t bytes) { diskCapacity_ = bytes; }
    bool enabled() const { return memoryCapacity_ > 0 || diskCapacity_ > 0; }

    void removeAllCachedResponses() { ++removals_; }
    // Counts the removals, so that a cache can tell whether one came since it last looked.
    uint64_t removalCount() const { return removals_; }

private:
    uint64_t memoryCapacity_ = 4 * 1024 * 1024;
    uint64_t diskCapacity_ = 20 * 1024 * 1024;
    uint64_t removals_ = 0;
};

} // namespace platform
