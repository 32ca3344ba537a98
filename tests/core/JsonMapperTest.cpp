/*
 * Turns JSON into model objects and back, and pins how each kind of field treats present, absent
 * and ill-typed values. A model's fields() table ties a key or dotted path to a member, or to a
 * setter and getter. toModel fills an object from that table and toDictionary writes one from it,
 * so changing an entry affects both directions.
 */
#include "platform/core/JsonMapper.h"
#include "platform/core/Json.h"
#include "platform/core/Object.h"

#include <gtest/gtest.h>

using platform::Value;

namespace {

class Leaf : public platform::Object {
    APP_OBJECT(Leaf, platform::Object)
public:
    std::optional<std::string> name;
    static const platform::json::Fields<Leaf>& fields() {
        // Built once on the first call and then shared, which makes it fine to return a reference.
        static const auto table = platform::json::Fields<Leaf>().text("name", &Leaf::name);
        return table;
    }

protected:
    // Being protected, the constructor leaves create() as the way in, and that also runs init.
    Leaf() = default;
    void init() {}
};

// Has one field of each kind the table supports, plus a renamed key, a setter and a nested path.
class Sample : public platform::Object {
    APP_OBJECT(Sample, platform::Object)
public:
    std::optional<std::string> text;
    std::optional<std::string> renamed;
    std::optional<std::string> cleaned;
    // The flag and the count have no unset state, so absent keys leave false and 0, and both are
    // written out even then.
    bool flag = false;
    uint64_t count = 0;
    std::shared_ptr<Leaf> leaf;
    std::vector<std::shared_ptr<Leaf>> rows;
    Value extra;

    // The brackets show that a value came through the setter: "c" is stored as "[c]". The getter
    // returns the stored text and adds nothing.
    void setCleaned(const std::string& value) { cleaned = "[" + value + "]"; }
    const std::optional<std::string>& cleanedText() const { return cleaned; }

    static const platform::json::Fields<Sample>& fields() {
        using M = Sample;
        static const auto table = platform::json::Fields<M>()
                                      .text("text", &M::text)
                                      .text("other", &M::renamed)
                                      .text("cleaned", &M::setCleaned, &M::cleanedText)
                                      .flag("flag", &M::flag)
                                      .integer("count", &M::count)
                                      .object("leaf", &M::leaf)
                                      .array("op_info.rows", &M::rows)
                                      .plain("extra", &M::extra);
        return table;
    }

protected:
    Sample() = default;
    void init() {}
};

Value parsed(const std::string& json) { return platform::json::parse(json).value(); }

} // namespace

TEST(JsonMapper, ReadsEachKindAndLeavesAbsentKeysUnset) {
    auto m = platform::json::toModel<Sample>(
        parsed(R"({"text":"a","other":"b","cleaned":"c","flag":true,"count":"42x","leaf":{"name":"n"},)"
               R"("op_info":{"rows":[{"name":"r1"},7,{"name":"r2"}]},"extra":[1,"two"]})"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text, "a");
    EXPECT_EQ(m->renamed, "b");
    EXPECT_EQ(m->cleaned, "[c]");
    EXPECT_TRUE(m->flag);
    // Text is accepted for an integer, and reading stops at the first character that is not a
    // digit: "42x" gives 42.
    EXPECT_EQ(m->count, 42u);
    ASSERT_TRUE(m->leaf);
    EXPECT_EQ(m->leaf->name, "n");
    ASSERT_EQ(m->rows.size(), 2u); // elements that are not objects make no model
    EXPECT_EQ(m->rows[1]->name, "r2");
    EXPECT_EQ(m->extra, parsed(R"([1,"two"])"));

    auto empty = platform::json::toModel<Sample>(parsed("{}"));
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->text);
    EXPECT_FALSE(empty->cleaned); // the setter runs for present keys only
    EXPECT_FALSE(empty->leaf);
    EXPECT_TRUE(empty->rows.empty());
    EXPECT_TRUE(empty->extra.isNull());
    // Unset text, a null object, an empty array and a null value are all left out.
    EXPECT_EQ(platform::json::toDictionary(*empty), parsed(R"({"flag":false,"count":0})"));
}

TEST(JsonMapper, NumbersBecomeTextAndOddValuesLeaveTextUnset) {
    struct Case {
        const char* json;
        std::optional<std::string> text;
    };
    // A whole number loses its fraction, so 3.0 becomes "3". Null, objects and arrays leave the
    // text unset, but the model is still made.
    for (const auto& c : std::vector<Case>{{R"({"text":7})", "7"},
                                           {R"({"text":-12.5})", "-12.5"},
                                           {R"({"text":3.0})", "3"},
                                           {R"({"text":"x"})", "x"},
                                           {R"({"text":null})", std::nullopt},
                                           {R"({"text":{"a":1}})", std::nullopt},
                                           {R"({"text":[1]})", std::nullopt}}) {
        auto m = platform::json::toModel<Sample>(parsed(c.json));
        ASSERT_TRUE(m) << c.json;
        EXPECT_EQ(m->text, c.text) << c.json;
    }
}

TEST(JsonMapper, AcceptsJsonTextAndBytesAndRefusesAnythingElse) {
    std::string json = R"({"text":"t"})";
    EXPECT_EQ(platform::json::toModel<Sample>(Value(json))->text, "t");
    EXPECT_EQ(platform::json::toModel<Sample>(Value(platform::Data(json.begin(), json.end())))->text, "t");
    // Valid JSON is not enough, because the top level has to be an object: "[1,2]" and a quoted
    // string are refused just like broken text.
    for (const Value& bad : {Value(), Value(3), Value("[1,2]"), Value("\"text\""), Value("not json"), parsed("[{}]"),
                             Value(platform::Data{'{'})}) {
        EXPECT_FALSE(platform::json::toModel<Sample>(bad)) << bad.description();
    }
}

TEST(JsonMapper, WritesBackUnderTheSameKeysAndPaths) {
    auto m = Sample::create();
    m->renamed = "b";
    // Assigned directly, past the setter, so no brackets appear in the output.
    m->cleaned = "kept as is";
    m->rows.push_back(Leaf::create());
    m->rows.back()->name = "r";
    Value out = platform::json::toDictionary(*m);
    EXPECT_EQ(out, parsed(R"({"other":"b","cleaned":"kept as is","flag":false,"count":0,)"
                          R"("op_info":{"rows":[{"name":"r"}]}})"));
    // Reading back does run the setter, so cleaned would gain brackets here; the checks below look
    // at other fields.
    auto again = platform::json::toModel<Sample>(out);
    EXPECT_EQ(again->renamed, "b");
    EXPECT_EQ(again->rows.at(0)->name, "r");
}
