/*
 * Turns an optional raw quote word into display text or a colour collector. Each word is wrapped
 * in an NFloat, and NUV_PublicMethod does the formatting and the sign test. The suspended flag is
 * passed on as its bFormat argument.
 */
#include "foundation/QuoteFieldText.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Text.h"
#include "quote_protocol/NFloat.h"
#include "skin/UQ_SkinCollector.h"

namespace quote_field_text {

namespace {

std::shared_ptr<NFloat> value(int32_t word) { return NFloat::initWithValue(word); }

// Gives the unformatted text that the colour functions compare, keeping a missing word missing
// instead of turning it into zero.
std::optional<std::string> plain(Word word) {
    if (!word) return std::nullopt;
    return value(*word)->toString();
}

} // namespace

std::optional<std::string> figure(Word word, bool suspended) {
    if (!word) return std::nullopt;
    return NUV_PublicMethod::NFLoatToStringWithFormat(suspended, value(*word));
}

std::optional<std::string> signedFigure(Word word, bool suspended) {
    if (!word) return std::nullopt;
    return NUV_PublicMethod::stringFormatPrefix(value(*word), suspended);
}

std::optional<std::string> signedPercent(Word word, bool suspended) {
    if (!word) return std::nullopt;
    return NUV_PublicMethod::stringFormatPrefixAndPercent(value(*word), suspended);
}

std::optional<std::string> percent(Word word, bool suspended) {
    if (!word) return std::nullopt;
    return NUV_PublicMethod::stringByAppendingPercent(value(*word), suspended);
}

std::shared_ptr<UQ_SkinCollector> riseFallColor(Word word) {
    return NUV_PublicMethod::getColorWithValueString(plain(word));
}

std::shared_ptr<UQ_SkinCollector> colorAgainst(Word word, Word base) {
    // The sign of word minus base decides: 10.5 against 10.2 is a rise, 10.0 against 10.2 a fall.
    return NUV_PublicMethod::getColorWithValueString(plain(word), plain(base));
}

std::shared_ptr<UQ_SkinCollector> volumeRatioColor(Word word) {
    std::optional<std::string> above;
    // Subtracting 1 moves the neutral point to zero, so the ordinary sign rule applies: 1.25 gives
    // "0.250000", a rise, and 0.8 gives "-0.200000", a fall. Without a word the text stays unset.
    if (word) above = platform::text::format("%f", double(value(*word)->fValue) - 1);
    return NUV_PublicMethod::getColorWithValueString(above);
}

} // namespace quote_field_text
