#pragma once

#include "net/request_library/NUV_BaseRequest.h"

#include <cstdint>
#include <string>

// The older cached request: the request library's cache rules on the older request object, in the same
// cache folder. A miss reaches the older start, so nothing is fetched and nothing is delivered.
class NUV_BaseCacheRequest : public NUV_BaseRequest {
    APP_OBJECT(NUV_BaseCacheRequest, NUV_BaseRequest)
public:
    platform::Value cacheJsonObject;
    bool ignoreCache = false;

    void start() override;
    void startWithOutChche();
    platform::Value responseJSONObject() const override;
    void requestCompleteFilter() override;
    const platform::Value& cachedObject();
    bool isDataFromCache() const { return dataIsFromCache_; }
    bool isCacheVersionExpired() const;

    virtual int64_t cacheTimeInSeconds() const { return -1; }
    virtual int64_t versionOfCache() const { return 0; }
    virtual platform::Value cacheSensitiveData() const { return {}; }
    virtual platform::Value cacheFileNameFilterForRequestArgument(const platform::Value& argument) const {
        return argument;
    }

    void saveToCacheFileWithResponseJSON(const platform::Value& object);
    std::string filePathOfCache() const;
    int64_t versionOfCacheFileContet() const;
    std::string filePathOfTheCacheVersion() const;
    std::string fileNameOfCache() const;

protected:
    NUV_BaseCacheRequest() = default;
    void init() {}

private:
    std::optional<platform::Value> readCacheFile() const;

    bool dataIsFromCache_ = false;
};
