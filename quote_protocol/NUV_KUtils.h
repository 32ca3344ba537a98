#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "quote_protocol/NFloatValue.h"

// Fixed-width little-endian integers and the two zero-terminated text forms of the binary quote service.
// Every operation is bounded by the span it is given: a reader never looks past its end (it gives 0 or
// no text) and a writer that would not fit writes nothing, because replies come from the network.
namespace NUV_KUtils {

using ConstBytes = std::span<const uint8_t>;
using Bytes = std::span<uint8_t>;

// Writers.
void short2Bytes(Bytes buffer, int32_t offset, int16_t value);
void integer2Bytes(Bytes buffer, int32_t offset, int32_t value);
void integer64_2Bytes(Bytes buffer, int32_t offset, int64_t value);
// ASCII bytes, no terminator; no text or a non-ASCII text writes nothing and gives 0.
int32_t string2Bytes(Bytes buffer, int32_t offset, const std::optional<std::string>& text);
// UTF-8 bytes at the start of destination, no terminator.
int32_t addStr(const std::optional<std::string>& text, Bytes destination);
int32_t addStrWithEnd(const std::optional<std::string>& text, Bytes destination);
int32_t addStrWithTwoEnd(const std::optional<std::string>& text, Bytes destination);
// UTF-16LE code units, no terminator, at most 1024 units.
int32_t addStrWithTwoEndForTQ(const std::optional<std::string>& text, Bytes destination);
int32_t lengthStr(const std::optional<std::string>& text);
int32_t lengthStrWithEnd(const std::optional<std::string>& text);
int32_t lengthStrWithTwoEnd(const std::optional<std::string>& text);

// Readers.
int16_t bytes2Short(ConstBytes buffer, int32_t offset);
int32_t bytes2Integer(ConstBytes buffer, int32_t offset);
int64_t bytes2Integer64(ConstBytes buffer, int32_t offset);
double bytes2double(ConstBytes buffer, int32_t offset);
// Scan length of a zero-terminated single-byte text, counting the terminator.
int32_t bytes2StringZlen(ConstBytes buffer, int32_t first, int32_t end);
std::optional<std::string> bytes2StringZ(ConstBytes buffer, int32_t offset, int32_t count);
// Scan length of a zero-terminated UTF-16 text: 2 x units + 1.
int32_t bytes2Stringlen(ConstBytes buffer, int32_t first, int32_t end);
// count / 2 UTF-16 units, control and format characters trimmed from both ends; no text when count < 3.
std::optional<std::string> bytes2String(ConstBytes buffer, int32_t offset, int32_t count);
std::optional<std::string> bytes2StringOfNOunichar(ConstBytes buffer, int32_t offset, int32_t count);

} // namespace NUV_KUtils

// Moving averages and rounding for the charts (NUV_KUtils+Averages.cpp).
namespace NUV_KUtils {

// The N-bar moving average of the closes, one value per bar: for N 1, 5, 10 and 30 the closes or the reply's own
// lists as they are; otherwise `fill` for the first N - 1 bars, then the running mean (empty when there are
// fewer than N bars). Empty for N <= 0 or no bars.
std::vector<NFloatValue> getMAValues(int N, const std::vector<NFloatValue>& Shoupan,
                                     const std::vector<NFloatValue>& DefaultMA5,
                                     const std::vector<NFloatValue>& DefaultMA10,
                                     const std::vector<NFloatValue>& DefaultMA30, NFloatValue MinPrice, int Count);
// The value rounded to `afterPoint` decimals, halves to even, from the float's shortest decimal form, as plain
// text without trailing zeros (12.35 -> "12.4", 12.25 -> "12.2").
std::string roundUp(float value, int afterPoint);

} // namespace NUV_KUtils
