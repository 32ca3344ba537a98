// One watch-list change going up to the user's cloud list on the development station, and its undo.
#include "watchlist/UQ_ZiXuanSynchronouManager.h"

#include "foundation/NUV_PublicMethod.h"
#include "net/NUV_BaseDataControl.h"
#include "net/NUV_Cookie.h"
#include "net/NUV_DownloadFromCloudRes.h"
#include "net/NUV_SelectAllZiXuanRes.h"
#include "net/ReceiverData.h"
#include "platform/core/Bundle.h"
#include "platform/core/Json.h"
#include "platform/core/PropertyList.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Label.h"
#include "shell/NUV_BaseViewController.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "support/Labels.h"
#include "support/ScreenFixture.h"
#include "support/SourcePaths.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using platform::Value;
using Store = NUV_ZiXuanDataStroe;
namespace ui = platform::ui;

namespace {

// Every test here talks to one station, at(0), and leaves its stored requests, faults and cookies
// to itself, so a test that loops over cases has to reset them between passes. The local list and
// the settings are singletons and carry over between passes too.
class ZiXuanSynchronouTest : public testsupport::ScreenFixture {
protected:
    // The plain base controller is put in the window because it plays two parts: it sends the
    // changes and takes their answers, and a refusal's message is looked up among the window's
    // labels.
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        startStations({testsupport::serving({204}, "用户")});
        screen = NUV_BaseViewController::create();
        show(screen);
    }
    // A user with a synchronisation identity; with the cookie the station keeps a cloud list for them, without it
    // the station refuses every call.
    static void signIn(bool withCookie) {
        // The switch and the identifier decide whether a request is sent at all; the cookie
        // decides whether the station accepts it. Passing false does not remove a cookie saved
        // earlier, so a loop that needs a refusal calls signOut() first.
        NUV_SupportFunManager::shareInstance()->bSupportZXStockAutoSync = true;
        NUV_SettingManager::shareInstance()->setSIdentifierId("13912345678");
        if (withCookie) NUV_Cookie::getInstace()->saveCookieArray("user_id=42; Path=/");
    }
    // The watch-list calls the station received: (action, favors, group).
    std::vector<std::vector<std::string>> cloudCalls() {
        // Collects the calls since the last clearCaptured(), in the order the station lists them.
        // The action is the path segment after the prefix: in "/api/system/favor/add/..." the
        // prefix is 18 characters long and the next slash is at 21, so three characters, "add",
        // are taken. A select shows up with an empty favors text.
        std::vector<std::vector<std::string>> calls;
        for (const auto& r : at(0).capturedRequests()) {
            const std::string prefix = "/api/system/favor/";
            if (!r.path.starts_with(prefix)) continue;
            auto body = platform::json::parse(r.body);
            EXPECT_TRUE(body.ok());
            calls.push_back({r.path.substr(prefix.size(), r.path.find('/', prefix.size()) - prefix.size()),
                             body.value()["favors"].asString(), body.value()["group"].asString()});
        }
        return calls;
    }
    // Drops the cookies but leaves the switch and the identifier, so a request after this is still
    // sent and comes back refused.
    static void signOut() {
        NUV_Cookie::removeAllCookies();
        NUV_Cookie::getInstace()->removeAllCookiesWithCookiesFilePath(NUV_Cookie::cookiesStringFilePath());
    }
    using Calls = std::vector<std::vector<std::string>>;
    // Stands in for a user's edit: the local list changes first, then the change is sent. The
    // order matters because a refusal undoes an edit that must already be in the list. The ASSERT
    // ends this helper and not the calling test.
    void change(bool add, const std::string& code, int64_t market) {
        if (add)
            Store::addZiXuan(code, market);
        else
            Store::deleteZiXuan(code, market);
        screen->ziXuanSynchronousWithOpeType(add, code, market);
        ASSERT_TRUE(advanceAndWaitForReplies());
    }
    bool shown(const std::string& text) const { return testsupport::findLabel(window, text) != nullptr; }

    // The latest answer is read from its receiverData after the replies have been waited for.
    std::shared_ptr<NUV_BaseViewController> screen;
};

} // namespace

// Both conditions for sending are tested by taking away one at a time. The cookie is present in
// both cases, so an empty call list cannot be put down to a missing session.
TEST_F(ZiXuanSynchronouTest, WithoutASyncIdentityNothingIsSentOrRecorded) {
    struct Case {
        const char* name;
        bool feature;
        const char* identifier;
    };
    // The first case has the switch without an identifier, the second the identifier without the
    // switch.
    for (const Case& c : {Case{"nobody signed in", true, ""}, Case{"feature off", false, "13912345678"}}) {
        SCOPED_TRACE(c.name);
        NUV_SupportFunManager::shareInstance()->bSupportZXStockAutoSync = c.feature;
        NUV_SettingManager::shareInstance()->setSIdentifierId(c.identifier);
        NUV_Cookie::getInstace()->saveCookieArray("user_id=42; Path=/");
        change(true, "600000", 2);
        change(false, "600000", 2);
        change(true, "000001", 1);
        EXPECT_TRUE(cloudCalls().empty());
        EXPECT_TRUE(NUV_SettingManager::shareInstance()->ziXuanSynDic.empty());
        // The undo has no record: the local list stays.
        screen->ziXuanSynchronousFileRestoreToTheLastState();
        // Adding 600000, deleting it and adding 000001 leaves "1:000001", written as market,
        // colon, code. An undo that acted on the last add would have left an empty list.
        EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), "1:000001");
        // The list outlives the pass, so it is emptied before the next case adds the same stocks.
        Store::reSetZiXuan({});
    }
}

// Follows three accepted changes through the calls sent, the record kept for an undo, the local
// list and finally the cloud's own answer.
TEST_F(ZiXuanSynchronouTest, EachChangeReachesTheUsersCloudListAndIsRecorded) {
    signIn(true);
    change(true, "600000", 2);
    change(true, "000002", 1);
    change(false, "600000", 2);
    // A delete goes out as "del" with the same market:code text as an add, and each change is a
    // call of its own rather than an upload of the whole list.
    EXPECT_EQ(cloudCalls(),
              (std::vector<std::vector<std::string>>{
                  {"add", "2:600000", "自选"}, {"add", "1:000002", "自选"}, {"del", "2:600000", "自选"}}));
    // The record holds one change, the latest. After add, add, delete it describes the delete of
    // 600000, with bAdd "0" and the market as text; the two adds before it have been overwritten.
    EXPECT_EQ(Value(NUV_SettingManager::shareInstance()->ziXuanSynDic),
              Value::dictionary({{"bAdd", "0"}, {"MarketId", "2"}, {"StockCode", "600000"}, {"Group", "自选"}}));
    // Accepted: the local list keeps the changes and no message shows.
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), "1:000002");
    EXPECT_FALSE(shown("请先登录"));

    // The cloud now holds the same list.
    NUV_BaseDataControl::sendSelectAllZiXuanReq("", "", UQ_ZiXuanSynchronouManager::kCloudGroup, screen.get());
    // The answer arrives through the screen, so receiverData is looked at after the wait.
    ASSERT_TRUE(advanceAndWaitForReplies());
    ASSERT_TRUE(screen->receiverData);
    auto select = screen->receiverData->dataAs<NUV_SelectAllZiXuanRes>();
    ASSERT_TRUE(select);
    EXPECT_EQ(select->errCode, std::optional<std::string>("0"));
    // The cloud took in 600000 and 000002 and then lost 600000, which leaves 000002 alone.
    EXPECT_EQ(select->favors, std::optional<std::string>("1:000002"));
}

// Covers both ways a change can go wrong: an answer that refuses it, and no usable answer at all.
// Both put the local list back, but the login text appears for a refusal alone.
TEST_F(ZiXuanSynchronouTest, ARefusedOrFailedChangeIsUndoneLocally) {
    struct Case {
        const char* name;
        bool add;
        bool cookie; // without it the station refuses with "请先登录"
        std::optional<station::Fault> fault;
        const char* after; // the local list afterwards, newest first
        bool message;
    };
    // An add starts from "1:000002", becomes "1:000002,2:600000" in stored order and is taken back
    // to "1:000002". A delete starts from "2:600000,1:000002", drops to "1:000002", and its undo
    // appends 600000 at the end as the newest stock, so the former position is not restored.
    const Case cases[] = {
        {"refused add", true, false, std::nullopt, "1:000002", true},
        {"refused delete", false, false, std::nullopt, "2:600000,1:000002", true},
        {"failed add", true, true, station::Fault::statusCode(500, "{}"), "1:000002", false},
        {"failed delete", false, true, station::Fault::statusCode(500, "{}"), "2:600000,1:000002", false},
        {"delete on a dropped connection", false, true, station::Fault::dropConnection(), "2:600000,1:000002", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have left a cookie, which would turn an intended refusal into an
        // accepted change.
        signOut();
        signIn(c.cookie);
        // A fault stays set until it is cleared; without this a refusal case could meet the error
        // of an earlier one.
        at(0).clearFaults();
        if (c.fault) at(0).setFault("/api/system/favor/*", *c.fault);
        // Stored oldest first: 600000 was added before 000002, so an undone delete shows it on top.
        Store::reSetZiXuanWithMarketIdCodeString("2:600000,1:000002");
        // The stock has to be absent before an add, or there would be no local change to undo.
        if (c.add) Store::deleteZiXuan("600000", 2);
        change(c.add, "600000", 2);
        // Passing true gives the newest stock first, the reverse of the stored order that false
        // gives elsewhere.
        EXPECT_EQ(Store::getZiXuanMarketIdCodeString(true), c.after);
        EXPECT_EQ(shown("请先登录"), c.message);
        // The test clock moves past the message's display time. This also keeps an old label from
        // being found by the next case.
        clock().advance(3.5); // the message leaves
        EXPECT_FALSE(shown("请先登录"));
    }
}

// The flow has two steps: the whole local list goes up in one add, then a select brings the
// cloud's list back and replaces the local one. The cloud starts as 300059; adding 600000 and then
// 000002, each at the front, gives 000002, 600000, 300059.
TEST_F(ZiXuanSynchronouTest, TheStartFlowUploadsTheListThenTakesTheCloudsListInItsOrder) {
    signIn(true);
    // The cloud already holds a stock from another device.
    NUV_BaseDataControl::sendUpdateAllZiXuanReq("", "", "1:300059", UQ_ZiXuanSynchronouManager::kCloudGroup,
                                                screen.get());
    ASSERT_TRUE(advanceAndWaitForReplies());
    // The upload that filled the cloud was captured as well and would otherwise count as a call of
    // the start flow.
    at(0).clearCaptured();
    Store::addZiXuan("600000", 2);
    Store::addZiXuan("000002", 1);

    auto manager = UQ_ZiXuanSynchronouManager::create();
    // True asks for the add before the select. Starting with the select would replace the local
    // list before its two stocks had gone up.
    manager->ziXuanSynchronousLoadAllFavorsWithIsAddFirst(true);
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(cloudCalls(), (Calls{{"add", "2:600000,1:000002", "自选"}, {"select", "", "自选"}}));
    // The station puts each added stock in front of its list.
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), "1:000002,2:600000,1:300059");
    // Two uploaded stocks and the one the cloud already held.
    EXPECT_EQ(Store::getZiXuanCount(), 3);
    // Both requests were accepted, so no failure was counted.
    EXPECT_EQ(manager->ziXuanGuFailNum, 0);
}

// An empty list or a switch that is off ends the flow before its first request, and a refused add
// ends it before the select. In all three cases the local list must come out as it went in.
TEST_F(ZiXuanSynchronouTest, TheStartFlowSendsNothingWithoutAListOrIdentityAndStopsAtARefusal) {
    struct Case {
        const char* name;
        bool feature;
        bool cookie;
        const char* local; // stored order
        Calls calls;
    };
    // The refused case expects one call: a refusal is an answer, so it is not followed by the
    // selects that follow a failed request.
    const Case cases[] = {
        {"empty local list", true, true, "", {}},
        {"switch off", false, true, "2:600000", {}},
        {"refused add", true, false, "2:600000", {{"add", "2:600000", "自选"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        signOut();
        signIn(c.cookie);
        // This has to come after signIn(), which turns the switch on.
        NUV_SupportFunManager::shareInstance()->bSupportZXStockAutoSync = c.feature;
        Store::reSetZiXuanWithMarketIdCodeString(c.local);
        at(0).clearCaptured();
        auto manager = UQ_ZiXuanSynchronouManager::create();
        manager->ziXuanSynchronousLoadAllFavorsWithIsAddFirst(true);
        ASSERT_TRUE(advanceAndWaitForReplies());
        // The wait above also succeeds when nothing was sent, so the absence of calls is proved
        // here.
        EXPECT_EQ(cloudCalls(), c.calls);
        EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), c.local);
    }
}

// A failed request is followed by a select as long as fewer than three failures have been counted.
// The count belongs to the instance and is not reset when another flow starts.
TEST_F(ZiXuanSynchronouTest, FailedStartRequestsAreFollowedByThreeSelectsInTheLifeOfTheInstance) {
    signIn(true);
    Store::addZiXuan("600000", 2);
    // Only the select fails; the add is still accepted, so the station's cloud list does hold
    // 600000 from here on.
    at(0).setFault("/api/system/favor/select/*", station::Fault::statusCode(500, "{}"));
    auto manager = UQ_ZiXuanSynchronouManager::create();
    manager->ziXuanSynchronousLoadAllFavorsWithIsAddFirst(true);
    ASSERT_TRUE(advanceAndWaitForReplies());
    const std::vector<std::string> add = {"add", "2:600000", "自选"}, select = {"select", "", "自选"};
    // The first select fails and the count becomes 1, the second makes it 2, the third 3. The
    // fourth fails with the count already at 3 and the flow ends, so there are four selects and
    // the count stays at 3.
    EXPECT_EQ(cloudCalls(), (Calls{add, select, select, select, select}));
    EXPECT_EQ(manager->ziXuanGuFailNum, 3);
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), "2:600000");

    // The budget is spent: a later start flow of the same instance ends at its first failure.
    at(0).clearCaptured();
    manager->ziXuanSynchronousLoadAllFavorsWithIsAddFirst(true);
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(cloudCalls(), (Calls{add, select}));

    // A failed add is followed by a select, not by another add.
    at(0).clearFaults();
    at(0).setFault("/api/system/favor/add/*", station::Fault::statusCode(500, "{}"));
    at(0).clearCaptured();
    // The local list now differs from the cloud, which still has 600000, so the final list shows
    // which of the two was kept.
    Store::reSetZiXuanWithMarketIdCodeString("1:000002");
    // A new instance starts with its count at zero; the first one has no follow-up selects left.
    auto another = UQ_ZiXuanSynchronouManager::create();
    another->ziXuanSynchronousLoadAllFavorsWithIsAddFirst(true);
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(cloudCalls(), (Calls{{"add", "1:000002", "自选"}, select}));
    // The failed add is the one failure counted, since the select after it succeeds.
    EXPECT_EQ(another->ziXuanGuFailNum, 1);
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), "2:600000") << "the cloud's list, without the failed add";
}

// An answer replaces the list when its errCode is zero and its favors is a text. An absent,
// numeric or null favors leaves the list alone, and so does an error code, even beside an empty
// text.
TEST_F(ZiXuanSynchronouTest, AnAcceptedSelectReplacesTheListOnlyWhenItCarriesOne) {
    struct Case {
        const char* body;
        const char* after; // stored order
    };
    // The code is accepted both as the text "0" and as the number 0. An empty favors text under an
    // accepted code is a real answer and empties the list.
    const Case cases[] = {
        {R"({"errCode":"0","errMsg":"成功"})", "2:600000"},
        {R"({"errCode":"0","favors":12})", "2:600000"},
        {R"({"errCode":"0","favors":null})", "2:600000"},
        {R"({"errCode":"1","errMsg":"失败","favors":""})", "2:600000"},
        {R"({"errCode":"0","favors":"1:000002,2:300059"})", "1:000002,2:300059"},
        {R"({"errCode":0,"favors":""})", ""},
        {R"({"errCode":"0","favors":""})", ""},
    };
    signIn(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        Store::reSetZiXuanWithMarketIdCodeString("2:600000");
        at(0).clearFaults();
        // Just the select's answer is replaced by the case's body; the add before it goes to the
        // station as usual, so the flow reaches the select.
        at(0).setFault("/api/system/favor/select/*", station::Fault::malformedBody(c.body));
        auto manager = UQ_ZiXuanSynchronouManager::create();
        manager->ziXuanSynchronousLoadAllFavorsWithIsAddFirst(true);
        ASSERT_TRUE(advanceAndWaitForReplies());
        EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), c.after);
        auto file = platform::plist::readFile(NUV_PublicMethod::getDocumentPathWithFileName(Store::kFileName));
        // The file must still hold an array when the list has been emptied.
        ASSERT_TRUE(file && file->isArray());
        // The list in memory and the one on disk must agree, whether the answer was taken or
        // ignored.
        EXPECT_EQ(int64_t(file->arrayPtr()->size()), Store::getZiXuanCount());
    }
}

// An accepted select whose list names no stock is not the cloud's list (an error page passed on, a damaged
// answer): taking it would wipe the user's list and its file. Only an empty text is an empty cloud.
TEST_F(ZiXuanSynchronouTest, AnAcceptedSelectWhoseTextNamesNoStockKeepsTheList) {
    struct Case {
        const char* favors; // the JSON text of "favors"
        const char* after;  // the list and the file afterwards, stored order
    };
    const Case cases[] = {
        {R"("x")", "2:600000,1:000002"},
        {R"("null")", "2:600000,1:000002"},
        {R"("<html>502 Bad Gateway</html>")", "2:600000,1:000002"},
        {R"("2:600000:1")", "2:600000,1:000002"},
        {R"(":")", "2:600000,1:000002"},
        {R"("2:")", "2:600000,1:000002"},
        {R"(" ")", "2:600000,1:000002"},
        {R"("2:6000\u000000")", "2:600000,1:000002"}, // a code the file cannot hold is no stock either
        {R"("x,1:300059")", "1:300059"},              // a list with a damaged item keeps what it names
        {R"("")", ""},
    };
    signIn(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.favors);
        Store::reSetZiXuanWithMarketIdCodeString("2:600000,1:000002");
        at(0).clearFaults();
        at(0).setFault("/api/system/favor/select/*",
                       station::Fault::malformedBody(std::string(R"({"errCode":"0","favors":)") + c.favors + "}"));
        auto manager = UQ_ZiXuanSynchronouManager::create();
        manager->ziXuanSynchronousLoadAllFavorsWithIsAddFirst(true);
        ASSERT_TRUE(advanceAndWaitForReplies());
        // Confirms that the flow got as far as the select, so an unchanged list comes from judging
        // its answer and not from an earlier stop.
        EXPECT_EQ(cloudCalls().back(), (std::vector<std::string>{"select", "", "自选"}));
        EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), c.after);
        auto file = platform::plist::readFile(NUV_PublicMethod::getDocumentPathWithFileName(Store::kFileName));
        ASSERT_TRUE(file && file->isArray());
        // The file's entries are joined into the same market:code text as the list, so order and
        // content are compared and not just the number of stocks.
        std::string stored;
        for (const auto& entry : *file->arrayPtr())
            stored += (stored.empty() ? "" : ",") + std::to_string(entry["marketId"].asInteger()) + ":" +
                      entry["keyCode"].asString();
        EXPECT_EQ(stored, c.after);
        // The next case looks at the last captured call, which must be its own.
        at(0).clearCaptured();
    }
}

// The record of the last single change is still there while a whole-list upload is under way. A
// failing upload must not use it for an undo, which here would take out 600000.
TEST_F(ZiXuanSynchronouTest, AWholeListUploadThatFailsLeavesTheLastSingleChangeAlone) {
    signIn(true);
    // This stock is added locally without a request; the change after it is the one that is sent,
    // accepted and recorded.
    Store::addZiXuan("000002", 1);
    change(true, "600000", 2);
    ASSERT_EQ(Store::getZiXuanMarketIdCodeString(false), "1:000002,2:600000");

    // Refused: the server's text shows, the accepted add stays.
    signOut();
    at(0).clearCaptured();
    screen->ziXuanSynchronousLoadAllFavors();
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(cloudCalls(), (Calls{{"add", "1:000002,2:600000", "自选"}}));
    EXPECT_TRUE(shown("请先登录"));
    // Undoing the recorded add would have left "1:000002".
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), "1:000002,2:600000");

    // Failed, sent after a registration.
    at(0).setFault("/api/system/favor/*", station::Fault::statusCode(500, "{}"));
    // This uploads the whole list too, by another entry point, and now meets a server error
    // instead of a refusal.
    screen->handleRegisterCompleteZiXuanSyn();
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), "1:000002,2:600000");

    // The single change itself is still undone when its own answer fails.
    Store::deleteZiXuan("000002", 1);
    screen->ziXuanSynchronousWithOpeType(false, "000002", 1);
    ASSERT_TRUE(advanceAndWaitForReplies());
    // The delete leaves "2:600000", and its undo appends 000002, so the two stocks have changed
    // places.
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), "2:600000,1:000002");
}

// The registration is noted whether or not the list may be synchronised; the switch decides about
// the upload alone.
TEST_F(ZiXuanSynchronouTest, ARegistrationUploadsTheWholeListAndIsKept) {
    struct Case {
        const char* name;
        bool feature;
        Calls calls;
    };
    const Case cases[] = {
        {"synchronised", true, {{"add", "2:600000,1:000002", "自选"}}},
        {"switch off", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        signIn(true);
        NUV_SupportFunManager::shareInstance()->bSupportZXStockAutoSync = c.feature;
        // The flag is kept in memory and in the user defaults. Both are cleared, so finding them
        // set afterwards is the work of this pass.
        NUV_SettingManager::shareInstance()->bAppRegister = false;
        platform::UserDefaults::standard().remove("AppRegister");
        Store::reSetZiXuanWithMarketIdCodeString("2:600000,1:000002");
        at(0).clearCaptured();
        screen->handleRegisterCompleteZiXuanSyn();
        ASSERT_TRUE(advanceAndWaitForReplies());
        EXPECT_EQ(cloudCalls(), c.calls);
        EXPECT_TRUE(NUV_SettingManager::shareInstance()->bAppRegister);
        EXPECT_TRUE(platform::UserDefaults::standard().boolean("AppRegister"));
        EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), "2:600000,1:000002");
    }
}

// No cookie is set up here: this upload and download name the user by the identifier passed to
// them. The downloaded text is compared with the local portfolio in the same form.
TEST_F(ZiXuanSynchronouTest, ThePortfolioGoesUpAndComesBackWhole) {
    Store::addZiXuan("600000", 2);
    Store::addZiXuan("000002", 1);
    NUV_BaseDataControl::sendAllZiXuanToCloudReq("13912345678", Store::getPortfolio(), screen.get());
    ASSERT_TRUE(advanceAndWaitForReplies());
    NUV_BaseDataControl::sendAllZiXuanDownLoadFromCloudReq("13912345678", screen.get());
    ASSERT_TRUE(advanceAndWaitForReplies());
    ASSERT_TRUE(screen->receiverData);
    auto download = screen->receiverData->dataAs<NUV_DownloadFromCloudRes>();
    ASSERT_TRUE(download);
    EXPECT_EQ(download->errCode, std::optional<std::string>("0"));
    EXPECT_EQ(download->portfolio, Store::getPortfolio());
    // Nothing merges a downloaded portfolio.
    EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), "2:600000,1:000002");
}
