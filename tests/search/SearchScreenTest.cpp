// The stock search screen: picks from the history in each mode, the keys that clear and delete, the watch-list
// buttons, the cloud code query with its replies and failures, the hidden codes and the quote-list window.

#include "SearchScreenFixture.h"

#include "foundation/NUV_LocalizedText.h"
#include "net/NUV_Cookie.h"
#include "platform/core/Json.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/testing/Input.h"
#include "search/NUV_KeyWizManager.h"
#include "search/NUV_SearchTabelViewCell.h"
#include "search/NUV_TGSearchTableViewCell.h"
#include "search/keyboard/UITextField+NUV_Category.h"
#include "shell/UQ_MainReciveDataVC.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "station/HttpMessage.h"
#include "station/quotes/BinaryPayload.h"
#include "support/Labels.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"

#include <gtest/gtest.h>

using namespace searchtest;
namespace ui = platform::ui;
using platform::IndexPath;
using platform::Value;
using Screen = NUV_KeyBoardViewController;

namespace {

// The station's cloud query answering the rows, for any text or only for the one given (others get none).
void answerCloud(station::Station& station, Value rows, const std::optional<std::string>& onlyFor = std::nullopt) {
    // The handler runs when a request arrives, long after this function has returned, so it
    // captures its own copies of the rows and the text.
    station.route("POST", "/api/quote/cloud_dm", [rows, onlyFor](const station::HttpRequest& request) {
        // The searched text is the whole query string, without a parameter name, so it is decoded
        // and compared as it stands.
        const bool answered = !onlyFor || station::percentDecode(request.query) == *onlyFor;
        return station::HttpResponse::json(answered ? rows : Value::array());
    });
}

// The market comes before the type here, while stockRow takes the name between them. The mark and
// the pinyin are fixed, as no test in this file checks them.
Value cloudRow(const std::string& code, int market, int type, const std::string& name) {
    return Value::dictionary({{"stock_type", type},
                              {"stock_market", market},
                              {"stock_code", code},
                              {"stock_mark", ""},
                              {"stock_name", name},
                              {"stock_pinyin", "PY"}});
}

// Hidden labels do not count: a message label can exist with its text set long before the screen
// shows it.
bool labelShown(const std::shared_ptr<ui::View>& root, const std::string& text) {
    return testsupport::findLabel(root, text, {testsupport::LabelsSeen::unhiddenViews}) != nullptr;
}

class SearchScreen : public SearchScreenFixture {
protected:
    // Calls the table's selection handler directly instead of sending a touch, then runs the loop
    // once so that work the pick has queued is done before the test looks.
    void tapRow(int64_t row) {
        screen->tableViewDidSelectRowAtIndexPath(*screen->tableView(), IndexPath::forRow(row, 0));
        platform::RunLoop::main().runOnce();
    }
    // Reads the stored history, not the list on screen, so a test can tell what a pick has saved.
    // The newest entry comes first.
    std::vector<std::string> historyCodes() {
        std::vector<std::string> out;
        for (const auto& row : NUV_KeyBoradHistoryDataStroe::getKeyBoradHistoryArray()) out.push_back(row->code());
        return out;
    }
};

} // namespace

// Where a pick sends anything, the closing message "NO 12 7" comes before the one that opens the
// target. The target differs by mode: message 13 for the detail, 4003 for the alert setting and 18
// for the trade page. The quote list sends nothing for a picked row.
TEST_F(SearchScreen, AHistoryRowOpensItsDetailTheAlertSettingOrGoesToTheTradePage) {
    struct Case {
        const char* name;
        int32_t type;
        bool toWarnSetting;
        std::vector<std::string> sent;
        bool notified;
    };
    const Case cases[] = {
        {"normal", Screen::kTypeNormal, false, {"NO 12 7", "000001 13 7"}, true},
        {"price alert", Screen::kTypeNormal, true, {"NO 12 7", "000001 4003 4"}, false},
        {"trade", Screen::kTypeTrade, false, {"NO 12 7", "000001 18 6"}, false},
        {"quote list", Screen::kTypeQuoteList, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The history outlives a case, and a pick can add to it, so it is emptied and filled
        // afresh. The stock added last is listed first, which makes row 0 the 000001 of the
        // expected messages.
        NUV_KeyBoradHistoryDataStroe::cleanKeyBoradHistoryArray();
        NUV_KeyBoradHistoryDataStroe::addKeyBoradHistory(stockRow("600000", 2, "浦发银行"));
        NUV_KeyBoradHistoryDataStroe::addKeyBoradHistory(stockRow("000001", 1, "平安银行"));
        router->sent.clear();
        show(c.type, 1, c.toWarnSetting);
        EXPECT_FALSE(screen->historyHeader()->hidden());
        EXPECT_TRUE(screen->resultsHeader()->hidden());
        EXPECT_EQ(listedCodes(), (std::vector<std::string>{"000001", "600000"}));
        int notified = 0;
        // Registered after the screen is shown, so the count covers what the pick itself posts.
        auto token = platform::NotificationCenter::defaultCenter().addObserverForName(Screen::kSettingNaviNotification,
                                                                                      [&](const auto&) { ++notified; });
        tapRow(0);
        EXPECT_EQ(router->messages(), c.sent);
        EXPECT_EQ(notified, c.notified ? 1 : 0);
        // The keyboard goes down in each mode, even in the quote list, where the pick sends
        // nothing.
        EXPECT_FALSE(screen->searchTextField()->isFirstResponder());
    }
    // The detail screen gets the row's code and market.
    NUV_KeyBoradHistoryDataStroe::addKeyBoradHistory(stockRow("000001", 1, "平安银行"));
    router->sent.clear();
    show();
    tapRow(0);
    // The second message is read by index below, so the test must stop here if it was not sent.
    ASSERT_EQ(router->sent.size(), 2u);
    EXPECT_EQ(router->sent[1].data["market_id"].asInteger(), 1);
    EXPECT_EQ(router->sent[1].data["name"].asString(), "平安银行");
    EXPECT_EQ(historyCodes().front(), "000001");
}

// Delete and insert work at the caret, not at the end of the text. The header follows a different
// rule at the start and after a clear: an empty history hides it when the screen opens, yet the
// clear key shows it although there is still nothing to list.
TEST_F(SearchScreen, ClearShowsTheHistoryHeaderAndDeleteAtTheStartRemovesNothing) {
    show();
    EXPECT_TRUE(screen->historyHeader()->hidden());
    typeKeys("60");
    EXPECT_EQ(screen->searchTextField()->text(), "60");
    EXPECT_FALSE(screen->resultsHeader()->hidden());

    NUV_Category::setSelectedRange(*screen->searchTextField(), {0, 0});
    deleteKey();
    EXPECT_EQ(screen->searchTextField()->text(), "60");
    // The caret goes between 6 and 0, so "3" gives "630" and the caret moves to 2. The delete that
    // follows takes the character before the caret, the 3, and "60" is back.
    NUV_Category::setSelectedRange(*screen->searchTextField(), {1, 0});
    key("3");
    EXPECT_EQ(screen->searchTextField()->text(), "630");
    EXPECT_EQ(NUV_Category::selectedRange(*screen->searchTextField()).location, 2u);
    deleteKey();
    EXPECT_EQ(screen->searchTextField()->text(), "60");

    // The word arrives through the same call as a typed text, but the screen treats it as a
    // command and does not insert it.
    key("clear");
    EXPECT_EQ(screen->searchTextField()->text(), "");
    EXPECT_FALSE(screen->historyHeader()->hidden());
    EXPECT_TRUE(screen->resultsHeader()->hidden());
    EXPECT_TRUE(screen->noDataLabel()->hidden());
    EXPECT_TRUE(listedCodes().empty());
}

// The show helper is not used here, because it creates the screen and presents it in one go, with
// no chance to turn the phone between the two.
TEST_F(SearchScreen, LoadedOnItsSideTheScreenShowsUprightAtTheUprightWidth) {
    // The router makes the screen while the quotes tab is on its side; it turns the phone upright as it presents it.
    NUV_KeyBoradHistoryDataStroe::addKeyBoradHistory(stockRow("000001", 1, "平安银行"));
    const auto upright = ui::Screen::main().profile();
    ui::Screen::main().setProfile(ui::ScreenProfiles::landscape(upright));
    auto made = NUV_KeyBoardViewController::create();
    // Asking for the view loads it now, while the profile is still landscape. Without this line it
    // would first load when the window shows it, already upright, and the test would prove
    // nothing.
    made->view();
    ui::Screen::main().setProfile(upright);
    screen = made;
    screen->setBaseDelegate(router);
    window = ui::Window::create();
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    platform::RunLoop::main().runOnce();
    // Converted to window coordinates so that the button's place on the screen is checked,
    // whatever view holds it. The two bounds work together: a button left at its landscape place
    // would end beyond 375, and one squeezed to the left would start before 300.
    const auto cancel = screen->cancelButton()->convertRectToView(screen->cancelButton()->bounds(), nullptr);
    EXPECT_LE(cancel.maxX(), 375);
    EXPECT_GT(cancel.minX(), 300);
    EXPECT_EQ(screen->tableView()->frame().size.width, 375);
    // The history it held is still what it shows.
    EXPECT_TRUE(labelShown(window, NUV_LocalizedText("Keyboard_HistroySearch")));
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 1);
}

// Cancel sends the same message 12 as a pick does, but with "YES" where a pick sends "NO".
TEST_F(SearchScreen, CancelClosesThroughTheRouter) {
    show();
    ASSERT_TRUE(ui::drive::tap(*screen->cancelButton()));
    EXPECT_EQ(router->messages(), (std::vector<std::string>{"YES 12 7"}));
}

// The watch list is asked by code and market together, and the same cell object is checked through
// both taps, so its buttons must change without the row being fetched again.
TEST_F(SearchScreen, TheRowButtonsAddToAndRemoveFromTheWatchList) {
    NUV_KeyBoradHistoryDataStroe::addKeyBoradHistory(stockRow("000001", 1, "平安银行"));
    show();
    auto cell = std::dynamic_pointer_cast<NUV_SearchTabelViewCell>(
        screen->tableView()->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_FALSE(cell->bAdded);
    ASSERT_TRUE(ui::drive::tap(*cell->addButton()));
    EXPECT_TRUE(NUV_ZiXuanDataStroe::isZiXuan("000001", 1));
    EXPECT_TRUE(labelShown(window, NUV_LocalizedText("HQ_GGXQ_AddZXSucc")));
    ASSERT_TRUE(ui::drive::tap(*cell->removeButton()));
    EXPECT_FALSE(NUV_ZiXuanDataStroe::isZiXuan("000001", 1));
    EXPECT_FALSE(cell->addButton()->hidden());
}

TEST_F(SearchScreen, TheRowButtonsSendTheirChangeToTheUsersCloudList) {
    // A user with a synchronisation identity and the station's login cookie.
    NUV_SupportFunManager::shareInstance()->bSupportZXStockAutoSync = true;
    NUV_SettingManager::shareInstance()->setSIdentifierId("13912345678");
    NUV_Cookie::getInstace()->saveCookieArray("user_id=42; Path=/");
    NUV_KeyBoradHistoryDataStroe::addKeyBoradHistory(stockRow("000001", 1, "平安银行"));
    show();
    auto cell = std::dynamic_pointer_cast<NUV_SearchTabelViewCell>(
        screen->tableView()->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    // Turns each captured watch-list request into "action favors group". The action is the path
    // segment after the prefix: in "/api/system/favor/add/x" the prefix is 18 characters long and
    // the next slash is at 21, so 3 characters are taken. With no further slash the count becomes
    // huge and substr stops at the end of the path.
    auto cloudCalls = [&] {
        std::vector<std::string> calls;
        const std::string prefix = "/api/system/favor/";
        for (const auto& r : at(0).capturedRequests()) {
            if (!r.path.starts_with(prefix)) continue;
            auto body = platform::json::parse(r.body);
            // An ASSERT would not compile here, since it returns without a value and this lambda
            // returns a vector.
            EXPECT_TRUE(body.ok());
            calls.push_back(r.path.substr(prefix.size(), r.path.find('/', prefix.size()) - prefix.size()) + " " +
                            body.value()["favors"].asString() + " " + body.value()["group"].asString());
        }
        return calls;
    };
    ASSERT_TRUE(ui::drive::tap(*cell->addButton()));
    // The add must be answered before the removal is tapped; this keeps the two requests in a
    // fixed order and lets each reply reach the local list on its own.
    ASSERT_TRUE(advanceAndWaitForReplies());
    ASSERT_TRUE(ui::drive::tap(*cell->removeButton()));
    ASSERT_TRUE(advanceAndWaitForReplies());
    // A stock travels as market, colon, code: 000001 of market 1 is "1:000001".
    EXPECT_EQ(cloudCalls(), (std::vector<std::string>{"add 1:000001 自选", "del 1:000001 自选"}));
    // Both were accepted: the local list keeps the last change.
    EXPECT_FALSE(NUV_ZiXuanDataStroe::isZiXuan("000001", 1));
}

TEST_F(SearchScreen, AnUnknownCodeOfFiveSixOrEightCharactersAsksTheCloud) {
    answerCloud(at(0), Value::array());
    show();
    struct Case {
        const char* keys;
        size_t queries;
    };
    // The last key's query: 5, 6 and 8 characters ask; 4 and 7 show the no-data label at once; a known code's
    // prefix asks nothing.
    for (const Case& c : {Case{"98765", 1}, Case{"987654", 1}, Case{"98765432", 1}, Case{"9876", 0}, Case{"9876543", 0},
                          Case{"60000", 0}}) {
        SCOPED_TRACE(c.keys);
        key("clear");
        const std::string keys = c.keys;
        // The text is typed in two parts because the shorter texts on the way ask the cloud too.
        // For "98765432" the 5- and 6-character texts have already asked before the last key, so
        // the count is taken after the first seven keys and the last key's query is measured
        // alone.
        typeUnknown(keys.substr(0, keys.size() - 1));
        advanceAndWaitForReplies();
        const size_t before = cloudQueries().size();
        typeUnknown(keys.substr(keys.size() - 1));
        advanceAndWaitForReplies();
        EXPECT_EQ(cloudQueries().size() - before, c.queries);
        if (c.queries) {
            EXPECT_FALSE(screen->noDataLabel()->hidden());
        }
    }
}

// A single cloud row opens by itself after a delay, while several are listed and left for the user
// to choose from.
TEST_F(SearchScreen, ACloudRowOpensAfterASecondAndSeveralAreOrderedByMarket) {
    answerCloud(at(0), Value::array({cloudRow("987654", 1, 1, "新股票")}), "987654");
    show();
    key("clear");
    typeUnknown("987654");
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(listedCodes(), (std::vector<std::string>{"987654"}));
    // The two steps bracket the delay: nothing at 0.9 seconds, opened by 1.1.
    clock().advance(0.9);
    EXPECT_TRUE(router->sent.empty());
    clock().advance(0.2);
    EXPECT_EQ(router->messages(), (std::vector<std::string>{"NO 12 7", "987654 13 7"}));
    EXPECT_EQ(historyCodes().front(), "987654");

    router->sent.clear();
    NUV_KeyBoradHistoryDataStroe::cleanKeyBoradHistoryArray();
    // The rows are sent in the reverse of the expected order, so a list that merely kept the
    // reply's order would fail. The order is not by rising market number: market 33 comes first,
    // then market 1 with type 1, then market 1 with type 16.
    answerCloud(at(0), Value::array({cloudRow("399001", 1, 16, "深证成指"), cloudRow("000999", 1, 1, "甲"),
                                     cloudRow("98766", 33, 1, "乙")}));
    show();
    key("clear");
    typeUnknown("98766");
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(listedCodes(), (std::vector<std::string>{"98766", "000999", "399001"}));
    // Well past the second after which a single row would have opened.
    clock().advance(1.5);
    EXPECT_TRUE(router->sent.empty());
}

TEST_F(SearchScreen, AFailedCloudQueryShowsNoDataAndOpensNothing) {
    struct Case {
        const char* name;
        station::Fault fault;
    };
    const Case cases[] = {{"500", station::Fault::statusCode(500)},
                          {"dropped", station::Fault::dropConnection()},
                          {"malformed", station::Fault::malformedBody()}};
    // The station has a good row ready throughout, so if nothing opens it is the fault that
    // prevented it, not an empty answer.
    answerCloud(at(0), Value::array({cloudRow("987654", 1, 1, "新股票")}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The station is shared by the cases, so the previous fault is taken off before the next
        // is set.
        at(0).clearFaults();
        at(0).setFault("/api/quote/cloud_dm", c.fault);
        router->sent.clear();
        show();
        key("clear");
        typeUnknown("98765");
        advanceAndWaitForReplies();
        // The shorter texts showed the label; the reply alone decides from here.
        screen->noDataLabel()->setHidden(true);
        // The sixth character makes "987654", which asks the cloud again. That query meets the
        // fault as well, and its failure has to bring back the label hidden just above.
        typeUnknown("4");
        advanceAndWaitForReplies();
        EXPECT_TRUE(labelShown(window, NUV_LocalizedText("keyBoard_SearchNoData")));
        clock().advance(1.5);
        EXPECT_TRUE(router->sent.empty());
    }
}

// Hands the text straight to the lookup in lower case; TypedHiddenCodesOpenTheirScreens goes
// through the keys in upper case.
TEST_F(SearchScreen, HiddenCodesPresentTheirScreensWhateverTheCase) {
    show();
    screen->superUserPop("pwr247");
    ASSERT_TRUE(screen->presentedViewController());
    EXPECT_EQ(screen->presentedViewController()->className(), std::string("NUV_SuperUserViewController"));
}

// The first argument is the first visible row, the second the number of rows in sight. Twenty rows
// are spread around those in sight, half of the remainder above and one more: for 40 and 8 that is
// (20 - 8) / 2 + 1 = 7, so the window starts at 33. For 20 and 11 the half is cut to 4, giving 20
// - 5 = 15. For 3 and 8 the result would be -4 and is held at 0.
TEST_F(SearchScreen, QuoteWindowAndCloudOrderRules) {
    EXPECT_EQ(Screen::quoteWindowStart(40, 8), 33);
    EXPECT_EQ(Screen::quoteWindowStart(3, 8), 0);
    EXPECT_EQ(Screen::quoteWindowStart(20, 11), 15);
    // Prices count as equal within a small tolerance, so a price that differs by rounding still
    // matches its limit. A difference of 0.000009 is accepted and 0.00002 is not.
    EXPECT_TRUE(Screen::isZhangTingOrDieTing(10.0, 10.000009));
    EXPECT_FALSE(Screen::isZhangTingOrDieTing(10.0, 10.00002));
}

// The alert's value changes toWarnSetting and nothing else. The two trade openers differ only in
// the data type, 1 or 0, on which the code length in
// TradeSearchHandsTheTypedCodeOverByTheOpenersLength depends.
TEST_F(SearchScreen, TheRoutersKeyboardMessagesMakeThisScreen) {
    struct Case {
        const char* name;
        std::shared_ptr<ui::ViewController> made;
        uint64_t dataType;
        int32_t type;
        bool toWarnSetting;
    };
    const Case cases[] = {
        {"3", UQ_MainReciveDataVC::uq_createKeyBoardVC(Value()), 1, Screen::kTypeNormal, false},
        {"3 for an alert", UQ_MainReciveDataVC::uq_createKeyBoardVC(Value(UQ_MainReciveDataVC::kToWarnSetting)), 1,
         Screen::kTypeNormal, true},
        {"17", UQ_MainReciveDataVC::uq_createKeyBoardTradeVC(), 1, Screen::kTypeTrade, false},
        {"19", UQ_MainReciveDataVC::uq_createKeyBoardTradeGGTVC(), 0, Screen::kTypeTrade, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cast doubles as the check of the class: another kind of controller gives null and
        // stops the test before its fields are read.
        auto made = std::dynamic_pointer_cast<Screen>(c.made);
        ASSERT_TRUE(made);
        EXPECT_EQ(made->keyBoardDataType, c.dataType);
        EXPECT_EQ(made->keyBoardType, c.type);
        EXPECT_EQ(made->toWarnSetting, c.toWarnSetting);
    }
}

TEST_F(SearchScreen, ACloudReplyForAnEarlierTextOpensNothing) {
    answerCloud(at(0), Value::array({cloudRow("987654", 1, 1, "新股票")}), "98765");
    // The reply comes after the user typed the sixth digit.
    at(0).setFault("/api/quote/cloud_dm", station::Fault::delay(0.3));
    show();
    key("clear");
    typeUnknown("98765");
    // Typed without waiting for replies, so the answer for "98765" is still held back when the
    // text becomes "987658". That answer holds a single row, which would open by itself if the
    // text had not changed.
    key("8");
    ASSERT_TRUE(advanceAndWaitForReplies());
    clock().advance(1.5);
    EXPECT_TRUE(router->sent.empty());

    // A key typed while the opening waits stops it too.
    at(0).clearFaults();
    key("clear");
    typeUnknown("987654");
    ASSERT_TRUE(advanceAndWaitForReplies());
    clock().advance(0.5);
    // The text left by the delete asks the cloud again: that answer is not the opening this part is about.
    at(0).setFault("/api/quote/cloud_dm", station::Fault::statusCode(500));
    deleteKey();
    clock().advance(1.0);
    EXPECT_TRUE(router->sent.empty());
}

TEST_F(SearchScreen, ACloudReplyAfterTheScreenLeftOpensNothing) {
    answerCloud(at(0), Value::array({cloudRow("987654", 1, 1, "新股票")}), "987654");
    at(0).setFault("/api/quote/cloud_dm", station::Fault::delay(0.3));
    show();
    key("clear");
    typeUnknown("987654");
    // The user leaves before the answer comes; the screen object may live on a moment longer.
    window->setRootViewController(nullptr);
    advanceAndWaitForReplies();
    clock().advance(1.5);
    EXPECT_TRUE(router->sent.empty());
    // An automatic opening also stores its stock in the history, so an empty history shows that
    // the opening was not even begun.
    EXPECT_TRUE(NUV_KeyBoradHistoryDataStroe::getKeyBoradHistoryArray().empty());
}

TEST_F(SearchScreen, ScrollingTheQuoteListAsksTheQuotesAroundTheFirstVisibleRow) {
    show(Screen::kTypeQuoteList);
    key("6");
    waitForRanking();
    // Passes the half second the screen waits after a key before it asks for quotes, so the first
    // request is out before the scroll.
    ASSERT_TRUE(advanceAndWaitForReplies(0.6));
    ASSERT_TRUE(screen->keyBoardResultArray);
    // The list has to be long enough for row 40 to become the first visible one with nine rows in
    // sight, and for the twenty-row window from 34 to 53 to lie inside it.
    ASSERT_GE(screen->keyBoardResultArray->size(), 60u);
    // The window's first row of each quote request, in order.
    auto windowStarts = [&] {
        // The reader moves through the payload in order, so the four fields before the start row
        // have to be read, with these types and in this order, although their values are dropped.
        std::vector<int> starts;
        for (const auto& r : at(0).capturedRequests("/api/quote/zixuan")) {
            auto packet = station::packet::read(r.body);
            EXPECT_TRUE(packet);
            if (!packet) continue;
            station::PayloadReader in(packet->payload);
            in.int16();
            in.zText();
            in.u8();
            in.u8();
            starts.push_back(in.int16());
        }
        return starts;
    };
    // Calling back() on an empty vector is undefined, so the test stops here if no request was
    // captured.
    ASSERT_FALSE(windowStarts().empty());
    EXPECT_EQ(windowStarts().back(), 0);

    auto table = screen->tableView();
    const double rowHeight = table->rectForRowAtIndexPath(IndexPath::forRow(0, 0)).size.height;
    ui::drive::dragScrollView(*table, {0, 40 * rowHeight}, false);
    ASSERT_TRUE(advanceAndWaitForReplies());
    // This and the count of rows in sight are conditions for the expected 34; if the layout
    // changes, the test stops here and not at a puzzling number below.
    ASSERT_EQ(int(table->contentOffset().y / rowHeight), 40);
    // Nine rows in sight at 375 x 667 under the keyboard; twenty rows about them, five above and one more.
    ASSERT_EQ(int(table->frame().size.height / rowHeight), 9);
    // Half of 20 - 9, cut to 5, and one more are taken from 40, which leaves 34.
    EXPECT_EQ(windowStarts().back(), 34);
}

// The codes and the markets are two parallel lists in the order of the rows, so the n-th market
// belongs to the n-th code. The statuses that come back are kept under "code_market".
TEST_F(SearchScreen, QuoteListModeAsksQuotesAtLoadAndHalfASecondAfterTheLastKey) {
    // The sample market suspends 002001.
    NUV_KeyBoradHistoryDataStroe::addKeyBoradHistory(stockRow("600000", 2, "浦发银行"));
    NUV_KeyBoradHistoryDataStroe::addKeyBoradHistory(stockRow("002001", 1, "停牌股"));
    auto quoteCalls = [&] { return at(0).capturedRequests("/api/quote/zixuan").size(); };
    show(Screen::kTypeQuoteList);
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(quoteCalls(), 1u);
    EXPECT_EQ(screen->resultCodeString(), "002001,600000");
    EXPECT_EQ(screen->resultMarketString(), "1,2");
    const auto& statuses = screen->codeStatuses();
    ASSERT_TRUE(statuses.count("002001_1"));
    EXPECT_EQ(statuses.at("002001_1"), "2");
    ASSERT_TRUE(statuses.count("600000_2"));
    // The other stock must not share the status, or a reply applied to the whole list would pass
    // unnoticed.
    EXPECT_NE(statuses.at("600000_2"), "2");
    auto cell = std::dynamic_pointer_cast<NUV_TGSearchTableViewCell>(
        screen->tableView()->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->stockStatus, NUV_TGSearchTableViewCell::kStatusSuspended);

    // The wait starts over with each key. The second key comes at 0.3 seconds; at 0.7 the first
    // key is more than half a second old but the second only 0.4, so nothing is asked yet. At 0.9
    // the second is 0.6 old and one request goes out for both.
    key("6");
    clock().advance(0.3);
    key("0");
    ASSERT_TRUE(advanceAndWaitForReplies(0.4));
    EXPECT_EQ(quoteCalls(), 1u);
    ASSERT_TRUE(advanceAndWaitForReplies(0.2));
    EXPECT_EQ(quoteCalls(), 2u);
}

// The opener's data type decides which length counts as complete: six digits for type 1, five for
// type 0. The same "12345" is therefore handed over in one case and left alone in the other.
TEST_F(SearchScreen, TradeSearchHandsTheTypedCodeOverByTheOpenersLength) {
    struct Case {
        const char* opener;
        uint64_t dataType;
        const char* keys;
        bool handed;
    };
    const Case cases[] = {{"17, six digits", 1, "123456", true},
                          {"17, five digits", 1, "12345", false},
                          {"19, five digits", 0, "12345", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        router->sent.clear();
        show(Screen::kTypeTrade, c.dataType);
        key("clear");
        typeUnknown(c.keys);
        // An unknown code is listed as its own row.
        EXPECT_EQ(listedCodes(), std::vector<std::string>{c.keys});
        // The wait before the hand-over is short: still nothing after 0.2 seconds, sent by 0.3.
        clock().advance(0.2);
        EXPECT_TRUE(router->sent.empty());
        clock().advance(0.1);
        if (c.handed) {
            EXPECT_EQ(router->messages(), (std::vector<std::string>{"NO 12 7", std::string(c.keys) + " 18 6"}));
        } else {
            EXPECT_TRUE(router->sent.empty());
        }
    }
}

// A length rule and a delay apply together. Five digits open nothing however long the wait; the
// sixth leaves one stock listed and starts the second, bracketed here by 0.9 and 1.1.
TEST_F(SearchScreen, SixDigitsOfOneStockOpenItsDetailAfterASecondAndFiveDoNot) {
    show();
    key("clear");
    typeUnknown("60000");
    clock().advance(1.5);
    EXPECT_TRUE(router->sent.empty());
    typeUnknown("0");
    // The opening depends on a single listed stock, so the test goes no further if the ranking
    // gave anything else.
    ASSERT_EQ(listedCodes(), (std::vector<std::string>{"600000"}));
    clock().advance(0.9);
    EXPECT_TRUE(router->sent.empty());
    clock().advance(0.2);
    EXPECT_EQ(router->messages(), (std::vector<std::string>{"NO 12 7", "600000 13 7"}));
    EXPECT_EQ(historyCodes().front(), "600000");
}

TEST_F(SearchScreen, AQuicklyTypedSixthDigitNeverOpensTheFiveDigitTextsStock) {
    show();
    key("clear");
    // "00002" lists one stock among others; a quick "0" makes "000020", which the refresh right after the key
    // shows with the five-digit text's list.
    typeUnknown("00002");
    // Sent with key and not typeUnknown, so that no wait comes between the digit and the first
    // refresh.
    key("0");
    waitForRanking();
    clock().advance(1.5);
    // Only message 13, the one that opens the detail, is refused; the test passes as well when
    // nothing was sent.
    for (const auto& sent : router->sent) EXPECT_NE(sent.msgID, 13) << sent.data["code"].asString();
}

// The last key is typed apart from the rest because the screen may open only once the code is
// complete.
TEST_F(SearchScreen, TypedHiddenCodesOpenTheirScreens) {
    show();
    key("clear");
    typeUnknown("PWR24");
    key("7");
    waitForRanking();
    ASSERT_TRUE(screen->presentedViewController());
    EXPECT_EQ(screen->presentedViewController()->className(), std::string("NUV_SuperUserViewController"));
}

// With the system keyboard the text changes in the field itself and not through
// changeKeyBoardViewWith, so this covers the other way into the search.
TEST_F(SearchScreen, TheSystemKeyboardSearchesOnEveryEdit) {
    show();
    key("system");
    const auto& field = screen->searchTextField();
    // A field without an input view of its own gets the system keyboard.
    EXPECT_FALSE(field->inputView());
    EXPECT_EQ(field->keyboardType(), ui::KeyboardType::ASCIICapable);
    ASSERT_TRUE(field->isFirstResponder());
    ASSERT_TRUE(ui::drive::typeText("600000"));
    EXPECT_EQ(listedCodes(), (std::vector<std::string>{"600000"}));
    // The list remembers the text it was made for. Once the six characters are deleted there is no
    // such text, which is reported as no value and not as an empty string.
    EXPECT_EQ(screen->listText(), std::optional<std::string>("600000"));
    ASSERT_TRUE(ui::drive::deleteBackward(6));
    EXPECT_FALSE(screen->listText());
}
