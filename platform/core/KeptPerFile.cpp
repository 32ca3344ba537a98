/*
 * Takes a file's size, inode, link count and modification time as one stamp, following links; a
 * failed stat gives nothing.
 */
#include "platform/core/KeptPerFile.h"

#include <sys/stat.h>

namespace platform {

std::optional<FileStamp> fileStamp(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileStamp{int64_t(st.st_size), uint64_t(st.st_ino), uint64_t(st.st_nlink), int64_t(st.st_mtim.tv_sec),
                     int64_t(st.st_mtim.tv_nsec)};
}

} // namespace platform
