#include "foundation/NSString+NUV_FileHandle.h"

#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"

namespace NUV_FileHandle {

std::string nuv_getMainbundlePathWithFileName(const std::string& name) {
    return platform::text::appendingPathComponent(platform::Bundle::main()->bundlePath(), name);
}

std::string nuv_getDocumentPathWithFileName(const std::string& name) {
    std::string folder = platform::AppHome::documents();
    return name.empty() ? folder : folder + "/" + name;
}

std::string nuv_getCachesPathWithFileName(const std::string& name) {
    std::string folder = platform::AppHome::caches();
    return name.empty() ? folder : folder + "/" + name;
}

std::string nuv_fullPathForTradeFilesWithFileName(const std::string& name, bool bInDocument) {
    return bInDocument ? nuv_getDocumentPathWithFileName(name) : nuv_getMainbundlePathWithFileName(name);
}

int64_t nuv_fileSize(const std::string& path) { return int64_t(platform::files::totalSize(path)); }

bool nuv_removeFile(const std::string& path) {
    if (path.empty() || platform::files::isDirectory(path)) return false;
    return platform::files::removeItem(path).ok();
}

} // namespace NUV_FileHandle
