/*
 * The identifier is all the sender has to supply, before packaging; init sets the function numbers
 * and the path.
 */
#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// The message-centre list of the user (3, 6103).
class NUV_MessageListQueryReq : public NUV_BaseReq {
    APP_OBJECT(NUV_MessageListQueryReq, NUV_BaseReq)
public:
    std::string identifier;
    std::optional<std::string> packageBodyToJsonStringWithVersion(int64_t) override;

protected:
    NUV_MessageListQueryReq() = default;
    void init();
};
