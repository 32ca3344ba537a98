#include "foundation/ZipArchive.h"

#include "platform/core/SafePath.h"

#include <unzip.h>
#include <zlib.h>

#include <fcntl.h>
#include <stdio.h>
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

// Staging folders are named after their destination: "." + name + ".unzip-" + six characters (mkdtemp's).
std::string stagingPrefix(const fs::path& destination) { return "." + destination.filename().string() + ".unzip-"; }

// Staging folders left by an unpacking that did not end (the process was killed) hold nothing anyone needs.
void removeStaleStaging(const fs::path& destination) {
    const std::string prefix = stagingPrefix(destination);
    std::error_code ec;
    for (fs::directory_iterator it(destination.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) {
            std::error_code ignored;
            fs::remove_all(it->path(), ignored);
        }
    }
}

bool isLink(const unz_file_info64& info) {
    return (info.version >> 8) == kMadeByUnix && S_ISLNK(mode_t(info.external_fa >> 16));
}

// The entry's bytes into the file; the bytes are checked against the entry's declared size and checksum here,
// since minizip checks the checksum only when the data is as long as declared.
Status writeEntry(unzFile zip, const unz_file_info64& info, const std::string& path, const std::string& name,
                  uint64_t& unpacked) {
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
    uint64_t length = 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    for (;;) {
        int n = unzReadCurrentFile(zip, buffer.data(), unsigned(buffer.size()));
        if (n == 0) break;
        length += uint64_t(std::max(n, 0));
        if (n < 0 || length > info.uncompressed_size) {
            ok = false;
            break;
        }
        crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer.data()), uInt(n));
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
    if (unzCloseCurrentFile(zip) != UNZ_OK) ok = false;
    if (ok && (length != info.uncompressed_size || crc != info.crc)) ok = false;
    unpacked += length;
    if (!ok) return failure("entry \"" + name + "\" is damaged or could not be written");
    return Status::success();
}

Status unpackInto(unzFile zip, const fs::path& staging) {
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(zip, &global) != UNZ_OK) return failure("damaged archive directory");
    if (global.number_entry > ZipArchive::kMaxEntries)
        return failure("the archive has more than " + std::to_string(ZipArchive::kMaxEntries) + " entries");
    // The declared sizes first, so that an archive that would not fit is refused before anything is written.
    uint64_t declared = 0;
    int rc = unzGoToFirstFile(zip);
    for (; rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return failure("unreadable entry");
        declared += std::min<uint64_t>(info.uncompressed_size, ZipArchive::kMaxUnpackedSize + 1);
        if (declared > ZipArchive::kMaxUnpackedSize)
            return failure("the archive unpacks to more than " + std::to_string(ZipArchive::kMaxUnpackedSize) +
                           " bytes");
    }
    if (rc != UNZ_END_OF_LIST_OF_FILE) return failure("damaged archive directory");

    uint64_t entries = 0, unpacked = 0;
    rc = unzGoToFirstFile(zip);
    for (; rc == UNZ_OK; rc = unzGoToNextFile(zip)) {
        if (++entries > ZipArchive::kMaxEntries)
            return failure("the archive has more than " + std::to_string(ZipArchive::kMaxEntries) + " entries");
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
        } else if (Status s = writeEntry(zip, info, *path, name, unpacked); !s.ok()) {
            return s;
        }
        if (unpacked > ZipArchive::kMaxUnpackedSize)
            return failure("the archive unpacks to more than " + std::to_string(ZipArchive::kMaxUnpackedSize) +
                           " bytes");
    }
    if (rc != UNZ_END_OF_LIST_OF_FILE) return failure("damaged archive directory");
    return Status::success();
}

// Gives the new folder what the old one holds that the archive does not replace: files as further links to the
// same data (nothing is copied, and the old folder stays whole until the swap), folders entry by entry. Links
// are carried over as links, never followed.
Status carryOver(const fs::path& old, const fs::path& fresh) {
    std::error_code listError;
    for (fs::directory_iterator it(old, listError), end; !listError && it != end; it.increment(listError)) {
        std::error_code ec;
        const fs::path& source = it->path();
        fs::path target = fresh / source.filename();
        auto sourceStatus = fs::symlink_status(source, ec);
        auto targetStatus = fs::symlink_status(target, ec);
        if (fs::exists(targetStatus)) {
            if (fs::is_directory(sourceStatus) && fs::is_directory(targetStatus)) {
                if (Status s = carryOver(source, target); !s.ok()) return s;
            }
            continue; // the archive's own item wins
        }
        if (fs::is_directory(sourceStatus)) {
            fs::create_directory(target, ec);
            if (!ec) {
                if (Status s = carryOver(source, target); !s.ok()) return s;
            }
        } else if (fs::is_symlink(sourceStatus)) {
            fs::copy_symlink(source, target, ec);
        } else {
            fs::create_hard_link(source, target, ec);
            if (ec) fs::copy_file(source, target, ec);
        }
        if (ec) return failure("cannot keep \"" + source.string() + "\": " + ec.message());
    }
    if (listError) return failure("cannot read \"" + old.string() + "\": " + listError.message());
    return Status::success();
}

// Puts each top-level item of the staging folder in place of the destination's item of that name in one rename;
// what was replaced is left in the staging folder, which goes at the end.
Status swapInto(const fs::path& staging, const fs::path& destination) {
    std::error_code listError;
    std::vector<fs::path> items;
    for (fs::directory_iterator it(staging, listError), end; !listError && it != end; it.increment(listError))
        items.push_back(it->path());
    if (listError) return failure("cannot read the unpacked folder: " + listError.message());
    for (const fs::path& item : items) {
        std::error_code ec;
        fs::path target = destination / item.filename();
        auto targetStatus = fs::symlink_status(target, ec);
        if (!fs::exists(targetStatus)) {
            if (::renameat2(AT_FDCWD, item.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0)
                return failure("cannot move \"" + target.string() + "\" into place: " + std::strerror(errno));
            continue;
        }
        if (fs::is_directory(targetStatus) && fs::is_directory(fs::symlink_status(item, ec))) {
            if (Status s = carryOver(target, item); !s.ok()) return s;
        }
        if (::renameat2(AT_FDCWD, item.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) continue;
        // A file system without the exchange: the old item steps aside first, for the shortest possible moment.
        fs::path aside = staging / ("." + item.filename().string() + ".replaced");
        bool swapped = (errno == EINVAL || errno == ENOSYS) && ::rename(target.c_str(), aside.c_str()) == 0;
        if (swapped && ::rename(item.c_str(), target.c_str()) != 0) {
            ::rename(aside.c_str(), target.c_str());
            swapped = false;
        }
        if (!swapped) return failure("cannot move \"" + target.string() + "\" into place: " + std::strerror(errno));
    }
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
    removeStaleStaging(dest);

    // Beside the destination, so that moving into place is a rename on one file system.
    std::string pattern = (dest.parent_path() / (stagingPrefix(dest) + "XXXXXX")).string();
    StagingFolder staging;
    if (!::mkdtemp(pattern.data())) return failure("cannot create a folder beside \"" + destination + "\"");
    staging.path = pattern;

    if (Status s = unpackInto(static_cast<unzFile>(handle_), staging.path); !s.ok()) return s;
    return swapInto(staging.path, dest);
}
