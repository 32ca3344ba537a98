#pragma once

// What the configurable framework home page asks of the rolling news list it may be given: the list's timed
// reload and its roll, started while the page shows and stopped when it goes.
class HomeRollNewsList {
public:
    virtual ~HomeRollNewsList() = default;
    virtual void startRegularTimeRefresh() = 0;
    virtual void stopRegularTimeRefresh() = 0;
    virtual void startInformationLoop() = 0;
    virtual void stopInformationLoop() = 0;
};
