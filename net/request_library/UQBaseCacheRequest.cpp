/*
 * Serves a request from a file in the cache folder when it is fresh, and stores successful replies
 * there. start tests the settings, the version, the file and its age in turn, and a failed test
 * hands over to the parent's start. A reply that arrives later comes in through
 * requestDidFinishSuccess, which saves it. The static helpers for encoding, age and folder are
 * shared with NUV_BaseCacheRequest, so a change to them affects both classes.
 */
#include "net/request_library/UQBaseCacheRequest.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "net/request_library/UQNetworkConfig.h"
#include "platform/core/AppHome.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"

#include <cmath>

APP_REGISTER_CLASS(UQBaseCacheRequest);

namespace {

// The data file: "d" and the bytes of a raw reply, or "j" and the JSON text of a parsed one.
constexpr char kBytesForm = 'd';
constexpr char kJSONForm = 'j';

} // namespace

std::optional<std::string> UQBaseCacheRequest::archiveCacheObject(const platform::Value& object) {
    // The first byte tells the reader which form follows: the bytes 01 02 become "d" and those two
    // bytes, while a parsed object becomes "j" and its JSON text.
    if (const auto* bytes = object.dataPtr())
        return std::string(1, kBytesForm) + std::string(bytes->begin(), bytes->end());
    auto text = platform::json::write(object);
    // A value that cannot be written as JSON gives nothing, and the save method then leaves the
    // old file alone.
    if (!text.ok()) return std::nullopt;
    return std::string(1, kJSONForm) + text.value();
}

std::optional<platform::Value> UQBaseCacheRequest::unarchiveCacheObject(const platform::Data& file) {
    if (file.empty()) return std::nullopt;
    // A file of just "d" is a valid empty reply, unlike an empty file.
    if (file[0] == kBytesForm) return platform::Value(platform::Data(file.begin() + 1, file.end()));
    // An unknown first byte counts as unreadable, which start treats as a miss.
    if (file[0] != kJSONForm) return std::nullopt;
    auto parsed =
        platform::json::parse(std::string_view(reinterpret_cast<const char*>(file.data()) + 1, file.size() - 1));
    if (!parsed.ok()) return std::nullopt;
    return parsed.value();
}

namespace {

std::string describe(const platform::Value& value) { return value.isNull() ? "(null)" : value.description(); }

} // namespace

void UQBaseCacheRequest::start() {
    if (ignoreCache || cacheTimeInSeconds() < 0 || isCacheVersionExpired()) return UQBaseRequest::start();
    const std::string path = filePathOfCache();
    if (!platform::files::exists(path)) return UQBaseRequest::start();
    int32_t age = durationOfCacheFile(path);
    // With a limit of 60, an age of 60 is still served and 61 is not. A negative age means no date
    // could be read or the file is dated ahead of the clock.
    if (age < 0 || age > cacheTimeInSeconds()) return UQBaseRequest::start();
    auto object = readCacheFile();
    if (!object) return UQBaseRequest::start();
    cacheJsonObject = *object;

    dataIsFromCache_ = true;
    // The parent's version is named to pass by this class's override, which would go on to the
    // save step.
    UQBaseRequest::requestDidFinishSuccess();
    auto me = sharedAs<UQBaseRequest>();
    if (auto d = delegate.lock()) d->request(me, cacheJsonObject);
    if (successCallback) successCallback(me, cacheJsonObject);
    // Dropping both callbacks frees what they captured, including the request itself if they hold
    // it.
    successCallback = nullptr;
    failureCallback = nullptr;
}

void UQBaseCacheRequest::startWithOutChche() { UQBaseRequest::start(); }

// The reference points into the request, so it must not outlive it.
const platform::Value& UQBaseCacheRequest::responseJSONObject() const {
    return cacheJsonObject.isNull() ? responseObject : cacheJsonObject;
}

void UQBaseCacheRequest::requestDidFinishSuccess() {
    UQBaseRequest::requestDidFinishSuccess();
    // responseObject is saved, not responseJSONObject(), which would prefer an object loaded from
    // the cache.
    saveToCacheFileWithResponseJSON(responseObject);
}

const platform::Value& UQBaseCacheRequest::cachedObject() {
    // Reads the file at most once after a success, without testing age or version. From then on
    // responseJSONObject returns the loaded object too.
    if (cacheJsonObject.isNull()) {
        if (auto object = readCacheFile()) cacheJsonObject = *object;
    }
    return cacheJsonObject;
}

// Any difference counts, so a lower number expires the file just as a higher one does.
bool UQBaseCacheRequest::isCacheVersionExpired() const { return versionOfCacheFileContet() != versionOfCache(); }

std::optional<platform::Value> UQBaseCacheRequest::readCacheFile() const {
    auto bytes = platform::files::readFile(filePathOfCache());
    if (!bytes.ok()) return std::nullopt;
    return unarchiveCacheObject(bytes.value());
}

void UQBaseCacheRequest::saveToCacheFileWithResponseJSON(const platform::Value& object) {
    // With a limit of 0 nothing is written, though start would still accept a file whose age is 0.
    if (cacheTimeInSeconds() <= 0 || isDataFromCache() || object.isNull()) return;
    auto encoded = archiveCacheObject(object);
    if (!encoded) return;
    // The data first, then its version: a version file never vouches for a data file that failed.
    if (!platform::files::writeAtomically(filePathOfCache(), std::string_view(*encoded)).ok()) return;
    (void)platform::files::writeAtomically(filePathOfTheCacheVersion(), std::to_string(versionOfCache()));
}

int32_t UQBaseCacheRequest::durationOfCacheFile(const std::string& path) {
    auto modified = platform::files::modificationDate(path);
    if (!modified) return -1;
    // Truncation goes toward zero: 60.9 seconds gives 60, and a file dated half a second ahead
    // gives 0, not a negative age.
    return int32_t(std::trunc(platform::Clock::now().secondsSince1970 - modified->secondsSince1970));
}

// Asking for the path also creates or repairs the folder, through basePathOfCache.
std::string UQBaseCacheRequest::filePathOfCache() const { return basePathOfCache() + "/" + fileNameOfCache(); }

int64_t UQBaseCacheRequest::versionOfCacheFileContet() const {
    auto text = platform::files::readText(filePathOfTheCacheVersion());
    // A missing version file counts as version 0, so it does not expire the cache of a request
    // whose version is 0.
    if (!text) return 0;
    return platform::text::integerValue(*text);
}

std::string UQBaseCacheRequest::filePathOfTheCacheVersion() const { return filePathOfCache() + ".version"; }

std::string UQBaseCacheRequest::basePathOfCache() {
    // The two parts are joined as they stand, so the separator has to come from one of them.
    std::string path = platform::AppHome::library() + kCacheFolderName;
    checkDirectoryOfPath(path);
    return path;
}

void UQBaseCacheRequest::checkDirectoryOfPath(const std::string& path) {
    if (!platform::files::exists(path)) {
        creatBaseDirectoryAtPath(path);
    } else if (!platform::files::isDirectory(path)) {
        (void)platform::files::removeItem(path);
        // Whatever is not a folder has to go first, because a directory cannot be created over it.
        creatBaseDirectoryAtPath(path);
    }
}

bool UQBaseCacheRequest::creatBaseDirectoryAtPath(const std::string& path) {
    // Nothing is backed up on this platform, so there is no attribute to set.
    return platform::files::createDirectories(path).ok();
}

std::string UQBaseCacheRequest::fileNameOfCache() const {
    // A difference in one of these parts gives another file name. After an app update the version
    // text differs, so earlier files are no longer found.
    std::string key =
        "Method:" + std::to_string(requestMethod()) + " Host:" +
        describe(UQNetworkConfig::shareInstance()->globalBaseURL.empty()
                     ? platform::Value()
                     : platform::Value(UQNetworkConfig::shareInstance()->globalBaseURL)) +
        " Url:" + requestURL() + " Argument:" + describe(cacheFileNameFilterForRequestArgument(requestParameters())) +
        " AppVersion:" + UQNetworking::uq_appVersionString() + " Sensitive:" + describe(cacheSensitiveData());
    // The key starts with "Method:", so it is not empty and the hash has text to work on.
    return UQNetworking::uq_md5StringFromString(key).value_or("");
}
