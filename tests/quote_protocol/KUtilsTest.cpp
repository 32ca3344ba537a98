/*
 * Pins down how numbers and texts are read from and written to raw byte buffers. Texts are read in
 * two steps: a length function scans for the terminator and returns the text's bytes plus one, and
 * that result goes to the matching string function. Positions outside the buffer give zero or no
 * value, and writes that do not fit leave the buffer as it was.
 */
#include "quote_protocol/NUV_KUtils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace NUV_KUtils;

namespace {
std::vector<uint8_t> utf16le(const std::u16string& s) {
    std::vector<uint8_t> out;
    for (char16_t c : s) {
        out.push_back(uint8_t(c & 0xFF));
        out.push_back(uint8_t(c >> 8));
    }
    return out;
}
} // namespace

// The three numbers lie back to back from offset 1, at 1, 3 and 7, so none of them is aligned and
// an overlap would spoil a neighbour.
TEST(KUtilsTest, IntegersAreLittleEndianAtAnyOffset) {
    std::vector<uint8_t> buf(16, 0);
    short2Bytes(buf, 1, -2);
    integer2Bytes(buf, 3, 0x01020304);
    integer64_2Bytes(buf, 7, -3);
    EXPECT_EQ(buf[1], 0xFE);
    EXPECT_EQ(buf[2], 0xFF);
    EXPECT_EQ(buf[3], 0x04);
    EXPECT_EQ(buf[6], 0x01);
    EXPECT_EQ(bytes2Short(buf, 1), -2);
    EXPECT_EQ(bytes2Integer(buf, 3), 0x01020304);
    EXPECT_EQ(bytes2Integer64(buf, 7), -3);

    std::vector<uint8_t> ff{0xFF, 0xFF}, one{1, 0, 0, 0};
    EXPECT_EQ(bytes2Short(ff, 0), -1);
    EXPECT_EQ(bytes2Integer(one, 0), 1);
    std::vector<uint8_t> d(8);
    double pi = 3.25;
    // The bytes are laid down in the host's own order, unlike the integers above.
    std::memcpy(d.data(), &pi, 8);
    EXPECT_DOUBLE_EQ(bytes2double(d, 0), 3.25);
}

TEST(KUtilsTest, ReadsAndWritesNeverLeaveTheBuffer) {
    std::vector<uint8_t> buf{1, 2, 3};
    EXPECT_EQ(bytes2Integer(buf, 0), 0);
    EXPECT_EQ(bytes2Short(buf, 2), 0);
    EXPECT_EQ(bytes2Short(buf, -1), 0);
    // Four bytes are needed from offset 1 and two are there, so nothing is written, not even a
    // part.
    integer2Bytes(buf, 1, -1);
    EXPECT_EQ(buf, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(string2Bytes(buf, 2, "SZ"), 0);
    EXPECT_FALSE(bytes2StringZ(buf, 1, 9).has_value());
    EXPECT_EQ(bytes2StringZlen(buf, 0, 100), 4);
    EXPECT_EQ(bytes2Stringlen(buf, 0, 100), 3);
    // The length is cut to the buffer. Bytes 1 and 2 form the unit 0x0201, which is C8 81 in
    // UTF-8, and the odd third byte is dropped.
    EXPECT_EQ(bytes2String(buf, 0, 40), std::optional<std::string>("\xC8\x81"));
}

TEST(KUtilsTest, SingleByteFields) {
    std::vector<uint8_t> buf{'6', '0', '0', '0', '0', '0', 0, 'x'};
    int32_t n = bytes2StringZlen(buf, 0, int32_t(buf.size()));
    EXPECT_EQ(n, 7);
    EXPECT_EQ(bytes2StringZ(buf, 0, n), "600000");
    EXPECT_EQ(bytes2StringZlen(buf, 6, 8), 1);
    EXPECT_FALSE(bytes2StringZ(buf, 6, 1).has_value());
    // The third argument is an end position, not a length: from 5 to 5 nothing is scanned, which
    // leaves just the one for the terminator.
    EXPECT_EQ(bytes2StringZlen(buf, 5, 5), 1);

    std::vector<uint8_t> code{'1', '2', '3', '4', '5', '6', '7', '8', '9', 'A'};
    n = bytes2StringZlen(code, 0, 9);
    // No terminator within the first nine bytes, yet one is still added. The reader takes it off
    // again, so the 'A' in the tenth place stays out.
    EXPECT_EQ(n, 10);
    EXPECT_EQ(bytes2StringZ(code, 0, n), "123456789");

    std::vector<uint8_t> out(4, 0xAA);
    EXPECT_EQ(string2Bytes(out, 0, "SZ"), 2);
    EXPECT_EQ(out[0], 'S');
    // Text outside ASCII is refused, although its four UTF-8 bytes are no longer than the buffer.
    EXPECT_EQ(string2Bytes(out, 0, "深A"), 0);
    EXPECT_EQ(string2Bytes(out, 0, std::nullopt), 0);
}

TEST(KUtilsTest, Utf16Fields) {
    auto buf = utf16le(u"平安");
    buf.push_back(0);
    buf.push_back(0);
    buf.push_back('z');
    int32_t n = bytes2Stringlen(buf, 0, int32_t(buf.size()));
    // Four text bytes plus one, even though the UTF-16 terminator is two bytes wide.
    EXPECT_EQ(n, 5);
    EXPECT_EQ(bytes2String(buf, 0, n), "平安");

    std::vector<uint8_t> empty{0, 0, 'a', 0};
    EXPECT_EQ(bytes2Stringlen(empty, 0, 4), 1);
    EXPECT_FALSE(bytes2String(empty, 0, 1).has_value());
    EXPECT_FALSE(bytes2String(empty, 0, 2).has_value());

    auto name = utf16le(u"万科A");
    name.resize(26, 0);
    EXPECT_EQ(bytes2String(name, 0, 26), "万科A");
    auto inner = utf16le(std::u16string(u"a\0b", 3));
    // Zeros at the end are trimmed, as in the padded name above, but one between characters stays.
    EXPECT_EQ(bytes2String(inner, 0, 6), std::string("a\0b", 3));
    EXPECT_EQ(bytes2StringOfNOunichar(name, 0, 6), "万科A");
}

TEST(KUtilsTest, RequestTextWriters) {
    std::vector<uint8_t> out(16, 0xAA);
    EXPECT_EQ(addStrWithEnd(std::nullopt, out), 1);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(lengthStrWithEnd(std::nullopt), 1);
    EXPECT_EQ(addStrWithTwoEnd("ab", out), 4);
    EXPECT_EQ(out[1], 'b');
    EXPECT_EQ(out[2], 0);
    EXPECT_EQ(out[3], 0);
    // Three UTF-8 bytes and two zeros.
    EXPECT_EQ(lengthStrWithTwoEnd("中"), 5);
    EXPECT_EQ(addStrWithTwoEndForTQ("中a", out), 4);
    // U+4E2D is written as UTF-16, low byte first, not as UTF-8.
    EXPECT_EQ(out[0], 0x2D);
    EXPECT_EQ(out[1], 0x4E);
    EXPECT_EQ(out[2], 'a');
    std::vector<uint8_t> small(2);
    EXPECT_EQ(addStr("abc", small), 0);
}
