#pragma once

// What the split files of NUV_FSKLineVerViewController share: the names it keeps in one place, its skin colours and
// the localised titles of its bars.

#include "foundation/NUV_LocalizedText.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace detail_screen {

// The user default that says margin trading is open on this device.
inline constexpr const char* kRZRQStatusKey = "bRZRQStatus";
inline constexpr const char* kConstituentCellIdentifier = "cellReuseIdentifier_hs";

inline std::shared_ptr<UQ_SkinCollector> colorOf(const std::string& key) {
    return UQ_SkinCollector::colorCollector(key);
}

inline std::vector<std::string> localized(std::initializer_list<const char*> keys) {
    std::vector<std::string> texts;
    for (const char* key : keys) texts.push_back(NUV_LocalizedText(key));
    return texts;
}

// The bars' titles, in bar order.
inline std::vector<std::string> periodTitles() {
    return localized({"HQ_GGXQ_Seg_FS", "HQ_GGXQ_Seg_RK", "HQ_GGXQ_Seg_ZK", "HQ_GGXQ_Seg_YK", "HQ_GGXQ_Seg_FZ"});
}
inline std::vector<std::string> minuteTitles() {
    return localized({"HQ_GGXQ_Seg_5FK", "HQ_GGXQ_Seg_15FK", "HQ_GGXQ_Seg_30FK", "HQ_GGXQ_Seg_60FK"});
}
inline std::vector<std::string> sidePanelTitles() { return localized({"HQ_GGXQ_Seg_WD", "HQ_GGXQ_Seg_MX"}); }
inline std::vector<std::string> constituentTitles() {
    return localized({"HQ_GGXQ_Seg_CFGZF", "HQ_GGXQ_Seg_CFGDF", "HQ_GGXQ_Seg_CFGZL"});
}

// The constituents list: ten rows of 53 scaled points and a bit more, multiplied in single precision.
inline double constituentsListHeight() {
    return design_scale::widthRatio() < 1 ? 545.9 : double(float(design_scale::ratioScaled(53)) * 10.3f);
}

} // namespace detail_screen
