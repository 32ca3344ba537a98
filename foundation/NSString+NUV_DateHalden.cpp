#include "foundation/NSString+NUV_DateHalden.h"

#include "platform/core/Text.h"

namespace text = platform::text;

namespace NUV_DateHalden {

std::string nuv_unitString(const std::optional<std::string>& textValue) {
    const float x = text::floatValue(textValue.value_or(""));
    // The divisions stay in single precision, so the digits match what the quote screens have always shown.
    if (x > 100000000.0f) return text::format("%.2f亿", x / 100000000.0f);
    if (x > 10000.0f) return text::format("%.2f万", x / 10000.0f);
    return text::format("%.2f", x);
}

std::string nuv_dateHalden(const std::optional<std::string>& textValue) {
    if (!textValue || textValue->empty()) return "--";
    return text::format("%.4f", text::floatValue(*textValue) / 10.0);
}

} // namespace NUV_DateHalden
