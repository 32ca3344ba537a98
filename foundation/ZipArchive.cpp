#include "foundation/ZipArchive.h"

#include "platform/core/SafePath.h"

#include <unzip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;
using platform::Error;
using platform::Status;

namespace {

constexpr const char* kDomain = "ZipArchive";
constexpr unsigned kMadeByUnix = 3;

Error failure(const std::string& message) { return Error(kDomain, 1, message); }

// Removes the staging folder however the unpacking ends.
struct StagingFolder {
    fs::path path;
    ~StagingFolder() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

bool isLink(const unz_file_info64& info) {
    return (info.version >> 8) == kMadeByUnix && S_ISLNK(mode_t(info.external_fa >> 16));
}

Status writeEntry(unzFile zip, const std::string& path, const std::string& name) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    if (ec) return failure("cannot create the folder of \"" + name + "\": " + ec.message());
    if (unzOpenCurrentFile(zip) != UNZ_OK) return failure("cannot open entry \"" + name + "\"");
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        unzCloseCurrentFile(zip);
        return failure("cannot write \"" + name + "\": " + std::strerror(errno));
    }
    std::vector<char> buffer(64 * 1024);
    bool ok = true;
    for (;;) {
        int n = unzReadCurrentFile(zip, buffer.data(), unsigned(buffer.size()));
        if (n == 0) break;
        if (n < 0) {
            ok = false;
            break;
        }
        for (int done = 0; done < n;) {
            ssize_t w = ::write(fd, buffer.data() + done, size_t(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                ok = false;
                break;
            }
            done += int(w);
        }
        if (!ok) break;
    }
    if (::close(fd) != 0) ok = false;
    // Closing the entry checks its CRC once it has been read in full.
    if (unzCloseCurrentFile(zip) != UNZ_OK) ok = false;
    if (!ok) return failure("entry \"" + name + "\" is damaged or could not be written");
    return Status::success();
}

Status unpackInto(unzFile zip, const fs::path& staging) {
    int rc = unzGoToFirstFile(zip);
    if (rc == UNZ_END_OF_LIST_OF_FILE) return Status::success();
    while (rc == UNZ_OK) {
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return failure("unreadable entry");
        std::string name(info.size_filename, '\0');
        if (unzGetCurrentFileInfo64(zip, &info, name.data(), uLong(name.size()), nullptr, 0, nullptr, 0) != UNZ_OK)
            return failure("unreadable entry name");
        if (isLink(info)) return failure("entry \"" + name + "\" is a link");
        auto path = platform::safeJoinPath(staging.string(), name);
        if (!path.ok()) return path.error();
        if (name.back() == '/') {
            std::error_code ec;
            fs::create_directories(*path, ec);
            if (ec) return failure("cannot create folder \"" + name + "\": " + ec.message());
        } else if (Status s = writeEntry(zip, *path, name); !s.ok()) {
            return s;
        }
        rc = unzGoToNextFile(zip);
    }
    if (rc != UNZ_END_OF_LIST_OF_FILE) return failure("damaged archive directory");
    return Status::success();
}

// Moves what was unpacked into the destination: new folders whole, existing folders entry by entry, files by
// rename (which replaces a file or a link itself, never what a link points to).
Status moveInto(const fs::path& from, const fs::path& to) {
    std::error_code listError;
    for (fs::directory_iterator it(from, listError), end; !listError && it != end; it.increment(listError)) {
        std::error_code ec;
        const fs::path& source = it->path();
        fs::path target = to / source.filename();
        bool sourceIsFolder = fs::is_directory(fs::symlink_status(source, ec));
        auto existing = fs::symlink_status(target, ec);
        bool targetIsFolder = fs::is_directory(existing);
        if (sourceIsFolder && targetIsFolder) {
            if (Status s = moveInto(source, target); !s.ok()) return s;
            continue;
        }
        if (fs::exists(existing) && (targetIsFolder || sourceIsFolder)) fs::remove_all(target, ec);
        fs::rename(source, target, ec);
        if (ec) return failure("cannot move \"" + target.string() + "\" into place: " + ec.message());
    }
    if (listError) return failure("cannot read the unpacked folder: " + listError.message());
    return Status::success();
}

} // namespace

ZipArchive::~ZipArchive() { close(); }

Status ZipArchive::open(const std::string& path) {
    close();
    handle_ = unzOpen64(path.c_str());
    if (!handle_) return failure("cannot open archive \"" + path + "\"");
    return Status::success();
}

void ZipArchive::close() {
    if (handle_) unzClose(static_cast<unzFile>(handle_));
    handle_ = nullptr;
}

Status ZipArchive::extractTo(const std::string& destination) {
    if (!handle_) return failure("archive not open");
    std::error_code ec;
    fs::path dest = fs::absolute(fs::path(destination), ec).lexically_normal();
    if (!ec && dest.filename().empty()) dest = dest.parent_path();
    if (ec || dest.empty() || dest == dest.root_path()) return failure("unusable destination \"" + destination + "\"");
    fs::create_directories(dest, ec);
    if (ec || !fs::is_directory(dest)) return failure("cannot create destination \"" + destination + "\"");

    // Beside the destination, so that moving into place is a rename on one file system.
    std::string pattern = (dest.parent_path() / ("." + dest.filename().string() + ".unzip-XXXXXX")).string();
    StagingFolder staging;
    if (!::mkdtemp(pattern.data())) return failure("cannot create a folder beside \"" + destination + "\"");
    staging.path = pattern;

    if (Status s = unpackInto(static_cast<unzFile>(handle_), staging.path); !s.ok()) return s;
    return moveInto(staging.path, dest);
}
