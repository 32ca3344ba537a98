/*
 * Builds the main tab bar's tint, item font and title attributes from NUV_Skin lookups, made
 * afresh on each call. Both attribute sets come from itemAttributes, so they share one font and
 * differ only in colour; the tint and the selected title read the same key and therefore match.
 */
#include "skin/UQ_MainTabbarTheme.h"

#include "skin/NUV_Skin.h"
#include "widgets/UIFont+NUV_FontHandle.h"

namespace {

platform::TextAttributes itemAttributes(const char* colorKey) {
    platform::TextAttributes attributes;
    attributes.font = UQ_MainTabbarTheme::tabbarItemFont();
    attributes.foregroundColor = NUV_Skin::color(colorKey);
    return attributes;
}

} // namespace

std::optional<platform::Color> UQ_MainTabbarTheme::tintColor() { return NUV_Skin::color("TabBar_Color_SelectText"); }

platform::Font UQ_MainTabbarTheme::tabbarItemFont() {
    return NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Two"), NUV_Skin::FontSize("FontSize_5"));
}

platform::TextAttributes UQ_MainTabbarTheme::tabbarItemNormalAttributes() {
    return itemAttributes("TabBar_Color_NolText");
}

platform::TextAttributes UQ_MainTabbarTheme::tabbarItemSelectedAttributes() {
    return itemAttributes("TabBar_Color_SelectText");
}
