/*
 * Reads and writes the integers and texts of binary packets at byte offsets. The integer functions
 * go through writeLE and readLE, which ask fits before touching the buffer. Texts are read in two
 * steps: a scan function measures up to the terminator, and its result is the count for the
 * matching reader, which leaves the terminator out. Nothing is kept between calls.
 */
#include "quote_protocol/NUV_KUtils.h"

#include "platform/core/Text.h"

#include <unicode/uchar.h>

#include <cstring>

namespace NUV_KUtils {

namespace {

// The sum is made in 64 bits, so an offset near the 32-bit maximum cannot wrap round and pass the
// test.
bool fits(size_t size, int32_t offset, int64_t width) {
    return offset >= 0 && width >= 0 && uint64_t(offset) + uint64_t(width) <= size;
}

// Shifting the unsigned form makes the result independent of the host's byte order and well
// defined for negatives: the 16-bit value -2 is written as FE FF.
template <class T>
void writeLE(Bytes buffer, int32_t offset, T value) {
    if (!fits(buffer.size(), offset, sizeof(T))) return;
    auto u = static_cast<std::make_unsigned_t<T>>(value);
    for (size_t i = 0; i < sizeof(T); ++i) buffer[size_t(offset) + i] = uint8_t(u >> (8 * i));
}

// A read that does not fit gives 0, which the caller cannot tell from a stored zero.
template <class T>
T readLE(ConstBytes buffer, int32_t offset) {
    if (!fits(buffer.size(), offset, sizeof(T))) return 0;
    std::make_unsigned_t<T> u = 0;
    for (size_t i = 0; i < sizeof(T); ++i) u |= std::make_unsigned_t<T>(buffer[size_t(offset) + i]) << (8 * i);
    return static_cast<T>(u);
}

// count is in bytes, and an odd last byte is dropped: 7 gives 3 units. With 10 bytes in the buffer
// and offset 6, at most 2 are read.
std::u16string readUnits(ConstBytes buffer, int32_t offset, int32_t count) {
    std::u16string units;
    if (count < 0 || offset < 0) return units;
    int32_t n = count / 2;
    // Units that would lie past the buffer are not read.
    int64_t available = (int64_t(buffer.size()) - offset) / 2;
    if (available < 0) available = 0;
    if (n > available) n = int32_t(available);
    units.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i) units.push_back(char16_t(uint16_t(readLE<int16_t>(buffer, offset + 2 * i))));
    return units;
}

bool isHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
// Valid only for a pair that isHigh and isLow have accepted: D83D DE00 gives 0x10000 + 0xF400 +
// 0x200 = 0x1F600.
char32_t joined(char16_t high, char16_t low) { return 0x10000 + ((char32_t(high) - 0xD800) << 10) + (low - 0xDC00); }

bool isControlOrFormat(char32_t cp) {
    auto t = u_charType(UChar32(cp));
    return t == U_CONTROL_CHAR || t == U_FORMAT_CHAR;
}

} // namespace

void short2Bytes(Bytes buffer, int32_t offset, int16_t value) { writeLE(buffer, offset, value); }
void integer2Bytes(Bytes buffer, int32_t offset, int32_t value) { writeLE(buffer, offset, value); }
void integer64_2Bytes(Bytes buffer, int32_t offset, int64_t value) { writeLE(buffer, offset, value); }

// All characters are checked before the copy, so a refused text leaves no partial bytes behind.
int32_t string2Bytes(Bytes buffer, int32_t offset, const std::optional<std::string>& text) {
    if (!text) return 0;
    for (unsigned char c : *text)
        if (c >= 0x80) return 0;
    if (!fits(buffer.size(), offset, int64_t(text->size()))) return 0;
    std::memcpy(buffer.data() + offset, text->data(), text->size());
    return int32_t(text->size());
}

// A result of 0 means either no text or too little room.
int32_t addStr(const std::optional<std::string>& text, Bytes destination) {
    if (!text || text->empty()) return 0;
    if (text->size() > destination.size()) return 0;
    std::memcpy(destination.data(), text->data(), text->size());
    return int32_t(text->size());
}

// Room for text and terminator is checked together, so the addStr call cannot fail for lack of
// space. A missing text still writes the terminator and gives 1.
int32_t addStrWithEnd(const std::optional<std::string>& text, Bytes destination) {
    int32_t n = lengthStr(text);
    if (size_t(n) + 1 > destination.size()) return 0;
    addStr(text, destination);
    destination[size_t(n)] = 0;
    return n + 1;
}

int32_t addStrWithTwoEnd(const std::optional<std::string>& text, Bytes destination) {
    int32_t n = lengthStr(text);
    if (size_t(n) + 2 > destination.size()) return 0;
    addStr(text, destination);
    destination[size_t(n)] = 0;
    destination[size_t(n) + 1] = 0;
    return n + 2;
}

// The result counts bytes, not units, so it is at most 2048. The low byte goes first: "A" becomes
// 41 00.
int32_t addStrWithTwoEndForTQ(const std::optional<std::string>& text, Bytes destination) {
    if (!text) return 0;
    std::u16string units = platform::text::toUtf16(*text);
    if (units.size() > 1024) units.resize(1024);
    if (units.size() * 2 > destination.size()) return 0;
    for (size_t i = 0; i < units.size(); ++i) {
        destination[2 * i] = uint8_t(units[i] & 0xFF);
        destination[2 * i + 1] = uint8_t(units[i] >> 8);
    }
    return int32_t(units.size() * 2);
}

// Lengths are UTF-8 bytes, not characters, and match what the addStr functions write when there is
// room.
int32_t lengthStr(const std::optional<std::string>& text) { return text ? int32_t(text->size()) : 0; }
int32_t lengthStrWithEnd(const std::optional<std::string>& text) { return lengthStr(text) + 1; }
int32_t lengthStrWithTwoEnd(const std::optional<std::string>& text) { return lengthStr(text) + 2; }

int16_t bytes2Short(ConstBytes buffer, int32_t offset) { return readLE<int16_t>(buffer, offset); }
int32_t bytes2Integer(ConstBytes buffer, int32_t offset) { return readLE<int32_t>(buffer, offset); }
int64_t bytes2Integer64(ConstBytes buffer, int32_t offset) { return readLE<int64_t>(buffer, offset); }

// The bits are assembled as an integer first and then copied, which avoids an unaligned or aliased
// read of the buffer.
double bytes2double(ConstBytes buffer, int32_t offset) {
    uint64_t bits = uint64_t(readLE<int64_t>(buffer, offset));
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// For "AB" and a zero byte the result is 3. An unterminated text also counts one extra, which
// bytes2StringZ takes off again, so its last character is kept.
int32_t bytes2StringZlen(ConstBytes buffer, int32_t first, int32_t end) {
    int32_t i = first;
    // The end given by a caller never extends the scan past the buffer.
    int64_t limit = std::min<int64_t>(end, int64_t(buffer.size()));
    while (i < limit && i >= 0 && buffer[size_t(i)] != 0) ++i;
    if (i < first) i = first;
    // Past the buffer's end (but before the caller's end) the scan stops, as at a terminator.
    return (i - first) + 1;
}

// An empty text scans as 1 and therefore gives no text here. Only count - 1 bytes must fit, since
// the terminator is not read.
std::optional<std::string> bytes2StringZ(ConstBytes buffer, int32_t offset, int32_t count) {
    if (count < 2 || !fits(buffer.size(), offset, int64_t(count) - 1)) return std::nullopt;
    std::string out(reinterpret_cast<const char*>(buffer.data()) + offset, size_t(count - 1));
    for (unsigned char c : out)
        if (c >= 0x80) return std::nullopt;
    return out;
}

// Steps by whole units, because the high byte of one unit and the low byte of the next may both be
// zero without being a terminator. 41 00 42 00 00 00 stops at 4 and gives 5, which bytes2String
// halves to 2 units.
int32_t bytes2Stringlen(ConstBytes buffer, int32_t first, int32_t end) {
    int32_t i = first;
    int64_t limit = std::min<int64_t>(end, int64_t(buffer.size()));
    while (i >= 0 && int64_t(i) + 1 < limit) {
        if (buffer[size_t(i)] == 0 && buffer[size_t(i) + 1] == 0) break;
        i += 2;
    }
    if (i < first) i = first;
    return (i - first) + 1;
}

// Only the ends are trimmed; control characters inside the text stay. An unpaired surrogate is
// neither control nor format, so it ends the trimming.
std::optional<std::string> bytes2String(ConstBytes buffer, int32_t offset, int32_t count) {
    if (count < 3) return std::nullopt;
    std::u16string units = readUnits(buffer, offset, count);
    size_t b = 0, e = units.size();
    // Trim whole code points (a surrogate pair is one) from both ends.
    while (b < e) {
        bool pair = b + 1 < e && isHigh(units[b]) && isLow(units[b + 1]);
        if (!isControlOrFormat(pair ? joined(units[b], units[b + 1]) : units[b])) break;
        b += pair ? 2 : 1;
    }
    while (e > b) {
        bool pair = e >= b + 2 && isLow(units[e - 1]) && isHigh(units[e - 2]);
        if (!isControlOrFormat(pair ? joined(units[e - 2], units[e - 1]) : units[e - 1])) break;
        e -= pair ? 2 : 1;
    }
    return platform::text::fromUtf16(std::u16string_view(units).substr(b, e - b));
}

// Unlike bytes2String it trims nothing and accepts counts below 3.
std::optional<std::string> bytes2StringOfNOunichar(ConstBytes buffer, int32_t offset, int32_t count) {
    if (count < 0) return std::nullopt;
    return platform::text::fromUtf16(readUnits(buffer, offset, count));
}

} // namespace NUV_KUtils
