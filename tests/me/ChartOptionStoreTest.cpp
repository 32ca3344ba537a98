#include "me/ma_settings/NUV_MALineSetModel.h"
#include "me/ma_settings/NUV_SystemSetManager.h"
#include "me/ma_settings/NUV_fuquanSetModel.h"

#include "foundation/NSString+NUV_QSTDifferentSwitch.h"
#include "foundation/NUV_LocalizedText.h"
#include "platform/core/UserDefaults.h"
#include "platform/core/Value.h"
#include "startup/settings/store/NUV_SupportFunManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

using platform::UserDefaults;
using platform::Value;

namespace {

std::string numKey(int i) { return "customMALineNum" + std::to_string(i); }
std::string openKey(int i) { return "customMALineisOpen" + std::to_string(i); }

// What a key holds, as text ("<none>" when absent, "true"/"false" for a stored boolean).
std::string storedText(const std::string& key) {
    auto value = UserDefaults::standard().object(key);
    if (!value) return "<none>";
    if (value->isBool()) return value->asBool() ? "true" : "false";
    return UserDefaults::standard().string(key).value_or("<?>");
}

using Writes = std::vector<std::pair<std::string, std::optional<Value>>>; // nothing: remove the key

void apply(const Writes& writes) {
    for (const auto& [key, value] : writes) {
        if (value)
            UserDefaults::standard().set(key, *value);
        else
            UserDefaults::standard().remove(key);
    }
}

Writes storedLines(std::vector<std::string> periods, std::vector<Value> flags) {
    Writes writes;
    for (int i = 0; i < 5; ++i) {
        writes.emplace_back(numKey(i), Value(periods[size_t(i)]));
        writes.emplace_back(openKey(i), flags[size_t(i)]);
    }
    return writes;
}

} // namespace

TEST(ChartOptionStore, MovingAverageLinesSeedOnlyWhenTheFirstPeriodIsMissingAndReadFlagsAsBooleans) {
    struct Case {
        const char* name;
        Writes before;
        std::vector<std::string> periods;
        std::vector<bool> flags;
        // What the ten line keys hold afterwards.
        std::vector<std::string> storedPeriods;
        std::vector<std::string> storedFlags;
    };
    const std::vector<std::string> defaults = {"5", "10", "20", "40", "60"};
    const std::vector<std::string> defaultFlags = {"true", "true", "true", "false", "false"};
    auto lines = storedLines({"7", "8", "9", "11", "12"}, {true, true, true, true, true});
    auto withoutFirst = lines;
    withoutFirst.emplace_back(numKey(0), std::nullopt);
    auto withoutFourth = lines;
    withoutFourth.emplace_back(numKey(3), std::nullopt);
    withoutFourth.emplace_back(openKey(3), std::nullopt);
    auto texts =
        storedLines({"7", "8", "9", "11", "12"}, {Value("NO"), Value("YES"), Value("NO"), Value("YES"), Value("NO")});
    auto emptyFirst = lines;
    emptyFirst.emplace_back(numKey(0), Value(std::string()));

    const Case cases[] = {
        {"fresh installation", {}, defaults, {true, true, true, false, false}, defaults, defaultFlags},
        {"a missing line key",
         withoutFourth,
         {"7", "8", "9", "", "12"},
         {true, true, true, false, true},
         {"7", "8", "9", "<none>", "12"},
         {"true", "true", "true", "<none>", "true"}},
        {"only the first period removed",
         withoutFirst,
         defaults,
         {true, true, true, false, false},
         defaults,
         defaultFlags},
        {"flags as texts",
         texts,
         {"7", "8", "9", "11", "12"},
         {false, true, false, true, false},
         {"7", "8", "9", "11", "12"},
         {"NO", "YES", "NO", "YES", "NO"}},
        {"an empty first period counts as stored",
         emptyFirst,
         {"", "8", "9", "11", "12"},
         {true, true, true, true, true},
         {"", "8", "9", "11", "12"},
         {"true", "true", "true", "true", "true"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 5; ++i) {
            UserDefaults::standard().remove(numKey(i));
            UserDefaults::standard().remove(openKey(i));
        }
        apply(c.before);
        const auto models = NUV_SystemSetManager::getMALineSetArray();
        ASSERT_EQ(models.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(models[size_t(i)]->MALineNum, c.periods[size_t(i)]);
            EXPECT_EQ(models[size_t(i)]->isOpen, c.flags[size_t(i)]);
            EXPECT_EQ(models[size_t(i)]->name, "日均线");
            EXPECT_EQ(storedText(numKey(i)), c.storedPeriods[size_t(i)]);
            EXPECT_EQ(storedText(openKey(i)), c.storedFlags[size_t(i)]);
        }
    }
}

TEST(ChartOptionStore, PriceAdjustmentModesSeedModeZeroAndLeaveTheHighestChosenModeAsTheChartsChoice) {
    struct Case {
        const char* name;
        Writes before;
        std::vector<bool> flags;
        int64_t index;
        std::vector<std::string> stored;
    };
    const Case cases[] = {
        {"none stored", {}, {true, false, false}, 0, {"true", "false", "false"}},
        {"none on",
         {{"fuQuanisOpen0", Value(false)}, {"fuQuanisOpen1", Value(false)}, {"fuQuanisOpen2", Value(false)}},
         {true, false, false},
         0,
         {"true", "false", "false"}},
        {"modes 1 and 2 on",
         {{"fuQuanisOpen0", Value(false)}, {"fuQuanisOpen1", Value(true)}, {"fuQuanisOpen2", Value(true)}},
         {false, true, true},
         2,
         {"false", "true", "true"}},
        {"mode 1 as the text YES",
         {{"fuQuanisOpen1", Value("YES")}, {"fuQuanisOpen2", Value("NO")}},
         {false, true, false},
         1,
         {"<none>", "YES", "NO"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 3; ++i) UserDefaults::standard().remove("fuQuanisOpen" + std::to_string(i));
        apply(c.before);
        // A choice left from elsewhere, so that setting it shows.
        NUV_SupportFunManager::shareInstance()->nFSKLineFQSelectIndex = c.index == 0 ? 1 : 0;
        const auto modes = NUV_SystemSetManager::getFuquanSetArray();
        ASSERT_EQ(modes.size(), 3u);
        const char* names[] = {"不复权", "前复权", "后复权"};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(modes[size_t(i)]->name, names[i]);
            EXPECT_EQ(modes[size_t(i)]->isOpen, c.flags[size_t(i)]);
            EXPECT_EQ(storedText("fuQuanisOpen" + std::to_string(i)), c.stored[size_t(i)]);
        }
        EXPECT_EQ(NUV_SupportFunManager::shareInstance()->nFSKLineFQSelectIndex, c.index);
    }
}

TEST(ChartOptionStore, TwoSkinEntriesThePlainAndTheEditionWordingBothKeyedZero) {
    const auto skins = NUV_SystemSetManager::getSkinArray();
    ASSERT_EQ(skins.size(), 2u);
    EXPECT_EQ(skins[0].skinName, NUV_LocalizedText("nuv_Skin0"));
    EXPECT_EQ(skins[1].skinName, NUV_QSTDifferentSwitch::nuv_characterDisplayQSTDiffWithKey("nuv_Skin0"));
    EXPECT_EQ(skins[0].skinKey, "0");
    EXPECT_EQ(skins[1].skinKey, "0");
}
