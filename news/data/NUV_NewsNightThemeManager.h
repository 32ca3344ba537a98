#pragma once

#include "platform/graphics/Color.h"

#include <memory>
#include <string>

class UQ_SkinCollector;

// The news night and big-font modes, kept in the user defaults apart from the app's skin and read afresh on every
// question, and the colours and button images that follow the night mode.
class NUV_NewsNightThemeManager {
public:
    static constexpr const char* kNightModeKey = "kNewsNightModelState";
    static constexpr const char* kFontModeKey = "kNewsFontModelNormal";
    // Posted (no object) after each change of the night mode.
    static constexpr const char* kNightModeStateSwitchNotification = "kNightModeStateSwitchNotification";

    static void saveNightModeState(bool night);
    static bool isNightMode();
    static void saveFontState(bool big);
    static bool isBigFontMode();
    static platform::Color webviewBgColorWithNightMode(bool night);
    static platform::Color listBgColorWithNightMode(bool night);
    static platform::Color listViewBackGroundColor();
    static platform::Color cellSeparatorColorWithNightMode(bool night);
    static platform::Color cellSeparatorColor();
    static platform::Color topicHeaderViewBackGroundColor();
    static platform::Color topicHeaderLabelTextColor();
    static platform::Color newsTimeColor();
    // Chosen by the stored night mode, whatever the argument.
    static platform::Color newsTimeColorWithNightMode(bool night);
    static std::string nightModeButtonImageName();
    static std::string fontButtonImageName();
    // Read and unread colours follow the app's skin.
    static std::shared_ptr<UQ_SkinCollector> newsTitleColorWithReadFlag(bool read);
    static std::shared_ptr<UQ_SkinCollector> newsContentColorWithReadFlag(bool read);
    static platform::Color fsnewsTitleColorWithReadFlag(bool read);
};
