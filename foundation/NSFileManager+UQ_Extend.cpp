#include "foundation/NSFileManager+UQ_Extend.h"

#include "platform/core/AppHome.h"
#include "platform/core/Files.h"
#include "platform/network/FileURL.h"

#include <cstdio>

namespace UQ_Extend {

std::string uq_pathForDirectory(SearchPathDirectory directory) {
    switch (directory) {
    case SearchPathDirectory::Documents: return platform::AppHome::documents();
    case SearchPathDirectory::Library: return platform::AppHome::library();
    case SearchPathDirectory::Caches: return platform::AppHome::caches();
    }
    return platform::AppHome::documents();
}

std::string uq_URLForDirectory(SearchPathDirectory directory) {
    return platform::fileURLString(uq_pathForDirectory(directory) + "/");
}

std::string uq_documentsURL() { return uq_URLForDirectory(SearchPathDirectory::Documents); }
std::string uq_documentDir() { return uq_pathForDirectory(SearchPathDirectory::Documents); }
std::string uq_libraryDir() { return uq_pathForDirectory(SearchPathDirectory::Library); }
std::string uq_cachesDir() { return uq_pathForDirectory(SearchPathDirectory::Caches); }

double uq_availableDiskSpace() {
    auto bytes = platform::files::freeSpace(uq_documentDir());
    return bytes ? double(*bytes) / (1024.0 * 1024.0) : 0;
}

bool uq_exist(const std::string& path) { return platform::files::exists(path); }

bool uq_remove(const std::string& path) {
    if (!platform::files::exists(path)) return true;
    return platform::files::removeItem(path).ok();
}

bool uq_makedir(const std::string& path) { return platform::files::createDirectories(path).ok(); }

bool uq_rename(const std::string& path, const std::string& newPath) {
    return std::rename(path.c_str(), newPath.c_str()) == 0;
}

int64_t uq_filesize(const std::string& path) {
    if (!platform::files::exists(path)) return -1;
    auto size = platform::files::fileSize(path);
    return size ? int64_t(*size) : 0;
}

} // namespace UQ_Extend
