#include "platform/core/ScriptLiteral.h"
#include "platform/core/Json.h"

#include <gtest/gtest.h>

using platform::scriptLiteral;

TEST(ScriptLiteral, EscapesWhatCouldEndTheLiteralOrTheScript) {
    struct Case {
        std::string text;
        std::string literal;
    };
    const Case cases[] = {
        {"", R"("")"},
        {"day", R"("day")"},
        {"it's", R"("it\u0027s")"},
        {R"(say "hi")", R"("say \"hi\"")"},
        {R"(a\b)", R"("a\\b")"},
        {"line1\nline2\r\t", R"("line1\nline2\r\t")"},
        {"</script><!--", R"("\u003c/script\u003e\u003c!--")"},
        {"a&b", R"("a\u0026b")"},
        {std::string("nul\0x", 5), R"("nul\u0000x")"},
        {"\u2028\u2029", R"("\u2028\u2029")"},
        {"日间 ☀", "\"日间 ☀\""},
        {"'); alert(1); ('", R"("\u0027); alert(1); (\u0027")"},
    };
    for (const auto& c : cases) EXPECT_EQ(scriptLiteral(c.text), c.literal) << c.text;
}

TEST(ScriptLiteral, ReadsBackAsTheSameTextAndReplacesInvalidUtf8) {
    const std::string texts[] = {"{\"color\":\"#FF3D00\",\"name\":'日间'}\n", std::string("\x01\x1f\x7f"), "😀 \\u0041"};
    for (const auto& text : texts) {
        auto parsed = platform::json::parse(scriptLiteral(text));
        ASSERT_TRUE(parsed.ok()) << text;
        EXPECT_EQ(parsed->asString(), text);
    }
    auto parsed = platform::json::parse(scriptLiteral("ok\xff"));
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed->asString(), "ok\uFFFD");
}
