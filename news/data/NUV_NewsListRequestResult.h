#pragma once

#include "news/data/NUV_BaseNewsListModel.h"

#include <memory>
#include <vector>

// A list or watch-list reply: its "news" items.
class NUV_NewsListRequestResult : public platform::Object {
    APP_OBJECT(NUV_NewsListRequestResult, platform::Object)
public:
    std::vector<std::shared_ptr<NUV_BaseNewsListModel>> news;

    static const platform::json::Fields<NUV_NewsListRequestResult>& fields();

protected:
    NUV_NewsListRequestResult() = default;
    void init() {}
};
