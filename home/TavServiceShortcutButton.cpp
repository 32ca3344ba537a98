#include "home/TavServiceShortcutButton.h"

#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/Text.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

#include <cmath>

namespace {
constexpr double kSecondsPerDay = 60 * 60 * 24;
}

void TavServiceShortcutButton::initWithFrame(const platform::Rect& frame) {
    NUV_imgLabelButton::initWithFrame(frame);
    deadlineMarkLabel = platform::ui::Label::create();
    deadlineMarkLabel->setTextAlignment(platform::TextAlignment::Center);
    deadlineMarkLabel->setFont(platform::Font::systemFont(10));
    deadlineMarkLabel->setTextColor(platform::Color::whiteColor());
    addSubview(deadlineMarkLabel);
}

void TavServiceShortcutButton::setExpirationDate(const std::string& expiration, const std::string& serverDate) {
    std::optional<platform::Date> expires, today;
    if (!expiration.empty() && !serverDate.empty()) {
        expires = platform::DateFormatter::parse(expiration, "yyyyMMdd");
        today = platform::DateFormatter::parse(serverDate, "yyyyMMdd");
    }
    if (!expires || !today) {
        setDeadLabelText("", platform::Color::clearColor());
        return;
    }
    const auto days = int64_t(std::trunc(expires->secondsSince(*today) / kSecondsPerDay));
    if (days < 0)
        setDeadLabelText(kExpiredText, NUV_HexToUIColor::nuv_colorWithHexString(kMarkColor));
    else if (days <= kWarningDays)
        setDeadLabelText(platform::text::format(kExpiresInFormat, days + 1),
                         NUV_HexToUIColor::nuv_colorWithHexString(kMarkColor));
    else
        setDeadLabelText("", platform::Color::clearColor());
}

void TavServiceShortcutButton::setDeadLabelText(const std::string& text, const platform::Color& backColor) {
    deadlineMarkLabel->setAdjustsFontSizeToFitWidth(true);
    const platform::Rect title = label()->frame();
    deadlineMarkLabel->setFrame(platform::Rect(title.origin.x, 0, title.size.width, imageView_->frame().origin.y - 1));
    deadlineMarkLabel->layer()->setCornerRadius(5);
    deadlineMarkLabel->setClipsToBounds(true);
    deadlineMarkLabel->setText(text);
    deadlineMarkLabel->setBackgroundColor(backColor);
}
