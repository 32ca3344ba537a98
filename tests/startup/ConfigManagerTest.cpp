/*
 * Checks how a page configuration is downloaded, completed with its icons, put in place and looked
 * up, with real files and a local station in place of the server. The path followed is
 * saveConfigData, which leaves a temp file and starts icon fetches, then settle, then
 * readConfigFileWithType, which moves a complete temp file in. ConfigManagerTest covers that path
 * and the requests, ConfigLookupTest reads a small page from a temporary bundle, and
 * ConfigResource reads the shipped one. The tests act on shared state: the manager's panels and
 * status, the document folder, the user defaults and the main bundle path, so the order of calls
 * inside a test matters.
 */
#include "foundation/NUV_PublicMethod.h"
#include "home/NUV_HomeShortMenuManager.h"
#include "net/NUV_ConfigFileRes.h"
#include "net/ReceiverData.h"
#include "net/UQ_BaseReqDelegateManager.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/PropertyList.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/network/LoadLimits.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "support/RawPeer.h"
#include "support/RealTimeWait.h"
#include "support/SourcePaths.h"
#include "support/StationFixture.h"
#include "support/TempAppHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using station::Fault;
using station::HttpRequest;

// Several lookups below leave the type out after this type has been read, so the default type of
// functionsArrWithPanelID has to lead to the same panels.
constexpr int64_t kType = NUV_ConfigManager::kOnlineType;

// Takes the characters alone, with no closing null, so a file saved from this data can be compared
// with the text itself.
platform::Data bytesOf(const std::string& text) { return platform::Data(text.begin(), text.end()); }

// A missing file and broken JSON both give a default Value. Two failed reads would therefore
// compare equal, so a test has to check the content of one side before it compares two files.
platform::Value parseFile(const std::string& path) {
    auto data = platform::files::readFile(path);
    if (!data) return platform::Value();
    auto value = platform::json::parseData(*data);
    return value ? *value : platform::Value();
}

// Without a selected icon the key is left out altogether, so the entry asks for one fetch instead
// of two. The request counts in the tests depend on this.
platform::Value iconEntry(const std::string& normal, const std::string& selected = "") {
    auto e = platform::Value::dictionary({{"functionCode", "NUV_ZiXuan"}, {"iconUrlNor", normal}});
    if (!selected.empty()) e.set("iconUrlSel", selected);
    return e;
}

// Gives each test a running station and the three places the manager works on: the configuration
// file, the temp file waiting beside it and the icon folder.
class ConfigManagerTest : public testsupport::StationFixture {
protected:
    void SetUp() override {
        startStations({testsupport::serving({201, 202, 203, 204, 208})});
        manager = NUV_ConfigManager::getInstance();
        path = manager->getConfigFilePathWithConfigFileType(kType);
        // The suffix goes straight behind the full name, extension included: "x.json" waits as
        // "x.jsontemp". The tests read and write this file themselves, so the name must match the
        // one the manager uses.
        temp = path + "temp";
        picDir = NUV_PublicMethod::getDocumentPathWithFileName(NUV_ConfigManager::kPicDir);
    }
    // Lets the fetches of the type finish and their hand-overs to the main loop run.
    void settle() {
        // The wait has to come first. A turn of the loop taken before the fetches end would miss
        // what they hand over, and the checks after it would see the state from before.
        manager->waitForIconFetches(kType);
        platform::RunLoop::main().runOnce();
    }
    // Puts the version and the download address at the top level, beside the panels, where a real
    // configuration has them. The "5" differs from the shipped version "1", which lets a test tell
    // which of the two is in use.
    platform::Data configuration(const platform::Value& panels, const std::string& downloadUrl = "/config/icons/") {
        platform::Value c = panels;
        c.set("version", "5");
        c.set("downloadUrl", downloadUrl);
        return bytesOf(*platform::json::write(c));
    }
    // Counts whatever the first station captured, not just icon paths, so it fits tests that send
    // nothing else.
    size_t iconRequests() { return at(0).capturedRequests().size(); }
    // Whether the home shortcut menus were reset from the configuration since the last look: both files written
    // with the panels of the configuration in use. They are removed for the next look.
    bool menusRebuilt() {
        // Starts true and is narrowed by each file. The loop does not stop at a mismatch, because
        // both files have to be removed for the next look.
        bool rebuilt = true;
        const std::pair<const char*, const char*> menus[] = {
            {NUV_HomeShortMenuManager::kAddFileName, NUV_HomeShortMenuManager::kAddPanel},
            {NUV_HomeShortMenuManager::kNoAddFileName, NUV_HomeShortMenuManager::kNoAddPanel}};
        for (const auto& [name, panel] : menus) {
            const std::string file = NUV_PublicMethod::getDocumentPathWithFileName(name);
            auto list = platform::plist::readFile(file);
            // A panel the configuration lacks counts as an empty array: the file must still have
            // been written, holding an empty list.
            const auto expected = manager->functionsArrWithPanelID(panel, kType).value_or(platform::Value::array());
            rebuilt = rebuilt && list && *list == expected;
            // Without this removal a later look would find the files of the earlier rebuild and
            // report one that never took place.
            platform::files::removeItem(file);
        }
        return rebuilt;
    }

    std::shared_ptr<NUV_ConfigManager> manager;
    std::string path, temp, picDir;
};

TEST_F(ConfigManagerTest, ADownloadedConfigurationGetsItsIconsAndIsMovedInAtTheNextStart) {
    // Three kinds of element in one panel: an entry with two icons to fetch, an entry naming an
    // image of the app, and a number that is no entry and has to survive the rewriting.
    manager->saveConfigData(
        configuration(platform::Value::dictionary(
            {{"NUV_Me_FunctionList",
              platform::Value::array({iconEntry("me/set.png", "me/set_s.png"), iconEntry("RefreshImage_0"), 7})}})),
        kType);
    // Looked at before settle(), while the icons are still owed: saving alone must not mark the
    // configuration as complete.
    EXPECT_FALSE(manager->validStatusWithType(kType));
    settle();
    EXPECT_TRUE(manager->validStatusWithType(kType));
    auto kept = parseFile(temp);
    const auto& entries = kept["NUV_Me_FunctionList"];
    ASSERT_EQ(entries.size(), 3u);
    // Once fetched, "me/set.png" is cut to its last part, the name under which the icon lies in
    // the icon folder. The folder part was needed just for the request.
    EXPECT_EQ(entries[size_t(0)]["iconUrlNor"], platform::Value("set.png"));
    EXPECT_EQ(entries[size_t(0)]["iconUrlSel"], platform::Value("set_s.png"));
    EXPECT_EQ(entries[size_t(1)]["iconUrlNor"], platform::Value("RefreshImage_0")); // an image of the app: not fetched
    EXPECT_EQ(entries[size_t(2)], platform::Value(7));
    auto icon = platform::Image::fromFile(picDir + "/set.png");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->size().width, 60);
    // The base is the station's address without its closing "/", then "downloadUrl".
    auto captured = at(0).capturedRequests();
    ASSERT_EQ(captured.size(), 2u);
    EXPECT_EQ(captured[0].target, "/config/icons/me/set.png");
    EXPECT_EQ(captured[1].target, "/config/icons/me/set_s.png");

    // An older file is put in the way, so the read has to replace it and not merely fill an empty
    // place.
    platform::files::writeAtomically(path, std::string("{\"old\":1}"));
    manager->readConfigFileWithType(kType);
    EXPECT_TRUE(menusRebuilt());
    EXPECT_FALSE(platform::files::exists(temp));
    EXPECT_EQ(parseFile(path), kept);
    // The status belongs to the waiting temp file. With that file moved in, it has to fall back,
    // or the next start would take it that there is something to move.
    EXPECT_FALSE(manager->validStatusWithType(kType));
    // The panels in use stay the app's own.
    EXPECT_EQ(manager->versionWithConfigFileType(kType), "1");
}

// Goes through four starts: the first one rebuilds the menus, a plain second one does not, one
// that moves a temp file does, and so does the one after a delete.
TEST_F(ConfigManagerTest, TheShortcutMenusAreBuiltAtTheFirstStartAndAfterAMoveOnly) {
    manager->readConfigFileWithType(kType);
    EXPECT_TRUE(menusRebuilt());
    manager->readConfigFileWithType(kType);
    EXPECT_FALSE(menusRebuilt());
    // The temp file and the status are both set by hand, which stands for a finished download
    // without any fetch. The read moves the file only with the two together.
    platform::files::writeAtomically(temp, std::string("{}"));
    manager->setValidStatus(true, kType);
    manager->readConfigFileWithType(kType);
    EXPECT_TRUE(menusRebuilt());
    // The read above has moved the temp file away, so the result is false. The delete still takes
    // the manager back to a first start, which is why the next read rebuilds the menus.
    EXPECT_TRUE(manager->deleteConfigFilesInDocumentWithType(kType) == false); // no temp file any more
    manager->readConfigFileWithType(kType);
    EXPECT_TRUE(menusRebuilt());
}

TEST_F(ConfigManagerTest, AnIncompleteTempFileIsFetchedAgainAtStartWithoutFetchingWhatIsThere) {
    platform::files::createDirectories(picDir);
    // The three bytes are no image. That this icon is not requested again shows that a file of the
    // right name is enough.
    platform::files::writeAtomically(picDir + "/have.png", std::string("png"));
    // Written straight to the temp file, as if the app had ended in the middle of the fetches. The
    // download address has to be in the file, since the new start has nothing else to build the
    // icon addresses from.
    platform::Value c = platform::Value::dictionary(
        {{"downloadUrl", "/config/icons/"},
         {"NUV_News_FunctionList", platform::Value::array({iconEntry("a/have.png"), iconEntry("b/new.png")})}});
    platform::files::writeAtomically(temp, *platform::json::write(c));
    // The status is not valid here, so this read takes up the missing fetches and leaves the temp
    // file where it is.
    manager->readConfigFileWithType(kType);
    EXPECT_TRUE(platform::files::exists(temp)); // until a later start finds it complete
    settle();
    EXPECT_TRUE(manager->validStatusWithType(kType));
    ASSERT_EQ(iconRequests(), 1u);
    EXPECT_EQ(at(0).capturedRequests()[0].target, "/config/icons/b/new.png");
    auto kept = parseFile(temp);
    // The name is shortened for the icon that was already there as well, not just for the one
    // fetched now.
    EXPECT_EQ(kept["NUV_News_FunctionList"][size_t(0)]["iconUrlNor"], platform::Value("have.png"));
    EXPECT_EQ(kept["NUV_News_FunctionList"][size_t(1)]["iconUrlNor"], platform::Value("new.png"));
}

TEST_F(ConfigManagerTest, AnIconThatCannotBeFetchedIsTriedThreeTimesOrFourForTheSelectedOne) {
    // The pattern covers both icons, so the attempts for each can be counted separately: three for
    // "n.png" and four for "s.png".
    at(0).setFault("/config/icons/*", Fault::statusCode(500));
    manager->saveConfigData(configuration(platform::Value::dictionary(
                                {{"NUV_Me_FunctionList", platform::Value::array({iconEntry("n.png", "s.png")})}})),
                            kType);
    settle();
    EXPECT_EQ(at(0).capturedRequests("/config/icons/n.png").size(), 3u);
    EXPECT_EQ(at(0).capturedRequests("/config/icons/s.png").size(), 4u);
    // One icon that stays missing keeps the whole configuration incomplete, so a start does not
    // move it in.
    EXPECT_FALSE(manager->validStatusWithType(kType));
    auto kept = parseFile(temp);
    // "n.png" has no folder part, so it reads the same shortened or not. This shows that the entry
    // survives the failure, not whether its name was rewritten.
    EXPECT_EQ(kept["NUV_Me_FunctionList"][size_t(0)]["iconUrlNor"], platform::Value("n.png"));
    EXPECT_FALSE(platform::files::exists(picDir + "/n.png"));
}

TEST_F(ConfigManagerTest, AnIconWithoutEndStopsAtTheImageBoundAndIsNotStored) {
    testsupport::EndlessBodyPeer peer("image/png", platform::LoadLimits::kImage);
    // Calls the storing step directly and without a retry, so what the peer has sent belongs to a
    // single attempt.
    EXPECT_FALSE(NUV_ConfigManager::storePicWithUrlstr(peer.url("/config/icons/set.png"), picDir));
    // The sender may run ahead of the reader by what the buffers between them hold, hence the
    // slack on top of the bound.
    EXPECT_LT(peer.sent(), platform::LoadLimits::kImage + testsupport::EndlessBodyPeer::kBufferSlack);
    // The listing must succeed and be empty: no part of the broken-off icon may be left under its
    // name or another one.
    EXPECT_EQ(platform::files::contentsOfDirectory(picDir).value(), std::vector<std::string>{});
}

TEST_F(ConfigManagerTest, AnIconNameThatWouldLeaveTheFolderIsRefused) {
    // The part after the last "/" is ".." or nothing in each of these. Put behind the icon folder,
    // it would name the parent folder or the folder itself instead of a file in it.
    const char* names[] = {"icons/..", "icons/", "..", "/"};
    platform::ValueArray entries;
    for (const char* n : names) entries.push_back(iconEntry(n));
    manager->saveConfigData(
        configuration(platform::Value::dictionary({{"NUV_Me_FunctionList", platform::Value(entries)}})), kType);
    settle();
    EXPECT_EQ(iconRequests(), 0u);
    auto kept = parseFile(temp);
    // A refused entry keeps its full text, "icons/.." for example, whereas a fetched one is cut to
    // its last part.
    for (size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(kept["NUV_Me_FunctionList"][i]["iconUrlNor"], platform::Value(names[i]));
    // The lookup refuses such a name too, so a configuration that reaches it by another way gives
    // no path either.
    EXPECT_EQ(NUV_ConfigManager::functionNolPicPath(iconEntry("..")), std::nullopt);
}

// The version noted as having seen the guide is cleared when an icon of the guide panel is newly
// stored, and left alone when nothing new was fetched.
TEST_F(ConfigManagerTest, ANewGuideIconShowsTheGuideAgain) {
    auto settings = NUV_SettingManager::shareInstance();
    settings->sShowedOperGuideAppVersion = "3.1.0";
    // Writes the member through to the user defaults, so that both places hold "3.1.0" and the
    // checks below can show that both are cleared.
    settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kShowedOperGuideAppVersion);
    manager->saveConfigData(configuration(platform::Value::dictionary(
                                {{"NUV_Oper_Guide", platform::Value::array({iconEntry("g/1.png")})}})),
                            kType);
    settle();
    EXPECT_EQ(settings->sShowedOperGuideAppVersion, "");
    EXPECT_EQ(platform::UserDefaults::standard().string(NUV_SettingKeys::kShowedOperGuideAppVersion), "");

    // An icon already there is no new page.
    settings->sShowedOperGuideAppVersion = "3.1.0";
    // Depends on the first half of the test, which left "1.png" in the icon folder. With that file
    // removed in between, this save would fetch again and clear the version.
    manager->saveConfigData(configuration(platform::Value::dictionary(
                                {{"NUV_Oper_Guide", platform::Value::array({iconEntry("g/1.png")})}})),
                            kType);
    settle();
    EXPECT_EQ(settings->sShowedOperGuideAppVersion, "3.1.0");
}

TEST_F(ConfigManagerTest, TheNewestConfigurationEndsInTheTempFile) {
    // Keeps the first icon on its way while the second configuration is saved. Without the delay
    // the first save could be over by then, and nothing would overlap.
    at(0).setFault("/config/icons/*", Fault::delay(0.05));
    auto panels = [](const std::string& icon) {
        return platform::Value::dictionary({{"NUV_Me_FunctionList", platform::Value::array({iconEntry(icon)})}});
    };
    manager->saveConfigData(configuration(panels("old/a.png")), kType);
    // Both saves write the same temp file, so the late end of the first must neither put "a.png"
    // back nor disturb the status of the second.
    manager->saveConfigData(configuration(panels("new/b.png")), kType);
    settle();
    auto kept = parseFile(temp);
    EXPECT_EQ(kept["NUV_Me_FunctionList"][size_t(0)]["iconUrlNor"], platform::Value("b.png"));
    EXPECT_TRUE(manager->validStatusWithType(kType));
}

// With no icons to wait for, nothing holds the status back, and the temp file keeps the bytes
// exactly as they came.
TEST_F(ConfigManagerTest, DataThatIsNoObjectOffersNoIconsAndIsCompleteAtOnce) {
    manager->saveConfigData(bytesOf("not json"), kType);
    settle();
    EXPECT_TRUE(manager->validStatusWithType(kType));
    EXPECT_EQ(platform::files::readText(temp), "not json");
}

TEST_F(ConfigManagerTest, DeletingTheFilesGoesBackToANewInstallation) {
    platform::files::writeAtomically(path, std::string("{}"));
    platform::files::writeAtomically(temp, std::string("{}"));
    platform::files::createDirectories(picDir);
    // Comes before the delete so that a start has taken place and the check of kFirstReadConfigKey
    // has something to undo. The temp file stays, as its status is not valid, so the delete still
    // finds it.
    manager->readConfigFileWithType(kType);
    EXPECT_TRUE(manager->deleteConfigFilesInDocumentWithType(kType));
    EXPECT_FALSE(platform::files::exists(path));
    EXPECT_FALSE(platform::files::exists(temp));
    EXPECT_FALSE(platform::files::exists(picDir));
    EXPECT_FALSE(platform::UserDefaults::standard().boolean(NUV_ConfigManager::kFirstReadConfigKey));
    // A repeated delete finds nothing to remove and says so with false instead of failing.
    EXPECT_FALSE(manager->deleteConfigFilesInDocumentWithType(kType));
    EXPECT_EQ(manager->getConfigFilePathWithConfigFileType(12),
              NUV_PublicMethod::getDocumentPathWithFileName("app-ui-beta-otherpage.json"));
}

TEST_F(ConfigManagerTest, TheHomeCardsAreKeptAndReadBack) {
    // The app's own cards first: the same six as the station's, with fixed dates (the third advert ended long ago).
    manager->readTavHomeCardConfigData();
    auto shipped = manager->functionArrForTavConfigWithPanelID("HomePageList");
    ASSERT_TRUE(shipped);
    ASSERT_EQ(shipped->size(), 6u);
    // The third item of the second card is the advert whose date tells the two sources apart.
    EXPECT_EQ((*shipped)[size_t(1)]["itemList"][size_t(2)]["endTime"], platform::Value("2020-12-31"));
    // The station's base address ends with "/", so the path is added without one in front.
    auto cards =
        platform::URLConnection::sendSynchronousRequest(platform::URLRequest(at(0).baseURL() + "api/home/card"));
    ASSERT_FALSE(cards.error);
    manager->saveTavHomeCardConfigData(cards.data);
    // No read call lies between: saving already replaces the cards in use.
    auto list = manager->functionArrForTavConfigWithPanelID("HomePageList");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 6u);
    // Both lists have six cards, so the size cannot show which one is in use. A date other than
    // the shipped one does.
    EXPECT_NE((*list)[size_t(1)]["itemList"][size_t(2)]["endTime"], platform::Value("2020-12-31"));
    EXPECT_EQ(manager->getTavConfigJson()["MineList"].size(), 1u);
    EXPECT_TRUE(platform::files::exists(NUV_PublicMethod::getDocumentPathWithFileName("app-ui-tav-homepage.json")));
}

// The configuration-file request and the station's answer to it.
class ConfigFileReceiver : public URLDataReceiverDelegate {
public:
    std::shared_ptr<ReceiverData> reply;
    // Raised by each of the three endings, so a wait for calls > 0 ends on success, on an error
    // reply and on a failure alike.
    int calls = 0;
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& d) override {
        reply = d;
        ++calls;
    }
    void URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& d) override {
        URLDataReceiverDidFinish(d);
    }
    // The error itself is dropped. The test tells the endings apart by isFinished() on the reply.
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>& d, const std::optional<platform::Error>&) override {
        URLDataReceiverDidFinish(d);
    }
};

TEST_F(ConfigManagerTest, TheConfigurationFileRequestCarriesTheVersionAndGetsANewerFileOnly) {
    struct Case {
        std::optional<std::string> version;
        std::string header;
        bool newer;
    };
    // The station's file has version "2". "20" is not older, so nothing comes back; "1" is. "1.10"
    // also counts as older, so it is not taken for 110 with its dot dropped. No version at all is
    // sent as "0", which gets the file.
    const Case cases[] = {{"20", "20", false}, {"1", "1", true}, {"1.10", "1.10", true}, {std::nullopt, "0", true}};
    for (const auto& c : cases) {
        // The station serves all the cases, so the requests of the one before must go or the count
        // of one below would not hold.
        at(0).clearCaptured();
        auto receiver = std::make_shared<ConfigFileReceiver>();
        UQ_BaseReqDelegateManager::sendConfigFileReq(c.version, true, "config/app/ui/otherpage/0/1/1001/", receiver);
        // The reply arrives through the main loop, so the loop has to be run here. A time limit
        // turns a lost reply into a failed test instead of a hang.
        ASSERT_TRUE(
            platform::RunLoop::main().runUntil([&] { return receiver->calls > 0; }, testsupport::kRealTimeWait));
        auto captured = at(0).capturedRequests();
        ASSERT_EQ(captured.size(), 1u);
        EXPECT_EQ(captured[0].method, "POST");
        EXPECT_EQ(captured[0].path, "/api/config/app/ui/otherpage/0/1/1001/");
        EXPECT_EQ(captured[0].header("if-modified-since"), c.header);
        EXPECT_EQ(captured[0].header("if_test_version"), "1");
        // Nothing newer: an empty body, which ends without a reply to keep.
        auto res = receiver->reply->dataAs<NUV_ConfigFileRes>();
        EXPECT_EQ(receiver->reply->isFinished(), c.newer) << c.header;
        if (c.newer) {
            ASSERT_TRUE(res) << c.header;
            // The configuration travels as raw data inside the reply object and needs a parse of
            // its own before its version can be read.
            auto parsed = NUV_PublicMethod::JsonRes(res->configData);
            ASSERT_TRUE(parsed) << c.header;
            EXPECT_EQ((*parsed)["version"], platform::Value("2"));
        }
    }
}

// Lookups over a page configuration of the test's own.
class ConfigLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The bundle gets the function-identifier table, which decides what the app knows, and two
        // images, one PNG and one SVG, for the checks of local pictures.
        for (const char* name : {"NUV_FunctionID.plist", "RefreshImage_0.png", "hangqing_search.svg"})
            platform::files::copyItem(std::string(testsupport::sourcePath("/resources/")) + name,
                                      bundle.path() + "/" + name);
        // One entry with the fields the accessors read, one with a code missing from the function
        // table, and a text that is no entry. The version is a number here, while the lookup
        // answers with the text "3".
        auto page = platform::Value::dictionary({
            {"version", 3},
            {"NUV_Me_FunctionList", platform::Value::array({
                                        platform::Value::dictionary({{"functionCode", "News"},
                                                                     {"simpleName", "自选"},
                                                                     {"traditionalName", "自選"},
                                                                     {"simpleDesc", "简"},
                                                                     {"traditionalDesc", "繁"},
                                                                     {"title", "标题"},
                                                                     {"iconUrlNor", "RefreshImage_0"},
                                                                     {"iconUrlSel", "sel.png"},
                                                                     {"backgroundColor", "4898F6"},
                                                                     {"webUrl", "http://w/"},
                                                                     {"srcUrl", "http://s/"},
                                                                     {"marketCode", "1"},
                                                                     {"goodsCode", 600000},
                                                                     {"webViewLoginFlag", "1"}}),
                                        platform::Value::dictionary({{"functionCode", "NUV_NoSuchFunction"}}),
                                        "text",
                                    })},
        });
        platform::files::writeAtomically(bundle.path() + "/app-ui-online-otherpage.json", *platform::json::write(page));
        // The main bundle is shared by the whole process. It has to point to the prepared folder
        // before the read below, which takes the page from there.
        platform::Bundle::setMainBundlePath(bundle.path());
        manager = NUV_ConfigManager::getInstance();
        manager->readConfigFileWithType(kType);
    }
    testsupport::TempFolder bundle;
    std::shared_ptr<NUV_ConfigManager> manager;
};

TEST_F(ConfigLookupTest, TheEntryFieldsAndPanels) {
    auto list = manager->functionsArrWithPanelID("NUV_Me_FunctionList", kType);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 3u);
    const auto& e = (*list)[size_t(0)];
    // A language other than traditional Chinese gives the simplified texts. The setting is read at
    // each call, as the same entry answers differently after the switch to "zh-Hant".
    platform::UserDefaults::standard().set("userLanguage", "en");
    EXPECT_EQ(NUV_ConfigManager::functionName(e), "自选");
    EXPECT_EQ(NUV_ConfigManager::functionMiaoShu(e), "简");
    platform::UserDefaults::standard().set("userLanguage", "zh-Hant");
    EXPECT_EQ(NUV_ConfigManager::functionName(e), "自選");
    EXPECT_EQ(NUV_ConfigManager::functionMiaoShu(e), "繁");

    const std::string docs = NUV_PublicMethod::getDocumentPathWithFileName("FunctionConfigPicDir");
    // Pairs of answer and expected text. "RefreshImage_0" is in the bundle and comes back as a
    // bare name, while "sel.png" is not and becomes a path in the icon folder. The accessor ending
    // in 1 uses a folder of its own.
    const std::pair<std::optional<std::string>, std::optional<std::string>> texts[] = {
        {NUV_ConfigManager::functionFunKey(e), "News"},
        {NUV_ConfigManager::functionWithZiXuanName(e), "标题"},
        {NUV_ConfigManager::functionNolPicPath(e), "RefreshImage_0"},
        {NUV_ConfigManager::functionSelPicPath(e), docs + "/sel.png"},
        {NUV_ConfigManager::functionNolPicPath1(platform::Value::dictionary({{"iconUrlNor", "x.png"}})),
         NUV_PublicMethod::getDocumentPathWithFileName("FunctionConfigPicDir1") + "/x.png"},
        {NUV_ConfigManager::functionUrlPath(e), "http://w/"},
        {NUV_ConfigManager::functionWithZiXuanUrl(e), "http://s/"},
        {NUV_ConfigManager::functionViewControllerName(platform::Value::dictionary({{"functionCode", "nope"}})),
         std::nullopt},
        {NUV_ConfigManager::functionClass(platform::Value::dictionary({{"functionCode", "nope"}})), std::nullopt},
        {manager->versionWithConfigFileType(kType), "3"},
        {NUV_ConfigManager::fileNameInPath("a/b/c.png"), "c.png"},
        {NUV_ConfigManager::fileNameInPath("c.png"), "c.png"},
    };
    // The row number is printed on a mismatch, counted from 0, since the texts alone may not show
    // which accessor failed.
    for (size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(texts[i].first, texts[i].second) << i;
    // The market code is the text "1" and the goods code a number, so the accessors have to take
    // both forms. A missing field gives 0.
    EXPECT_EQ(NUV_ConfigManager::functionMarketCode(e), 1);
    EXPECT_EQ(NUV_ConfigManager::functionGoodsCode(e), 600000);
    EXPECT_EQ(NUV_ConfigManager::functionWebviewLoginFlag(e), 1);
    EXPECT_EQ(NUV_ConfigManager::functionMarketCode(platform::Value::dictionary()), 0);
    // "4898F6" is read as three pairs of hexadecimal digits: 0x48 is 72, 0x98 is 152 and 0xF6 is
    // 246, each divided by 255.
    EXPECT_EQ(NUV_ConfigManager::functionBackground(e),
              platform::Color::rgba(0x48 / 255.0, 0x98 / 255.0, 0xF6 / 255.0));
    EXPECT_EQ(NUV_ConfigManager::functionValue(e, std::nullopt), std::nullopt);
    EXPECT_EQ(NUV_ConfigManager::functionValue(e, "goodsCode"), platform::Value(600000));
    // The name has no extension, but the bundle's RefreshImage_0.png matches it. For an SVG the
    // extension alone is not enough: the file must be there, as "missing.svg" shows.
    EXPECT_TRUE(NUV_ConfigManager::isLocalPicFile("RefreshImage_0"));
    EXPECT_TRUE(NUV_ConfigManager::isLocalPicFile("hangqing_search.svg"));
    EXPECT_FALSE(NUV_ConfigManager::isLocalPicFile("missing.svg"));
    EXPECT_FALSE(NUV_ConfigManager::isLocalPicFile("sel.png"));
    EXPECT_TRUE(NUV_ConfigManager::functionKeyExistInFuntionID("News"));
    EXPECT_FALSE(NUV_ConfigManager::functionKeyExistInFuntionID("NUV_NoSuchFunction"));

    // Entries the app does not know go; elements that are no entries stay.
    auto filtered = manager->filterUnsupportFun(*list);
    ASSERT_EQ(filtered.size(), 2u);
    EXPECT_EQ(filtered[size_t(1)], platform::Value("text"));
    // A panel the page does not have gives no value, which differs from the empty array of a panel
    // that is present without entries.
    EXPECT_EQ(manager->functionsArrWithPanelID("NUV_Common_Tabbar"), std::nullopt);
}

TEST_F(ConfigLookupTest, AMissingOrBrokenResourceLeavesNoPanels) {
    // Nothing at all, broken JSON, and valid JSON whose top level is an array. SetUp has already
    // read a good page, so each read must also drop the panels held from before.
    for (const char* body : {"", "{broken", "[1]"}) {
        platform::files::writeAtomically(bundle.path() + "/app-ui-online-otherpage.json", std::string(body));
        manager->readConfigFileWithType(kType);
        EXPECT_EQ(manager->functionsArrWithPanelID("NUV_Me_FunctionList"), std::nullopt) << body;
        EXPECT_EQ(manager->versionWithConfigFileType(kType), std::nullopt) << body;
    }
}

// Ties the shipped resource to the function table and to its own panel names. Adding or removing
// an entry in a counted panel means changing the number here.
TEST(ConfigResource, TheShippedPageConfigurationNamesEveryPanel) {
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    auto manager = NUV_ConfigManager::getInstance();
    manager->readConfigFileWithType(kType);
    EXPECT_EQ(manager->versionWithConfigFileType(kType), "1");
    // The tab bar's five tabs and the quotes tab's eight market pages, each known to the function-identifier
    // table; the panels of pages not built yet are empty.
    auto tabs = manager->functionsArrWithPanelID("NUV_Common_Tabbar");
    ASSERT_TRUE(tabs);
    ASSERT_EQ(tabs->size(), 5u);
    // The filter drops entries with unknown codes, so an unchanged size shows that each code is
    // known. It lets elements that are no entries pass, so it does not prove their form.
    EXPECT_EQ(manager->filterUnsupportFun(*tabs).size(), 5u);
    auto markets = manager->functionsArrWithPanelID("NUV_HangQingHome_FunctionList");
    ASSERT_TRUE(markets);
    ASSERT_EQ(markets->size(), 8u);
    EXPECT_EQ(manager->filterUnsupportFun(*markets).size(), 8u);
    // The other-markets page's groups each name a panel of items; its screens panel names known screens.
    for (const char* groups : {"NUV_HangQingOther_FunctionList", "NUV_HangQingOther_QingHuoFunctionList"}) {
        auto list = manager->functionsArrWithPanelID(groups);
        ASSERT_TRUE(list) << groups;
        ASSERT_GT(list->size(), 0u) << groups;
        for (size_t i = 0; i < list->size(); ++i) {
            // A group's function code is itself the name of another panel, so a group added
            // without its panel fails here.
            auto items = manager->functionsArrWithPanelID(NUV_ConfigManager::functionFunKey((*list)[i]).value_or(""));
            ASSERT_TRUE(items) << groups << " " << i;
            EXPECT_GT(items->size(), 0u) << groups << " " << i;
        }
    }
    auto screens = manager->functionsArrWithPanelID("NUV_HangQingOther_FunctionList1");
    ASSERT_TRUE(screens);
    ASSERT_GT(screens->size(), 0u);
    EXPECT_EQ(manager->filterUnsupportFun(*screens).size(), screens->size());
    // The older news columns: seven, each a function the app knows.
    auto olderNews = manager->functionsArrWithPanelID("NUV_News_FunctionList");
    ASSERT_TRUE(olderNews);
    EXPECT_EQ(olderNews->size(), 7u);
    EXPECT_EQ(manager->filterUnsupportFun(*olderNews).size(), 7u);
    // These panels have to be present and empty. Leaving one out of the resource would give no
    // value and fail the comparison.
    for (const char* panel : {"NUV_Oper_Guide", "NUV_Self_News_FunctionList", "NUV_OnlineService"})
        EXPECT_EQ(manager->functionsArrWithPanelID(panel), platform::Value::array()) << panel;
    // The framework Me tab: three groups, each the panel of its rows, every row a function the app knows.
    auto meGroups = manager->functionsArrWithPanelID("NUV_Me_FunctionList");
    ASSERT_TRUE(meGroups);
    ASSERT_EQ(meGroups->size(), 3u);
    for (size_t i = 0; i < meGroups->size(); ++i) {
        auto rows = manager->functionsArrWithPanelID(NUV_ConfigManager::functionFunKey((*meGroups)[i]).value_or(""));
        ASSERT_TRUE(rows) << i;
        EXPECT_GT(rows->size(), 0u) << i;
        EXPECT_EQ(manager->filterUnsupportFun(*rows).size(), rows->size()) << i;
    }
    // The framework settings: two groups, each the panel of its rows, every row a function the app knows.
    auto settingGroups = manager->functionsArrWithPanelID("NUV_SystemSet_FunctionList");
    ASSERT_TRUE(settingGroups);
    ASSERT_EQ(settingGroups->size(), 2u);
    for (size_t i = 0; i < settingGroups->size(); ++i) {
        auto rows =
            manager->functionsArrWithPanelID(NUV_ConfigManager::functionFunKey((*settingGroups)[i]).value_or(""));
        ASSERT_TRUE(rows) << i;
        EXPECT_GT(rows->size(), 0u) << i;
        EXPECT_EQ(manager->filterUnsupportFun(*rows).size(), rows->size()) << i;
    }
    // The framework home page's shortcut menus: two grid pages ending with the customise entry, and four on offer.
    auto added = manager->functionsArrWithPanelID("NUV_HomePage_ShortcutMenu");
    ASSERT_TRUE(added);
    ASSERT_EQ(added->size(), 9u);
    // Index 8 is the last of the nine entries, so an entry added behind the customise one breaks
    // this as well as the count.
    EXPECT_EQ(NUV_ConfigManager::functionFunKey((*added)[8]), "NUV_SM_ZDY");
    auto offered = manager->functionsArrWithPanelID("NUV_HomePage_NoAddShortcutMenu");
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->size(), 4u);
}

} // namespace
