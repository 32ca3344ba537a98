/*
 * Holds a date within optional bounds and draws it as one centred line of text between two thin
 * lines. Setters store their value and ask for a redraw, and drawRect builds the text anew from
 * the mode, locale and time zone. Only pickDate reports a change to the control's actions; setDate
 * and the bound setters change the date silently.
 */
#include "platform/ui/DatePicker.h"

#include "platform/core/DateFormatter.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Layer.h"

#include <algorithm>

namespace platform::ui {

namespace {
const char* patternFor(DatePickerMode mode) {
    switch (mode) {
    case DatePickerMode::Time: return "HH:mm";
    case DatePickerMode::Date: return "yyyy-MM-dd";
    case DatePickerMode::DateAndTime: return "yyyy-MM-dd HH:mm";
    case DatePickerMode::CountDownTimer: return "";
    }
    return "";
}
} // namespace

void DatePicker::initWithFrame(const Rect& frame) {
    Control::initWithFrame(frame);
    // The band and the text are placed from the bounds, so a resize needs a fresh drawing.
    layer()->setNeedsDisplayOnBoundsChange(true);
    date_ = Clock::now();
    setBackgroundColor(Color::whiteColor());
}

void DatePicker::setDatePickerMode(DatePickerMode mode) {
    mode_ = mode;
    setNeedsDisplay();
}

void DatePicker::setLocale(const std::string& locale) {
    locale_ = locale;
    setNeedsDisplay();
}

void DatePicker::setTimeZone(const std::optional<TimeZone>& zone) {
    timeZone_ = zone;
    setNeedsDisplay();
}

Date DatePicker::clamped(Date date) const {
    if (minimumDate_ && date < *minimumDate_) date = *minimumDate_;
    // The maximum is applied last and wins if the bounds cross: minimum 10 and maximum 5 turn 7
    // into 5.
    if (maximumDate_ && date > *maximumDate_) date = *maximumDate_;
    return date;
}

void DatePicker::setDate(Date date, bool) {
    date_ = clamped(date);
    setNeedsDisplay();
}

void DatePicker::setMinimumDate(const std::optional<Date>& date) {
    minimumDate_ = date;
    // A new bound moves a date outside it at once.
    date_ = clamped(date_);
    setNeedsDisplay();
}

void DatePicker::setMaximumDate(const std::optional<Date>& date) {
    maximumDate_ = date;
    date_ = clamped(date_);
    setNeedsDisplay();
}

void DatePicker::setMinuteInterval(int64_t interval) {
    // The toolkit takes divisors of 60 from 1 to 30 only.
    if (interval >= 1 && interval <= 30 && 60 % interval == 0) minuteInterval_ = interval;
}

void DatePicker::pickDate(Date date) {
    Date old = date_;
    setDate(date);
    // Compared after clamping, so picking past the maximum while already at it sends nothing.
    if (date_ != old) sendActionsForControlEvents(ControlEventValueChanged);
}

std::string DatePicker::displayText() const {
    if (mode_ == DatePickerMode::CountDownTimer) {
        // The cast drops a started minute: 3930 gives 65, shown as 1:05 with the minutes padded
        // and the hours not.
        auto minutes = static_cast<int64_t>(countDownDuration_ / 60);
        return std::to_string(minutes / 60) + ":" + (minutes % 60 < 10 ? "0" : "") + std::to_string(minutes % 60);
    }
    DateFormatter formatter(patternFor(mode_));
    formatter.setTimeZone(timeZone_);
    formatter.setLocale(locale_);
    return formatter.string(date_);
}

Size DatePicker::sizeThatFits(Size size) const { return {size.width, kHeight}; }

void DatePicker::drawRect(const Rect&) {
    auto* context = GraphicsContext::current();
    if (!context) return;
    Rect b = bounds();
    // The selection band across the middle of the wheels.
    double band = 36;
    // With a height of 216 the lines lie at 90 and 126.
    double top = (b.size.height - band) / 2;
    context->setFillColor(Color::white(0.8));
    context->fillRect(Rect(0, top, b.size.width, 0.5));
    context->fillRect(Rect(0, top + band, b.size.width, 0.5));
    TextAttributes attributes;
    attributes.font = Font::systemFont(21);
    attributes.foregroundColor = enabled() ? Color::blackColor() : Color::white(0.6);
    AttributedString text(displayText(), attributes);
    // Measured first, since centring needs half the space left over: text 120 wide in 320 starts
    // at 100.
    Size size = TextMeasurer::current().boundingSize(text, {});
    context->drawText(text, Point{(b.size.width - size.width) / 2, (b.size.height - size.height) / 2});
}

} // namespace platform::ui
