#pragma once

#include "net/NUV_BaseReq.h"

// A page of the sub-new shares: an empty packet answered in JSON. The two values live only in the path.
class NUV_CXGQuerryReq : public NUV_BaseReq {
    APP_OBJECT(NUV_CXGQuerryReq, NUV_BaseReq)
public:
    std::optional<std::string> from;  // not filled by the initialiser
    std::optional<std::string> count; // not filled by the initialiser

protected:
    NUV_CXGQuerryReq() = default;
    void init(const std::string& index, const std::string& pageCount);
};
