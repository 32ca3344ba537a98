#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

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
