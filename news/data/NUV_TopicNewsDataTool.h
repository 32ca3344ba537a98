#pragma once

#include "platform/core/Error.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class NUV_NewsDetailRequestParam;
class NUV_NewsTopic;

// Topic pages: the stored page first, else the network (then stored with its items).
class NUV_TopicNewsDataTool {
public:
    using Failure = std::function<void(const std::optional<platform::Error>&)>;
    using Success = std::function<void(const std::shared_ptr<NUV_NewsTopic>&)>;

    static void getTopicNewsListWithParam(const std::shared_ptr<NUV_NewsDetailRequestParam>& param, int64_t tableType,
                                          Success success, Failure failure);
    static std::shared_ptr<NUV_NewsTopic> getCachedTopicNewsListWithParam(const NUV_NewsDetailRequestParam& param,
                                                                          int64_t tableType);
    static void getTopicNewsListFromNetWithParam(const std::shared_ptr<NUV_NewsDetailRequestParam>& param,
                                                 int64_t tableType, Success success, Failure failure);
    static void cacheTopicModel(const std::shared_ptr<NUV_NewsTopic>& model, const NUV_NewsDetailRequestParam& param,
                                int64_t tableType);
    static void markTopicNewsToReadWithNewsID(const std::string& newsId, const std::string& funType, int64_t tableType);
};
