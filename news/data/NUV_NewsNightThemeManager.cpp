#include "news/data/NUV_NewsNightThemeManager.h"

#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "platform/core/UserDefaults.h"
#include "skin/UQ_SkinCollector.h"

namespace {

platform::Color hex(const char* text) { return NUV_HexToUIColor::nuv_colorWithHexString(text); }

void store(const char* key, bool value) {
    auto& defaults = platform::UserDefaults::standard();
    defaults.set(key, value);
    defaults.synchronize();
}

constexpr uint64_t kColorResolver = 2;

} // namespace

void NUV_NewsNightThemeManager::saveNightModeState(bool night) { store(kNightModeKey, night); }

bool NUV_NewsNightThemeManager::isNightMode() { return platform::UserDefaults::standard().boolean(kNightModeKey); }

void NUV_NewsNightThemeManager::saveFontState(bool big) { store(kFontModeKey, big); }

bool NUV_NewsNightThemeManager::isBigFontMode() { return platform::UserDefaults::standard().boolean(kFontModeKey); }

platform::Color NUV_NewsNightThemeManager::webviewBgColorWithNightMode(bool night) {
    return hex(night ? "101419" : "ffffff");
}

platform::Color NUV_NewsNightThemeManager::listBgColorWithNightMode(bool night) {
    return hex(night ? "101419" : "ffffff");
}

platform::Color NUV_NewsNightThemeManager::listViewBackGroundColor() { return listBgColorWithNightMode(isNightMode()); }

platform::Color NUV_NewsNightThemeManager::cellSeparatorColorWithNightMode(bool night) {
    return hex(night ? "202125" : "E0E0E0");
}

platform::Color NUV_NewsNightThemeManager::cellSeparatorColor() {
    return cellSeparatorColorWithNightMode(isNightMode());
}

platform::Color NUV_NewsNightThemeManager::topicHeaderViewBackGroundColor() {
    return hex(isNightMode() ? "1b1c20" : "f3f3f3");
}

platform::Color NUV_NewsNightThemeManager::topicHeaderLabelTextColor() {
    return hex(isNightMode() ? "899198" : "333333");
}

// Greys that keep 3:1 against the list's day, night and header backgrounds.
platform::Color NUV_NewsNightThemeManager::newsTimeColor() { return hex(isNightMode() ? "707070" : "858585"); }

platform::Color NUV_NewsNightThemeManager::newsTimeColorWithNightMode(bool) { return newsTimeColor(); }

std::string NUV_NewsNightThemeManager::nightModeButtonImageName() {
    return isNightMode() ? "news_night_mode" : "news_day_mode";
}

std::string NUV_NewsNightThemeManager::fontButtonImageName() {
    if (isNightMode())
        return isBigFontMode() ? "holv_news_btn_bigfont_night_mode" : "holv_news_btn_smallfont_night_mode";
    return isBigFontMode() ? "holv_news_btn_bigfont_normal_mode" : "holv_news_btn_smallfont_normal_mode";
}

std::shared_ptr<UQ_SkinCollector> NUV_NewsNightThemeManager::newsTitleColorWithReadFlag(bool read) {
    return UQ_SkinCollector::skinCollectorWithCollectorKey(
        read ? "News_Content_Text_Color_Read" : "News_Content_Text_Color_No_Read", kColorResolver);
}

std::shared_ptr<UQ_SkinCollector> NUV_NewsNightThemeManager::newsContentColorWithReadFlag(bool read) {
    return newsTitleColorWithReadFlag(read);
}

platform::Color NUV_NewsNightThemeManager::fsnewsTitleColorWithReadFlag(bool read) {
    return read ? platform::Color::grayColor() : platform::Color::whiteColor();
}
