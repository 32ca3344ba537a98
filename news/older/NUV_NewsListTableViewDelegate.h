#pragma once

#include <memory>

namespace platform {
class Object;
}

// What the older news list tells its owner: a tapped row's item (an older news row or a new-share row), and the
// pulls. An owner without the pull methods leaves the list refreshing until it ends the pull.
class NUV_NewsListTableViewDelegate {
public:
    virtual ~NUV_NewsListTableViewDelegate() = default;
    virtual void newsListTableViewClick(const std::shared_ptr<platform::Object>& item) = 0;
    virtual void startPullDownRefreshAction() {}
    virtual void startPullUpRefreshAction() {}
};
