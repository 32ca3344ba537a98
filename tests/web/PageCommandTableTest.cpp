/*
 * Checks the commands a web page can send to the app: the dispatcher by itself, the command tables
 * each kind of screen declares, and those commands on real web views. The expected rows written
 * out here serve twice, compared with the declared tables as plain values and used to work out
 * which parameter counts must leave a screen unchanged. The screen tests push a screen on a root,
 * send it a command as a page navigation, let the run loop settle and then look at the stack, the
 * settings and the calls the page recorded.
 */
#include "web/PageCommandTable.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/core/URLOpener.h"
#include "platform/network/URLRequest.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/testing/WebViewWaits.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "support/ScreenFixture.h"
#include "support/SourcePaths.h"
#include "web/NUV_BaseTradeWebViewController.h"
#include "web/NUV_SMTradeWebViewController.h"
#include "web/NUV_TradeLoginAutoDisappearViewController.h"
#include "web/NUV_TradeLoginAutoDisappearViewControllerDelegate.h"
#include "web/NUV_WebInterface.h"
#include "web/NUV_WebViewController.h"
#include "web/TavServiceHallWebController.h"
#include "web/UQ_NetWebViewController.h"
#include "web/UQ_ThirdWebViewController.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace platform;

namespace {

// The dispatcher --------------------------------------------------------------------------------------------------

struct Probe {
    // Tags in the order the handlers ran, so one list shows which row ran, with what parameters,
    // and whether a second row followed.
    std::vector<std::string> ran;
};

// Builds a row whose handler only records itself, so a test can tell rows of the same name apart
// by tag. The defaults give a row that stops on unfit parameters and does not pass on, and a test
// spells out only what differs.
PageCommand<Probe> probeRow(const std::string& name, PageArity arity, const std::string& tag,
                            PageSender sender = PageSender::trusted, PageUnfit unfit = PageUnfit::ignored,
                            bool passesOn = false) {
    return {name, arity,
            [tag, passesOn](Probe& probe, PageCall& call) {
                // For the tag "kind.mode" and the parameters a and b this records
                // "kind.mode(a:b)".
                probe.ran.push_back(tag + "(" + call.joinedFrom(0) + ")");
                // Recording comes before passing on, which keeps this row's tag ahead of the
                // extended row's in the list.
                if (passesOn) call.passOn();
            },
            sender, unfit};
}

TEST(PageCommandTable, TheFirstRowWhoseParametersFitRunsAndPassingOnReachesTheExtendedTable) {
    using A = PageArity;
    // The rows differ in arity so that the number of parameters alone shows which table took the
    // command: "few" needs two here but three in the extending table, "mode" one here but two
    // there.
    const PageCommandTable<Probe> base({
        probeRow("one", A::exactly(1), "base.one"),
        probeRow("few", A::atLeast(2), "base.few"),
        probeRow("mode", A::atLeast(1), "base.mode"),
        probeRow("shadowed", A::any(), "base.shadowed"),
        probeRow("free", A::any(), "base.free", PageSender::any),
    });
    // The table is given the address of base, so base has to outlive it. "shadowed" keeps the
    // default for unfit parameters and therefore blocks the base row, while "mode" and "few" let
    // unfit parameters through.
    const PageCommandTable<Probe> kind(
        {
            probeRow("shadowed", A::atLeast(1), "kind.shadowed"),
            probeRow("mode", A::atLeast(2), "kind.mode", PageSender::trusted, PageUnfit::passedOn, true),
            probeRow("few", A::atLeast(3), "kind.few", PageSender::trusted, PageUnfit::passedOn),
            probeRow("own", A::exactly(0), "kind.own", PageSender::any),
        },
        &base);
    // One dispatch to the extending table: the command's name and parameters, the tags expected in
    // order, and the expected return value, which is true when some row ran.
    struct Case {
        std::string name;
        std::vector<std::string> args;
        std::vector<std::string> ran;
        bool kept;
    };
    // With "few", three parameters fit the extending row, two miss it and reach the base row, and
    // one misses both, so nothing runs. "shadowed" without parameters also runs nothing, although
    // the base row of that name would take any number.
    const Case cases[] = {
        {"one", {"a"}, {"base.one(a)"}, true},
        {"one", {}, {}, false},
        {"one", {"a", "b"}, {}, false},
        {"unknown", {"a"}, {}, false},
        // An own row shadows the extended one; its unfit parameters stop the command there.
        {"shadowed", {"x"}, {"kind.shadowed(x)"}, true},
        {"shadowed", {}, {}, false},
        // Unfit parameters that pass on meet the extended row's arity.
        {"few", {"a", "b", "c"}, {"kind.few(a:b:c)"}, true},
        {"few", {"a", "b"}, {"base.few(a:b)"}, true},
        {"few", {"a"}, {}, false},
        // A handler that passes on: the extended row runs too.
        {"mode", {"a", "b"}, {"kind.mode(a:b)", "base.mode(a:b)"}, true},
        {"mode", {"a"}, {"base.mode(a)"}, true},
        {"own", {}, {"kind.own()"}, true},
        {"own", {"x"}, {}, false},
    };
    for (const auto& c : cases) {
        // A new probe for each case keeps the tags of one dispatch out of the next.
        Probe probe;
        EXPECT_EQ(kind.dispatch(probe, c.name, c.args), c.kept) << c.name << " " << c.args.size();
        // Compared even where the dispatch returns false, since a refused command must not have
        // run a handler on the way.
        EXPECT_EQ(probe.ran, c.ran) << c.name << " " << c.args.size();
    }
    // Who may send a command is the row that takes it first.
    EXPECT_TRUE(kind.fromAnyPage("own"));
    // "free" has no row in the extending table, so the answer comes from the base row.
    EXPECT_TRUE(kind.fromAnyPage("free"));
    // Neither row of this name is open to any page; the one that counts is the extending table's.
    EXPECT_FALSE(kind.fromAnyPage("shadowed"));
    // A name without a row in either table is not open to any page.
    EXPECT_FALSE(kind.fromAnyPage("unknown"));
    // Extension goes one way: base does not learn of the rows of a table that extends it.
    EXPECT_FALSE(base.fromAnyPage("own"));
    // The addresses are compared, so find has to return the extended table's row itself and not a
    // copy.
    EXPECT_EQ(kind.find("one"), &base.rows()[0]);
    // Own names come first in row order, then those only the extended table has. "mode",
    // "shadowed" and "few" are in both tables and are listed once, at their own place.
    EXPECT_EQ(kind.names(), (std::vector<std::string>{"shadowed", "mode", "few", "own", "one", "free"}));
}

TEST(PageCommandTable, ParametersJoinAgainWithTheirColons) {
    const std::vector<std::string> none, parts{"https", "//a.example/x", "y"};
    const std::string name = "n";
    EXPECT_EQ(PageCall(name, none).joinedFrom(0), "");
    EXPECT_EQ(PageCall(name, parts).joinedFrom(0), "https://a.example/x:y");
    EXPECT_EQ(PageCall(name, parts).joinedFrom(2), "y");
    // Three parts have the indexes 0 to 2. Starting at 3, just past the last, gives an empty
    // string, so a handler may ask for the rest when there is none.
    EXPECT_EQ(PageCall(name, parts).joinedFrom(3), "");
}

// The kinds' tables as values ---------------------------------------------------------------------------------------

using Table = NUV_BaseWebViewController::PageCommands;
// Stands for "no upper limit" in the expected rows. The comparison with the declared tables holds
// only if an open-ended arity stores this same largest value.
constexpr size_t kMany = std::numeric_limits<size_t>::max();

// A command row reduced to what can be compared. The handler is left out because callables have no
// equality; what handlers do is checked on real screens further down.
struct RowValue {
    std::string name;
    size_t least, most;
    // Both flags default to false, so an expected row names them only when it departs from that:
    // {"log", 0, kMany, true} is open to any page but does not pass on.
    bool anyPage = false;
    bool passesOnUnfit = false;
    bool operator==(const RowValue&) const = default;
};

// Lets gtest print rows readably when two tables differ: {"log", 0, kMany, true} becomes "log 0..*
// any page".
std::ostream& operator<<(std::ostream& out, const RowValue& row) {
    return out << row.name << " " << row.least << ".."
               << (row.most == kMany ? std::string("*") : std::to_string(row.most)) << (row.anyPage ? " any page" : "")
               << (row.passesOnUnfit ? " passes on" : "");
}

// Reads only the rows the table itself declares. Rows of the table it extends stay out, so each
// kind is compared with its own list and the link between tables is checked separately.
template <class Target>
std::vector<RowValue> ownRows(const PageCommandTable<Target>& table) {
    std::vector<RowValue> rows;
    for (const auto& row : table.rows())
        rows.push_back({row.name, row.arity.least, row.arity.most, row.sender == PageSender::any,
                        row.unfit == PageUnfit::passedOn});
    return rows;
}

// Each kind's own commands as they should be: the name, the parameters taken, whether any page may send it, whether
// unfit parameters go on to the extended table.
struct ExpectedRows {
    std::vector<RowValue> base{
        {"setTradeTimeout", 1, 1},
        {"timerAction", 2, kMany},
        {"ShowRegisterView", 0, kMany},
        {"log", 0, kMany, true},
        {"SaveOrUpdateLocalData", 2, kMany},
        {"onLoginTrade", 1, kMany},
        {"setRiskInfo", 1, kMany},
        {"closeApp", 0, kMany},
        {"addUserStock", 3, kMany},
        {"shareToWechat", 4, kMany},
        {"tradeClientId", 1, kMany},
        {"gotoLoginViewAsLoginType", 2, 2},
        {"getUserData", 2, 2},
        {"setActionBarBgColor", 1, 1, true},
        {"getTradeAccountAndCheckLimit", 2, kMany},
        {"UpdateH5", 0, kMany},
        {"UpdateApp", 0, kMany},
        {"batchAddUserStock", 1, kMany},
        {"cheakUserStockInfo", 1, kMany},
        {"setTitleType", 2, kMany},
        {"setIsShowShareBtn", 0, kMany},
        {"passRXTUrlStringFromYJDX", 0, kMany},
        {"setNativeTitle", 1, kMany, true},
        {"getSM4Encrypt", 3, kMany},
        {"closeCurrentWindow", 0, kMany, true},
    };
    // "ShowRegisterView" and "closeCurrentWindow" are also base commands. The first asks for at
    // least one parameter here while the base row takes none too, and since this row does not pass
    // on, sending it without parameters has to do nothing.
    std::vector<RowValue> interface {
        {"getLoginStateTG", 1, kMany}, {"gotoStockDetailTG", 3, kMany}, {"ShowRegisterView", 1, kMany},
            {"gotoTradeLoginViewTG", 1, kMany}, {"selfserviceAccount", 1, kMany}, {"showShareTG", 4, kMany},
            {"closeCurrentWindow", 0, kMany, true}, {"openNewWindow", 1, kMany}, {"showToast", 2, kMany},
            {"pickImage", 1, kMany}, {"showKeyBoardTG", 0, kMany}, {"gotoTradePlaceAnOrderTG", 0, kMany},
            {"gotoTradePositionViewTG", 0, kMany}, {"getUserInforTG", 0, kMany}, {"useridLevelUp", 0, kMany},
    };
    std::vector<RowValue> third{
        {"setActionBarStyle", 4, kMany, true},
        {"setWebPageBackType", 2, kMany, true},
        {"closeCurrentWindow", 0, kMany, true},
        {"sendEventNotification", 0, kMany, true},
    };
    std::vector<RowValue> trade{
        {"switchWebView", 3, kMany},
        {"showKeyBoard", 0, kMany},
        {"hideKeyBoard", 0, kMany},
        {"selfserviceAccount", 0, kMany},
        {"selfTransferAccount", 0, kMany},
        {"openNewWindow", 1, kMany},
        {"showDateDialog", 4, 4},
        {"openThirdPartyWebInterface", 2, kMany},
        {"openThirdPartyWebUrl", 2, kMany},
        {"openWebUrl", 4, kMany},
        {"JumpStockDetailInterface", 2, kMany},
        {"openThirdPartyWebSuperInterface", 0, kMany},
        {"getIsHaveSIM", 0, kMany},
        {"getDeveiceID", 0, kMany},
        {"getStockData", 0, kMany},
        {"showNewStockCalendar", 0, kMany},
        {"openPalmHall", 1, kMany},
        {"statisticEvent", 2, kMany},
        {"closeNativeWindow", 0, kMany},
        {"jumpTo", 1, kMany},
    };
    // Only "switchWebView" lets unfit parameters go on to the trade row. "closeNativeWindow"
    // replaces the trade row of that name outright.
    std::vector<RowValue> sm{
        {"switchWebView", 3, kMany, false, true},
        {"backZjzhBinde", 1, kMany},
        {"closeNativeWindow", 0, kMany},
        {"passRXTUrlString", 1, kMany},
    };
    std::vector<RowValue> login{
        {"switchWebView", 3, kMany, false, true},
        {"closeWebViewForResult", 3, 3},
    };
};

// Built once and kept for the whole run, because kinds() stores pointers into these vectors and
// the tests compare rows by address.
const ExpectedRows& expected() {
    static const ExpectedRows rows;
    return rows;
}

TEST(PageCommandTables, EachKindDeclaresItsCommandsTheirParametersAndWhoMaySendThem) {
    // The names bind by position, so their order has to follow the order in which ExpectedRows
    // declares its members.
    const auto& [base, interface, third, trade, sm, login] = expected();
    // Vectors are compared element by element, so a row that is added, missing or in another place
    // fails the check just as a changed arity does.
    EXPECT_EQ(ownRows(NUV_BaseWebViewController::baseCommandTable()), base);
    EXPECT_EQ(ownRows(NUV_WebInterface::commandTable()), interface);
    // The generic screen takes the native interface's commands as its own.
    EXPECT_EQ(ownRows(NUV_WebViewController::plainCommandTable()), interface);
    EXPECT_EQ(ownRows(UQ_ThirdWebViewController::thirdCommandTable()), third);
    EXPECT_EQ(ownRows(NUV_BaseTradeWebViewController::tradeCommandTable()), trade);
    EXPECT_EQ(ownRows(NUV_SMTradeWebViewController::smCommandTable()), sm);
    EXPECT_EQ(ownRows(NUV_TradeLoginAutoDisappearViewController::loginCommandTable()), login);

    // What each kind extends.
    const Table* baseTable = &NUV_BaseWebViewController::baseCommandTable();
    // The links are compared by address, which needs each accessor to return the same table object
    // on each call. The longest chain runs from login to sm to trade to base, and base ends it
    // with a null link.
    EXPECT_EQ(baseTable->extends(), nullptr);
    EXPECT_EQ(NUV_WebViewController::plainCommandTable().extends(), baseTable);
    EXPECT_EQ(UQ_ThirdWebViewController::thirdCommandTable().extends(), baseTable);
    EXPECT_EQ(NUV_BaseTradeWebViewController::tradeCommandTable().extends(), baseTable);
    EXPECT_EQ(NUV_SMTradeWebViewController::smCommandTable().extends(),
              &NUV_BaseTradeWebViewController::tradeCommandTable());
    EXPECT_EQ(NUV_TradeLoginAutoDisappearViewController::loginCommandTable().extends(),
              &NUV_SMTradeWebViewController::smCommandTable());
}

// The kinds' tables on real pages -----------------------------------------------------------------------------------

// A page of the package that records every call the app makes in it, also to the placeholder parameters "p0".."p4"
// taken for callback names.
constexpr const char* kRecordingPage = R"page(<!DOCTYPE html><html><head><meta charset="utf-8"><title>记录</title>
<script>
var calls = [];
function record(name, args) {
  calls.push(name + "(" + Array.prototype.map.call(args, function (a) { return JSON.stringify(a); }).join(",") + ")");
}
["fillInputContent", "setIsHaveSIM", "setDeveiceID", "setUserStockList", "getSM4DecryptData", "answer", "cb",
 "jumpToView", "removeLocalData", "setProduct", "setDate", "p0", "p1", "p2", "p3", "p4"]
  .forEach(function (name) { window[name] = function () { record(name, arguments); }; });
</script></head><body></body></html>)page";

// Used only as the main document address of a request, to make a command look as if another
// server's page sent it. The page itself is not loaded.
constexpr const char* kOutsideDocument = "http://outside.example/page.html";

// One kind of screen for the tests that run over all of them. The name appears in failure messages
// and is the key by which the cases find their kind, so it has to be unique.
struct Kind {
    const char* name;
    std::function<std::shared_ptr<NUV_BaseWebViewController>()> make;
    // The kind's expected rows, own first, then those of the kinds it extends.
    std::vector<const std::vector<RowValue>*> chain;
};

// The chains point into expected(), so a change to an expected row carries over to the screen
// tests. The service hall has no rows of its own and goes by the trade rows.
const std::vector<Kind>& kinds() {
    const auto& e = expected();
    static const std::vector<Kind> all{
        {"base", [] { return NUV_BaseWebViewController::create(); }, {&e.base}},
        {"plain", [] { return NUV_WebViewController::create(); }, {&e.interface, &e.base}},
        {"outside provider", [] { return UQ_ThirdWebViewController::create(); }, {&e.third, &e.base}},
        {"trade", [] { return NUV_BaseTradeWebViewController::create(); }, {&e.trade, &e.base}},
        {"service hall", [] { return TavServiceHallWebController::create(); }, {&e.trade, &e.base}},
        {"sm", [] { return NUV_SMTradeWebViewController::create(); }, {&e.sm, &e.trade, &e.base}},
        {"login",
         [] { return NUV_TradeLoginAutoDisappearViewController::create(); },
         {&e.login, &e.sm, &e.trade, &e.base}},
    };
    return all;
}

// Counts the reports of a finished login, so a test can require exactly one.
struct Opener : NUV_TradeLoginAutoDisappearViewControllerDelegate {
    int logins = 0;
    void tradeLoginBackWith(bool) override { ++logins; }
};

// What a command can have done, seen from outside the screen.
struct Seen {
    // Shared pointers compare by address, so a screen replaced by another of the same class counts
    // as a change, as does a push or a pop.
    std::vector<std::shared_ptr<ui::ViewController>> stack;
    std::shared_ptr<ui::ViewController> presented;
    std::string calls, title, fileName;
    int64_t tradeTimeout = 0;
    // Only the number of entries is kept, so a changed value under an existing key would not show
    // here.
    size_t userInfo = 0, riskInfo = 0;
    size_t exits = 0;
    bool operator==(const Seen&) const = default;
};

class PageCommandScreens : public testsupport::ScreenFixture {
public:
    const std::shared_ptr<ui::NavigationController>& stackOf() const { return navigation; }

protected:
    void SetUp() override {
        Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        startStations({testsupport::serving({201, 202, 203, 204, 208})});
        // Records the exit code in place of ending the process, so "closeApp" can be tested. The
        // handler captures this fixture and has to be removed before the fixture goes away.
        ProcessExit::setHandler([this](int code) { exits.push_back(code); });
        for (const char* page : {"a.html", "b.html"}) {
            const std::string path =
                NUV_PublicMethod::getDocumentPathWithFileName("trade/views/test/" + std::string(page));
            ASSERT_TRUE(files::createDirectories(text::deletingLastPathComponent(path)).ok());
            ASSERT_TRUE(files::writeAtomically(path, kRecordingPage).ok());
        }
        NUV_SettingManager::shareInstance()->bDocumentTradeFilesExist = true;
        NUV_SettingManager::shareInstance()->nTradeTimeout = 5;
        // Both dictionaries start with one entry, so clearing them shows up in the sizes as well
        // as adding to them.
        NUV_SettingManager::shareInstance()->h5UserInfoDic = {{"kept", Value("1")}};
        NUV_SettingManager::shareInstance()->riskInfoDic = {{"kept", Value("1")}};
    }
    void TearDown() override {
        // Comes first, so nothing in the rest of the teardown can reach the handler that captures
        // this fixture.
        ProcessExit::setHandler(nullptr);
        ScreenFixture::TearDown();
    }
    // A screen of the kind on a recording page of the package, pushed on a plain root screen.
    std::shared_ptr<NUV_BaseWebViewController> open(const Kind& kind) {
        // The stack then holds two screens, the root and the one under test. The checks build on
        // that: one screen left means it was popped, three mean another was pushed.
        root = ui::ViewController::create();
        show(root);
        auto screen = kind.make();
        screen->fileName = "trade/views/test/a.html";
        screen->setHidesBottomBarWhenPushed(true);
        // Only the login kind reports to a delegate; for other kinds the cast gives null and this
        // is skipped.
        if (auto login = std::dynamic_pointer_cast<NUV_TradeLoginAutoDisappearViewController>(screen))
            login->tradeLoginDelegate = opener;
        navigation->pushViewController(screen, false);
        RunLoop::main().runOnce();
        // The page has to finish loading first, because its script defines the functions that
        // record the app's calls. EXPECT is used since ASSERT needs a function that returns void.
        EXPECT_TRUE(RunLoop::main().runUntil(
            [&] { return screen->webView() && screen->webView()->endedLoadCount() > 0; }, testsupport::kRealTimeWait))
            << kind.name;
        return screen;
    }
    // The page's navigation to the command, from its own document or from another server's.
    void send(NUV_BaseWebViewController& screen, const std::string& command, bool fromOutside = false) {
        URLRequest request("NUV_Native://" + command);
        auto shown = screen.webView()->request();
        // The main document is what tells the two senders apart: the address the web view now
        // shows for the screen's own page, or the outside one.
        request.mainDocumentURL = fromOutside ? std::string(kOutsideDocument) : (shown ? shown->url : std::string());
        // A command is not a page to load, so the screen has to refuse the navigation whether or
        // not it acts on it.
        EXPECT_FALSE(
            screen.webViewShouldStartLoadWithRequest(*screen.webView(), request, ui::WebViewNavigationType::Other));
        // A command may leave work queued on the run loop or waiting for a timer. Running the loop
        // before and after the clock moves lets both take place before the test looks.
        RunLoop::main().runOnce();
        clock().advance(1);
        RunLoop::main().runOnce();
    }
    Seen seen(NUV_BaseWebViewController& screen) {
        Seen now;
        now.stack = navigation->viewControllers();
        now.presented = screen.presentedViewController();
        // Read from the page itself, where each recorded call is kept as its name with its
        // arguments as JSON.
        now.calls = screen.webView()->stringByEvaluatingJavaScriptFromString("calls.join(';')");
        now.title = screen.titleLabView()->text();
        now.fileName = screen.fileName;
        now.tradeTimeout = NUV_SettingManager::shareInstance()->nTradeTimeout;
        now.userInfo = NUV_SettingManager::shareInstance()->h5UserInfoDic.size();
        now.riskInfo = NUV_SettingManager::shareInstance()->riskInfoDic.size();
        now.exits = exits.size();
        return now;
    }

public:
    std::shared_ptr<ui::ViewController> root;
    std::shared_ptr<Opener> opener = std::make_shared<Opener>();
    std::vector<int> exits;
};

// Parameters that do not fit the row: one short of its least, one past a fixed number.
// Parameter counts that do not fit an expected row: one short of its least, one past its most.
std::vector<size_t> unfitCounts(const RowValue& row) {
    std::vector<size_t> counts;
    // Skipped for a row that takes no parameters, where one fewer would wrap round to the largest
    // size_t.
    if (row.least > 0) counts.push_back(row.least - 1);
    // An open-ended row has no count above its most, and adding one to kMany would wrap to 0. So
    // {2, 2} gives 1 and 3, {2, kMany} gives only 1, and {0, kMany} gives nothing to try.
    if (row.most != kMany) counts.push_back(row.most + 1);
    return counts;
}

// The name "log" with a count of 2 becomes "log:p0:p1". The recording page defines functions p0 to
// p4, so a handler that wrongly took one of them for a callback name would leave a trace.
std::string commandWith(const std::string& name, size_t count) {
    std::string command = name;
    for (size_t i = 0; i < count; ++i) command += ":p" + std::to_string(i);
    return command;
}

// The rows of the name along the kind's expected chain, own first.
std::vector<const RowValue*> rowsNamed(const Kind& kind, const std::string& name) {
    std::vector<const RowValue*> rows;
    for (const auto* table : kind.chain)
        for (const auto& row : *table)
            if (row.name == name) rows.push_back(&row);
    return rows;
}

TEST_F(PageCommandScreens, EveryCommandOfEveryKindWithParametersThatDoNotFitDoesNothing) {
    for (const auto& kind : kinds()) {
        // One screen serves all commands of its kind, as each of them is expected to change
        // nothing.
        auto screen = open(kind);
        size_t tried = 0;
        for (const auto* table : kind.chain) {
            for (const auto& expectedRow : *table) {
                const auto rows = rowsNamed(kind, expectedRow.name);
                if (rows.front() != &expectedRow) continue; // shadowed by a row of the kind's own
                for (size_t count : unfitCounts(expectedRow)) {
                    // Unfit parameters that pass on meet the next row of the name, which may take them.
                    bool taken = false;
                    // Follows the chain only as long as each row passes unfit parameters on. For
                    // "switchWebView" on the login kind a count of 2 is short of all three rows,
                    // so it is sent; for "ShowRegisterView" on the plain kind the first row does
                    // not pass on, so a count of 0 is sent although the base row would take it.
                    for (size_t i = 0; i + 1 < rows.size() && rows[i]->passesOnUnfit; ++i)
                        if (count >= rows[i + 1]->least && count <= rows[i + 1]->most) taken = true;
                    if (taken) continue;
                    // Taken anew for each command, so a change made by one is blamed on that one
                    // alone.
                    const Seen before = seen(*screen);
                    send(*screen, commandWith(expectedRow.name, count));
                    EXPECT_EQ(seen(*screen), before) << kind.name << " " << expectedRow.name << " with " << count;
                    ++tried;
                }
            }
        }
        // Guards against a loop that skips everything and so passes without sending a command.
        EXPECT_GT(tried, 5u) << kind.name;
        navigation->popToRootViewControllerAnimated(false);
        RunLoop::main().runOnce();
    }
}

// Commands with parameters that fit, from the screen's own page and from another server's page: the screen's own
// commands act for both, the others only for the screen's page.
TEST_F(PageCommandScreens, FittingCommandsActAndOnlyTheScreensOwnOnesForAnOutsidePage) {
    using Check = std::function<bool(PageCommandScreens&, NUV_BaseWebViewController&)>;
    auto popped = [](PageCommandScreens& t, NUV_BaseWebViewController&) {
        return t.stackOf()->viewControllers().size() == 1;
    };
    auto pushed = [](const char* className) -> Check {
        return [className](PageCommandScreens& t, NUV_BaseWebViewController&) {
            auto top = t.stackOf()->topViewController();
            // Three screens are the root, the sender and the new one; the class name tells which
            // kind was opened.
            return t.stackOf()->viewControllers().size() == 3 && top && top->className() == className;
        };
    };
    auto showsPage = [](const char* page) -> Check {
        return [page](PageCommandScreens&, NUV_BaseWebViewController& s) {
            // The sending screen itself is asked, so this means it changed its page in place and
            // did not open another screen.
            return s.fileName == std::string("trade/views/test/") + page;
        };
    };
    // Looks for the start of a recorded call. Arguments are kept as JSON, so getSM4DecryptData("0"
    // matches only if the first one is the string "0" and not a number.
    auto pageHeard = [](const char* call) -> Check {
        return [call](PageCommandScreens&, NUV_BaseWebViewController& s) {
            return s.webView()->stringByEvaluatingJavaScriptFromString("calls.join(';')").find(call) !=
                   std::string::npos;
        };
    };
    // A command, the kind of screen it goes to, whether it also has to work from an outside page,
    // and a check that is true only once it has acted.
    struct Case {
        const char* kind;
        std::string command;
        bool anyPage;
        Check acted;
    };
    const std::vector<Case> cases{
        {"base", "setNativeTitle:Hello", true,
         [](PageCommandScreens&, NUV_BaseWebViewController& s) { return s.titleLabView()->text() == "Hello"; }},
        {"base", "setTradeTimeout:7", false,
         [](PageCommandScreens&, NUV_BaseWebViewController&) {
             return NUV_SettingManager::shareInstance()->nTradeTimeout == 7;
         }},
        {"base", "closeApp", false,
         [](PageCommandScreens& t, NUV_BaseWebViewController&) { return t.exits == std::vector<int>{0}; }},
        {"base", "getSM4Encrypt:0:2:cb:abc", false, pageHeard("getSM4DecryptData(\"0\"")},
        {"plain", "closeCurrentWindow", true, popped},
        {"plain", "openNewWindow:test/b.html", false, pushed("NUV_WebViewController")},
        {"outside provider", "closeCurrentWindow", true, popped},
        {"outside provider", "setWebPageBackType:a.html:1", true,
         [](PageCommandScreens&, NUV_BaseWebViewController& s) {
             return static_cast<UQ_ThirdWebViewController&>(s).pageBackTypeMutableDic.count("a.html") == 1;
         }},
        {"trade", "switchWebView:test/b.html:1:0", false, showsPage("b.html")},
        {"trade", "openPalmHall:" + at(0).baseURL() + "h5/bridge.html", false, pushed("UQ_NetWebViewController")},
        {"trade", "getDeveiceID", false, pageHeard("setDeveiceID(")},
        {"trade", "closeNativeWindow", false, popped},
        {"service hall", "switchWebView:test/b.html:1:1", false, pushed("NUV_BaseTradeWebViewController")},
        {"service hall", "setNativeTitle:Hall", true,
         [](PageCommandScreens&, NUV_BaseWebViewController& s) { return s.titleLabView()->text() == "Hall"; }},
        {"sm", "switchWebView:test/b.html:1:1", false, pushed("NUV_SMTradeWebViewController")},
        // A mode of the trade screens, which the SM screens leave to them.
        {"sm", "switchWebView:test/b.html:1:2", false,
         [](PageCommandScreens&, NUV_BaseWebViewController& s) {
             return s.fileName == "trade/views/test/b.html" &&
                    static_cast<NUV_BaseTradeWebViewController&>(s).bBackToHomePage();
         }},
        {"sm", "closeNativeWindow", false, popped},
        {"login", "switchWebView:test/b.html:1:1", false,
         [](PageCommandScreens& t, NUV_BaseWebViewController&) {
             auto top =
                 std::dynamic_pointer_cast<NUV_TradeLoginAutoDisappearViewController>(t.stackOf()->topViewController());
             // The pushed login page has to report to the same opener as the one that pushed it.
             return t.stackOf()->viewControllers().size() == 3 && top && top->tradeLoginDelegate.lock() == t.opener;
         }},
        // A mode of the SM screens, which the self-closing pages leave to them.
        {"login", "switchWebView:test/b.html:1:0", false, showsPage("b.html")},
        {"login", "switchWebView:test/b.html:1:-100", false,
         [](PageCommandScreens& t, NUV_BaseWebViewController&) {
             // Here the opener hears of the login exactly once and the screen is gone from the
             // stack, leaving the root.
             return t.opener->logins == 1 && t.stackOf()->viewControllers().size() == 1;
         }},
    };
    std::map<std::string, const Kind*> byName;
    // The pointers stay valid because kinds() returns one list that lives for the whole run.
    for (const auto& kind : kinds()) byName[kind.name] = &kind;
    for (const auto& c : cases) {
        for (bool fromOutside : {false, true}) {
            // What an earlier round left behind would let a check pass by itself: a timeout still
            // at 7, for example, would look as if "setTradeTimeout:7" had worked from the outside
            // page.
            NUV_SettingManager::shareInstance()->nTradeTimeout = 5;
            exits.clear();
            opener->logins = 0;
            // A new screen for each sender, so what the command did for the screen's own page
            // cannot be mistaken for an effect of the outside one.
            auto screen = open(*byName.at(c.kind));
            send(*screen, c.command, fromOutside);
            // One comparison covers both directions. "setTradeTimeout:7" has to act from the own
            // page and must not from outside, while "setNativeTitle:Hello" has to act from both.
            EXPECT_EQ(c.acted(*this, *screen), !fromOutside || c.anyPage)
                << c.kind << " " << c.command << (fromOutside ? " from outside" : "");
            navigation->popToRootViewControllerAnimated(false);
            RunLoop::main().runOnce();
        }
    }
}

} // namespace
