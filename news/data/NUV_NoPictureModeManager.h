#pragma once

#include "platform/core/Date.h"

#include <cstdint>

// The no-picture mode for cellular networks and the rule for offering it: due on a cellular network while the
// mode is off, once every seven whole days when the user ticked the prompt's check box.
class NUV_NoPictureModeManager {
public:
    static constexpr const char* kNoPictureModeKey = "kNoPictureMode";
    static constexpr const char* kCheckBoxKey = "kHasChoiceCheckbox";
    static constexpr const char* kDateKey = "kNoPictureModeDate";

    static void saveNoPictureModeState(bool on);
    static bool isNoPictureMode();
    static void saveCheckBoxState(bool ticked);
    static bool hasChoicedNoPictureMode();
    static void saveLastShowAlertDate();
    static platform::Date lastShowAlertDate();
    static bool hasPastOneWeek();
    // Records the prompt as due now when it answers YES.
    static bool shouldShowNoPictureModeAlert();
    // The prompt's answer: button 1 turns the mode on, any other off; the check box is cleared.
    static void handleAlertAnswer(int64_t buttonIndex);
};
