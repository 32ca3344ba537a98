#pragma once

#include "net/NUV_BaseRes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// One row of an older news list.
class NUV_ZHZiXunData : public platform::Object {
    APP_OBJECT(NUV_ZHZiXunData, platform::Object)
public:
    std::string titleID;
    std::string time;
    std::string title;

protected:
    NUV_ZHZiXunData() = default;
    void init() {}
};

// A page of an older news column (6, 6001): the column's type and its rows in the answer's order.
class NUV_ZHZiXunRes : public NUV_BaseRes {
    APP_OBJECT(NUV_ZHZiXunRes, NUV_BaseRes)
public:
    std::optional<std::string> type;
    std::vector<std::shared_ptr<NUV_ZHZiXunData>> newsArray;

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_ZHZiXunRes() = default;
    void init() {}
};
