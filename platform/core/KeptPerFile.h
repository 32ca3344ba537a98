#pragma once

// A value made from a file (a decoded picture, a parsed list, a folder's listing), kept for the whole process while
// the file is unchanged: each launch of a process (each test is one) would otherwise make the same value again.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace platform {

// What the file system says of a file or folder: a file written again or replaced, or a folder whose entries
// changed, has another stamp.
struct FileStamp {
    int64_t size = 0;
    uint64_t inode = 0;
    uint64_t links = 0;
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};

// Nothing for a path that cannot be read.
std::optional<FileStamp> fileStamp(const std::string& path);

template <class T>
class KeptPerFile {
public:
    // The value kept for the path while its stamp is the one it was made at, else the one made now (kept while the
    // path exists). Safe from any thread; two threads may both make a value at once, the later is kept.
    T get(const std::string& path, const std::function<T()>& make) {
        const auto stamp = fileStamp(path);
        {
            std::lock_guard lock(mutex_);
            if (auto it = kept_.find(path); stamp && it != kept_.end() && it->second.first == *stamp)
                return it->second.second;
        }
        T value = make();
        if (stamp) {
            std::lock_guard lock(mutex_);
            kept_.insert_or_assign(path, std::make_pair(*stamp, value));
        }
        return value;
    }

private:
    std::mutex mutex_;
    std::map<std::string, std::pair<FileStamp, T>> kept_;
};

} // namespace platform
