/*
 * Turns dates into text and text into dates through an ICU SimpleDateFormat kept between calls.
 * The setters only store the pattern, zone and locale; string() and date() both go through impl(),
 * which compares those settings with the ones the kept formatter was built from and renews what
 * differs. Both methods are const yet may rewrite that cache, so calls on one formatter must not
 * overlap across threads.
 */
#include "platform/core/DateFormatter.h"

#include "platform/core/Device.h"

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cmath>

namespace platform {

// The ICU formatter, rebuilt when the pattern, locale or zone changes.
struct DateFormatter::Impl {
    std::unique_ptr<icu::SimpleDateFormat> format;
    // The settings that format was built from; an empty builtZone means no zone has been applied
    // to it yet.
    std::string builtPattern, builtLocale, builtZone;
};

DateFormatter::DateFormatter(std::string pattern) : pattern_(std::move(pattern)) {}

DateFormatter::DateFormatter(std::string pattern, TimeZone zone, std::string locale)
    : pattern_(std::move(pattern)), zone_(std::move(zone)), locale_(std::move(locale)) {}

DateFormatter::~DateFormatter() = default;

void DateFormatter::setPattern(std::string pattern) { pattern_ = std::move(pattern); }
void DateFormatter::setTimeZone(std::optional<TimeZone> zone) { zone_ = std::move(zone); }
void DateFormatter::setLocale(std::string locale) { locale_ = std::move(locale); }
std::string DateFormatter::locale() const { return locale_.empty() ? Device::localeIdentifier() : locale_; }

DateFormatter::Impl& DateFormatter::impl() const {
    if (!impl_) impl_ = std::make_unique<Impl>();
    const std::string loc = locale();
    const TimeZone zone = zone_ ? *zone_ : Clock::localTimeZone();
    const std::string zoneId = zone.identifier();
    if (!impl_->format || impl_->builtPattern != pattern_ || impl_->builtLocale != loc) {
        UErrorCode status = U_ZERO_ERROR;
        auto f = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString::fromUTF8(pattern_),
                                                         icu::Locale::createCanonical(loc.c_str()), status);
        if (U_FAILURE(status)) {
            // The previous formatter goes too, or it would keep answering for the earlier
            // settings; callers take a null format as no result.
            impl_->format.reset();
            return *impl_;
        }
        // The Gregorian calendar throughout, whatever the locale's own.
        status = U_ZERO_ERROR;
        auto* cal = new icu::GregorianCalendar(icu::Locale::createCanonical(loc.c_str()), status);
        if (U_SUCCESS(status))
            f->adoptCalendar(cal);
        else
            delete cal;
        // Has to follow adoptCalendar(): strictness is stored in the calendar as well, and a new
        // calendar starts out lenient.
        f->setLenient(false);
        impl_->format = std::move(f);
        impl_->builtPattern = pattern_;
        impl_->builtLocale = loc;
        // A rebuilt formatter does not carry the zone set on the one before it, so this makes the
        // next step apply it again.
        impl_->builtZone.clear();
    }
    if (impl_->builtZone != zoneId) {
        impl_->format->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneId)));
        impl_->builtZone = zoneId;
    }
    return *impl_;
}

std::string DateFormatter::string(Date date) const {
    if (pattern_.empty()) return "";
    auto& i = impl();
    if (!i.format) return "";
    icu::UnicodeString out;
    // ICU counts in milliseconds: 1.5 seconds is passed as 1500.
    i.format->format(UDate(date.secondsSince1970 * 1000.0), out);
    std::string text;
    out.toUTF8String(text);
    return text;
}

std::optional<Date> DateFormatter::date(const std::string& text) const {
    if (pattern_.empty() || text.empty()) return std::nullopt;
    auto& i = impl();
    if (!i.format) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    // A copy keeps the zone and strictness but leaves the formatter's own calendar untouched by
    // the parse.
    std::unique_ptr<icu::Calendar> cal(i.format->getCalendar()->clone());
    // Fields missing from the pattern default to 2000-01-01 00:00:00 in the formatter's zone.
    cal->clear();
    cal->set(2000, UCAL_JANUARY, 1, 0, 0, 0);
    const icu::UnicodeString input = icu::UnicodeString::fromUTF8(text);
    icu::ParsePosition pos(0);
    i.format->parse(input, *cal, pos);
    // A parse can stop early without an error: "2026-03-02x" under "yyyy-MM-dd" ends at index 10
    // of 11 and is refused.
    if (pos.getErrorIndex() >= 0 || pos.getIndex() != input.length()) return std::nullopt;
    UDate ms = cal->getTime(status);
    // The strict calendar checks ranges while computing the time, so 30 February fails here.
    if (U_FAILURE(status)) return std::nullopt;
    return Date{ms / 1000.0};
}

std::string DateFormatter::format(Date date, const std::string& pattern) { return DateFormatter(pattern).string(date); }

std::optional<Date> DateFormatter::parse(const std::string& text, const std::string& pattern) {
    return DateFormatter(pattern).date(text);
}

} // namespace platform
