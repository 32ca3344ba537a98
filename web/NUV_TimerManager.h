#pragma once

#include "platform/core/Object.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class NUV_Timer;
class NUV_TimerManagerDelegate;

// The trade pages' named one-shot time-outs ("ptjy" ordinary, "rzrq" margin trading). The pages start, reset and
// stop them through page commands; the settings restart a running one with a new interval; a fired one is told to
// the delegate, the trade screen whose view loaded last. A fired or stopped timer stays under its name but is no
// longer valid, so only "start" revives it. One per launch; main thread only.
class NUV_TimerManager : public platform::Object {
    APP_OBJECT(NUV_TimerManager, platform::Object)

public:
    static std::shared_ptr<NUV_TimerManager> getInstance();

    // Stops a timer running under the name and starts a new one of that many seconds (0: one that never fires);
    // an empty name is ignored.
    void start(int64_t seconds, const std::string& timerName);
    // A valid timer of the name starts again with its own interval (whole seconds).
    void resetTimeWithName(const std::string& timerName);
    // A valid timer of the name starts again with the new interval, its fraction cut off.
    void upDateTimeWithName(const std::string& timerName, double timerInterval);
    // Stops the timer of the name; the entry stays.
    void stopWithName(const std::string& timerName);
    // A timer fired: the delegate hears its name.
    void timeout(const std::string& timerName);
    const std::map<std::string, std::shared_ptr<NUV_Timer>>& getTimerDic() const { return timerDic_; }

    std::weak_ptr<NUV_TimerManagerDelegate> delegate;

protected:
    NUV_TimerManager() = default;

private:
    std::shared_ptr<NUV_Timer> validTimer(const std::string& timerName) const;

    std::map<std::string, std::shared_ptr<NUV_Timer>> timerDic_;
};
