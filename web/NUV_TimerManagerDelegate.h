#pragma once

#include <string>

// Told the name of a trade time-out that has fired ("ptjy" or "rzrq").
class NUV_TimerManagerDelegate {
public:
    virtual ~NUV_TimerManagerDelegate() = default;
    virtual void NUV_TimerManagerTimeout(const std::string& timerName) = 0;
};
