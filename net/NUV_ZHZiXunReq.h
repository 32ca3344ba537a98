#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// A page of a news column or of the news of chosen stocks (6, 6001): the column type, the codes and the index
// range make the file part of the path.
class NUV_ZHZiXunReq : public NUV_BaseReq {
    APP_OBJECT(NUV_ZHZiXunReq, NUV_BaseReq)
public:
    // The call's function group and function.
    static constexpr int16_t kMainFun = 6;
    static constexpr int16_t kSlaveFun = 6001;

    std::optional<std::string> newsFunTypeString;
    int64_t startIndex = -1;
    int64_t endIndex = -1;
    std::string codeString;
    std::optional<std::string> packageParameterWithVersion(int64_t) override;

protected:
    NUV_ZHZiXunReq() = default;
    void init();
};
