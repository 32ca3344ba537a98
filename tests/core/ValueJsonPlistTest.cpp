#include "platform/core/Json.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

using namespace platform;

TEST(JsonTest, RoundTripKeepsNumberKindsAndChineseText) {
    auto parsed = json::parse(R"({"i": 42, "r": 1.5, "whole": 2.0, "b": true, "s": "浦发银行", "n": null,
                                   "a": [1, "x", false], "big": 18446744073709551615})");
    ASSERT_TRUE(parsed.ok()) << parsed.error().message;
    const Value& v = *parsed;
    EXPECT_TRUE(v["i"].isInteger());
    EXPECT_TRUE(v["r"].isReal());
    EXPECT_TRUE(v["whole"].isReal());
    EXPECT_TRUE(v["b"].isBool());
    EXPECT_TRUE(v["n"].isNull());
    EXPECT_TRUE(v["big"].isReal());
    EXPECT_EQ(v["s"].asString(), "浦发银行");
    EXPECT_EQ(v["a"].size(), 3u);

    auto text = json::write(v);
    ASSERT_TRUE(text.ok());
    auto again = json::parse(*text);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(*again, v);
    EXPECT_TRUE((*again)["whole"].isReal());
    EXPECT_TRUE((*again)["b"].isBool());
}

TEST(JsonTest, MalformedInputGivesErrors) {
    for (std::string bad : {"", "{", "{\"a\":}", "[1,2", "{\"a\" 1}", "nul", "\"\xff\xfe\"", "{\"a\":1}x"}) {
        auto r = json::parse(bad);
        EXPECT_FALSE(r.ok()) << bad;
        if (!r.ok()) {
            EXPECT_FALSE(r.error().message.empty());
        }
    }
}

TEST(JsonTest, WritingRefusesInvalidUtf8AndUnsupportedTypes) {
    EXPECT_FALSE(json::write(Value(std::string("\xff"))).ok());
    EXPECT_FALSE(json::write(Value(Data{1, 2})).ok());
    EXPECT_FALSE(json::write(Value(Date{0})).ok());
    EXPECT_FALSE(json::write(Value(std::nan(""))).ok());
    auto pretty = json::write(Value::dictionary({{"k", 1}}), true);
    ASSERT_TRUE(pretty.ok());
    EXPECT_NE(pretty->find('\n'), std::string::npos);
}

TEST(PropertyListTest, XmlAndBinaryRoundTripsKeepTypes) {
    Value v = Value::dictionary({{"int", -7},
                                 {"real", 2.5},
                                 {"bool", true},
                                 {"name", "招商银行"},
                                 {"data", Data{0, 1, 255}},
                                 {"date", Date{1700000000}},
                                 {"list", Value::array({1, "two", 3.25})}});
    auto xml = plist::writeXML(v);
    ASSERT_TRUE(xml.ok()) << xml.error().message;
    auto fromXml = plist::parse(*xml);
    ASSERT_TRUE(fromXml.ok());
    EXPECT_EQ(*fromXml, v);
    EXPECT_TRUE((*fromXml)["int"].isInteger());
    EXPECT_EQ((*fromXml)["int"].asInteger(), -7);
    EXPECT_TRUE((*fromXml)["bool"].isBool());
    EXPECT_TRUE((*fromXml)["real"].isReal());

    auto bin = plist::writeBinary(v);
    ASSERT_TRUE(bin.ok());
    auto fromBin = plist::parse(*bin);
    ASSERT_TRUE(fromBin.ok());
    EXPECT_EQ(*fromBin, v);
}

TEST(PropertyListTest, MalformedInputGivesErrors) {
    EXPECT_FALSE(plist::parse(std::string("")).ok());
    EXPECT_FALSE(plist::parse(std::string("<plist><dict><key>a</key>")).ok());
    EXPECT_FALSE(plist::parse(std::string("bplist00\x01\x02")).ok());
    EXPECT_FALSE(plist::writeXML(Value::dictionary({{"n", Value()}})).ok());
}

TEST(ValueTest, DescriptionAndLookups) {
    Value v = Value::dictionary({{"a", 1}, {"b", Value::array({"x y", 2.5})}, {"c", Value()}});
    EXPECT_EQ(v.description(), "{\n    a = 1;\n    b = (\n        \"x y\",\n        2.5\n    );\n    c = <null>;\n}");
    EXPECT_TRUE(v["missing"].isNull());
    EXPECT_TRUE(v["b"][7].isNull());
    EXPECT_EQ(Value(true).numberDescription(), "1");
    EXPECT_EQ(Value(3.0).numberDescription(), "3");
    v.erase("nothing-there");
    EXPECT_EQ(v.size(), 3u);
}

TEST(JsonTest, NestingWithoutEndIsRefusedNotACrash) {
    auto nested = [](int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); };
    EXPECT_TRUE(json::parse(nested(500)).ok());
    auto deep = json::parse(nested(200000));
    ASSERT_FALSE(deep.ok());
    EXPECT_NE(deep.error().message.find("deep"), std::string::npos);
}

TEST(PropertyListTest, NestingWithoutEndIsRefusedNotACrash) {
    auto nested = [](int depth) {
        std::string x = "<plist>";
        for (int i = 0; i < depth; ++i) x += "<array>";
        for (int i = 0; i < depth; ++i) x += "</array>";
        return x + "</plist>";
    };
    EXPECT_TRUE(plist::parse(nested(500)).ok());
    EXPECT_FALSE(plist::parse(nested(5000)).ok());
}

namespace {

// A binary list of arrays each holding the next (`fanout` times), depth of them around an empty one: the form a
// hostile file takes, built by hand as the writer itself would recurse that deep.
Data nestedBinary(uint32_t depth, uint8_t fanout = 1) {
    Data bytes = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
    auto put = [&bytes](uint64_t v, int width) {
        for (int i = width - 1; i >= 0; --i) bytes.push_back(uint8_t(v >> (8 * i)));
    };
    std::vector<uint32_t> offsets;
    for (uint32_t i = 0; i <= depth; ++i) {
        offsets.push_back(uint32_t(bytes.size()));
        if (i == depth) {
            bytes.push_back(0xA0);
        } else {
            bytes.push_back(uint8_t(0xA0 | fanout));
            for (uint8_t k = 0; k < fanout; ++k) put(i + 1, 4);
        }
    }
    const uint64_t table = bytes.size();
    for (uint32_t offset : offsets) put(offset, 4);
    bytes.insert(bytes.end(), 6, 0);
    bytes.push_back(4); // offset size
    bytes.push_back(4); // reference size
    put(offsets.size(), 8);
    put(0, 8); // the top object
    put(table, 8);
    return bytes;
}

} // namespace

TEST(PropertyListTest, BinaryNestingWithoutEndIsRefused) {
    auto shallow = plist::parse(nestedBinary(500));
    ASSERT_TRUE(shallow.ok()) << shallow.error().message;
    EXPECT_TRUE(shallow->isArray());
    for (uint32_t depth : {513u, 50000u}) {
        auto deep = plist::parse(nestedBinary(depth));
        ASSERT_FALSE(deep.ok()) << depth;
        EXPECT_NE(deep.error().message.find("deep"), std::string::npos) << deep.error().message;
    }
}

// References may share an object, so a few hundred bytes can name an exponential number of values: each of 64
// arrays holding the next twice is 2^64 values once expanded. Such a list is refused at once; one whose sharing
// expands to a modest size still reads.
TEST(PropertyListTest, BinarySharingThatExpandsWithoutEndIsRefused) {
    auto modest = plist::parse(nestedBinary(10, 2));
    ASSERT_TRUE(modest.ok()) << modest.error().message;
    const Value* inner = &*modest;
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(inner->size(), 2u);
        inner = &(*inner)[size_t(1)];
    }
    EXPECT_EQ(inner->size(), 0u);
    for (uint32_t depth : {40u, 64u, 400u}) {
        auto huge = plist::parse(nestedBinary(depth, 2));
        ASSERT_FALSE(huge.ok()) << depth;
        EXPECT_NE(huge.error().message.find("large"), std::string::npos) << huge.error().message;
    }
}
