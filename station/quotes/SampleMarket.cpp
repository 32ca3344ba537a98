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

std::vector<const Security*> SampleMarket::codeList(int generation) const {
    std::vector<const Security*> out;
    for (size_t i = 0; i < securities_.size(); ++i) {
        const bool listed =
            generation >= kCurrentGeneration ? i != delisted_ : i < firstNewListing_ || i >= endNewListings_;
        if (listed) out.push_back(&securities_[i]);
    }
    return out;
}

std::string SampleMarket::codeListIdentity(int generation) const {
    return "station-" + std::to_string(seed_) + "-g" + std::to_string(generation);
}

std::vector<const Security*> SampleMarket::newListings() const {
    std::vector<const Security*> out;
    for (size_t i = firstNewListing_; i < endNewListings_; ++i) out.push_back(&securities_[i]);
    return out;
}

const Sector* SampleMarket::sector(const std::string& code) const {
    for (auto& s : sectors_)
        if (s.code == code) return &s;
    return nullptr;
}

const std::vector<size_t>& SampleMarket::members(const Security& index) const {
    static const std::vector<size_t> none;
    auto it = members_.find(index.index);
    return it == members_.end() ? none : it->second;
}

std::vector<size_t> SampleMarket::constituents(const std::string& key) const {
    const Security* index = key == "sh#000001"   ? find(2, "999999")
                            : key == "sz#399001" ? find(1, "399001")
                            : key == "sz#399006" ? find(1, "399006")
                                                 : nullptr;
    return index ? members(*index) : std::vector<size_t>{};
}

} // namespace station
