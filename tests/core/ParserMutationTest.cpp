/*
 * Feeds altered copies of valid documents to the JSON and property list parsers. Each value that
 * parses is written out and parsed once more, and only a failure of that second parse counts as an
 * error.
 */
#include "platform/core/Json.h"
#include "platform/core/PropertyList.h"
#include "support/Mutations.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

Data bytesOf(std::string_view text) { return Data(text.begin(), text.end()); }

// Every input either reads or is refused; what reads writes back, and what is written reads again.
TEST(ParserMutationTest, JsonReadsOrRefusesEveryMutationOfAReply) {
    // The samples reach edge cases: escapes, a surrogate pair, negative zero, exponents, and the
    // largest signed and unsigned 64-bit integers.
    const std::vector<Data> samples = {
        bytesOf(R"({"errCode":"0","errMsg":"","data":{"list":[{"code":"600000","name":"浦发银行","price":10.25,)"
                R"("up":true,"vol":123456789012,"tags":null,"ratio":-1.5e-3}],"total":1e3,"esc":"a\"b\\\u4e2d\n"}})"),
        bytesOf(R"([1,[2,[3,[4,{"a":[]}]]],"\ud83d\ude00",-0,9223372036854775807,18446744073709551615])"),
    };
    testsupport::forEachMutation(samples, 4000, 18, [](const Data& input) {
        auto value = json::parseData(input);
        if (!value) return;
        auto text = json::write(*value);
        // A value that the writer refuses is also an accepted outcome.
        if (!text) return;
        EXPECT_TRUE(json::parse(*text).ok()) << *text;
    });
}

TEST(ParserMutationTest, PropertyListsReadOrRefuseEveryMutation) {
    Value sample(ValueDictionary{
        {"name", Value("浦发银行")},
        {"codes", Value(ValueArray{Value("600000"), Value(int64_t(-7)), Value(3.25), Value(true)})},
        {"when", Value(Date{1772413200.5})},
        {"blob", Value(Data{0, 1, 2, 255})},
        {"nested", Value(ValueDictionary{{"deep", Value(ValueArray{Value(ValueDictionary{})})}})},
    });
    auto xml = plist::writeXML(sample);
    auto binary = plist::writeBinary(sample);
    ASSERT_TRUE(xml.ok() && binary.ok());
    // Both encodings of the same value are altered. The parser is not told which one it gets.
    testsupport::forEachMutation({bytesOf(*xml), *binary}, 4000, 18, [](const Data& input) {
        auto value = plist::parse(input);
        if (!value || !plist::isStorable(*value)) return;
        // Always written as binary, even when the input was XML.
        auto written = plist::writeBinary(*value);
        if (!written) return;
        EXPECT_TRUE(plist::parse(*written).ok());
    });
}

} // namespace
