/*
 * Resolves file paths through NUV_FileHandle, unpacks zip archives and reads version fields from
 * JSON files. Unpacking a bundled archive joins the first two: the name becomes a main bundle
 * path, the documents path becomes the destination, and the general unzip function does the work
 * with retries.
 */
#include "foundation/NSString+NUV_FileHandle.h"
#include "foundation/NUV_PublicMethod.h"
#include "foundation/ZipArchive.h"
#include "platform/core/Files.h"

namespace {

// Opening and extracting each get this many tries, so one unzip call makes at most 12.
constexpr int kAttempts = 6;

// An unreadable file, content that JsonRes rejects, a missing key and a value of another type all
// give the same empty result.
std::optional<std::string> versionFileValue(const std::string& path, const char* key) {
    auto bytes = platform::files::readFile(path);
    if (!bytes.ok()) return std::nullopt;
    auto json = NUV_PublicMethod::JsonRes(*bytes);
    if (!json) return std::nullopt;
    const platform::Value* value = json->find(key);
    if (!value) return std::nullopt;
    if (value->isString()) return value->asString();
    // A version stored as a number, as in {"version": 12}, is accepted and returned as text.
    if (value->isNumber()) return value->numberDescription();
    return std::nullopt;
}

} // namespace

std::string NUV_PublicMethod::getMainbundlePathWithFileName(const std::string& name) {
    return NUV_FileHandle::nuv_getMainbundlePathWithFileName(name);
}

std::string NUV_PublicMethod::getDocumentPathWithFileName(const std::string& name) {
    return NUV_FileHandle::nuv_getDocumentPathWithFileName(name);
}

std::string NUV_PublicMethod::getCachesPathWithFileName(const std::string& name) {
    return NUV_FileHandle::nuv_getCachesPathWithFileName(name);
}

std::string NUV_PublicMethod::fullPathForTradeFilesWithFileName(const std::string& name, bool bInDocument) {
    return NUV_FileHandle::nuv_fullPathForTradeFilesWithFileName(name, bInDocument);
}

bool NUV_PublicMethod::unzipTradeFileToDocumentWithPath(const std::string& zipPath, const std::string& destination) {
    ZipArchive archive;
    for (int i = 0; i < kAttempts && !archive.isOpen(); ++i) archive.open(zipPath);
    if (!archive.isOpen()) return false;
    bool extracted = false;
    // Retries reuse the open archive and stop at the first success.
    for (int i = 0; i < kAttempts && !extracted; ++i) extracted = archive.extractTo(destination).ok();
    archive.close();
    return extracted;
}

bool NUV_PublicMethod::tradeHtml5CodeWriteToDocumentWithZipName(const std::string& zipName) {
    return unzipTradeFileToDocumentWithPath(getMainbundlePathWithFileName(zipName), getDocumentPathWithFileName());
}

std::optional<std::string> NUV_PublicMethod::h5FileVersion(const std::string& path) {
    return versionFileValue(path, "version");
}

std::optional<std::string> NUV_PublicMethod::h5SvnVersion(const std::string& path) {
    return versionFileValue(path, "SVNVERSION");
}
