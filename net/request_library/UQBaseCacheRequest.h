#pragma once

#include "net/request_library/UQBaseRequest.h"

#include <cstdint>
#include <optional>
#include <string>

// A request that keeps its last successful reply in a file and, while that file is young enough and of the
// current version, answers from it (before start returns) instead of going to the network. A subclass sets
// the cache time, and where needed a version, extra key data and a filter of the parameters in the key.
class UQBaseCacheRequest : public UQBaseRequest {
    APP_OBJECT(UQBaseCacheRequest, UQBaseRequest)
public:
    static constexpr const char* kCacheFolderName = "LazyRequestCache";

    // The object read from the cache file.
    platform::Value cacheJsonObject;
    // Goes to the network at once.
    bool ignoreCache = false;

    void start() override;
    // Goes to the network without looking at the cache (a success is still written to it).
    void startWithOutChche();
    // The cached object when one is held, else the last network reply.
    const platform::Value& responseJSONObject() const;
    void requestDidFinishSuccess() override;
    // The held object, first read from the data file when none is held (age and version not looked at).
    const platform::Value& cachedObject();
    bool isDataFromCache() const { return dataIsFromCache_; }
    bool isCacheVersionExpired() const;

    // Maximum age of a usable file in whole seconds; below 0 the cache is neither read nor written.
    virtual int64_t cacheTimeInSeconds() const { return -1; }
    virtual int64_t versionOfCache() const { return 0; }
    virtual platform::Value cacheSensitiveData() const { return {}; }
    virtual platform::Value cacheFileNameFilterForRequestArgument(const platform::Value& argument) const {
        return argument;
    }

    void saveToCacheFileWithResponseJSON(const platform::Value& object);
    // Whole seconds since the file was written; -1 when that cannot be read.
    static int32_t durationOfCacheFile(const std::string& path);
    std::string filePathOfCache() const;
    // The version in the version file; 0 without one.
    int64_t versionOfCacheFileContet() const;
    std::string filePathOfTheCacheVersion() const;
    // The cache folder, made sure to exist: the Library path with the folder name appended directly.
    static std::string basePathOfCache();
    static void checkDirectoryOfPath(const std::string& path);
    static bool creatBaseDirectoryAtPath(const std::string& path);
    std::string fileNameOfCache() const;

    // The data file's form, shared with the older cached request: raw replies as bytes, parsed ones as JSON.
    static std::optional<std::string> archiveCacheObject(const platform::Value& object);
    static std::optional<platform::Value> unarchiveCacheObject(const platform::Data& file);

protected:
    UQBaseCacheRequest() = default;
    void init() {}

private:
    std::optional<platform::Value> readCacheFile() const;

    bool dataIsFromCache_ = false;
};
