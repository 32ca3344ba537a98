#pragma once

// How the quote lists, the sector list and the ranking figures write a quote field (an NFloat word) and pick its
// colour. A field without a word is the lists' placeholder row: no text, the no-change colour.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class UQ_SkinCollector;

namespace quote_field_text {

using Word = std::optional<int32_t>;

// The figure itself; a suspended stock shows the placeholder for an empty one.
std::optional<std::string> figure(Word word, bool suspended);
// With "+" before a rise.
std::optional<std::string> signedFigure(Word word, bool suspended);
// With "+" before a rise and "%" after.
std::optional<std::string> signedPercent(Word word, bool suspended);
// With "%" after.
std::optional<std::string> percent(Word word, bool suspended);

// Rise, fall or no-change colour by the figure's sign.
std::shared_ptr<UQ_SkinCollector> riseFallColor(Word word);
// Rise, fall or no-change colour by the figure against a base (a price against the previous close).
std::shared_ptr<UQ_SkinCollector> colorAgainst(Word word, Word base);
// A volume ratio rises above 1 and falls below it.
std::shared_ptr<UQ_SkinCollector> volumeRatioColor(Word word);

} // namespace quote_field_text
