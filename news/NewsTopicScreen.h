#pragma once

#include <cstdint>
#include <memory>

class NUV_NewsDetailRequestParam;

// What a news list sets on the topic screen it makes by class name ("NUV_NewsTopicViewController") before it
// pushes it; the topic screen implements it.
class NewsTopicScreen {
public:
    static constexpr const char* kClassName = "NUV_NewsTopicViewController";

    virtual ~NewsTopicScreen() = default;
    virtual void setTopicDetailParam(const std::shared_ptr<NUV_NewsDetailRequestParam>& param) = 0;
    // The table the topic's items belong to: 0 news, 1 topic, 2 collected.
    virtual void setCellType(int64_t type) = 0;
};
