#pragma once

#include "net/NUV_BaseRes.h"

#include <memory>
#include <string>
#include <vector>

// One new share of the new-share news: its name and its issue date, as the service sends them.
class NUV_XinGuZiXunData : public platform::Object {
    APP_OBJECT(NUV_XinGuZiXunData, platform::Object)
public:
    std::string zqmc;
    std::string fxrq;

protected:
    NUV_XinGuZiXunData() = default;
    void init() {}
};

// The new-share news (6, 6002): one row per element of "stock", in the answer's order.
class NUV_XinGuZiXunRes : public NUV_BaseRes {
    APP_OBJECT(NUV_XinGuZiXunRes, NUV_BaseRes)
public:
    std::string code;
    std::string message;
    std::vector<std::shared_ptr<NUV_XinGuZiXunData>> stockArray;

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_XinGuZiXunRes() = default;
    void init() {}
};
