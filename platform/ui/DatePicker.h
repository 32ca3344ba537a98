#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Date.h"
#include "platform/ui/Control.h"

#include <optional>
#include <string>

namespace platform::ui {

enum class DatePickerMode { Time = 0, Date = 1, DateAndTime = 2, CountDownTimer = 3 };

// The system date picker: wheels for a date, a time or both, in a locale and a time zone (the clock's local zone
// unless set). Its date stays between the minimum and the maximum. Setting the date in code sends nothing; a
// person turning the wheels (pickDate) sends value changed.
class DatePicker : public Control {
    APP_OBJECT(DatePicker, Control, "UIDatePicker")

public:
    static constexpr double kHeight = 216;

    void initWithFrame(const Rect& frame) override;

    DatePickerMode datePickerMode() const { return mode_; }
    void setDatePickerMode(DatePickerMode mode);
    // A locale identifier such as "zh_CN"; empty: the device's.
    const std::string& locale() const { return locale_; }
    void setLocale(const std::string& locale);
    const std::optional<TimeZone>& timeZone() const { return timeZone_; }
    void setTimeZone(const std::optional<TimeZone>& zone);

    Date date() const { return date_; }
    void setDate(Date date, bool animated = false);
    const std::optional<Date>& minimumDate() const { return minimumDate_; }
    void setMinimumDate(const std::optional<Date>& date);
    const std::optional<Date>& maximumDate() const { return maximumDate_; }
    void setMaximumDate(const std::optional<Date>& date);
    int64_t minuteInterval() const { return minuteInterval_; }
    void setMinuteInterval(int64_t interval);
    double countDownDuration() const { return countDownDuration_; }
    void setCountDownDuration(double seconds) { countDownDuration_ = seconds; }

    // What a person turning the wheels does: the date, kept within the limits, then value changed when it moved.
    void pickDate(Date date);
    // The selection as the wheels show it.
    std::string displayText() const;

    Size sizeThatFits(Size size) const override;
    void drawRect(const Rect& rect) override;

protected:
    DatePicker() = default;

private:
    Date clamped(Date date) const;

    DatePickerMode mode_ = DatePickerMode::DateAndTime;
    std::string locale_;
    std::optional<TimeZone> timeZone_;
    Date date_;
    std::optional<Date> minimumDate_;
    std::optional<Date> maximumDate_;
    int64_t minuteInterval_ = 1;
    double countDownDuration_ = 0;
};

} // namespace platform::ui
