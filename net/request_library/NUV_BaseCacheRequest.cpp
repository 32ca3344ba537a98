/*
 * Answers an older request from a cache file when that file is fresh, and otherwise falls through
 * to the base start. A hit runs the filter, the delegate and the success block in that order.
 * Saving writes a data file and a ".version" file beside it, both named from a hash of the
 * request's properties. The encoding, the folder and the age rule come from UQBaseCacheRequest.
 */
#include "net/request_library/NUV_BaseCacheRequest.h"

#include "net/request_library/NUV_NetworkConfig.h"
#include "net/request_library/NUV_RequestHelper.h"
#include "net/request_library/UQBaseCacheRequest.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"

APP_REGISTER_CLASS(NUV_BaseCacheRequest);

namespace {

std::string describe(const platform::Value& value) { return value.isNull() ? "(null)" : value.description(); }

} // namespace

void NUV_BaseCacheRequest::start() {
    // A missing version file reads as 0, which matches the default versionOfCache, so the
    // existence test below is still needed.
    if (ignoreCache || cacheTimeInSeconds() < 0 || isCacheVersionExpired()) return NUV_BaseRequest::start();
    const std::string path = filePathOfCache();
    if (!platform::files::exists(path)) return NUV_BaseRequest::start();
    int32_t age = UQBaseCacheRequest::durationOfCacheFile(path);
    if (age < 0 || age > cacheTimeInSeconds()) return NUV_BaseRequest::start();
    auto object = readCacheFile();
    if (!object) return NUV_BaseRequest::start();
    cacheJsonObject = *object;

    // Set before the filter runs, because requestCompleteFilter calls the save method and this
    // flag stops it from writing on a cache hit.
    dataIsFromCache_ = true;
    requestCompleteFilter();
    auto me = sharedAs<NUV_BaseRequest>();
    if (auto d = delegate.lock()) d->request(me, responseJSONObject());
    // The block is copied, so it stays valid if its own code calls clearBlock or sets new blocks.
    if (auto success = successBlock()) success(me, responseJSONObject());
    clearBlock();
}

void NUV_BaseCacheRequest::startWithOutChche() { NUV_BaseRequest::start(); }

platform::Value NUV_BaseCacheRequest::responseJSONObject() const {
    return cacheJsonObject.isNull() ? NUV_BaseRequest::responseJSONObject() : cacheJsonObject;
}

void NUV_BaseCacheRequest::requestCompleteFilter() {
    NUV_BaseRequest::requestCompleteFilter();
    // The base method is named so that the object loaded from the cache is not what gets saved.
    saveToCacheFileWithResponseJSON(NUV_BaseRequest::responseJSONObject());
}

const platform::Value& NUV_BaseCacheRequest::cachedObject() {
    // Neither age nor version is checked here; a failed read leaves null, and the next call tries
    // again.
    if (cacheJsonObject.isNull()) {
        if (auto object = readCacheFile()) cacheJsonObject = *object;
    }
    return cacheJsonObject;
}

bool NUV_BaseCacheRequest::isCacheVersionExpired() const { return versionOfCacheFileContet() != versionOfCache(); }

std::optional<platform::Value> NUV_BaseCacheRequest::readCacheFile() const {
    auto bytes = platform::files::readFile(filePathOfCache());
    if (!bytes.ok()) return std::nullopt;
    return UQBaseCacheRequest::unarchiveCacheObject(bytes.value());
}

void NUV_BaseCacheRequest::saveToCacheFileWithResponseJSON(const platform::Value& object) {
    if (cacheTimeInSeconds() <= 0 || isDataFromCache() || object.isNull()) return;
    auto encoded = UQBaseCacheRequest::archiveCacheObject(object);
    if (!encoded) return;
    if (!platform::files::writeAtomically(filePathOfCache(), std::string_view(*encoded)).ok()) return;
    (void)platform::files::writeAtomically(filePathOfTheCacheVersion(), std::to_string(versionOfCache()));
}

std::string NUV_BaseCacheRequest::filePathOfCache() const {
    return UQBaseCacheRequest::basePathOfCache() + "/" + fileNameOfCache();
}

int64_t NUV_BaseCacheRequest::versionOfCacheFileContet() const {
    auto text = platform::files::readText(filePathOfTheCacheVersion());
    return text ? platform::text::integerValue(*text) : 0;
}

std::string NUV_BaseCacheRequest::filePathOfTheCacheVersion() const { return filePathOfCache() + ".version"; }

std::string NUV_BaseCacheRequest::fileNameOfCache() const {
    // A stored super-user address becomes part of the name, so switching it leads to other cache
    // files.
    std::string host = NUV_NetworkConfig::sharedInstance()->golbalBaseURL();
    std::string key =
        "Method:" + std::to_string(requestMethod()) + " Host:" + (host.empty() ? "(null)" : host) +
        " Url:" + requestURL() + " Argument:" + describe(cacheFileNameFilterForRequestArgument(requestArgument())) +
        " AppVersion:" + NUV_RequestHelper::appVersionString() + " Sensitive:" + describe(cacheSensitiveData());
    return NUV_RequestHelper::md5StringFromString(key).value_or("");
}
