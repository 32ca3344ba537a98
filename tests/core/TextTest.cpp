#include "platform/core/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace platform;
using namespace platform::text;

TEST(TextTest, LengthsAndIndexesCountUtf16Units) {
    const std::string mixed = "a浦😀b"; // 1 + 1 + 2 (surrogate pair) + 1 units
    EXPECT_EQ(length(mixed), 5u);
    EXPECT_EQ(length(""), 0u);
    EXPECT_EQ(characterAt(mixed, 1), char16_t(u'浦'));
    EXPECT_EQ(characterAt(mixed, 2), char16_t(0xD83D));
    EXPECT_FALSE(characterAt(mixed, 5).has_value());
    EXPECT_EQ(substring(mixed, 1, 3), "浦😀");
    EXPECT_EQ(substring(mixed, 3, 10), "\xEF\xBF\xBD"
                                       "b"); // a cut pair gives U+FFFD
    EXPECT_EQ(substring(mixed, 9, 1), "");
    EXPECT_EQ(substringFrom(mixed, 4), "b");
    EXPECT_EQ(substringTo(mixed, 2), "a浦");
    EXPECT_EQ(substringTo(mixed, 99), mixed);
    EXPECT_EQ(replacingRange("abcdef", Range{1, 2}, "招商"), "a招商def");
    EXPECT_EQ(rangeOf("招商银行ab", "ab"), (Range{4, 2}));
    EXPECT_FALSE(rangeOf("abc", "").found());
    EXPECT_FALSE(isValidUtf8("\xC0\xAF"));     // overlong
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80")); // surrogate
    EXPECT_FALSE(isValidUtf8("\xE6\xB5"));     // cut short
    EXPECT_TRUE(isValidUtf8("浦发"));
    EXPECT_EQ(fromUtf16(toUtf16("浦发😀")), "浦发😀");
}

TEST(TextTest, LeadingNumberReaders) {
    struct Case {
        const char* text;
        int64_t integer;
        double real;
        bool flag;
    };
    const Case cases[] = {
        {"42abc", 42, 42, true},
        {"  -17.5x", -17, -17.5, true},
        {"abc", 0, 0, false},
        {"", 0, 0, false},
        {"+007", 7, 7, true},
        {"0", 0, 0, false},
        {"YES", 0, 0, true},
        {"yes", 0, 0, true},
        {"true", 0, 0, true},
        {"NO", 0, 0, false},
        {"false", 0, 0, false},
        {"-0009", -9, -9, true},
        {"\t\n 3.25e2m", 3, 325, true},
        {".5", 0, 0.5, false},
        {"1e", 1, 1, true},
        {"00.9", 0, 0.9, false},
        {" - 5", 0, 0, false},
        {"99999999999999999999", INT64_MAX, 1e20, true},
        {"-99999999999999999999", INT64_MIN, -1e20, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(integerValue(c.text), c.integer) << c.text;
        EXPECT_EQ(longLongValue(c.text), c.integer) << c.text;
        EXPECT_DOUBLE_EQ(doubleValue(c.text), c.real) << c.text;
        EXPECT_EQ(boolValue(c.text), c.flag) << c.text;
    }
    EXPECT_EQ(intValue("99999999999"), INT32_MAX);
    EXPECT_EQ(floatValue("0.1"), 0.1f);
    EXPECT_TRUE(std::isinf(doubleValue("1e999")));

    // The decimal number formatter reads the whole text or nothing.
    EXPECT_EQ(decimalNumber("42"), Value(42));
    EXPECT_TRUE(decimalNumber("42")->isInteger());
    EXPECT_EQ(decimalNumber("-1,234.5"), Value(-1234.5));
    EXPECT_TRUE(decimalNumber("0.25")->isReal());
    EXPECT_EQ(decimalNumber("1.234,5", "de_DE"), Value(1234.5));
    for (const char* bad : {"", "42abc", "abc", "1.2.3"}) EXPECT_FALSE(decimalNumber(bad).has_value()) << bad;

    EXPECT_EQ(scanHexInt(" 0xFF8800"), 0xFF8800u);
    EXPECT_EQ(scanHexInt("ff"), 0xFFu);
    EXPECT_EQ(scanHexInt("123456789abc"), 0xFFFFFFFFu);
    EXPECT_FALSE(scanHexInt("zz").has_value());
    EXPECT_FALSE(scanHexInt("").has_value());
}

TEST(TextTest, FormatConversions) {
    const Value quote = Value::dictionary({{"code", "600000"}});
    const Value zero = 0;
    const int64_t big = 1234567890123;
    struct Case {
        std::string got;
        std::string expected;
    };
    const Case cases[] = {
        {format("%@ (%@)", std::string("浦发银行"), quote["code"]), "浦发银行 (600000)"},
        {format("%@|%@|%@", zero, Value(1.5), quote.find("missing")), "0|1.5|(null)"},
        {format("%@", Value()), "<null>"},
        {format("%@ %@", 7, 2.5), "7 2.5"},
        {format("%d %i %ld %zd %lld", 1, -2, big, size_t(3), big), "1 -2 1234567890123 3 1234567890123"},
        {format("%u %lu", 4u, 5ul), "4 5"},
        {format("%f %.2f %0.2f万 %.4f", 1.5, 2.345, 3.0, 1.0 / 3), "1.500000 2.35 3.00万 0.3333"},
        {format("%.0f%%", 45.6), "46%"},
        {format("%g %g", 0.0001, 100000.0), "0.0001 100000"},
        {format("%c%c %s %s", 'A', 0x6D66, "text", std::string("str")), "A浦 text str"},
        {format("%x %X %02x %08x", 255, 255, 5, -1), "ff FF 05 ffffffff"},
        {format("%0.2hhx%0.2hhx", uint8_t(0xAB), int8_t(-1)), "abff"},
        {format("%lx", int64_t(-1)), "ffffffffffffffff"},
        {format(format("%%.%df", 3), 2.0), "2.000"},
        {format("%5d|%-5d|%05.1f", 42, 42, 3.14159), "   42|42   |003.1"},
        {format("%2$@-%1$@", "a", "b"), "b-a"},
        {format("%d %@", 1), "1 "},
        {format("%s", static_cast<const char*>(nullptr)), "(null)"},
        {format("%d", 2.9), "2"},
        {format("%.2f", 3), "3.00"},
        {format("%.1f", Value("12.34")), "12.3"},
        {format("100%"), "100%"},
        {format("%n%q", 1), "%n%q"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(TextTest, ComparisonOptions) {
    EXPECT_EQ(compare("abc", "abd"), Ordering::Ascending);
    EXPECT_EQ(compare("b", "a"), Ordering::Descending);
    EXPECT_EQ(compare("ab", "abc"), Ordering::Ascending);
    EXPECT_EQ(compare("ABC", "abc"), Ordering::Ascending);
    EXPECT_EQ(caseInsensitiveCompare("ABC", "abc"), Ordering::Same);
    EXPECT_TRUE(equalsIgnoringCase("Content-Type", "content-type"));
    // Versions compare numerically, as the system version checks need.
    EXPECT_EQ(compare("12.0", "9.0", Numeric), Ordering::Descending);
    EXPECT_EQ(compare("10.0.3", "10.2", Numeric), Ordering::Ascending);
    EXPECT_EQ(compare("8.0", "8.0", Numeric), Ordering::Same);
    EXPECT_EQ(compare("12.0", "9.0"), Ordering::Ascending); // as text
    EXPECT_EQ(compare("file007", "file7", Numeric), Ordering::Same);
    EXPECT_EQ(compare("A10", "a9", Numeric | CaseInsensitive), Ordering::Descending);

    EXPECT_EQ(rangeOf("Hello hello", "HELLO", CaseInsensitive | Backwards), (Range{6, 5}));
    EXPECT_FALSE(rangeOf("xhello", "hello", Anchored).found());
    EXPECT_TRUE(contains("NUV_Native://close", "NUV_Native://"));
    EXPECT_FALSE(contains("abc", "ABC"));
    EXPECT_TRUE(contains("abc", "ABC", CaseInsensitive));
    EXPECT_EQ(uppercase("abc浦"), "ABC浦");
    EXPECT_EQ(lowercase("ÀB"), "àb");
    EXPECT_EQ(components("a\r\nb\r\n", "\r\n"), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(components("", ","), (std::vector<std::string>{""}));
    EXPECT_EQ(replacingOccurrences("a-b-c", "-", "+"), "a+b+c");
}

TEST(TextTest, TrimmingWhitespaceAndControls) {
    EXPECT_EQ(trimming(" \t\n 浦发 \r\n\xE3\x80\x80"), "浦发"); // ends with U+3000, a Zs space
    EXPECT_EQ(trimming(" a \n", Whitespace), "a \n");
    EXPECT_EQ(trimming("\xEF\xBB\xBF"
                       "abc\x01",
                       Controls),
              "abc"); // BOM (Cf) and a Cc control
    EXPECT_EQ(trimming("   "), "");
    EXPECT_EQ(trimming("a b"), "a b");
}

TEST(TextTest, PercentEncodingAndDecoding) {
    // Every character not allowed in a URL plus these is escaped, underscore included.
    const auto strict = AllowedCharacters::urlQueryAllowed().removing("!_*'();:@&=+$,/?%#[]{}");
    EXPECT_EQ(percentEncode("a b_c/浦?x=1&y", strict), "a%20b%5Fc%2F%E6%B5%A6%3Fx%3D1%26y");
    EXPECT_EQ(percentEncode("a b", AllowedCharacters::urlQueryAllowed()), "a%20b");
    EXPECT_EQ(percentEncode("~-._", AllowedCharacters::unreserved()), "~-._");

    EXPECT_EQ(percentDecode("a%20b%E6%B5%A6"), "a b浦");
    EXPECT_EQ(percentDecode("plain+text"), "plain+text");
    EXPECT_FALSE(percentDecode("%E6%B5").has_value()); // not UTF-8
    EXPECT_FALSE(percentDecode("%zz").has_value());
    EXPECT_FALSE(percentDecode("abc%4").has_value());
    EXPECT_FALSE(percentDecode("abc%").has_value());
}

TEST(TextTest, Base64Md5AndUuid) {
    EXPECT_EQ(base64Encode(std::string_view("")), "");
    EXPECT_EQ(base64Encode(std::string_view("f")), "Zg==");
    EXPECT_EQ(base64Encode(std::string_view("foob")), "Zm9vYg==");
    EXPECT_EQ(base64Encode(std::string_view("浦发")), "5rWm5Y+R");
    const std::string longText(100, 'x');
    const std::string wrapped = base64Encode(longText, 64);
    EXPECT_EQ(wrapped.find("\r\n"), 64u);
    EXPECT_EQ(base64Decode(wrapped, true), Data(longText.begin(), longText.end()));
    EXPECT_FALSE(base64Decode(wrapped).has_value()); // strict: line breaks are not Base64

    EXPECT_EQ(base64Decode("Zm9vYg=="), (Data{'f', 'o', 'o', 'b'}));
    EXPECT_EQ(base64Decode(""), Data{});
    EXPECT_FALSE(base64Decode("Zm9vYg").has_value());
    EXPECT_FALSE(base64Decode("Zm9v!g==").has_value());
    EXPECT_FALSE(base64Decode("Zg==Zg==").has_value());
    EXPECT_EQ(base64Decode("Zm9v\nYg", true), (Data{'f', 'o', 'o', 'b'}));
    EXPECT_FALSE(base64Decode("Z", true).has_value());

    EXPECT_EQ(md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");

    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        auto id = uuidString();
        EXPECT_TRUE(isUuidString(id)) << id;
        EXPECT_EQ(id[14], '4');
        EXPECT_NE(std::string("89AB").find(id[19]), std::string::npos);
        EXPECT_EQ(id, uppercase(id));
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 50u);
}

TEST(TextTest, PathHelpers) {
    struct Case {
        std::string got, expected;
    };
    const Case cases[] = {
        {appendingPathComponent("/a/b", "c.txt"), "/a/b/c.txt"},
        {appendingPathComponent("/a/b/", "/c"), "/a/b/c"},
        {appendingPathComponent("", "c"), "c"},
        {appendingPathComponent("Library", "LazyRequestCache"), "Library/LazyRequestCache"},
        {lastPathComponent("/a/b/c.pdf"), "c.pdf"},
        {lastPathComponent("/a/b/"), "b"},
        {lastPathComponent("/"), "/"},
        {deletingLastPathComponent("/a/b"), "/a"},
        {deletingLastPathComponent("/a"), "/"},
        {deletingLastPathComponent("a"), ""},
        {pathExtension("http://host/news/a.pdf"), "pdf"},
        {pathExtension("archive.tar.gz"), "gz"},
        {pathExtension("/dir.d/file"), ""},
        {pathExtension(".hidden"), ""},
        {deletingPathExtension("/a/b.plist"), "/a/b"},
        {deletingPathExtension("/a.d/b"), "/a.d/b"},
        {appendingPathExtension("Info", "plist"), "Info.plist"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}
