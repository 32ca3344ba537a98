// The H5 trade packages the station serves, built once per version and fault and kept for the process.
#include "station/sites/H5Package.h"

#include <zip.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <utility>
#include <vector>

namespace station {

namespace {

struct Entry {
    std::string name;
    std::string content;
    bool link = false; // a Unix symbolic link whose target is the content
};

// The app's own copy of the trade pages below "trade/", in name order, with the version's "config.txt".
std::vector<Entry> entriesOf(const std::string& version, PackageFault fault) {
    namespace fs = std::filesystem;
    const fs::path root(STATION_TRADE_PAGES_DIR);
    std::vector<Entry> entries = {{"trade/", ""}, {"trade/config.txt", "{\"version\":\"" + version + "\"}"}};
    std::error_code error;
    std::vector<fs::path> paths;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error))
        paths.push_back(it->path());
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) {
        std::string name = "trade/" + path.lexically_relative(root).generic_string();
        if (name == "trade/config.txt") continue;
        if (fault == PackageFault::NoMarkerPage && name == "trade/views/ptjy/home/ptjy_header.html") continue;
        if (fs::is_directory(path)) {
            entries.push_back({name + "/", ""});
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        entries.push_back({name, content.str()});
    }
    if (fault == PackageFault::EntryOutsideFolder) entries.push_back({"../x", "outside"});
    if (fault == PackageFault::LinkEntry) entries.push_back({"trade/views/ptjy/outside", "../../../../x", true});
    return entries;
}

// Writes the zip into a temporary file and reads it back: minizip writes files only.
std::string zipOf(const std::vector<Entry>& entries) {
    std::string pattern = (std::filesystem::temp_directory_path() / "station-h5-XXXXXX").string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) return {};
    ::close(fd);
    zipFile zip = zipOpen64(pattern.c_str(), APPEND_STATUS_CREATE);
    bool ok = zip != nullptr;
    for (const auto& e : entries) {
        if (!ok) break;
        zip_fileinfo info{};
        info.tmz_date = {0, 0, 9, 1, 0, 2026}; // 2026-01-01 09:00, so the same package gives the same bytes
        uLong madeBy = 0;
        if (e.link) {
            info.external_fa = uLong(S_IFLNK | 0777) << 16;
            madeBy = (3u << 8) | 20u;
        }
        ok = zipOpenNewFileInZip4_64(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                     Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr,
                                     0, madeBy, 0, 0) == ZIP_OK;
        if (ok && !e.content.empty())
            ok = zipWriteInFileInZip(zip, e.content.data(), unsigned(e.content.size())) == ZIP_OK;
        if (ok) ok = zipCloseFileInZip(zip) == ZIP_OK;
    }
    if (zip) ok = zipClose(zip, nullptr) == ZIP_OK && ok;
    std::string bytes;
    if (ok) {
        std::ifstream in(pattern, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        bytes = out.str();
    }
    std::remove(pattern.c_str());
    return bytes;
}

} // namespace

const std::string& h5PackageBytes(const std::string& version, PackageFault fault) {
    // Handlers of every station run on their own threads.
    static std::mutex lock;
    static std::map<std::pair<std::string, PackageFault>, std::string> built;
    std::lock_guard guard(lock);
    auto key = std::make_pair(version, fault);
    auto it = built.find(key);
    if (it == built.end()) {
        std::string bytes = fault == PackageFault::NotAZip
                                ? "<!DOCTYPE html><html><body>这不是一个压缩包 " + version + "</body></html>"
                                : zipOf(entriesOf(version, fault));
        it = built.emplace(key, std::move(bytes)).first;
    }
    return it->second;
}

} // namespace station
