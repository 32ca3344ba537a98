// The watch-list editor against the development station: loading, pinning, moving, choosing and deleting rows,
// the alert marks, and what it hands its delegate on confirm.
#include "watchlist/NUV_ZiXuanEditorViewController.h"

#include "foundation/NUV_LocalizedText.h"
#include "net/NUV_BaseDataControl.h"
#include "net/NUV_Cookie.h"
#include "net/NUV_WarnOrderData.h"
#include "net/ReceiverData.h"
#include "platform/core/Bundle.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/testing/Input.h"
#include "quote_protocol/binary/NUV_ZiXuanData.h"
#include "quote_protocol/binary/NUV_ZiXuanRes.h"
#include "shell/NUV_BaseNavigationController.h"
#include "shell/RouterMessages.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "station/quotes/SampleMarket.h"
#include "support/Labels.h"
#include "support/Pixels.h"
#include "support/ScreenFixture.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"
#include "watchlist/NUV_ZiXuanEditorViewControllerDelegate.h"
#include "watchlist/UQ_ZiXuanEditorBlankView.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"
#include "widgets/NUV_ChooseButton.h"

#include "quote.pb.h"

#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using platform::IndexPath;
using Store = NUV_ZiXuanDataStroe;
using Editor = NUV_ZiXuanEditorViewController;
namespace ui = platform::ui;
namespace drive = platform::ui::drive;

namespace {

// Stands in as the editor's delegate and keeps each flag it is handed in order, so a test checks
// both the value and the number of calls: one confirm must leave exactly one entry.
class Completion : public NUV_ZiXuanEditorViewControllerDelegate {
public:
    std::vector<bool> flags;
    bool respondsToZiXuanEditorComplete() const override { return true; }
    void ziXuanEditorComplete(bool loaded) override { flags.push_back(loaded); }
};

// Records only the message ids the editor dispatches, in order; the payload and the last argument
// are dropped, so no test here can check them.
class Router : public BaseViewControllerDelegate {
public:
    std::vector<int64_t> messages;
    bool respondsToDispatchData() const override { return true; }
    void dispatchData(const platform::Value&, int64_t msgID, int32_t) override { messages.push_back(msgID); }
};

// A stock as "market:code".
using Stock = std::pair<int64_t, std::string>;

// Gives the same "market:code" form that rows() builds and stored() splits out of the store, which
// is what lets the tests compare stocks, table rows and store as plain strings.
std::string text(const Stock& s) { return std::to_string(s.first) + ":" + s.second; }

// Each test fills the store with keep(), pushes an editor with open(), acts through the tap
// helpers or the table's methods, and then compares rows(), the editor's model, with stored(), the
// persistent list. The two differ on purpose when a stored stock is unknown to the station.
class ZiXuanEditorTest : public testsupport::ScreenFixture {
protected:
    // Skin style and skin type are set by separate calls, and both go back to day here because the
    // snapshot test ends with them on night. The single station started is the one the tests reach
    // as at(0).
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(std::string("DAY"));
        NUV_Skin::setSkinType(0);
        startStations({testsupport::serving({202, 203, 204}, "站")});
        root = NUV_BaseViewController::create();
        show<NUV_BaseNavigationController>(root);
        // The sample market's A shares, in its order.
        const station::SampleMarket market(1);
        // Only markets 1 and 2 are let through; tests that need the same code in the other market
        // rely on this when they swap 1 and 2.
        for (const auto& s : market.securities())
            if (s.codeType == 1 && (s.marketId == 1 || s.marketId == 2)) shares.push_back({s.marketId, s.code});
        // A fatal failure in SetUp keeps the test body from running, so the bodies index shares
        // without checking. The highest index they use is 4.
        ASSERT_GE(shares.size(), 8u);
    }
    // Stores the stocks so that the first given is shown first (newest).
    static void keep(const std::vector<Stock>& newestFirst) {
        // The store is static and outlives the fixture, so it is emptied first; keep({}) therefore
        // just leaves an empty list.
        Store::cleanZiXuan();
        // The newest stock is listed first, so the stocks are added back to front: keep({A, B})
        // adds B, then A, and A ends on top. Note that addZiXuan takes the code before the market,
        // the reverse of the order in Stock.
        for (auto it = newestFirst.rbegin(); it != newestFirst.rend(); ++it) Store::addZiXuan(it->second, it->first);
    }
    // The stored stocks, newest first.
    static std::vector<std::string> stored() {
        const std::string list = Store::getZiXuanMarketIdCodeString(true);
        // An empty store must compare equal to an empty vector, whatever splitting an empty string
        // would give.
        return list.empty() ? std::vector<std::string>{} : platform::text::components(list, ",");
    }
    // The delegates are set before the push so that messages sent while the editor loads are
    // recorded too. On return the run loop has turned once and the station's replies have been
    // waited for, so callers can check rows straight away. The wait is an EXPECT because a gtest
    // ASSERT cannot be used in a function that returns a value.
    std::shared_ptr<Editor> open() {
        editor = Editor::create();
        editor->zxEditorDelegate = completion;
        editor->setBaseDelegate(router);
        navigation->pushViewController(editor, false);
        platform::RunLoop::main().runOnce();
        EXPECT_TRUE(advanceAndWaitForReplies());
        return editor;
    }
    // Reads the editor's data source rather than the cells, so it also works while the table is
    // hidden and says nothing about what is drawn.
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        for (const auto& r : editor->dataSourceArray) out.push_back(std::to_string(r.marketId) + ":" + r.code);
        return out;
    }
    // Finds a row's control by its tag inside the cell's content view, in section 0. The result is
    // null when the table has no cell for the row or the cell has no such tag, so callers have to
    // check it.
    std::shared_ptr<ui::View> control(int64_t row, int64_t tag) {
        auto cell = editor->tableView()->cellForRowAtIndexPath(IndexPath::forRow(row, 0));
        return cell ? cell->contentView()->viewWithTag(tag) : nullptr;
    }
    // A failed ASSERT in here returns from this helper only; the calling test goes on with the
    // failure recorded. The turn of the run loop lets work the tap put off finish before the
    // caller checks.
    void tapControl(int64_t row, int64_t tag) {
        auto view = control(row, tag);
        ASSERT_TRUE(view) << "row " << row << " tag " << tag;
        ASSERT_TRUE(drive::tap(*view));
        platform::RunLoop::main().runOnce();
    }
    // Serves the buttons outside the rows, such as select all and delete. A null button is
    // reported as a failure instead of being dereferenced.
    void tapBar(const std::shared_ptr<ui::Button>& button) {
        ASSERT_TRUE(button && drive::tap(*button));
        platform::RunLoop::main().runOnce();
    }
    // Searches the whole window, not just the editor's view, so a notice shown above the editor is
    // found as well.
    bool shown(const std::string& wanted) const { return testsupport::findLabel(window, wanted) != nullptr; }
    // The watch-list quote requests the station received: (count asked, codes, markets).
    std::vector<protobuf::selectedStocks_req> quoteRequests() {
        std::vector<protobuf::selectedStocks_req> out;
        for (const auto& r : at(0).capturedRequests("/api/quote/pb_selected")) {
            // One HTTP body can carry several stock requests; they are flattened into one list, so
            // the size of the result is not the number of HTTP calls.
            protobuf::multi_selectedStocks_req request;
            EXPECT_TRUE(request.ParseFromString(r.body));
            for (const auto& one : request.reqs()) out.push_back(one);
        }
        return out;
    }
    // The watch-list cloud calls the station received, by action.
    std::vector<std::string> cloudCalls() {
        std::vector<std::string> calls;
        const std::string prefix = "/api/system/favor/";
        for (const auto& r : at(0).capturedRequests())
            if (r.path.starts_with(prefix))
                calls.push_back(r.path.substr(prefix.size(), r.path.find('/', prefix.size()) - prefix.size()));
        // Cuts out the path segment after the prefix: "/api/system/favor/update/x" gives "update".
        // When no further slash follows, find returns npos, the length stays far larger than what
        // is left, and substr clips it at the end of the path.
        return calls;
    }
    static void signIn() {
        NUV_SupportFunManager::shareInstance()->bSupportZXStockAutoSync = true;
        // The cloud sync test uploads its list under this same identifier, so the two strings have
        // to be changed together.
        NUV_SettingManager::shareInstance()->setSIdentifierId("13912345678");
        NUV_Cookie::getInstace()->saveCookieArray("user_id=42; Path=/");
    }
    // A missing box also returns false, but the EXPECT records it as a failure, so it cannot pass
    // for an unchosen row.
    bool chosenBox(int64_t row) {
        auto box = std::dynamic_pointer_cast<NUV_ChooseButton>(control(row, Editor::kChooseTag));
        EXPECT_TRUE(box) << row;
        return box && box->bSelect();
    }
    // The title carries the number of chosen rows in brackets, as in "(3)", which makes it the
    // visible check on delIndexPathArray().
    std::string deleteTitle() const {
        auto label = editor->deleteBtn->titleLabel();
        return label ? label->text() : "";
    }

    std::vector<Stock> shares;
    // The bottom of the navigation stack: confirm has to come back to it, and the snapshot test
    // pops to it between skins.
    std::shared_ptr<NUV_BaseViewController> root;
    // The editor opened last; open() replaces it, and the row and control helpers read from it.
    std::shared_ptr<Editor> editor;
    // Held by the fixture, so what was recorded can still be read after the editor has left the
    // navigation stack.
    std::shared_ptr<Completion> completion = std::make_shared<Completion>();
    std::shared_ptr<Router> router = std::make_shared<Router>();
};

// The local list (stocks 0 and 1) and the cloud list (2, 3 and 4) share no stock, so the result
// shows that the cloud list replaces the local one and is not merged into it.
TEST_F(ZiXuanEditorTest, WithASyncIdentityItSelectsFirstAndListsTheCloudsList) {
    signIn();
    keep({shares[0], shares[1]});
    // The user's cloud list, oldest first.
    NUV_BaseDataControl::sendUpdateAllZiXuanReq(NUV_SettingManager::shareInstance()->sZiXuanSycType, "13912345678",
                                                text(shares[4]) + "," + text(shares[3]) + "," + text(shares[2]), "自选",
                                                root.get());
    // The upload has to be answered before the editor opens, or the editor's select could reach
    // the station before the list is there.
    ASSERT_TRUE(advanceAndWaitForReplies());
    open();
    // The "update" comes from the upload made by the test itself; the "select" is the editor's one
    // call.
    EXPECT_EQ(cloudCalls(), (std::vector<std::string>{"update", "select"}));
    EXPECT_EQ(stored(), (std::vector<std::string>{text(shares[2]), text(shares[3]), text(shares[4])}));
    EXPECT_EQ(rows(), stored());
    EXPECT_TRUE(editor->bLoadZiXuanFinish);
}

// The codes run from 700000 to 700129 in market 2. With 130 of them, a request that asked for one
// page only would show in the count or in the number of codes.
TEST_F(ZiXuanEditorTest, TheQuoteRequestCoversTheWholeListAndTheRefreshTimerStops) {
    std::vector<Stock> many;
    for (int i = 0; i < 130; ++i) many.push_back({2, std::to_string(700000 + i)});
    keep(many);
    open();
    // Every request is checked, not just the first, so a later one with a shorter range fails as
    // well.
    auto requests = quoteRequests();
    ASSERT_FALSE(requests.empty());
    for (const auto& r : requests) {
        EXPECT_EQ(r.options().wtype(), 3);
        EXPECT_EQ(r.options().wfrom(), 0);
        EXPECT_EQ(r.options().wcount(), 130);
        EXPECT_EQ(r.options().fields_bitmap(), Editor::kFieldsBitMap);
        EXPECT_EQ(platform::text::components(r.pszcodes(), ",").size(), 130u);
        // keep() puts the first stock on top, so the codes must be sent in display order, starting
        // with 700000.
        EXPECT_EQ(r.pszcodes().substr(0, 6), "700000");
    }
    EXPECT_EQ(router->messages, (std::vector<int64_t>{router_messages::kMsgRefreshStop}));
    // None of them is known: all left out of the table, all kept in the store.
    EXPECT_TRUE(editor->dataSourceArray.empty());
    // The number of stocks left out of the table is also written to the user defaults, and it has
    // to match the 130 that stay in the store.
    EXPECT_EQ(platform::UserDefaults::standard().integer(Editor::kDurtyNumKey), 130);
    EXPECT_EQ(Store::getZiXuanCount(), 130);
    EXPECT_TRUE(editor->tableView()->hidden());
    EXPECT_FALSE(editor->blankView()->hidden());
}

TEST_F(ZiXuanEditorTest, PinningTheFirstRowDoesNothingAndAnotherGoesToTheTopOfTheStore) {
    keep({shares[0], shares[1], shares[2], shares[3], shares[4]});
    open();
    ASSERT_EQ(rows().size(), 5u);
    tapControl(0, Editor::kPinTag);
    EXPECT_EQ(stored(), rows());
    EXPECT_EQ(rows()[0], text(shares[0]));
    // The notice must be absent at this point; otherwise finding it after the second pin would not
    // prove that the second pin showed it.
    EXPECT_FALSE(shown(NUV_LocalizedText("ZX_WarnSet_List_Top")));

    tapControl(3, Editor::kPinTag);
    // Pinning row 3 turns 0,1,2,3,4 into 3,0,1,2,4: the pinned stock goes to the top and the
    // others keep their order.
    EXPECT_EQ(stored(), (std::vector<std::string>{text(shares[3]), text(shares[0]), text(shares[1]), text(shares[2]),
                                                  text(shares[4])}));
    EXPECT_EQ(rows(), stored());
    EXPECT_TRUE(shown(NUV_LocalizedText("ZX_WarnSet_List_Top")));
}

// A delisted stock (the station names it "unknow code") is not listed but stays stored: moves and pins still move
// the stocks of the rows.
TEST_F(ZiXuanEditorTest, WithAnUnknownStockStoredMovesAndPinsMoveTheRightStocks) {
    const Stock delisted{2, "699999"};
    // Makes sure the sample market really lacks this code; if it were ever added, the stock would
    // be listed and the test would no longer cover a hidden one.
    ASSERT_FALSE(station::SampleMarket(1).find(int(delisted.first), delisted.second));
    // With the unlisted stock on top of the store, each row sits one place lower there: row 0 is
    // store position 1. Using a row number directly as a store position would therefore move the
    // wrong stock.
    keep({delisted, shares[0], shares[1], shares[2], shares[3]});
    open();
    EXPECT_EQ(rows(), (std::vector<std::string>{text(shares[0]), text(shares[1]), text(shares[2]), text(shares[3])}));
    EXPECT_EQ(platform::UserDefaults::standard().integer(Editor::kDurtyNumKey), 1);
    ASSERT_EQ(editor->durtyArr().size(), 1u);
    EXPECT_EQ(editor->durtyArr()[0].code, delisted.second);

    // Row 0 to row 2: the first listed stock goes after the third.
    editor->tableViewMoveRowAtIndexPath(*editor->tableView(), IndexPath::forRow(0, 0), IndexPath::forRow(2, 0));
    // The store goes from D,0,1,2,3 to D,1,2,0,3, where D is the unlisted stock: it keeps its
    // place while the listed ones move around it.
    EXPECT_EQ(stored(), (std::vector<std::string>{text(delisted), text(shares[1]), text(shares[2]), text(shares[0]),
                                                  text(shares[3])}));
    EXPECT_EQ(rows(), (std::vector<std::string>{text(shares[1]), text(shares[2]), text(shares[0]), text(shares[3])}));

    // Pinning row 3 puts its stock at the top of the store, above the unknown one.
    tapControl(3, Editor::kPinTag);
    EXPECT_EQ(stored(), (std::vector<std::string>{text(shares[3]), text(delisted), text(shares[1]), text(shares[2]),
                                                  text(shares[0])}));
    EXPECT_EQ(rows()[0], text(shares[3]));
}

// What no control calls: dropping the unknown stocks, the 1-point colour image and the alert-setting entry.
TEST_F(ZiXuanEditorTest, TheUnboundOperationsWorkWhenCalled) {
    const Stock delisted{2, "699999"};
    // The unlisted stock lies between two listed ones, so dropping it must close the gap without
    // disturbing their order.
    keep({shares[0], delisted, shares[1]});
    open();
    ASSERT_EQ(editor->durtyArr().size(), 1u);
    editor->deleteDurtyStock(editor->durtyArr());
    // Dropping the stocks has to clear three places together: the editor's own list, the stored
    // count and the watch-list store.
    EXPECT_TRUE(editor->durtyArr().empty());
    EXPECT_EQ(platform::UserDefaults::standard().integer(Editor::kDurtyNumKey), 0);
    EXPECT_EQ(stored(), (std::vector<std::string>{text(shares[0]), text(shares[1])}));
    EXPECT_TRUE(editor->isLoggedIn());

    auto image = Editor::createImageWithColor(platform::Color::redColor());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), platform::Size(1, 1));

    auto sender = ui::Button::create(platform::Rect{});
    editor->warnSetAction(*sender);
    platform::RunLoop::main().runOnce();
    auto top = navigation->topViewController();
    ASSERT_TRUE(top);
    // The class is compared by name, so this test needs no header of the pushed controller.
    EXPECT_EQ(top->className(), "NUV_RegisterViewController");
    EXPECT_TRUE(top->hidesBottomBarWhenPushed());
}

TEST_F(ZiXuanEditorTest, SelectAllTwiceChoosesEveryRowThenNone) {
    keep({shares[0], shares[1], shares[2]});
    open();
    const std::string remove = NUV_LocalizedText("nuv_Delete");
    EXPECT_EQ(deleteTitle(), remove + "(0)");
    EXPECT_FALSE(editor->selectAllBtn->selected());
    tapBar(editor->selectAllBtn);
    EXPECT_EQ(editor->delIndexPathArray().size(), 3u);
    EXPECT_EQ(deleteTitle(), remove + "(3)");
    EXPECT_TRUE(editor->selectAllBtn->selected());
    // The boxes in the cells are checked besides the array and the title, because a row could be
    // chosen in the model without being redrawn.
    for (int64_t row = 0; row < 3; ++row) EXPECT_TRUE(chosenBox(row)) << row;
    tapBar(editor->selectAllBtn);
    EXPECT_TRUE(editor->delIndexPathArray().empty());
    EXPECT_EQ(deleteTitle(), remove + "(0)");
    EXPECT_FALSE(editor->selectAllBtn->selected());
}

TEST_F(ZiXuanEditorTest, AnEmptyListShowsTheBlankViewAndSelectAllChoosesNothing) {
    keep({});
    open();
    EXPECT_TRUE(editor->tableView()->hidden());
    EXPECT_FALSE(editor->blankView()->hidden());
    // The select-all button must still take a tap while the table is hidden.
    tapBar(editor->selectAllBtn);
    EXPECT_TRUE(editor->delIndexPathArray().empty());
    EXPECT_TRUE(editor->selectAllBtn->selected()) << "0 chosen of 0 rows";
}

// Choices are kept as index paths, so moving a row has to renumber them. Stocks 0, 2 and 4 are
// chosen. Moving row 0 to 3 gives 1,2,3,0,4 and puts the choices on rows 1, 3 and 4; moving row 4
// to 1 then gives 1,4,2,3,0 and puts them on rows 1, 2 and 4.
TEST_F(ZiXuanEditorTest, MovingAChosenRowKeepsEveryChoiceOnItsStock) {
    keep({shares[0], shares[1], shares[2], shares[3], shares[4]});
    open();
    tapControl(0, Editor::kChooseTag);
    tapControl(2, Editor::kChooseTag);
    tapControl(4, Editor::kChooseTag);
    auto chosenStocks = [&] {
        std::vector<std::string> out;
        for (const auto& p : editor->delIndexPathArray()) out.push_back(rows()[size_t(p.row)]);
        // Sorted, because neither the order of the choices nor the order of the rows matters here,
        // only which stocks are chosen.
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto before = chosenStocks();
    // Down past a chosen row, then up past two.
    editor->tableViewMoveRowAtIndexPath(*editor->tableView(), IndexPath::forRow(0, 0), IndexPath::forRow(3, 0));
    EXPECT_EQ(chosenStocks(), before);
    editor->tableViewMoveRowAtIndexPath(*editor->tableView(), IndexPath::forRow(4, 0), IndexPath::forRow(1, 0));
    EXPECT_EQ(chosenStocks(), before);
    platform::RunLoop::main().runOnce();
    for (int64_t row = 0; row < 5; ++row) {
        // Compares each visible box with the stock now in its row, so a tick left behind at the
        // old position fails.
        const bool chosen = std::count(before.begin(), before.end(), rows()[size_t(row)]) == 1;
        EXPECT_EQ(chosenBox(row), chosen) << row;
    }
}

TEST_F(ZiXuanEditorTest, DeletingThreeRowsDeletesExactlyThoseStocks) {
    // The same code in two markets: deleted by code and market.
    const Stock twin{shares[1].first == 1 ? 2 : 1, shares[1].second};
    // The twin is stored but not listed, so rows and store positions part after row 1: row 2 is
    // store position 3.
    keep({shares[0], shares[1], twin, shares[2], shares[3], shares[4]});
    open();
    const auto listed = rows();
    ASSERT_EQ(listed.size(), 5u) << "the twin is no stock of the market";
    // Neighbouring rows are chosen on purpose. Removing rows 1, 2 and 4 one after another from the
    // top without allowing for the shift would take stock 3 in place of stock 2.
    tapControl(1, Editor::kChooseTag);
    tapControl(2, Editor::kChooseTag);
    tapControl(4, Editor::kChooseTag);
    EXPECT_EQ(deleteTitle(), NUV_LocalizedText("nuv_Delete") + "(3)");
    tapBar(editor->deleteBtn);
    // The twin survives although its code equals that of deleted row 1, because its market
    // differs.
    EXPECT_EQ(stored(), (std::vector<std::string>{text(shares[0]), text(twin), text(shares[3])}));
    EXPECT_EQ(rows(), (std::vector<std::string>{text(shares[0]), text(shares[3])}));
    EXPECT_EQ(deleteTitle(), NUV_LocalizedText("nuv_Delete") + "(0)");
    EXPECT_TRUE(cloudCalls().empty()) << "no cloud request before confirm";
}

// A stock added from the search while rows are chosen: the rows load again with it on top, and the choices stay on
// the stocks chosen.
TEST_F(ZiXuanEditorTest, RowsLoadedAgainKeepTheChoicesOnTheirStocks) {
    keep({shares[0], shares[1], shares[2]});
    open();
    tapControl(0, Editor::kChooseTag);
    tapControl(2, Editor::kChooseTag);
    // The stock goes straight into the store, past the editor, so only the reload below makes the
    // editor notice it.
    Store::addZiXuan(shares[3].second, shares[3].first);
    editor->reloadTableData();
    ASSERT_TRUE(advanceAndWaitForReplies());
    // The new stock pushes the others down by one, so the choices made on rows 0 and 2 now belong
    // on rows 1 and 3. Had they stayed on the old numbers, the delete below would remove stocks 3
    // and 1, the very two expected to remain.
    ASSERT_EQ(rows().front(), text(shares[3]));
    EXPECT_EQ(deleteTitle(), NUV_LocalizedText("nuv_Delete") + "(2)");
    tapBar(editor->deleteBtn);
    EXPECT_EQ(stored(), (std::vector<std::string>{text(shares[3]), text(shares[1])}));
}

TEST_F(ZiXuanEditorTest, TheAddItemAsksForTheStockSearch) {
    keep({shares[0]});
    open();
    // Opening the editor has already sent the refresh-stop message; clearing it leaves only what
    // the tap sends.
    router->messages.clear();
    const auto& items = editor->navigationItem()->rightBarButtonItems();
    ASSERT_EQ(items.size(), 1u);
    auto add = std::dynamic_pointer_cast<ui::Button>(items[0]->customView());
    ASSERT_TRUE(add && drive::tap(*add));
    EXPECT_EQ(router->messages, (std::vector<int64_t>{router_messages::kMsgKeyBoard}));
}

TEST_F(ZiXuanEditorTest, ConfirmHandsTheLoadedFlagToTheDelegateAndLeaves) {
    keep({shares[0], shares[1]});
    open();
    auto confirm = std::dynamic_pointer_cast<ui::Button>(editor->navigationItem()->leftBarButtonItem()->customView());
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->tag(), Editor::kConfirmTag);
    ASSERT_TRUE(drive::tap(*confirm));
    platform::RunLoop::main().runOnce();
    // Exactly one call with true: the delegate gets the flag as it stood before the editor reset
    // it, which the next line checks.
    EXPECT_EQ(completion->flags, std::vector<bool>{true});
    EXPECT_FALSE(editor->bLoadZiXuanFinish);
    EXPECT_EQ(navigation->topViewController(), root);
    EXPECT_TRUE(cloudCalls().empty());
}

TEST_F(ZiXuanEditorTest, ConfirmBeforeTheRowsLoadedHandsNo) {
    keep({shares[0]});
    // Every quote answer held back.
    at(0).route("POST", "/api/quote/pb_selected",
                [](const station::HttpRequest&) { return station::HttpResponse::empty(500); });
    // The station does answer each quote request, but with status 500 and no body, so the wait in
    // open() still completes while the rows never count as loaded.
    open();
    EXPECT_FALSE(editor->bLoadZiXuanFinish);
    auto confirm = std::dynamic_pointer_cast<ui::Button>(editor->navigationItem()->leftBarButtonItem()->customView());
    ASSERT_TRUE(confirm && drive::tap(*confirm));
    // The delegate is called even when nothing was loaded; the failed load shows only in the value
    // false.
    EXPECT_EQ(completion->flags, std::vector<bool>{false});
}

// An older binary quote reply made by hand: with a signed-in user and alerts switched on, the editor asks the alert
// service and marks the rows of the stocks with an alert.
TEST_F(ZiXuanEditorTest, AlertMarksFollowTheAlertServicesOrders) {
    keep({shares[0], shares[1], shares[2]});
    auto settings = NUV_SettingManager::shareInstance();
    settings->setSIdentifierId("13800000000");
    NUV_SupportFunManager::shareInstance()->bSupportInfoPush = true;
    std::vector<std::shared_ptr<NUV_WarnOrderData>> orders;
    // The second order carries the code of stock 2 but the other market, so a match on the code
    // alone would mark row 2 by mistake.
    for (const Stock& s : {shares[1], Stock{shares[2].first == 1 ? 2 : 1, shares[2].second}}) {
        auto order = NUV_WarnOrderData::create();
        order->serviceId = "8201";
        order->marketId = std::to_string(s.first);
        order->stockCode = s.second;
        order->price = "10.00";
        order->up = "1";
        orders.push_back(order);
    }
    NUV_BaseDataControl::sendWarnOrderReq(orders, root.get());
    // The orders must have reached the station before the editor asks for them, or no row could be
    // marked.
    ASSERT_TRUE(advanceAndWaitForReplies());
    open();

    auto older = NUV_ZiXuanRes::create();
    for (const Stock& s : {shares[0], shares[1], shares[2]}) {
        auto row = NUV_ZiXuanData::create();
        row->nMarketID = int16_t(s.first);
        row->sPszCode = s.second;
        row->sPszName = "股票" + s.second;
        older->arrZiXuan.push_back(row);
    }
    // The count is a field of its own and has to agree with the three rows added above.
    older->nZXCount = 3;
    auto reply = ReceiverData::create();
    reply->data = older;
    // Hands the reply straight to the editor's receiver method, without the network, as the
    // station serves the newer protobuf form.
    editor->URLDataReceiverDidFinish(reply);
    ASSERT_TRUE(advanceAndWaitForReplies());
    ASSERT_EQ(editor->dataSourceArray.size(), 3u);
    EXPECT_FALSE(editor->dataSourceArray[0].bWarn);
    EXPECT_TRUE(editor->dataSourceArray[1].bWarn);
    EXPECT_FALSE(editor->dataSourceArray[2].bWarn) << "the alert is on the same code in the other market";
    // Counted over the whole test, opening included, so a second query from either load would fail
    // here.
    EXPECT_EQ(at(0).capturedRequests("/api/alarm/query").size(), 1u);
}

// The editor with two rows chosen and its blank view, in the day and the night skin; checked by the check boxes,
// the reorder grips and the blank view's background.
// A connect stock's mark reads as the list shows it (沪, not the wire code "HGT") in a box tall enough for its glyph,
// and the pin and delete pictures are drawn icons, not the check box's empty ring.
TEST_F(ZiXuanEditorTest, MarksReadAsInTheListAndThePinAndDeleteAreIcons) {
    // Set before the editor opens, so the switch is already on when the cells are first built.
    NUV_SupportFunManager::shareInstance()->bSupportZXEditGPLXBS = true;
    keep({shares[0], shares[1], shares[2], shares[3], shares[4]});
    open();
    int marked = 0;
    for (size_t row = 0; row < editor->dataSourceArray.size(); ++row) {
        const auto& mark = editor->dataSourceArray[row].pszMark;
        if (!mark || *mark != "HGT") continue;
        ++marked;
        auto label = std::dynamic_pointer_cast<ui::Label>(control(int64_t(row), Editor::kMarkLabelTag));
        ASSERT_TRUE(label) << row;
        EXPECT_FALSE(label->hidden());
        EXPECT_EQ(label->text(), "沪");
        EXPECT_GE(label->frame().size.height, std::ceil(label->font().lineHeight()));
    }
    // Without this check the loop would pass without testing anything if no row carried the mark.
    EXPECT_GT(marked, 0) << "the station's sample list has connect stocks";

    auto image = [](const char* key) {
        return UQ_SkinCollector::skinCollectorWithCollectorKey(key, UQ_SkinResolverTypeImage)->uq_image();
    };
    auto ring = image("hangqing_zixuangu_editor_nol"), pin = image("hangqing_zixuangu_dingzhi"),
         bin = image("hangqing_zixuangu_delet");
    ASSERT_TRUE(ring && pin && bin);
    auto inked = [](const platform::Image& i, double x, double y) {
        // Positions are fractions of the image, so the check holds at any pixel size: in an image
        // 100 pixels high, 3.5 / 20 reads row 17 and 4.0 / 16 reads row 25. Both fractions must
        // stay below 1, as 1.0 would index one past the last pixel.
        return i.pixel(int(x * i.pixelWidth()), int(y * i.pixelHeight())).alpha > 0.5;
    };
    // The ring is empty at its centre; the pin's arrow runs through it, the bin's lid crosses the top quarter.
    EXPECT_FALSE(inked(*ring, 0.5, 0.5));
    EXPECT_TRUE(inked(*pin, 0.5, 0.5));
    EXPECT_TRUE(inked(*pin, 0.5, 3.5 / 20));
    EXPECT_TRUE(inked(*bin, 0.5, 4.0 / 16));
}

TEST_F(ZiXuanEditorTest, SnapshotsDayAndNight) {
    platform::ScopedTextMeasurer pango(platform::TextMeasurer::makePango());
    struct Style {
        const char* name;
        int64_t skinType;
        unsigned grip, otherGrip;
    };
    // The two grip colours are swapped between the styles, so each pass can demand its own colour
    // and rule out the other skin's.
    for (const Style style : {Style{"DAY", 0, 0xA0A7B2, 0x5E6B80}, Style{"NIGHT", 1, 0x5E6B80, 0xA0A7B2}}) {
        SCOPED_TRACE(style.name);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(std::string(style.name));
        NUV_Skin::setSkinType(style.skinType);
        // Removes the editor of the day pass before the night one opens; on the first pass only
        // the root is there.
        navigation->popToRootViewControllerAnimated(false);
        keep({shares[0], shares[1], shares[2], shares[3], shares[4]});
        open();
        tapControl(1, Editor::kChooseTag);
        tapControl(3, Editor::kChooseTag);
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        // The value returned by the writer goes into the trace, so any failure below is reported
        // together with it.
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, std::string(style.name) + "-chosen"));
        // The light title and items stand on the quotes bar's colour, whichever bar the opening screen had.
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, 187, 30),
                                      *UQ_SkinCollector::currentColor("NavigationBar_Color_HQBackground"), 0.03));
        // The ticked box on a chosen row, the empty one on the others.
        auto boxCentre = [&](int64_t row) {
            auto box = control(row, Editor::kChooseTag);
            // A null target view converts to window coordinates, which is what the snapshot of the
            // window is read in. They are passed on unscaled although the image is taken at scale
            // 2.
            return box->convertRectToView(box->bounds(), nullptr).center();
        };
        auto ticked =
            UQ_SkinCollector::skinCollectorWithCollectorKey("hangqing_zixuangu_editor_select", UQ_SkinResolverTypeImage)
                ->uq_image();
        ASSERT_TRUE(ticked);
        const auto tickedCentre = ticked->pixel(ticked->pixelWidth() / 2, ticked->pixelHeight() / 2);
        for (int64_t row = 0; row < 5; ++row) {
            const auto c = boxCentre(row);
            // An equality of two booleans checks both directions: rows 1 and 3 must show the
            // ticked colour, and rows 0, 2 and 4 must not.
            EXPECT_EQ(testsupport::near(testsupport::at(*shot, c.x, c.y), tickedCentre, 0.05), row == 1 || row == 3)
                << row;
        }
        // The reorder grip of the skin.
        auto cell = editor->tableView()->cellForRowAtIndexPath(IndexPath::forRow(0, 0));
        ASSERT_TRUE(cell && cell->reorderControl());
        const auto grip = cell->reorderControl()->convertRectToView(cell->reorderControl()->bounds(), nullptr);
        EXPECT_GT(testsupport::count(*shot, grip, testsupport::hex(style.grip)), 0);
        EXPECT_EQ(testsupport::count(*shot, grip, testsupport::hex(style.otherGrip)), 0);

        // Every row deleted: the blank view on its own background, the picture on it.
        tapBar(editor->selectAllBtn);
        // Two of the five rows were already chosen, so select all had to complete the choice
        // rather than clear it; otherwise rows would remain and the table would not be hidden.
        tapBar(editor->deleteBtn);
        EXPECT_TRUE(editor->tableView()->hidden());
        ASSERT_FALSE(editor->blankView()->hidden());
        auto blank = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(blank);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*blank, std::string(style.name) + "-blank"));
        const auto frame = editor->blankView()->convertRectToView(editor->blankView()->bounds(), nullptr);
        const auto back = UQ_SkinCollector::currentColor("HangQing_ZX_Tableview_backgroun_Color");
        ASSERT_TRUE(back);
        EXPECT_TRUE(testsupport::near(testsupport::at(*blank, frame.minX() + 10, frame.minY() + 40), *back, 0.03));
        const auto picture = editor->blankView()->mainImageView()->convertRectToView(
            editor->blankView()->mainImageView()->bounds(), nullptr);
        // Counts the pixels in the picture's frame that differ clearly from the background; more
        // than 100 means that something is drawn there, without tying the test to a particular
        // picture.
        EXPECT_GT(testsupport::count(*blank, picture,
                                     [&](const platform::Color& c) { return !testsupport::near(c, *back, 0.05); }),
                  100);
    }
}

} // namespace
