#include "me/settings/SkinChoice.h"

#include "news/data/NUV_NewsNightThemeManager.h"
#include "platform/core/NotificationCenter.h"
#include "shell/ShellNames.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "web/NUV_TradeEntrace.h"

namespace skin_choice {

void applySkinType(int64_t type) {
    const bool night = type == kNight;
    UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(std::string(night ? "NIGHT" : "DAY"));
    NUV_Skin::setSkinType(night ? kNight : kDay);
    NUV_SettingManager::shareInstance()->writeUserDefaultDataWithKey(NUV_SettingKeys::kSKin);
    NUV_TradeEntrace::getInstance()->changeTradeSkin();
    // The news pages keep their own night mode; it follows the app's skin.
    NUV_NewsNightThemeManager::saveNightModeState(night);
}

void announceSkinChange() {
    auto& center = platform::NotificationCenter::defaultCenter();
    center.post(shell_names::kSettingSkin);
    center.post(NUV_NewsNightThemeManager::kNightModeStateSwitchNotification);
}

} // namespace skin_choice
