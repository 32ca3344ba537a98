#pragma once

#include "news/data/NUV_NewsListTZRLModel.h"

#include <memory>
#include <vector>

// The investment calendar: today's items and the others.
class NUV_NewsListRequestResultTZRL : public platform::Object {
    APP_OBJECT(NUV_NewsListRequestResultTZRL, platform::Object)
public:
    std::vector<std::shared_ptr<NUV_NewsListTZRLModel>> todayNews;
    std::vector<std::shared_ptr<NUV_NewsListTZRLModel>> elseNews;

    static const platform::json::Fields<NUV_NewsListRequestResultTZRL>& fields();

protected:
    NUV_NewsListRequestResultTZRL() = default;
    void init() {}
};
