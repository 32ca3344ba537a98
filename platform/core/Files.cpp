/*
 * Wraps POSIX calls and std::filesystem so that failures come back as a Status, a Result or an
 * empty optional. A write takes the longest path: a locked temporary file beside the target is
 * filled, flushed and renamed over it, after leftovers of dead writers were cleared. moveItem
 * falls back on copyItem and removeItem when a rename cannot cross file systems, and readText
 * builds on readFile. The one piece of shared state is the mutex around clearing and creating
 * temporary files.
 */
#include "platform/core/Files.h"

#include "platform/core/SafePath.h"

#include "platform/core/Text.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <mutex>

namespace platform::files {

namespace stdfs = std::filesystem;

namespace {

// With err 0 the message ends at the path, as in "no such file: /a/b"; a nonzero errno adds the
// system's text in parentheses.
Error fileError(ErrorCode code, const std::string& what, const std::string& path, int err = 0) {
    std::string message = what + ": " + path;
    if (err) message += " (" + std::string(std::strerror(err)) + ")";
    return Error(kErrorDomain, code, message);
}

// Looks at the link itself, so a link whose target is gone counts as present here, while exists()
// follows it and says no. That lets removeItem delete such a link, and makes moveItem and copyItem
// refuse it as a destination.
bool lexists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Temporary files of atomic writes are named "." + target + "." + six characters (mkstemp's). A writer holds
// an exclusive lock on its temporary file from its creation until it has been renamed; one nobody holds was
// left by a writer that died, and goes at the next write of the same target. Within the process the lock is
// taken under this mutex, so a temporary file is never seen before its writer holds it.
std::mutex& temporaryFilesMutex() {
    static std::mutex mutex;
    return mutex;
}

// The 8 is the leading dot, the dot after the target and the six characters: "a.txt" (5) matches
// ".a.txt.Ab12Cd" (13). The size is compared first, which keeps the indexing in range.
bool isTemporaryOf(std::string_view name, std::string_view target) {
    return name.size() == target.size() + 8 && name[0] == '.' && name.substr(1, target.size()) == target &&
           name[target.size() + 1] == '.';
}

// Call with temporaryFilesMutex held; otherwise a file another thread has created but not yet
// locked would look abandoned. Entries that cannot be opened or locked are passed over, since
// clearing up must not stop the write.
void removeAbandonedTemporaries(const std::string& folder, const std::string& target) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (dirent* entry = ::readdir(dir)) {
        if (!isTemporaryOf(entry->d_name, target)) continue;
        // O_NOFOLLOW refuses a link with a matching name, and O_NONBLOCK keeps the open from
        // hanging on a pipe.
        int fd = ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat st {};
        // LOCK_NB fails at once while a writer holds the file, which then stays. A flock belongs
        // to the open file, not the process, so this second open also conflicts with a writer in
        // another thread.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

} // namespace

bool exists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

Status createDirectories(const std::string& path) {
    if (path.empty()) return fileError(kInvalidFileName, "cannot create a folder without a name", path);
    if (isDirectory(path)) return Status::success();
    std::error_code ec;
    stdfs::create_directories(path, ec);
    // The folder is checked again, so success means one is really there and not just that ec is
    // clear.
    if (ec || !isDirectory(path)) return fileError(kWriteFailed, "cannot create folder", path, ec.value());
    return Status::success();
}

Status removeItem(const std::string& path) {
    if (path.empty() || !lexists(path)) return fileError(kNoSuchFile, "no such file", path);
    std::error_code ec;
    stdfs::remove_all(path, ec);
    if (ec) return fileError(kWriteFailed, "cannot remove", path, ec.value());
    return Status::success();
}

Status moveItem(const std::string& from, const std::string& to) {
    if (from.empty() || !lexists(from)) return fileError(kNoSuchFile, "no such file", from);
    if (to.empty()) return fileError(kInvalidFileName, "no destination for", from);
    if (lexists(to)) return fileError(kFileExists, "destination exists", to);
    if (::rename(from.c_str(), to.c_str()) == 0) return Status::success();
    // EXDEV is the one rename error with a way round it; others are final.
    if (errno != EXDEV) return fileError(kWriteFailed, "cannot move " + from + " to", to, errno);
    // Across file systems: copy, then remove the source.
    if (auto copied = copyItem(from, to); !copied) return copied;
    // The source goes only after a complete copy. If removing it fails, that error is returned and
    // the copy stays.
    return removeItem(from);
}

Status copyItem(const std::string& from, const std::string& to) {
    if (from.empty() || !lexists(from)) return fileError(kNoSuchFile, "no such file", from);
    if (to.empty()) return fileError(kInvalidFileName, "no destination for", from);
    if (lexists(to)) return fileError(kFileExists, "destination exists", to);
    std::error_code ec;
    stdfs::copy(from, to, stdfs::copy_options::recursive | stdfs::copy_options::copy_symlinks, ec);
    if (ec) {
        // A half-made copy is removed, and errors of that removal are dropped so the caller sees
        // why the copy failed.
        std::error_code ignored;
        stdfs::remove_all(to, ignored);
        return fileError(kWriteFailed, "cannot copy " + from + " to", to, ec.value());
    }
    return Status::success();
}

Result<std::vector<std::string>> contentsOfDirectory(const std::string& path) {
    if (!isDirectory(path)) return fileError(kReadNoSuchFile, "no such folder", path);
    std::error_code ec;
    std::vector<std::string> names;
    for (stdfs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    // A failed step ends the loop with ec set, so a partial list is never returned as a complete
    // one.
    if (ec) return fileError(kReadFailed, "cannot list folder", path, ec.value());
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<uint64_t> fileSize(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
    return uint64_t(st.st_size);
}

// Links count as 0, at the top and below it: a folder with a 100-byte file, a link to it and a
// subfolder holding 50 bytes gives 150. If the walk fails part way, the sum so far is returned.
uint64_t totalSize(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::lstat(path.c_str(), &st) != 0) return 0;
    if (!S_ISDIR(st.st_mode)) return S_ISREG(st.st_mode) ? uint64_t(st.st_size) : 0;
    uint64_t total = 0;
    std::error_code ec;
    for (stdfs::recursive_directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code sec;
        auto status = it->symlink_status(sec);
        if (!sec && stdfs::is_regular_file(status)) {
            auto size = it->file_size(sec);
            if (!sec) total += size;
        }
    }
    return total;
}

std::optional<uint64_t> freeSpace(const std::string& path) {
    struct statvfs vs {};
    if (path.empty() || ::statvfs(path.c_str(), &vs) != 0) return std::nullopt;
    // f_bavail counts blocks open to unprivileged users, in units of f_frsize: 1000 blocks of 4096
    // give 4096000 bytes. Both are widened first so the product does not overflow 32 bits.
    return uint64_t(vs.f_bavail) * uint64_t(vs.f_frsize);
}

std::optional<Date> modificationDate(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::nullopt;
    // Seconds since the Unix epoch with the nanoseconds as fraction: 10 s and 500000000 ns give
    // 10.5. A double cannot hold present-day times to the nanosecond; fileStamp keeps the two
    // parts apart.
    return Date{double(st.st_mtim.tv_sec) + st.st_mtim.tv_nsec / 1e9};
}

Status writeAtomically(const std::string& path, std::string_view bytes, unsigned mode) {
    if (path.empty() || path.back() == '/') return fileError(kInvalidFileName, "invalid file name", path);
    std::string folder = text::deletingLastPathComponent(path);
    if (folder.empty()) folder = ".";
    if (!isDirectory(folder)) return fileError(kNoSuchFile, "no such folder", folder);
    const std::string name = text::lastPathComponent(path);
    // In the target's own folder, because rename replaces a file only within one file system.
    // mkostemp writes the chosen characters over the X's, so temp holds the real name afterwards.
    std::string temp = text::appendingPathComponent(folder, "." + name + ".XXXXXX");
    int fd = -1;
    {
        std::lock_guard lock(temporaryFilesMutex());
        removeAbandonedTemporaries(folder, name);
        fd = ::mkostemp(temp.data(), O_CLOEXEC);
        if (fd >= 0) ::flock(fd, LOCK_EX);
    }
    if (fd < 0) return fileError(kWriteFailed, "cannot create a temporary file for", path, errno);
    // Takes the error as an argument because unlink and close may change errno. The name is
    // removed before the close gives up the lock.
    auto fail = [&](int err) {
        ::unlink(temp.c_str());
        ::close(fd);
        return fileError(err == ENOSPC || err == EDQUOT ? kOutOfSpace : kWriteFailed, "cannot write", path, err);
    };
    // mkostemp creates the file with mode 0600; fchmod sets the requested mode exactly, without
    // the umask.
    if (::fchmod(fd, mode) != 0) return fail(errno);
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write may take only part: if 6 of 10 bytes go, the next call starts at offset 6 and
        // asks for 4. A return of 0 is treated as EIO so the loop cannot spin.
        if (n <= 0) return fail(n < 0 ? errno : EIO);
        done += size_t(n);
    }
    // Must come before the rename, or a crash could leave the target's name on content that never
    // reached the disk.
    if (::fsync(fd) != 0) return fail(errno);
    // Renamed while still open and locked: the file is never without its writer's lock before it is in place.
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail(errno);
    ::close(fd); // the bytes are on disk already (fsync above)
    // Make the rename itself durable.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    // The new content is already in place here, so a folder that cannot be opened or flushed does
    // not turn the write into a failure.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return Status::success();
}

Status writeAtomically(const std::string& path, const Data& bytes, unsigned mode) {
    return writeAtomically(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), mode);
}

Result<Data> readFile(const std::string& path) { return readFile(path, std::numeric_limits<uint64_t>::max()); }

// The total never passes maxBytes, so the subtraction in the loop cannot wrap. With a limit of
// 100000, a first read of 65536 leaves 34464, and a second of 40000 gives kReadTooLarge; a file of
// exactly 100000 bytes passes.
Result<Data> readFile(const std::string& path, uint64_t maxBytes) {
    int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fileError(errno == ENOENT || path.empty() ? kReadNoSuchFile : kReadFailed, "cannot read", path, errno);
    struct stat st {};
    // open succeeds on a folder when only reading is asked for, so folders are turned away here.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return fileError(kReadFailed, "cannot read", path, EISDIR);
    }
    Data out;
    // Only a head start for the buffer, capped so that a large reported size cannot reserve more
    // than the caller allows.
    out.reserve(size_t(std::min<uint64_t>(uint64_t(st.st_size), maxBytes)));
    uint8_t buf[65536];
    while (true) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            return fileError(kReadFailed, "cannot read", path, err);
        }
        if (n == 0) break;
        // Counted as read rather than by the file's size, which a device or a growing file does not tell.
        if (uint64_t(n) > maxBytes - out.size()) {
            ::close(fd);
            return fileError(kReadTooLarge, "larger than " + std::to_string(maxBytes) + " bytes", path);
        }
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    return out;
}

std::optional<std::string> readText(const std::string& path) {
    auto data = readFile(path);
    if (!data) return std::nullopt;
    std::string s(data->begin(), data->end());
    if (!text::isValidUtf8(s)) return std::nullopt;
    return s;
}

std::optional<std::string> safeJoin(const std::string& base, const std::string& relative) {
    // One rule for names from outside: the safe path helper's.
    auto joined = safeJoinPath(base, relative);
    // The helper's error is dropped; callers learn only that the name was refused.
    if (!joined.ok()) return std::nullopt;
    return *joined;
}

} // namespace platform::files
