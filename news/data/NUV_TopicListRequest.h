#pragma once

#include "news/data/NUV_NewsBaseRrequest.h"

#include <optional>
#include <string>

// A topic page: one query parameter, "topic".
class NUV_TopicListRequest : public NUV_NewsBaseRrequest {
    APP_OBJECT(NUV_TopicListRequest, NUV_NewsBaseRrequest)
public:
    std::optional<std::string> topic;

    std::string requestURL() const override { return "/api/news20/topic"; }
    platform::Value requestParameters() const override;

protected:
    NUV_TopicListRequest() = default;
    void init() {}
};
