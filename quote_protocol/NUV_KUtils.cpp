#include "quote_protocol/NUV_KUtils.h"

#include <unicode/uchar.h>

#include <cstring>
#include <vector>

namespace NUV_KUtils {

namespace {

bool fits(size_t size, int32_t offset, int64_t width) {
    return offset >= 0 && width >= 0 && uint64_t(offset) + uint64_t(width) <= size;
}

template <class T>
void writeLE(Bytes buffer, int32_t offset, T value) {
    if (!fits(buffer.size(), offset, sizeof(T))) return;
    auto u = static_cast<std::make_unsigned_t<T>>(value);
    for (size_t i = 0; i < sizeof(T); ++i) buffer[size_t(offset) + i] = uint8_t(u >> (8 * i));
}

template <class T>
T readLE(ConstBytes buffer, int32_t offset) {
    if (!fits(buffer.size(), offset, sizeof(T))) return 0;
    std::make_unsigned_t<T> u = 0;
    for (size_t i = 0; i < sizeof(T); ++i) u |= std::make_unsigned_t<T>(buffer[size_t(offset) + i]) << (8 * i);
    return static_cast<T>(u);
}

void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// UTF-16 units to code points; an unpaired surrogate becomes U+FFFD.
std::vector<uint32_t> codePoints(const std::vector<uint16_t>& units) {
    std::vector<uint32_t> cps;
    for (size_t i = 0; i < units.size(); ++i) {
        uint16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            cps.push_back(0x10000 + ((uint32_t(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            cps.push_back(0xFFFD);
        } else {
            cps.push_back(u);
        }
    }
    return cps;
}

std::vector<uint16_t> readUnits(ConstBytes buffer, int32_t offset, int32_t count) {
    std::vector<uint16_t> units;
    if (count < 0 || offset < 0) return units;
    int32_t n = count / 2;
    // Units that would lie past the buffer are not read.
    int64_t available = (int64_t(buffer.size()) - offset) / 2;
    if (available < 0) available = 0;
    if (n > available) n = int32_t(available);
    units.reserve(size_t(n));
    for (int32_t i = 0; i < n; ++i) units.push_back(uint16_t(readLE<int16_t>(buffer, offset + 2 * i)));
    return units;
}

bool isControlOrFormat(uint32_t cp) {
    auto t = u_charType(UChar32(cp));
    return t == U_CONTROL_CHAR || t == U_FORMAT_CHAR;
}

std::vector<uint16_t> utf16Units(const std::string& s) {
    std::vector<uint16_t> out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = s[i];
        uint32_t cp;
        int len;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c >> 5) == 6) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c >> 4) == 14) {
            cp = c & 0x0F;
            len = 3;
        } else if ((c >> 3) == 30) {
            cp = c & 0x07;
            len = 4;
        } else {
            cp = 0xFFFD;
            len = 1;
        }
        if (len > 1) {
            if (i + size_t(len) > s.size()) {
                cp = 0xFFFD;
                len = int(s.size() - i);
            } else {
                for (int k = 1; k < len; ++k) cp = (cp << 6) | (uint8_t(s[i + size_t(k)]) & 0x3F);
            }
        }
        i += size_t(len);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(uint16_t(0xD800 + (cp >> 10)));
            out.push_back(uint16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(uint16_t(cp));
        }
    }
    return out;
}

} // namespace

void short2Bytes(Bytes buffer, int32_t offset, int16_t value) { writeLE(buffer, offset, value); }
void integer2Bytes(Bytes buffer, int32_t offset, int32_t value) { writeLE(buffer, offset, value); }
void integer64_2Bytes(Bytes buffer, int32_t offset, int64_t value) { writeLE(buffer, offset, value); }

int32_t string2Bytes(Bytes buffer, int32_t offset, const std::optional<std::string>& text) {
    if (!text) return 0;
    for (unsigned char c : *text)
        if (c >= 0x80) return 0;
    if (!fits(buffer.size(), offset, int64_t(text->size()))) return 0;
    std::memcpy(buffer.data() + offset, text->data(), text->size());
    return int32_t(text->size());
}

int32_t addStr(const std::optional<std::string>& text, Bytes destination) {
    if (!text || text->empty()) return 0;
    if (text->size() > destination.size()) return 0;
    std::memcpy(destination.data(), text->data(), text->size());
    return int32_t(text->size());
}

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

int32_t addStrWithTwoEndForTQ(const std::optional<std::string>& text, Bytes destination) {
    if (!text) return 0;
    auto units = utf16Units(*text);
    if (units.size() > 1024) units.resize(1024);
    if (units.size() * 2 > destination.size()) return 0;
    for (size_t i = 0; i < units.size(); ++i) {
        destination[2 * i] = uint8_t(units[i] & 0xFF);
        destination[2 * i + 1] = uint8_t(units[i] >> 8);
    }
    return int32_t(units.size() * 2);
}

int32_t lengthStr(const std::optional<std::string>& text) { return text ? int32_t(text->size()) : 0; }
int32_t lengthStrWithEnd(const std::optional<std::string>& text) { return lengthStr(text) + 1; }
int32_t lengthStrWithTwoEnd(const std::optional<std::string>& text) { return lengthStr(text) + 2; }

int16_t bytes2Short(ConstBytes buffer, int32_t offset) { return readLE<int16_t>(buffer, offset); }
int32_t bytes2Integer(ConstBytes buffer, int32_t offset) { return readLE<int32_t>(buffer, offset); }
int64_t bytes2Integer64(ConstBytes buffer, int32_t offset) { return readLE<int64_t>(buffer, offset); }

double bytes2double(ConstBytes buffer, int32_t offset) {
    uint64_t bits = uint64_t(readLE<int64_t>(buffer, offset));
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

int32_t bytes2StringZlen(ConstBytes buffer, int32_t first, int32_t end) {
    int32_t i = first;
    // The end given by a caller never extends the scan past the buffer.
    int64_t limit = std::min<int64_t>(end, int64_t(buffer.size()));
    while (i < limit && i >= 0 && buffer[size_t(i)] != 0) ++i;
    if (i < first) i = first;
    // Past the buffer's end (but before the caller's end) the scan stops, as at a terminator.
    return (i - first) + 1;
}

std::optional<std::string> bytes2StringZ(ConstBytes buffer, int32_t offset, int32_t count) {
    if (count < 2 || !fits(buffer.size(), offset, int64_t(count) - 1)) return std::nullopt;
    std::string out(reinterpret_cast<const char*>(buffer.data()) + offset, size_t(count - 1));
    for (unsigned char c : out)
        if (c >= 0x80) return std::nullopt;
    return out;
}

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

std::optional<std::string> bytes2String(ConstBytes buffer, int32_t offset, int32_t count) {
    if (count < 3) return std::nullopt;
    auto cps = codePoints(readUnits(buffer, offset, count));
    size_t b = 0, e = cps.size();
    while (b < e && isControlOrFormat(cps[b])) ++b;
    while (e > b && isControlOrFormat(cps[e - 1])) --e;
    std::string out;
    for (size_t i = b; i < e; ++i) appendUtf8(out, cps[i]);
    return out;
}

std::optional<std::string> bytes2StringOfNOunichar(ConstBytes buffer, int32_t offset, int32_t count) {
    if (count < 0) return std::nullopt;
    std::string out;
    for (uint32_t cp : codePoints(readUnits(buffer, offset, count))) appendUtf8(out, cp);
    return out;
}

} // namespace NUV_KUtils
