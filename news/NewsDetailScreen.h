#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class NUV_NewsDetailRequestParam;

// What a news list sets on the detail page it makes by class name ("NUV_NewsDetailViewController") before it
// pushes it; the detail page implements it.
class NewsDetailScreen {
public:
    static constexpr const char* kClassName = "NUV_NewsDetailViewController";

    virtual ~NewsDetailScreen() = default;
    virtual void setReqParam(const std::shared_ptr<NUV_NewsDetailRequestParam>& param) = 0;
    // The table the item belongs to: 0 news, 1 topic, 2 collected.
    virtual void setCellType(int64_t type) = 0;
    virtual void setSourceList(int64_t source) = 0;
    // Run after the user uncollected the item on the page; a list that shows collected items reloads on it.
    virtual void setCollectCallBackBlock(std::function<void()> block) { (void)block; }
};
