#include "platform/core/Files.h"
#include "platform/core/PropertyList.h"
#include "support/SourcePaths.h"
#include "support/TempAppHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using namespace platform;

namespace {

Date utc(double secondsSince1970) { return Date{secondsSince1970}; }

// The sample of plist_check.py, as values.
Value sample(bool binary, bool writtenByPython = false) {
    ValueDictionary d = {
        {"far future", Value(utc(7271164800.0))},  // 2200-06-01
        {"far past", Value(utc(-5364662400.0))},   // 1800-01-01
        {"before 2001", Value(utc(-310305600.0))}, // 1960-03-02 12:00:00
        {"smallest", Value(int64_t(INT64_MIN))},
        {"largest", Value(int64_t(INT64_MAX))},
        {"negative", Value(int64_t(-5))},
        {"text", Value("浦发银行 600000")},
        {"data", Value(Data{0x00, 0xff, 0x10})},
        {"real", Value(0.1)},
        {"yes", Value(true)},
        {"list", Value(ValueArray{Value(int64_t(1)), Value("a"), Value(ValueDictionary{{"inner", Value(false)}})})},
    };
    if (binary) {
        d["fraction before 2001"] = Value(utc(978307199.5));        // 2000-12-31 23:59:59.5
        d["fraction long before 2001"] = Value(utc(-310305599.75)); // 1960-03-02 12:00:00.25
    }
    if (binary && writtenByPython) d["text with nul"] = Value(std::string("中\0文", 7));
    return Value(std::move(d));
}

bool hasPython() { return std::system("command -v python3 >/dev/null 2>&1") == 0; }

// Runs the checking script; its exit status.
int python(const std::string& arguments) {
    std::string command =
        std::string("python3 \"") + testsupport::sourcePath("/tests/core/plist_check.py") + "\" " + arguments;
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

TEST(PropertyListTest, DatesKeepTheirValueFarFromTwoThousandOneAndBeforeIt) {
    struct Case {
        const char* what;
        double seconds;
        bool wholeSeconds; // XML keeps only these
    } cases[] = {
        {"2200", 7271164800.0, true},
        {"1800", -5364662400.0, true},
        {"half a second before 2001", 978307199.5, false},
        {"1960 and a quarter second", -310305599.75, false},
        {"2026", 1772413200.0, true},
    };
    for (const auto& c : cases) {
        Value v(ValueArray{Value(utc(c.seconds))});
        auto binary = plist::parse(*plist::writeBinary(v));
        ASSERT_TRUE(binary.ok()) << c.what;
        ASSERT_TRUE((*binary)[size_t(0)].isDate()) << c.what;
        EXPECT_EQ((*binary)[size_t(0)].datePtr()->secondsSince1970, c.seconds) << c.what;
        if (!c.wholeSeconds) continue;
        auto xml = plist::parse(*plist::writeXML(v));
        ASSERT_TRUE(xml.ok()) << c.what;
        ASSERT_TRUE((*xml)[size_t(0)].isDate()) << c.what;
        EXPECT_EQ((*xml)[size_t(0)].datePtr()->secondsSince1970, c.seconds) << c.what;
    }
}

TEST(PropertyListTest, WhatAListCannotCarryIsRefusedNotAltered) {
    struct Case {
        const char* what;
        Value value;
    } unwritable[] = {
        {"text with a NUL", Value(std::string("a\0b", 3))},
        {"text that is not UTF-8", Value(std::string("\xff\xfe bytes"))},
        {"key with a NUL", Value(ValueDictionary{{std::string("k\0", 2), Value(1)}})},
        {"key that is not UTF-8", Value(ValueDictionary{{std::string("\xc3"), Value(1)}})},
    };
    for (const auto& c : unwritable) {
        Value v(ValueArray{c.value});
        EXPECT_FALSE(plist::writeBinary(v).ok()) << c.what;
        EXPECT_FALSE(plist::writeXML(v).ok()) << c.what;
    }

    // What a store of outside texts writes instead: the same value without what the list cannot carry.
    for (const auto& c : unwritable) {
        SCOPED_TRACE(c.what);
        const Value list(ValueArray{Value(1), c.value, Value("x")});
        const auto part = plist::storablePart(
            Value(ValueDictionary{{"list", list}, {"item", c.value}, {"nested", Value(ValueArray{list})}}));
        ASSERT_TRUE(part);
        const Value kept(ValueArray{Value(1), Value("x")});
        const Value dropped = c.value.isDictionary() ? Value(ValueDictionary{}) : Value();
        Value expected(ValueDictionary{{"list", kept}, {"nested", Value(ValueArray{kept})}});
        if (c.value.isDictionary()) {
            // A dictionary keeps its place, without the entry it cannot carry.
            expected =
                Value(ValueDictionary{{"list", Value(ValueArray{Value(1), dropped, Value("x")})},
                                      {"item", dropped},
                                      {"nested", Value(ValueArray{Value(ValueArray{Value(1), dropped, Value("x")})})}});
        }
        EXPECT_EQ(*part, expected);
        EXPECT_TRUE(plist::writeXML(*part).ok());
    }
    EXPECT_FALSE(plist::storablePart(Value(std::string("a\0b", 3))));
    EXPECT_FALSE(plist::storablePart(Value()));

    auto xmlInteger = [](const std::string& digits) {
        return plist::parse("<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><array><integer>" +
                            digits + "</integer></array></plist>");
    };
    EXPECT_FALSE(xmlInteger("99999999999999999999999").ok());
    EXPECT_FALSE(xmlInteger("-99999999999999999999").ok());
    EXPECT_FALSE(xmlInteger("9223372036854775808").ok());
    EXPECT_FALSE(xmlInteger("-9223372036854775809").ok());
    EXPECT_EQ((*xmlInteger("9223372036854775807"))[size_t(0)].asInteger(), INT64_MAX);
    EXPECT_EQ((*xmlInteger("-9223372036854775808"))[size_t(0)].asInteger(), INT64_MIN);

    // A binary list whose ASCII text holds a NUL: "a", NUL, "b".
    Data nul = {'b', 'p', 'l', 'i', 's', 't', '0', '0', 0x53, 'a', 0, 'b', 8};
    Data trailer(32, 0);
    trailer[6] = 1;
    trailer[7] = 1;
    trailer[15] = 1;
    trailer[31] = 12;
    nul.insert(nul.end(), trailer.begin(), trailer.end());
    EXPECT_FALSE(plist::parse(nul).ok());
}

TEST(PropertyListTest, PythonsReaderReadsOursAndWeReadItsLists) {
    if (!hasPython()) GTEST_SKIP() << "python3 is not installed";
    testsupport::TempFolder folder;
    for (bool binary : {false, true}) {
        const std::string format = binary ? "binary" : "xml";
        const std::string ours = folder.path() + "/ours." + format, theirs = folder.path() + "/theirs." + format;
        auto written = binary ? plist::writeBinary(sample(binary)) : [&]() -> Result<Data> {
            auto xml = plist::writeXML(sample(binary));
            if (!xml) return xml.error();
            return Data(xml->begin(), xml->end());
        }();
        ASSERT_TRUE(written.ok()) << format;
        ASSERT_TRUE(files::writeAtomically(ours, *written).ok());
        EXPECT_EQ(python("check \"" + ours + "\" " + format), 0) << format;

        ASSERT_EQ(python("write \"" + theirs + "\" " + format), 0);
        auto read = plist::readFile(theirs);
        ASSERT_TRUE(read.ok()) << format << ": " << read.error().message;
        EXPECT_EQ(*read, sample(binary, true)) << format;
    }
    const std::string nul = folder.path() + "/nul.binary";
    ASSERT_EQ(python("nul \"" + nul + "\""), 0);
    EXPECT_FALSE(plist::readFile(nul).ok());
}

} // namespace
