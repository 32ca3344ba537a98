/*
 * Fixes the results of the small text helpers: addresses, suffixes, masking, hashing, percent and
 * Base64 coding, tag stripping, safe array reads and JSON bodies. Where two classes offer the same
 * helper, both are run on the same cases so that they can't drift apart. Most tests are tables of
 * input and expected output, and failing input shows up as an empty optional, a null pointer or an
 * empty text, depending on the helper. Only the masking test depends on shared state, the
 * identifier kept in the settings.
 */
#include "foundation/NSArray+NUV_NSArray.h"
#include "foundation/NSString+NUV_Manage.h"
#include "foundation/NSString+NUV_Urlencode.h"
#include "foundation/NSString+UQ_HtmlHandle.h"
#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Json.h"
#include "startup/settings/store/NUV_SettingManager.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;

// Copies the bytes as they are, so text that isn't valid UTF-8 can be passed to the JSON reader as
// well.
platform::Data bytes(const std::string& text) { return platform::Data(text.begin(), text.end()); }

TEST(StringUtilitiesTest, HttpsAddressOfAStation) {
    // Only the host survives: the scheme, the old port and the path are dropped, then the given
    // port and a closing slash are added. An empty address still yields the frame around an empty
    // host.
    const std::pair<const char*, const char*> cases[] = {
        {"http://quote.example.com:8080/api/v1", "https://quote.example.com:443/"},
        {"quote.example.com/api/v1", "https://quote.example.com:443/"},
        {"http://10.0.0.1", "https://10.0.0.1:443/"},
        {"", "https://:443/"},
    };
    for (auto [in, out] : cases) {
        EXPECT_EQ(NUV_Manage::nuv_httpToHttpsUrl(in, "443"), out) << in;
        EXPECT_EQ(NUV_PublicMethod::httpToHttpsUrl(in, "443"), out) << in;
    }
}

TEST(StringUtilitiesTest, ContainsAndSuffixes) {
    EXPECT_TRUE(NUV_Manage::nuv_isContainsString("上证指数", "指数"));
    EXPECT_FALSE(NUV_Manage::nuv_isContainsString("NASDAQ", "nasdaq")); // case-sensitive
    // An empty search text counts as not contained, unlike with std::string::find, which would
    // report a match at 0.
    EXPECT_FALSE(NUV_PublicMethod::isContainsString("abc", ""));
    EXPECT_TRUE(NUV_PublicMethod::isContainsString("abc", "abc"));

    // At most one copy of the suffix is removed, and only on a full match: "api//" is longer than
    // "api/" and leaves it alone. An empty suffix changes nothing.
    const struct {
        const char* suffix;
        const char* text;
        const char* result;
    } cases[] = {
        {"/", "api/", "api"}, {"/", "api", "api"},          {"api//", "api/", "api/"},
        {"", "api", "api"},   {"股份", "平安股份", "平安"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NUV_Manage::nuv_deleteLastCharaIfMatch(c.suffix, c.text), c.result);
        EXPECT_EQ(NUV_PublicMethod::deleteLastCharaIfMatch(c.suffix, c.text), c.result);
    }
}

TEST(StringUtilitiesTest, MasksTheMiddleOfAPhoneNumber) {
    // The first three characters stay, four stars follow, and the rest begins at the eighth
    // character. Seven characters are therefore the shortest text that can be masked, and nothing
    // follows its stars.
    EXPECT_EQ(NUV_Manage::setPhoneHideMiddleFour("13812345678"), "138****5678");
    EXPECT_EQ(NUV_Manage::setPhoneHideMiddleFour("1381234"), "138****");
    // A short text stands for the signed-in account's number.
    auto settings = NUV_SettingManager::shareInstance();
    // Six characters or fewer make the helper read this shared setting instead of its argument.
    settings->setSIdentifierId("13912345678");
    EXPECT_EQ(NUV_Manage::setPhoneHideMiddleFour(""), "139****5678");
    EXPECT_EQ(NUV_Manage::setPhoneHideMiddleFour("138123"), "139****5678");
    // Too short to mask: given back, never cut out of range.
    settings->setSIdentifierId("12345");
    EXPECT_EQ(NUV_Manage::setPhoneHideMiddleFour("138"), "12345");
    // This also leaves the shared identifier empty for whatever runs next.
    settings->setSIdentifierId("");
    EXPECT_EQ(NUV_Manage::setPhoneHideMiddleFour("138"), "");
}

TEST(StringUtilitiesTest, CharacterClasses) {
    // The classes are 0 for digits only, 1 for letters only, 2 for a mix of both and 3 as soon as
    // another character appears, be it a space, an underscore or a Chinese character. Empty text
    // falls in class 0.
    const std::pair<const char*, int64_t> cases[] = {{"123456", 0},  {"", 0},        {"abcDEF", 1}, {"abc123", 2},
                                                     {"abc_123", 3}, {"密码123", 3}, {"a b", 3}};
    for (auto [text, cls] : cases) EXPECT_EQ(NUV_Manage::checkIsHaveNumAndLetter(text), cls) << text;
}

TEST(StringUtilitiesTest, Md5OfUtf8Bytes) {
    EXPECT_EQ(NUV_Manage::md5Encrypt(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(NUV_Manage::md5Encrypt("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // A digest has 16 bytes, written as two hex digits each, so the length is 32 whatever the
    // text.
    EXPECT_EQ(NUV_Manage::md5Encrypt("中文").size(), 32u);
}

TEST(StringUtilitiesTest, PercentCoding) {
    // The hyphen, dot and tilde stay as they are, but the underscore is escaped, although many
    // encoders leave it alone.
    EXPECT_EQ(NUV_Urlencode::nuv_encodeString("a-b.c~d_e"), "a-b.c~d%5Fe");
    EXPECT_EQ(NUV_Urlencode::nuv_encodeString("!*'();:@&=+$,/?%#[]{} "),
              "%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D%7B%7D%20");
    EXPECT_EQ(NUV_Urlencode::nuv_encodeString("股票"), "%E8%82%A1%E7%A5%A8");
    EXPECT_EQ(NUV_Urlencode::nuv_decodeString("%E8%82%A1%E7%A5%A8%5F"), "股票_");
    // These are the first two bytes of a three-byte character, so the escapes are well formed and
    // the failure comes from the text they produce.
    EXPECT_EQ(NUV_Urlencode::nuv_decodeString("%E8%82"), std::nullopt); // not UTF-8
    EXPECT_EQ(NUV_Urlencode::nuv_decodeString("%zz"), std::nullopt);
}

TEST(StringUtilitiesTest, Base64ThenFormEncodingRoundTrips) {
    // Base64 gives "YQ==", and the two padding signs are then escaped.
    EXPECT_EQ(NUV_PublicMethod::encodeFirstWithBase64SecondurlEncode("a"), "YQ%3D%3D");
    // These two bytes are chosen because their Base64 form, "+/8=", holds the three special
    // characters that need escaping.
    EXPECT_EQ(NUV_PublicMethod::encodeFirstWithBase64SecondurlEncode("\xfb\xff"), "%2B%2F8%3D");
    for (const char* text : {"", "a", "ab", "abc", "平安银行 000001", "line\nbreak & \"quotes\"", "😀 emoji"}) {
        const std::string encoded = NUV_PublicMethod::encodeFirstWithBase64SecondurlEncode(text);
        EXPECT_EQ(encoded.find_first_of("+/= "), std::string::npos) << text;
        EXPECT_EQ(NUV_PublicMethod::decodeFirstWithurlEncodeSecondBase64(encoded), text);
    }
    // Decoding stops at the first character outside the alphabet.
    EXPECT_EQ(NUV_PublicMethod::decodeFirstWithurlEncodeSecondBase64("YWJj+ZGVm"), "abc");
    EXPECT_EQ(NUV_PublicMethod::decodeFirstWithurlEncodeSecondBase64("%zz"), std::nullopt);
    // The slashes decode to three 0xFF bytes, which can't be UTF-8 text.
    EXPECT_EQ(NUV_PublicMethod::decodeFirstWithurlEncodeSecondBase64("%2F%2F%2F%2F"), std::nullopt); // 0xFF bytes
}

TEST(StringUtilitiesTest, StripsTags) {
    const std::pair<const char*, const char*> cases[] = {
        {"<p>a<b>b</b></p>", "ab"},
        {"no tags", "no tags"},
        {"<br>x<br>y", "xy"},
        {"a < b", "a < b"}, // an unclosed "<" ends the scan
        {"<i>x</i> <b", "x <b"},
        {"<span class=\"up\">涨</span>", "涨"},
        {"", ""},
    };
    for (auto [in, out] : cases) EXPECT_EQ(UQ_HtmlHandle::uq_filterHTML(in), out) << in;
}

TEST(StringUtilitiesTest, SafeArrayRead) {
    Value array = Value::array({1, Value(), "x"});
    EXPECT_EQ(NUV_NSArray::nuv_objectAtIndex(array, 0)->asInteger(), 1);
    EXPECT_EQ(NUV_NSArray::nuv_objectAtIndex(array, 1), nullptr); // the null marker
    // Index 3 is one past the last element. Past the end, the null marker and a value that is no
    // array give the same null pointer, so a caller can't tell them apart.
    EXPECT_EQ(NUV_NSArray::nuv_objectAtIndex(array, 3), nullptr);
    EXPECT_EQ(NUV_NSArray::nuv_objectAtIndex(Value("text"), 0), nullptr);
}

TEST(StringUtilitiesTest, JsonRequestBodies) {
    // Values and keys are paired by position, so both lists must have the same length and order.
    const std::string body =
        NUV_PublicMethod::JsonReq({Value("600000"), Value(1), Value("平安")}, {"code", "market", "name"});
    auto parsed = platform::json::parse(body);
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ((*parsed)["code"].asString(), "600000");
    EXPECT_EQ((*parsed)["market"].asInteger(), 1);
    EXPECT_EQ((*parsed)["name"].asString(), "平安");
    EXPECT_NE(body.find('\n'), std::string::npos); // pretty-printed

    // Raw bytes have no JSON form and unequal lists can't be paired; both give an empty text,
    // while two empty lists are a valid empty object.
    EXPECT_EQ(NUV_PublicMethod::JsonReq({Value(platform::Data{1, 2})}, {"bytes"}), "");
    EXPECT_EQ(NUV_PublicMethod::JsonReq({Value(1)}, {"a", "b"}), "");
    EXPECT_EQ(NUV_PublicMethod::JsonReq({}, {}), "{}");
}

TEST(StringUtilitiesTest, JsonReplies) {
    auto array = NUV_PublicMethod::JsonRes(bytes("[1, {\"a\": null}]"));
    ASSERT_TRUE(array);
    ASSERT_TRUE(array->isArray());
    // The parsed reply can be extended in place, here from two elements to three.
    array->push(Value(3)); // containers can be changed
    EXPECT_EQ(array->size(), 3u);
    EXPECT_TRUE((*array)[1]["a"].isNull());

    auto object = NUV_PublicMethod::JsonRes(bytes("{\"名称\": \"平安\"}"));
    ASSERT_TRUE(object);
    EXPECT_EQ((*object)["名称"].asString(), "平安");

    // "42" and a quoted text are valid JSON on their own but are refused, because a reply must be
    // an array or an object at the top.
    for (const char* bad : {"", "{", "42", "\"text\"", "[1,]", "\xff\xfe"})
        EXPECT_EQ(NUV_PublicMethod::JsonRes(bytes(bad)), std::nullopt) << bad;

    auto data = NUV_PublicMethod::jsonToNSData(Value::dictionary({{"k", Value::array({1, 2})}}));
    ASSERT_TRUE(data);
    // Writing and reading back must give an equal value, including the nested array.
    EXPECT_EQ(NUV_PublicMethod::JsonRes(*data), Value::dictionary({{"k", Value::array({1, 2})}}));
    EXPECT_EQ(NUV_PublicMethod::jsonToNSData(std::nullopt), std::nullopt);
    EXPECT_EQ(NUV_PublicMethod::jsonToNSData(Value(platform::Data{1})), std::nullopt);
}

} // namespace
