#include "station/sites/SiteProfile.h"

#include <algorithm>

namespace station {

bool SiteProfile::serves(int siteType) const {
    return std::find(siteTypes.begin(), siteTypes.end(), siteType) != siteTypes.end();
}

std::string SiteProfile::moduleText() const {
    std::string text;
    for (int t : siteTypes) text += (text.empty() ? "" : "_") + std::to_string(t);
    return text;
}

} // namespace station
