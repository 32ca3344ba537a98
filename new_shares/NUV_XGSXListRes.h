#pragma once

#include "net/NUV_BaseRes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class NUV_XGSXListData;

// A page of a new-share list (6, 6015): one row per element of "news", in the answer's order; no rows at all (not
// an empty list) when "news" is missing, empty or not a list.
class NUV_XGSXListRes : public NUV_BaseRes {
    APP_OBJECT(NUV_XGSXListRes, NUV_BaseRes)
public:
    std::optional<std::string> time;
    std::optional<std::vector<std::shared_ptr<NUV_XGSXListData>>> newsArray;
    // Whether the body read as a JSON object: a list page that came garbled is no answer, though the framework
    // hands it over as one.
    bool bodyRead = false;

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;
    // One row from one element of "news".
    static std::shared_ptr<NUV_XGSXListData> row(const platform::Value& element);

protected:
    NUV_XGSXListRes() = default;
    void init() {}
};
