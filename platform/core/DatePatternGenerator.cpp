/*
 * Asks ICU's pattern generator for the date pattern a locale prefers for a skeleton, and hands the
 * skeleton back unchanged when ICU reports a failure.
 */
#include "platform/core/DatePatternGenerator.h"

#include "platform/core/Device.h"

#include <unicode/dtptngen.h>
#include <unicode/locid.h>

#include <memory>

namespace platform {

std::string DatePatternGenerator::bestPattern(const std::string& skeleton, const std::string& locale) {
    // Resolved on each call, so a later change of the device locale takes effect.
    const std::string loc = locale.empty() ? Device::localeIdentifier() : locale;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(icu::Locale::createCanonical(loc.c_str()), status));
    if (U_FAILURE(status) || !generator) return skeleton;
    status = U_ZERO_ERROR;
    icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString::fromUTF8(skeleton), status);
    if (U_FAILURE(status)) return skeleton;
    std::string out;
    pattern.toUTF8String(out);
    return out;
}

} // namespace platform
