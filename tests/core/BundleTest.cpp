#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/PropertyList.h"
#include "platform/core/UserDefaults.h"
#include "support/TempAppHome.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace platform;

namespace {

void write(const std::string& path, std::string_view content) {
    ASSERT_TRUE(files::createDirectories(path.substr(0, path.rfind('/'))).ok());
    ASSERT_TRUE(files::writeAtomically(path, content).ok()) << path;
}

// A resources folder like the app's: Info, two languages, a sub-folder and a sub-bundle.
class BundleTest : public testing::Test {
protected:
    void SetUp() override {
        root = folder.path() + "/resources";
        auto info = plist::writeXML(Value::dictionary({{"CFBundleIdentifier", "com.example.broker"},
                                                       {"CFBundleShortVersionString", "3.2.0"},
                                                       {Bundle::kLocalizableFileNameKey, "NUVLocalizable"}}));
        write(root + "/Info.plist", *info);
        write(root + "/setting.plist", *plist::writeXML(Value::dictionary({{"siteIP", "127.0.0.1"}})));
        write(root + "/trade/config.txt", R"({"version":"1.0.3"})");
        write(root + "/Skin.bundle/day/colors.json", "{}");
        write(root + "/zh-Hans.lproj/NUVLocalizable.strings",
              "/* 通用 */\n\"nuv_OK\" = \"确定\";\n// a line comment\n\"nuv_quote\" = \"说\\\"好\\\"\\n\";\nplain = "
              "word;\n");
        write(root + "/zh-Hans.lproj/only-simplified.png", "png");
        // UTF-16 with a byte-order mark, as tables often are.
        std::u16string table = u"\"nuv_OK\" = \"確定\";";
        std::string utf16 = "\xFF\xFE";
        for (char16_t c : table) {
            utf16 += char(c & 0xFF);
            utf16 += char(c >> 8);
        }
        write(root + "/zh-Hant.lproj/NUVLocalizable.strings", utf16);
        Bundle::setMainBundlePath(root);
    }

    testsupport::TempFolder folder;
    std::string root;
};

} // namespace

TEST_F(BundleTest, InfoDictionaryAndResourceLookup) {
    auto main = Bundle::main();
    EXPECT_EQ(main->bundlePath(), root);
    EXPECT_EQ(main->bundleIdentifier(), "com.example.broker");
    EXPECT_EQ(main->objectForInfoDictionaryKey("CFBundleShortVersionString")->asString(), "3.2.0");
    EXPECT_FALSE(main->objectForInfoDictionaryKey("missing").has_value());
    EXPECT_EQ(main->localizationTableName(), "NUVLocalizable");

    EXPECT_EQ(main->pathForResource("setting", "plist"), root + "/setting.plist");
    EXPECT_EQ(main->pathForResource("setting.plist", ""), root + "/setting.plist");
    EXPECT_EQ(main->pathForResource("config", "txt", "trade"), root + "/trade/config.txt");
    EXPECT_EQ(main->pathForResource("trade/config", ".txt"), root + "/trade/config.txt");
    EXPECT_EQ(main->pathForResource("only-simplified", "png"), root + "/zh-Hans.lproj/only-simplified.png");
    EXPECT_FALSE(main->pathForResource("setting_uat", "plist").has_value());
    EXPECT_FALSE(main->pathForResource("../resources/setting", "plist").has_value());

    auto skinPath = main->pathForResource("Skin", "bundle");
    ASSERT_TRUE(skinPath.has_value());
    auto skin = Bundle::bundleWithPath(*skinPath);
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->pathForResource("colors", "json", "day"), root + "/Skin.bundle/day/colors.json");
    EXPECT_FALSE(Bundle::bundleWithPath(root + "/nothing"));
    EXPECT_EQ(main->pathsForResources("plist"),
              (std::vector<std::string>{root + "/Info.plist", root + "/setting.plist"}));
    EXPECT_EQ(main->localizations(), (std::vector<std::string>{"zh-Hans", "zh-Hant"}));
}

TEST_F(BundleTest, LocalisedTextsAndMissingKeys) {
    auto main = Bundle::main();
    const std::string table = main->localizationTableName();
    EXPECT_EQ(main->localizedString("nuv_OK", "", table), "确定");
    EXPECT_EQ(main->localizedString("nuv_quote", "", table), "说\"好\"\n");
    EXPECT_EQ(main->localizedString("plain", "", table), "word");
    // A missing key comes back as the key, or as the given value.
    EXPECT_EQ(main->localizedString("nuv_NoSuchKey", "", table), "nuv_NoSuchKey");
    EXPECT_EQ(main->localizedString("nuv_NoSuchKey", "fallback", table), "fallback");
    EXPECT_EQ(main->localizedString("nuv_OK", "", "NoSuchTable"), "nuv_OK");

    // A language folder is a bundle of its own.
    auto hant = Bundle::bundleWithPath(*main->pathForResource("zh-Hant", "lproj"));
    ASSERT_TRUE(hant);
    EXPECT_EQ(hant->localizedString("nuv_OK", "", table), "確定");
    EXPECT_EQ(hant->localizedString("nuv_quote", "", table), "nuv_quote");
}

TEST_F(BundleTest, PreferredLanguagesChooseTheLanguageFolder) {
    EXPECT_EQ(Bundle::preferredLanguages(), (std::vector<std::string>{"zh-Hans"}));
    Bundle::setPreferredLanguages({"en-US", "zh-Hant-TW"});
    EXPECT_EQ(UserDefaults::standard().array("AppleLanguages")->at(0).asString(), "en-US");
    auto fresh = Bundle::bundleWithPath(root);
    EXPECT_EQ(fresh->preferredLocalizations(), (std::vector<std::string>{"zh-Hant"}));
    EXPECT_EQ(fresh->localizedString("nuv_OK", "", "NUVLocalizable"), "確定");
    EXPECT_FALSE(fresh->pathForResource("only-simplified", "png").has_value());
}

// The language folders are listed once per folder, not once per bundle object; a folder added or removed since
// shows in the next bundle made on it, at once.
TEST_F(BundleTest, ABundleMadeAfterALanguageFolderCameOrWentListsTheFoldersAsTheyAre) {
    using List = std::vector<std::string>;
    auto sorted = [](List l) {
        std::sort(l.begin(), l.end());
        return l;
    };
    EXPECT_EQ(sorted(Bundle::main()->localizations()), (List{"zh-Hans", "zh-Hant"}));
    write(root + "/en.lproj/NUVLocalizable.strings", "\"nuv_OK\" = \"OK\";");
    EXPECT_EQ(sorted(Bundle::bundleWithPath(root)->localizations()), (List{"en", "zh-Hans", "zh-Hant"}));
    Bundle::setPreferredLanguages({"en"});
    EXPECT_EQ(Bundle::bundleWithPath(root)->localizedString("nuv_OK", "", "NUVLocalizable"), "OK");
    ASSERT_TRUE(files::removeItem(root + "/zh-Hant.lproj").ok());
    EXPECT_EQ(sorted(Bundle::bundleWithPath(root)->localizations()), (List{"en", "zh-Hans"}));
    // A plain file named like a language folder is no language.
    write(root + "/fr.lproj", "not a folder");
    EXPECT_EQ(sorted(Bundle::bundleWithPath(root)->localizations()), (List{"en", "zh-Hans"}));
}

TEST(StringsTableTest, MalformedTablesAreRefused) {
    auto bytes = [](std::string_view s) { return Data(s.begin(), s.end()); };
    EXPECT_TRUE(parseStringsTable(bytes("")).has_value());
    EXPECT_EQ(parseStringsTable(bytes("\"k\" = \"\\U6D66\";"))->at("k").asString(), "浦");
    for (const char* bad : {"\"k\" = \"v\"", "\"k\" = ;", "\"k\" = \"v", "/* open", "\"k\" \"v\";", "= \"v\";"})
        EXPECT_FALSE(parseStringsTable(bytes(bad)).has_value()) << bad;
}
