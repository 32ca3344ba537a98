/*
 * Turns quote values into display texts and colours. Numbers become text through textOf, gain a
 * plus through withSign when positive, and get their percent sign last. Colours start from a
 * number or a difference whose sign selects one of three skin keys, so the actual colours are
 * defined by the skin. The overloads with bFormat let the placeholder through unchanged, and those
 * without it make no such test.
 */
#include "foundation/NUV_PublicMethod.h"

#include "foundation/NSString+NUV_Manage.h"
#include "platform/core/Text.h"
#include "quote_protocol/NFloat.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"

namespace text = platform::text;

namespace {

constexpr const char* kPlaceholder = "--";

// Null becomes the empty text and not "--", so the placeholder tests below do not match it.
std::string textOf(const std::shared_ptr<NFloat>& value, bool bFormat) {
    if (!value) return "";
    return bFormat ? value->toStringFormat() : value->toString();
}

std::string withSign(const std::string& value) {
    // The parsed number decides on the sign, but the text is kept as written: "1.50" becomes
    // "+1.50" with its trailing zero, while "0.00" and "-0.3" stay as they are.
    return text::floatValue(value) > 0 ? text::format("%@%@", "+", value) : value;
}

// The key of the sign of a difference: rise, fall or no change.
const char* keyBySign(double difference, const char* up, const char* down, const char* normal) {
    if (difference > 0) return up;
    if (difference < 0) return down;
    // Zero ends here, so an unchanged price has a key of its own.
    return normal;
}

// A missing value is parsed like an empty text, so a colour is still chosen for it.
double valueOf(const std::optional<std::string>& value) { return text::floatValue(value.value_or("")); }

double differenceOf(const std::optional<std::string>& value, const std::optional<std::string>& base) {
    // Both sides are widened to double first, so the subtraction itself is done in double.
    return double(text::floatValue(value.value_or(""))) - double(text::floatValue(base.value_or("")));
}

// Hands back a collector made from the key, not a finished colour. A value of 10.5 against a base
// of 10 gives 0.5 and the Up key; 9.5 gives -0.5 and the Down key.
std::shared_ptr<UQ_SkinCollector> changeColor(double difference) {
    return UQ_SkinCollector::skinCollectorWithCollectorKey(
        keyBySign(difference, "HangQing_Color_ZDZUp", "HangQing_Color_ZDZDown", "HangQing_Color_ZDZNormal"),
        UQ_SkinResolverTypeColor);
}

// Unlike changeColor, this asks the skin for the colour at once, and the result may be empty.
std::optional<platform::Color> klineColor(double difference) {
    return NUV_Skin::color(
        keyBySign(difference, "HangQing_Color_KLineRed", "HangQing_Color_KLineGreen", "HangQing_Color_KLineTechWhite"));
}

} // namespace

std::string NUV_PublicMethod::stringFormatPrefix(const std::string& value) { return withSign(value); }

std::string NUV_PublicMethod::stringFormatPrefix(const std::shared_ptr<NFloat>& value) {
    return withSign(textOf(value, false));
}

// The sign is settled before "%" is added: "2.5" becomes "+2.5%".
std::string NUV_PublicMethod::stringFormatPrefixAndPercent(const std::string& value) { return withSign(value) + "%"; }

std::string NUV_PublicMethod::stringFormatPrefixAndPercent(const std::shared_ptr<NFloat>& value) {
    return stringFormatPrefixAndPercent(textOf(value, false));
}

std::string NUV_PublicMethod::stringByAppendingPercent(const std::string& value) { return value + "%"; }

std::string NUV_PublicMethod::stringByAppendingPercent(const std::shared_ptr<NFloat>& value) {
    return textOf(value, false) + "%";
}

std::string NUV_PublicMethod::stringFormatPrefix(const std::string& value, bool bFormat) {
    if (bFormat && value == kPlaceholder) return value;
    return withSign(value);
}

std::string NUV_PublicMethod::stringFormatPrefix(const std::shared_ptr<NFloat>& value, bool bFormat) {
    return stringFormatPrefix(textOf(value, bFormat), bFormat);
}

std::string NUV_PublicMethod::stringFormatPrefixAndPercent(const std::string& value, bool bFormat) {
    // Without this test the placeholder would come out as "--%".
    if (bFormat && value == kPlaceholder) return value;
    return stringFormatPrefixAndPercent(value);
}

std::string NUV_PublicMethod::stringFormatPrefixAndPercent(const std::shared_ptr<NFloat>& value, bool bFormat) {
    // bFormat serves twice: it selects the text form of the number, then lets a placeholder in
    // that text pass.
    return stringFormatPrefixAndPercent(textOf(value, bFormat), bFormat);
}

std::string NUV_PublicMethod::stringByAppendingPercent(const std::string& value, bool bFormat) {
    if (bFormat && value == kPlaceholder) return value;
    return value + "%";
}

std::string NUV_PublicMethod::stringByAppendingPercent(const std::shared_ptr<NFloat>& value, bool bFormat) {
    return stringByAppendingPercent(textOf(value, bFormat), bFormat);
}

std::string NUV_PublicMethod::NFLoatToStringWithFormat(bool bFormat, const std::shared_ptr<NFloat>& value) {
    return textOf(value, bFormat);
}

std::string NUV_PublicMethod::changeNullStringToEmpty(const std::optional<std::string>& value) {
    return NUV_Manage::nuv_changeNullStringToEmpty(value);
}

std::string NUV_PublicMethod::checkStringToTwoHorizontalLine(const std::optional<std::string>& value) {
    return NUV_Manage::nuv_checkStringToTwoHorizontalLine(value);
}

std::optional<platform::Value> NUV_PublicMethod::checkStringNSNullString(const std::optional<platform::Value>& object) {
    return NUV_Manage::nuv_checkStringNSNullString(object);
}

bool NUV_PublicMethod::checkObjectNSNull(const std::optional<platform::Value>& object) {
    // An absent object gives false; the answer is true for an object that is present and holds
    // null.
    return object && object->isNull();
}

std::shared_ptr<UQ_SkinCollector> NUV_PublicMethod::getColorWithValueString(const std::optional<std::string>& value) {
    return changeColor(valueOf(value));
}

// The difference is value minus base, so swapping the arguments swaps the rise and fall colours.
std::shared_ptr<UQ_SkinCollector> NUV_PublicMethod::getColorWithValueString(const std::optional<std::string>& value,
                                                                            const std::optional<std::string>& base) {
    return changeColor(differenceOf(value, base));
}

std::optional<platform::Color> NUV_PublicMethod::getKLineColorWithValueString(const std::optional<std::string>& value) {
    return klineColor(valueOf(value));
}

std::optional<platform::Color> NUV_PublicMethod::getKLineColorWithValueString(const std::optional<std::string>& value,
                                                                              const std::optional<std::string>& base) {
    return klineColor(differenceOf(value, base));
}

std::optional<platform::Color>
NUV_PublicMethod::getHangQingListMarkBackColorWithMarkCode(const std::optional<std::string>& markCode) {
    if (!markCode) return std::nullopt;
    // The tag must match exactly, case included: "HK" finds its colour, "hk" finds none. The
    // comparison is with a std::string, so it compares characters and not pointers.
    static const std::pair<const char*, const char*> kTags[] = {{"R", "HangQing_Color_ListMarkR"},
                                                                {"US", "HangQing_Color_ListMarkUS"},
                                                                {"HK", "HangQing_Color_ListMarkHK"},
                                                                {"HGT", "HangQing_Color_ListMarkHGT"},
                                                                {"SGT", "HangQing_Color_ListMarkSGT"}};
    for (const auto& [tag, key] : kTags)
        if (*markCode == tag) return NUV_Skin::color(key);
    return std::nullopt;
}
