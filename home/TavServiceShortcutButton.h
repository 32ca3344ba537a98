#pragma once

#include "widgets/NUV_imgLabelButton.h"

#include <memory>
#include <string>

// A service of the user centre: an icon above a one-line title, and above the icon a mark telling how soon the
// user's right to the service runs out. Laid out as the image-and-label button with a smaller icon. Main thread
// only.
class TavServiceShortcutButton : public NUV_imgLabelButton {
    APP_OBJECT(TavServiceShortcutButton, NUV_imgLabelButton)
public:
    static constexpr const char* kExpiredText = "已过期";
    static constexpr const char* kExpiresInFormat = "%ld天后过期";
    static constexpr const char* kMarkColor = "FF7373";
    // Marks from this many days before the expiry on.
    static constexpr int64_t kWarningDays = 14;

    void initWithFrame(const platform::Rect& frame) override;

    // Both "yyyyMMdd" in the device's zone: "已过期" once past, the days left counting today within two weeks,
    // nothing further out. An empty text, or one that is no such date, clears the mark.
    void setExpirationDate(const std::string& expiration, const std::string& serverDate);
    // Shows the mark in the band above the icon.
    void setDeadLabelText(const std::string& text, const platform::Color& backColor);

    std::shared_ptr<platform::ui::Label> deadlineMarkLabel;

protected:
    TavServiceShortcutButton() = default;
    double iconShare() const override { return 0.6; }
};
