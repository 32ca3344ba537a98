#include "home/NUV_HomeShortMenuManager.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/PropertyList.h"
#include "platform/core/UserDefaults.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "support/SourcePaths.h"
#include "support/TempAppHome.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Store = NUV_HomeShortMenuManager;
using platform::Value;
using platform::ValueArray;

Value item(const std::string& code) {
    return Value::dictionary({{"functionCode", code}, {"simpleName", code + "名"}, {"iconUrlNor", "shortcut_" + code}});
}

ValueArray items(std::initializer_list<const char*> codes) {
    ValueArray list;
    for (const char* code : codes) list.push_back(item(code));
    return list;
}

std::string addFile() { return NUV_PublicMethod::getDocumentPathWithFileName(Store::kAddFileName); }
std::string noAddFile() { return NUV_PublicMethod::getDocumentPathWithFileName(Store::kNoAddFileName); }

std::optional<Value> fileList(const std::string& path) {
    auto list = platform::plist::readFile(path);
    if (!list) return std::nullopt;
    return *list;
}

// The same home seen by the next launch: the store reads its files anew.
void relaunch() { platform::AppHome::setRoot(platform::AppHome::root()); }

// Reads the page configuration from the app's resources, as the start-up does.
void readConfiguration() {
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    NUV_ConfigManager::getInstance()->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
}

ValueArray resourcePanel(const char* panel) {
    auto entries = NUV_ConfigManager::getInstance()->functionsArrWithPanelID(panel, NUV_ConfigManager::kOnlineType);
    return entries && entries->arrayPtr() ? *entries->arrayPtr() : ValueArray{};
}

TEST(ShortMenuStore, WithoutUsableFilesTheListsAreEmptyUntilTheFirstConfigurationReadResetsThem) {
    for (const char* truncated : {"", "<?xml version=\"1.0\"?><plist><array><dict><key>functio"}) {
        testsupport::TempAppHome home;
        if (*truncated) {
            platform::files::writeAtomically(addFile(), std::string(truncated));
            platform::files::writeAtomically(noAddFile(), std::string(truncated));
        }
        EXPECT_TRUE(Store::getHomeAddShortMenuArray().empty()) << truncated;
        EXPECT_TRUE(Store::getHomeNoAddShortMenuArray().empty()) << truncated;

        readConfiguration();
        const ValueArray added = resourcePanel(Store::kAddPanel);
        const ValueArray offered = resourcePanel(Store::kNoAddPanel);
        ASSERT_EQ(added.size(), 9u);
        ASSERT_EQ(offered.size(), 4u);
        EXPECT_EQ(Store::getHomeAddShortMenuArray(), added);
        EXPECT_EQ(Store::getHomeNoAddShortMenuArray(), offered);
        EXPECT_EQ(fileList(addFile()), Value(added));
        EXPECT_EQ(fileList(noAddFile()), Value(offered));
        relaunch();
        EXPECT_EQ(Store::getHomeAddShortMenuArray(), added) << "read back from the file";
    }
}

TEST(ShortMenuStore, OperationsChangeTheListsAndWriteBothFilesOnlyWhenSomethingChanged) {
    struct Case {
        const char* name;
        ValueArray added, offered;
        std::function<void()> operation;
        ValueArray wantAdded, wantOffered;
        bool writes;
    };
    const Value ea = item("A"), eb = item("B"), ec = item("C");
    const std::vector<Case> cases = {
        {"add moves from the offer", items({"A"}), items({"B", "C"}), [&] { Store::addHomeAddShortMenuArray(eb); },
         items({"A", "B"}), items({"C"}), true},
        {"add of a held entry", items({"A", "B"}), items({"C"}), [&] { Store::addHomeAddShortMenuArray(ea); },
         items({"A", "B"}), items({"C"}), false},
        {"add of no entry", items({"A"}), items({"B"}), [] { Store::addHomeAddShortMenuArray(Value()); }, items({"A"}),
         items({"B"}), false},
        {"add takes every copy out of the offer", items({"A"}), items({"B", "C", "B"}),
         [&] { Store::addHomeAddShortMenuArray(eb); }, items({"A", "B"}), items({"C"}), true},
        {"delete moves to the offer's end", items({"A", "B"}), items({"C"}),
         [&] { Store::deleteHomeAddShortMenuArray(ea); }, items({"B"}), items({"C", "A"}), true},
        {"delete of an entry not added", items({"A"}), items({"C"}), [&] { Store::deleteHomeAddShortMenuArray(ec); },
         items({"A"}), items({"C"}), false},
        {"offer moves from the added list", items({"A", "B"}), items({"C"}),
         [&] { Store::addHomeNoAddShortMenuArray(ea); }, items({"B"}), items({"C", "A"}), true},
        {"offer of an offered entry", items({"A"}), items({"C"}), [&] { Store::addHomeNoAddShortMenuArray(ec); },
         items({"A"}), items({"C"}), false},
        {"take from the offer", items({"A"}), items({"B", "C"}), [&] { Store::deleteNoHomeAddShortMenuArray(ec); },
         items({"A", "C"}), items({"B"}), true},
        {"take an entry not offered", items({"A"}), items({"B"}), [&] { Store::deleteNoHomeAddShortMenuArray(ea); },
         items({"A"}), items({"B"}), false},
        {"exchange added", items({"A", "B", "C"}), items({}), [] { Store::changeHomeAddShortMenuArrayWith(0, 2); },
         items({"C", "B", "A"}), items({}), true},
        {"exchange offered", items({}), items({"A", "B"}), [] { Store::changeHomeNoAddShortMenuArrayWith(1, 0); },
         items({}), items({"B", "A"}), true},
        {"clean added", items({"A", "B"}), items({"C"}), [] { Store::cleanHomeAddShortMenuArray(); }, items({}),
         items({"C"}), true},
        {"clean offered", items({"A"}), items({"B", "C"}), [] { Store::cleanHomeNoAddShortMenuArray(); }, items({"A"}),
         items({}), true},
        {"reset to nothing", items({"A"}), items({"B"}), [] { Store::resetHomeAddShortMenuArray(std::nullopt); },
         items({}), items({"B"}), true},
    };
    for (const auto& c : cases) {
        testsupport::TempAppHome home;
        Store::getHomeAddShortMenuArray() = c.added;
        Store::getHomeNoAddShortMenuArray() = c.offered;
        c.operation();
        EXPECT_EQ(Store::getHomeAddShortMenuArray(), c.wantAdded) << c.name;
        EXPECT_EQ(Store::getHomeNoAddShortMenuArray(), c.wantOffered) << c.name;
        EXPECT_EQ(platform::files::exists(addFile()), c.writes) << c.name;
        if (c.writes) {
            EXPECT_EQ(fileList(addFile()), Value(c.wantAdded)) << c.name;
            EXPECT_EQ(fileList(noAddFile()), Value(c.wantOffered)) << c.name;
        }
    }
}

TEST(ShortMenuStore, ANewlyInstalledConfigurationResetsTheArrangementAndAPlainReadKeepsIt) {
    readConfiguration();
    auto manager = NUV_ConfigManager::getInstance();
    Store::resetHomeAddShortMenuArray(items({"A", "B"}));
    Store::resetHomeNoAddShortMenuArray(items({"C"}));

    manager->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
    EXPECT_EQ(Store::getHomeAddShortMenuArray(), items({"A", "B"})) << "a plain read keeps the arrangement";
    relaunch();
    EXPECT_EQ(Store::getHomeAddShortMenuArray(), items({"A", "B"})) << "the user's order survives a relaunch";
    EXPECT_EQ(Store::getHomeNoAddShortMenuArray(), items({"C"}));
    relaunch();
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    manager = NUV_ConfigManager::getInstance();
    platform::UserDefaults::standard().set(NUV_ConfigManager::kFirstReadConfigKey, true);

    // A downloaded configuration, complete, moves into place at the next read: the panels come back.
    const std::string downloaded = manager->getConfigFilePathWithConfigFileType(NUV_ConfigManager::kOnlineType);
    platform::files::writeAtomically(downloaded + "temp", std::string("{\"version\":\"2\"}"));
    manager->setValidStatus(true, NUV_ConfigManager::kOnlineType);
    manager->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
    EXPECT_EQ(Store::getHomeAddShortMenuArray(), resourcePanel(Store::kAddPanel));
    EXPECT_EQ(Store::getHomeNoAddShortMenuArray(), resourcePanel(Store::kNoAddPanel));
}

TEST(ShortMenuStore, AMissingOfferPanelIsSavedAsAnEmptyList) {
    testsupport::TempFolder bundle;
    platform::files::writeAtomically(
        bundle.path() + "/" + NUV_ConfigManager::kOnlineFileName,
        *platform::json::write(Value::dictionary({{"version", "1"}, {Store::kAddPanel, Value(items({"A"}))}})));
    platform::Bundle::setMainBundlePath(bundle.path());
    Store::getHomeNoAddShortMenuArray() = items({"B"});
    NUV_ConfigManager::getInstance()->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
    EXPECT_EQ(fileList(addFile()), Value(items({"A"})));
    EXPECT_EQ(fileList(noAddFile()), Value::array());
    EXPECT_TRUE(Store::getHomeNoAddShortMenuArray().empty());
}

TEST(ShortMenuStore, AnEntryHoldingANullIsSavedWithoutIt) {
    Value withNull = item("A");
    withNull.set("webUrl", Value());
    withNull.set("extra", Value::array({1, Value(), "x"}));
    Store::resetHomeAddShortMenuArray(ValueArray{withNull, item("B")});
    EXPECT_EQ(Store::getHomeAddShortMenuArray()[0], withNull) << "memory keeps the entry as given";
    Value saved = item("A");
    saved.set("extra", Value::array({1, "x"}));
    EXPECT_EQ(fileList(addFile()), Value(ValueArray{saved, item("B")}));
}

// The entries come from the servers' page configuration: a text with a NUL or bytes that are not UTF-8 is left out of
// the file, so that this and every later arrangement is saved.
TEST(ShortMenuStore, AnEntryHoldingATextTheFileCannotHoldIsSavedWithoutIt) {
    testsupport::TempAppHome home;
    Value odd = item("A");
    odd.set("webUrl", std::string("https://a\0b", 11));
    odd.set("\xFF\xFE", "x");
    odd.set("extra", Value::array({"\xC0\xAF", "y"}));
    Store::resetHomeAddShortMenuArray(ValueArray{odd, item("B")});
    Value saved = item("A");
    saved.set("extra", Value::array({"y"}));
    EXPECT_EQ(fileList(addFile()), Value(ValueArray{saved, item("B")}));
    Store::addHomeAddShortMenuArray(item("C"));
    home.relaunch();
    EXPECT_EQ(Store::getHomeAddShortMenuArray(), (ValueArray{saved, item("B"), item("C")}));
}

} // namespace
