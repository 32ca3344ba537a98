#include "foundation/NSString+NUV_QSTDifferentSwitch.h"

#include "foundation/NUV_LocalizedText.h"

namespace NUV_QSTDifferentSwitch {

std::string nuv_characterDisplayQSTDiffWithKey(const std::string& key) {
    const std::string editionKey = key + kEditionSuffix;
    std::string text = NUV_LocalizedText(editionKey);
    // A missing entry comes back as its own key.
    if (text == editionKey) return NUV_LocalizedText(key);
    return text;
}

} // namespace NUV_QSTDifferentSwitch
