// The stock detail screen as every screen opens it: made by class name, handed the stock, the list it pages through
// and the record's place, then pushed. A stand-in under the screen's class name records what it was handed.

#include "shell/StockDetailOpener.h"
#include "home/TavHomePageViewController.h"
#include "messages/alerts/NUV_MeMessageDetailViewController.h"
#include "new_shares/NUV_XGSXListData.h"
#include "new_shares/UQ_NewStockDetailViewController.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/detail/NewsTemplatePage.h"
#include "news/lists/NUV_NewsListSelfChoiceViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "quote_protocol/binary/NUV_ZiXuanData.h"
#include "quotes/NUV_BaseListTableViewController.h"
#include "shell/NUV_FSKLineVerViewControllerDelegate.h"
#include "shell/StockChartScreen.h"
#include "shell/UQ_MainReciveDataVC.h"
#include "stock_detail/NUV_FSKLineVerViewController.h"
#include "watchlist/NUV_ZiXuanViewController.h"
#include "web/NUV_WebInterface.h"

#include "quote.pb.h"

#include "ShellScreens.h"
#include "support/ScopedClasses.h"
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

using platform::IndexPath;
using platform::Value;
namespace ui = platform::ui;

// What the detail screen was handed, in the form it came in.
struct Handed {
    std::string form; // "record", "watch-list row", "row" or "code"
    std::string code;
    // Holds -1 both when nothing was filled in and when a row's "marketId" gives no integer, so a
    // lost market differs from every market the tests use.
    int64_t marketId = -1;
    // The "row" and "code" forms carry no type and leave this at -1. A watch-list row also fills
    // it, from nType.
    int64_t codeType = -1; // a record's
    // Sampled inside the hand-over call, because push-then-hand and hand-then-push end with the
    // same stack and could not be told apart afterwards.
    bool onStackWhenHanded = false;
};

// Registered under the real screen's class name, so an opener that makes the screen by name gets
// this recorder instead. Each of the four stock setters appends one entry to handed, naming the
// form that was used, while the list, place and news flag are kept separately. It derives from
// StockChartScreen as well as a plain test screen; a screen without that interface is refused by
// the opener.
class RecordingChart : public shelltest::Screen, public StockChartScreen {
    APP_OBJECT(RecordingChart, shelltest::Screen, "NUV_FSKLineVerViewController")
public:
    // A list rather than a single value, so that a second hand-over shows up as a size of 2
    // instead of overwriting the first.
    std::vector<Handed> handed;
    // Held weakly, so the recorder does not keep the list alive. The tests lock it while the
    // navigation stack still holds the list's screen.
    std::weak_ptr<NUV_FSKLineVerViewControllerDelegate> list;
    // Empty means setIndexPath was not called, which is different from being handed section 0, row
    // 0.
    std::optional<IndexPath> indexPath;
    bool fromNews = false;

    void setReqStockData(const Value& row) override {
        // A dictionary row is read by its "code" and "marketId" keys. It has no type, hence the
        // fixed -1.
        handed.push_back({"row", row["code"].asString(), row["marketId"].asInteger(-1), -1, onStack()});
    }
    void setCode(const std::string& code, int64_t marketId) override {
        handed.push_back({"code", code, marketId, -1, onStack()});
    }
    void setReqStockData(const std::shared_ptr<protobuf::stock_details_data>& record) override {
        // Reads the record without a null check, so an empty record has to be turned away before
        // this point; NothingOpensWithoutAStockANavigationOrTheScreen covers that.
        handed.push_back({"record", record->stock_code(), record->marketid(), record->wtype(), onStack()});
    }
    void setReqStockData(const std::shared_ptr<NUV_ZiXuanData>& row) override {
        // The code is optional in a watch-list row; an unset one is recorded as an empty string.
        handed.push_back({"watch-list row", row->sPszCode.value_or(""), row->nMarketID, row->nType, onStack()});
    }
    void setIsFromNews(bool news) override { fromNews = news; }
    void setFsKLineVerDelegate(const std::weak_ptr<NUV_FSKLineVerViewControllerDelegate>& delegate) override {
        list = delegate;
    }
    void setIndexPath(const IndexPath& path) override { indexPath = path; }

protected:
    RecordingChart() = default;

private:
    // A screen has a navigation controller only once it is in a stack, so this tells whether the
    // push has already happened.
    bool onStack() const { return navigationController() != nullptr; }
};

// The type defaults to 0, which is the type the price-alert case expects back for a record made
// with code and market only.
std::shared_ptr<protobuf::stock_details_data> record(const std::string& code, int32_t market, int32_t type = 0) {
    auto r = std::make_shared<protobuf::stock_details_data>();
    r->set_stock_code(code);
    r->set_marketid(market);
    r->set_wtype(type);
    return r;
}

// The callers' table reaches the fixture from its rows, so its members are public.
class StockDetailOpenerTest : public ::testing::Test {
public:
    // The recorder is registered before any opening runs, since the class name is looked up when
    // the detail screen is made. The root screen gives the stack one known entry to compare with
    // when nothing is opened.
    void SetUp() override {
        classes.add(StockDetailOpener::kClassName, [] { return RecordingChart::create(); });
        root = shelltest::Screen::create();
        navigation = ui::NavigationController::create(root);
    }
    // Puts the opening screen at the root of the stack.
    template <class T>
    std::shared_ptr<T> host(std::shared_ptr<T> screen) {
        // Replaces the whole stack, so the hosted screen has a navigation controller to push on
        // and no earlier chart is left above it.
        navigation->setViewControllers({screen}, false);
        return screen;
    }
    std::shared_ptr<RecordingChart> top() const {
        // Gives null when the top screen is not a recorder, for example when nothing was pushed.
        // Callers assert on it before reading the record.
        return std::dynamic_pointer_cast<RecordingChart>(navigation->topViewController());
    }

    // Declared before the screens and therefore destroyed after them, as members go in reverse
    // order.
    testsupport::ScopedClasses classes;
    std::shared_ptr<shelltest::Screen> root;
    std::shared_ptr<ui::NavigationController> navigation;
    // Holds the only strong reference to a screen that was made but not pushed. It is reset before
    // each case so that an earlier result cannot satisfy a later one.
    std::shared_ptr<ui::ViewController> made; // what a router's maker handed back
};

} // namespace

// Runs every form of stock through open and compares what the recorder got. The third case differs
// from the first in pushFirst: the record must then arrive with the screen already on the stack,
// while the other cases expect the hand-over before the push.
TEST_F(StockDetailOpenerTest, TheScreenIsHandedTheStockTheListAndThePlaceInTheOpeningsOrder) {
    auto list = host(NUV_BaseListTableViewController::create());
    const auto quote = record("600000", 1, 2);
    auto watched = NUV_ZiXuanData::create();
    watched->sPszCode = "600519";
    watched->nMarketID = 1;
    watched->nType = 2;
    struct Case {
        const char* name;
        StockDetailOpening opening;
        // The expected entry, in the field order form, code, market, type, on the stack. The
        // code-list row {"000001", 2}, for instance, must give "row", "000001", 2, -1, false.
        Handed handed;
        // A flag is enough because the cases that pass a list all pass the same one; without a
        // list the recorder's weak pointer must stay empty.
        bool withList;
        std::optional<IndexPath> at;
        bool fromNews = false;
    } cases[] = {
        {"a list's record with the list and its place",
         {.stock = quote, .list = list, .indexPath = IndexPath::forRow(3, 1)},
         {"record", "600000", 1, 2, false},
         true,
         IndexPath::forRow(3, 1)},
        {"a record alone", {.stock = quote}, {"record", "600000", 1, 2, false}, false, std::nullopt},
        {"a list's record pushed first",
         {.stock = quote, .list = list, .indexPath = IndexPath::forRow(0, 2), .pushFirst = true},
         {"record", "600000", 1, 2, true},
         true,
         IndexPath::forRow(0, 2)},
        {"a watch-list row from a news list",
         {.stock = watched, .fromNews = true},
         {"watch-list row", "600519", 1, 2, false},
         false,
         std::nullopt,
         true},
        {"a code-list row",
         {.stock = Value::dictionary({{"code", "000001"}, {"marketId", 2}})},
         {"row", "000001", 2, -1, false},
         false,
         std::nullopt},
        {"a code and market",
         {.stock = StockDetailOpening::Code{"399001", 2}},
         {"code", "399001", 2, -1, false},
         false,
         std::nullopt},
    };
    for (const auto& cs : cases) {
        SCOPED_TRACE(cs.name);
        // Starts each case from a stack with the list alone, which also drops the chart opened by
        // the previous case.
        navigation->setViewControllers({list}, false);
        auto opened = StockDetailOpener::open(navigation.get(), cs.opening, false);
        ASSERT_TRUE(opened);
        // The returned screen must be the very object on top of the stack, not merely another one
        // of the same class.
        ASSERT_EQ(top(), opened);
        ASSERT_EQ(top()->handed.size(), 1u);
        const Handed& got = top()->handed.front();
        EXPECT_EQ(got.form, cs.handed.form);
        EXPECT_EQ(got.code, cs.handed.code);
        EXPECT_EQ(got.marketId, cs.handed.marketId);
        EXPECT_EQ(got.codeType, cs.handed.codeType);
        EXPECT_EQ(got.onStackWhenHanded, cs.handed.onStackWhenHanded);
        EXPECT_EQ(top()->list.lock().get(), cs.withList ? list.get() : nullptr);
        EXPECT_EQ(top()->indexPath, cs.at);
        EXPECT_EQ(top()->fromNews, cs.fromNews);
        EXPECT_TRUE(StockDetailOpener::isDetail(opened.get()));
    }
    // A list screen and a null pointer are both answered with false, so callers may ask about
    // whatever is on top without checking for null first.
    EXPECT_FALSE(StockDetailOpener::isDetail(list.get()));
    EXPECT_FALSE(StockDetailOpener::isDetail(nullptr));
}

// Each refusal returns null and leaves the stack as it was. The first two hand over a stock of a
// known form whose pointer is empty, which is not the same as leaving the stock out.
TEST_F(StockDetailOpenerTest, NothingOpensWithoutAStockANavigationOrTheScreen) {
    EXPECT_FALSE(StockDetailOpener::open(navigation.get(), {.stock = std::shared_ptr<protobuf::stock_details_data>()}));
    EXPECT_FALSE(StockDetailOpener::open(navigation.get(), {.stock = std::shared_ptr<NUV_ZiXuanData>()}));
    EXPECT_FALSE(StockDetailOpener::open(nullptr, {.stock = record("600000", 1)}));
    // Only the root is left, so none of the three refused openings pushed a half-prepared screen.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    // A build without the detail screen: the class name makes nothing.
    classes.add(StockDetailOpener::kClassName, {});
    // Calls make rather than open, so that the null result comes from the class name alone and no
    // navigation is involved.
    EXPECT_FALSE(StockDetailOpener::make({.stock = StockDetailOpening::Code{"600000", 1}}));
    // A screen under the name that is no detail screen is not opened either.
    classes.add(StockDetailOpener::kClassName, [] { return shelltest::Screen::create(); });
    EXPECT_FALSE(StockDetailOpener::open(navigation.get(), {.stock = record("600000", 1)}));
    // The wrong kind of screen was made but must not have been pushed, so the root is still on
    // top.
    EXPECT_EQ(navigation->topViewController(), root);
}

// Every kind of screen that opens the detail screen, through its own entry point.
TEST_F(StockDetailOpenerTest, EveryOpeningScreenHandsOverItsStockAndList) {
    struct Case {
        const char* name;
        // Opens the detail screen from the caller; answers the list the detail screen should page through.
        std::function<const void*(StockDetailOpenerTest&)> open;
        // The last field is left out where the record is handed over before the push, so it
        // defaults to false. The type is left out for the "row" and "code" forms and defaults to
        // -1.
        Handed handed;
        std::optional<IndexPath> at;
        bool pushed = true; // the router's makers hand the screen back instead of pushing it
    } cases[] = {
        {"a ranking list's row",
         [](StockDetailOpenerTest& t) -> const void* {
             auto list = t.host(NUV_BaseListTableViewController::create());
             // Two records, so that clicking row 1 proves the row picks the stock: 600004 is
             // expected, and 600000 would mean the place was ignored.
             list->currSourceDataArray_ = {record("600000", 1, 2), record("600004", 1, 2)};
             list->hqListTableViewClick(IndexPath::forRow(1, 0));
             // Converted to the delegate base before it becomes a void pointer. With several bases
             // the delegate part may sit at another address than the object, and the recorder
             // hands back a delegate pointer for the comparison.
             return static_cast<NUV_FSKLineVerViewControllerDelegate*>(list.get());
         },
         {"record", "600004", 1, 2},
         IndexPath::forRow(1, 0)},
        {"the watch-list's index header",
         [](StockDetailOpenerTest& t) -> const void* {
             auto watchList = t.host(NUV_ZiXuanViewController::create());
             // Selecting entry 0 of the header has to open this record. Its type 16 must come
             // through unchanged, and no place is handed over with it.
             watchList->MiddleData = record("000001", 1, 16);
             watchList->NUV_ZhiShuHeadMenuViewDidSelected(0);
             return static_cast<NUV_FSKLineVerViewControllerDelegate*>(watchList.get());
         },
         {"record", "000001", 1, 16, true},
         std::nullopt},
        {"an index's constituent",
         [](StockDetailOpenerTest& t) -> const void* {
             // Made through its own type, so this is the real detail screen acting as the caller,
             // while the screen it opens is made by class name and is the recorder.
             auto index = t.host(NUV_FSKLineVerViewController::create());
             index->cfgDataArr_ = {record("600519", 1, 2), record("601318", 1, 2)};
             index->NUV_HangQingGGTCollectionViewCellDidClick(IndexPath::forItem(1, 0));
             return static_cast<NUV_FSKLineVerViewControllerDelegate*>(index.get());
         },
         {"record", "601318", 1, 2, true},
         IndexPath::forItem(1, 0)},
        {"a price-alert message",
         [](StockDetailOpenerTest& t) -> const void* {
             auto message = t.host(NUV_MeMessageDetailViewController::create());
             // The message screen names itself as the list although it hands over no place.
             message->jumpToMarket(record("300750", 2));
             return static_cast<NUV_FSKLineVerViewControllerDelegate*>(message.get());
         },
         {"record", "300750", 2, 0},
         std::nullopt},
        {"a news page's stock link",
         [](StockDetailOpenerTest& t) -> const void* {
             // The arguments are type, code and market, all as text: "2", "600036", "1" must
             // become a record with type 2 and market 1.
             t.host(NewsTemplatePage::create())->jumpToFSViewControllerWithType("2", "600036", "1");
             return nullptr;
         },
         {"record", "600036", 1, 2},
         std::nullopt},
        {"a news list's stock button",
         [](StockDetailOpenerTest& t) -> const void* {
             auto news = t.host(NUV_NewsListSelfChoiceViewController::create());
             // The market is the last digit of the text, with or without an underscore before it.
             // "6000361", the one opened here, must split into code 600036 and market 1.
             for (const char* code : {"000001_2", "6000361"}) {
                 auto model = NUV_BaseNewsListModel::create();
                 model->code = code;
                 news->newsListModelArray.push_back(model);
             }
             auto button = ui::Button::create();
             // The button's tag carries the row on top of a base, so base + 1 selects the second
             // model.
             button->setTag(NUV_NewsListSelfChoiceViewController::kStockButtonTagBase + 1);
             news->buttonClick(*button);
             return nullptr;
         },
         {"watch-list row", "600036", 1, 0},
         std::nullopt},
        {"the home feed's stock",
         [](StockDetailOpenerTest& t) -> const void* {
             // Here the numbers follow the code as market, then type: 1 and 2.
             t.host(TavHomePageViewController::create())->jumpToStockDetailControllerWithCode("601988", 1, 2);
             return nullptr;
         },
         {"record", "601988", 1, 2},
         std::nullopt},
        {"a listed new share",
         [](StockDetailOpenerTest& t) -> const void* {
             auto row = NUV_XGSXListData::create();
             row->gpdm = "301001";
             // The market is text in the new-share row and must reach the screen as the number 2.
             row->jysdm = "2";
             t.host(UQ_NewStockDetailViewController::create())->clickHQButtonAction(row);
             return nullptr;
         },
         {"code", "301001", 2},
         std::nullopt},
        {"a web page's native action",
         [](StockDetailOpenerTest& t) -> const void* {
             auto web = NUV_WebInterface::create();
             // The web interface is in no stack itself. It is given the root screen, and the chart
             // has to end up in that screen's navigation.
             web->showStockDetailViewControllerWithCode("600000", 1, "back", t.root);
             return nullptr;
         },
         {"code", "600000", 1},
         std::nullopt},
        {"the router's code-list row",
         [](StockDetailOpenerTest& t) -> const void* {
             t.made = UQ_MainReciveDataVC::uq_createFSKLineVC(Value::dictionary({{"code", "000002"}, {"marketId", 2}}));
             return nullptr;
         },
         {"row", "000002", 2},
         std::nullopt,
         false},
        {"a pushed stock notice",
         [](StockDetailOpenerTest& t) -> const void* {
             // The stock sits one level down, under "extras", with its market as text. The maker
             // has to turn "1" into market 1 and hand over code and market rather than a row.
             t.made = UQ_MainReciveDataVC::uq_createPushDetailVC(Value::dictionary(
                 {{"extras", Value::dictionary({{"type", "1"}, {"stockcode", "600000"}, {"marketid", "1"}})}}));
             return nullptr;
         },
         {"code", "600000", 1},
         std::nullopt,
         false},
    };
    for (const auto& cs : cases) {
        SCOPED_TRACE(cs.name);
        // Back to the root alone, so a case that pushes nothing leaves no chart from the case
        // before for top to find.
        navigation->setViewControllers({root}, false);
        made.reset();
        const void* list = cs.open(*this);
        // Pushed screens are read from the stack, the router's from the fixture's made member; if
        // the caller produced neither, the cast gives null and the test stops here.
        auto chart = cs.pushed ? top() : std::dynamic_pointer_cast<RecordingChart>(made);
        ASSERT_TRUE(chart);
        ASSERT_EQ(chart->handed.size(), 1u);
        const Handed& got = chart->handed.front();
        EXPECT_EQ(got.form, cs.handed.form);
        EXPECT_EQ(got.code, cs.handed.code);
        EXPECT_EQ(got.marketId, cs.handed.marketId);
        EXPECT_EQ(got.onStackWhenHanded, cs.handed.onStackWhenHanded) << "pushed before or after the hand-over";
        // Only a record's type is compared here.
        if (cs.handed.form == "record") {
            EXPECT_EQ(got.codeType, cs.handed.codeType);
        }
        // In this table the watch-list form is used by the news list alone, so the form also tells
        // whether the news flag is expected. The news page's link hands over a record and must
        // leave the flag unset.
        EXPECT_EQ(chart->fromNews, cs.handed.form == "watch-list row");
        // Both sides are addresses of the delegate base, as the openers above convert to it first.
        // Callers that answer null expect that no list was set.
        EXPECT_EQ(static_cast<const void*>(chart->list.lock().get()), list);
        EXPECT_EQ(chart->indexPath, cs.at);
    }
}
