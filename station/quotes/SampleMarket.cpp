#include "station/quotes/SampleMarket.h"

namespace station {

SampleMarket::SampleMarket(uint64_t seed) : seed_(seed) { build(); }

const Security* SampleMarket::find(int marketId, const std::string& code) const {
    auto it = byCode_.find({marketId, code});
    if (it == byCode_.end() && marketId == 3) {
        // Market 3 stands for Shanghai and Shenzhen together.
        it = byCode_.find({2, code});
        if (it == byCode_.end()) it = byCode_.find({1, code});
    }
    return it == byCode_.end() ? nullptr : &securities_[it->second];
}

const Sector* SampleMarket::sector(const std::string& code) const {
    for (auto& s : sectors_)
        if (s.code == code) return &s;
    return nullptr;
}

std::vector<size_t> SampleMarket::constituents(const std::string& key) const {
    std::vector<size_t> out;
    for (size_t i = 0; i < securities_.size(); ++i) {
        const auto& s = securities_[i];
        if (s.codeType != 1) continue;
        if ((key == "sh#000001" && s.marketId == 2) || (key == "sz#399001" && s.marketId == 1) ||
            (key == "sz#399006" && s.marketId == 1 && s.code.rfind("300", 0) == 0))
            out.push_back(i);
    }
    return out;
}

} // namespace station
