#pragma once

#include <cstdint>
#include <string>

// The opener of the search's quote-list mode: told of each security the user adds there.
class NUV_KeyBoardDelegate {
public:
    virtual ~NUV_KeyBoardDelegate() = default;
    virtual void NUV_KeyBoardTGAddStock(const std::string& /*code*/, const std::string& /*name*/,
                                        int64_t /*marketCode*/) {}
};
