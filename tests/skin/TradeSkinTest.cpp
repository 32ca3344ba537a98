/*
 * Checks the script calls made for the trade pages, where the bundle's skin file travels as a
 * quoted string with its double quotes and apostrophes escaped, and a number selects the day or
 * night theme.
 */
#include "SkinTestBundle.h"

#include "skin/NUV_TradeSkin.h"

using skintest::SkinTestBundle;

class TradeSkin : public SkinTestBundle {};

TEST_F(TradeSkin, TradePageCallsCarryTheSkinTextAsAScriptLiteral) {
    writeText("TradeSkin_0.json", R"({"bg":"#FFFFFF","name":"it's day"})");
    EXPECT_EQ(NUV_TradeSkin::setSkinScript(0), R"(setSkin("{\"bg\":\"#FFFFFF\",\"name\":\"it\u0027s day\"}"))");
    // Only TradeSkin_0.json was written, so type 1 has no file and the call carries "-1".
    EXPECT_EQ(NUV_TradeSkin::setSkinScript(1), R"(setSkin("-1"))");
    EXPECT_EQ(NUV_TradeSkin::setAppThemeScript(0), R"(setAppTheme("day"))");
    EXPECT_EQ(NUV_TradeSkin::setAppThemeScript(1), R"(setAppTheme("night"))");
    EXPECT_EQ(NUV_TradeSkin::JSONContentInFilePath(pathOf("TradeSkin_0.json")),
              R"({"bg":"#FFFFFF","name":"it's day"})");
    EXPECT_FALSE(NUV_TradeSkin::JSONContentInFilePath(pathOf("none.json")));
}
