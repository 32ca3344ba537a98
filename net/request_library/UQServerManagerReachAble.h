#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Gives the base address of the next station serving a main function when a request fails.
class UQServerManagerReachAble {
public:
    virtual ~UQServerManagerReachAble() = default;
    // Nothing or the empty text when no station is left.
    virtual std::optional<std::string> switchUrlPathWithMainFun(int64_t mainFun) = 0;
};
