#pragma once

#include "platform/core/Date.h"
#include "platform/core/Error.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// File helpers over real paths. Failures come back as values in the "platform.file" domain, with the
// phone system's file error codes.
namespace platform::files {

inline constexpr const char* kErrorDomain = "platform.file";
enum ErrorCode : int64_t {
    kNoSuchFile = 4,
    kReadFailed = 256,
    kReadNoSuchFile = 260,
    kReadTooLarge = 263,
    kWriteFailed = 512,
    kInvalidFileName = 514,
    kFileExists = 516,
    kOutOfSpace = 640,
};

bool exists(const std::string& path);
bool isDirectory(const std::string& path);
// Makes the folder and any missing parents; succeeds when it already exists as a folder.
Status createDirectories(const std::string& path);
// Removes a file or a whole folder tree (links are removed, never followed). A missing path is an error.
Status removeItem(const std::string& path);
// Moves (renames) a file or folder. The destination must not exist.
Status moveItem(const std::string& from, const std::string& to);
// Copies a file or folder tree. The destination must not exist.
Status copyItem(const std::string& from, const std::string& to);
// Names in the folder, sorted (byte order), without "." and "..".
Result<std::vector<std::string>> contentsOfDirectory(const std::string& path);

std::optional<uint64_t> fileSize(const std::string& path);
// A file's size, or a folder's total of the files below it; 0 when missing.
uint64_t totalSize(const std::string& path);
// Bytes available to the app on the file system holding path.
std::optional<uint64_t> freeSpace(const std::string& path);
std::optional<Date> modificationDate(const std::string& path);

// Writes through a temporary file in the same folder, flushed and then renamed over the target, so the
// target holds either the previous content or the new one, whole. mode applies to the new file.
Status writeAtomically(const std::string& path, std::string_view bytes, unsigned mode = 0644);
Status writeAtomically(const std::string& path, const Data& bytes, unsigned mode = 0644);
Result<Data> readFile(const std::string& path);
// At most maxBytes: a longer file, or one without end (a device), gives kReadTooLarge.
Result<Data> readFile(const std::string& path, uint64_t maxBytes);
std::optional<std::string> readText(const std::string& path); // nothing when missing or not UTF-8

// Joins a name that came from outside (an archive entry, a server file name, a page parameter) to a base
// folder. Refuses absolute names, ".." components, and names that reach out of the base through a link.
std::optional<std::string> safeJoin(const std::string& base, const std::string& relative);

} // namespace platform::files
