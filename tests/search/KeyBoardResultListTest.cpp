// The stock keyboard screen's list as values: per mode, the entries and the typed text give the next entries and
// what the screen does next; the entries give the rows as their cells show them.

#include "search/KeyBoardResultList.h"

#include "platform/core/Text.h"

#include "quote.pb.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>

using Header = KeyBoardListHeader;
using Next = KeyBoardListNext;
using Step = KeyBoardListNext::Step;
using Cell = KeyBoardSearchMode::Cell;

// GoogleTest finds PrintTo through the namespace of the printed type. The printers therefore stand
// outside the unnamed namespace below, where that lookup would miss them and failures would show
// raw bytes.
void PrintTo(const KeyBoardListNext& next, std::ostream* out) {
    // An unset value prints as "-", which a failure message must keep apart from a set false,
    // printed as 0.
    auto flag = [](const auto& value) { return value ? std::to_string(int(*value)) : std::string("-"); };
    *out << "{header " << flag(next.header) << ", noData " << flag(next.noData) << ", step " << int(next.step)
         << ", cancel " << next.cancelOpenings << ", cloud " << next.askCloud << ", quotes " << next.quoteCodes
         << ", hidden " << next.hiddenCodes << "}";
}

// Prints a missing mark as "-", so that it can be told from an empty one.
void PrintTo(const KeyBoardListRow& row, std::ostream* out) {
    *out << "{" << int(row.cell) << " " << row.code << " " << row.name << " " << row.market << " added " << row.added
         << " buttons " << row.watchListButtons << " mark " << row.mark.value_or("-") << " status " << row.status
         << "}";
}

namespace {

// The modes are shared objects handed out by reference, so the cases below can hold references to
// them without owning anything.
const KeyBoardSearchMode& normal() { return KeyBoardSearchMode::forType(0); }
const KeyBoardSearchMode& trade() { return KeyBoardSearchMode::forType(1); }
const KeyBoardSearchMode& quoteList() { return KeyBoardSearchMode::forType(2); }

// By default an entry is in market 1 with code type 1 and no mark, so a test spells out only what
// matters to it. Each call makes a new row, so two entries never share one.
KeyBoardEntry entry(const std::string& code, int32_t market = 1, const std::string& name = "", int32_t codeType = 1,
                    const std::string& mark = "") {
    auto row = std::make_shared<protobuf::codeList_add_repeated>();
    row->set_code(code);
    row->set_market_id(market);
    row->set_name(name);
    row->set_code_type(codeType);
    row->set_pszmark(mark);
    return row;
}

// Keeps the order given and puts every code in market 1, which is why the expected lists read
// "600000:1".
KeyBoardEntries entries(const std::vector<std::string>& codes) {
    KeyBoardEntries out;
    for (const auto& code : codes) out.push_back(entry(code));
    return out;
}

// The entries as "code:market", or "none" for no list.
std::string listed(const KeyBoardListState& list) {
    // A state without a list and a state with an empty list are different things to the screen, so
    // they give "none" and an empty string.
    if (!list.entries) return "none";
    std::string out;
    for (const auto& row : *list.entries)
        out += (out.empty() ? "" : " ") + row->code() + ":" + std::to_string(row->market_id());
    return out;
}

} // namespace

TEST(KeyBoardResultList, TheModesAnswerByTheScreensKeyboardType) {
    // Addresses are compared, not contents: forType must hand out the very object that shared
    // gives.
    EXPECT_EQ(&KeyBoardSearchMode::forType(0), &KeyBoardNormalMode::shared());
    EXPECT_EQ(&KeyBoardSearchMode::forType(1), &KeyBoardTradeMode::shared());
    EXPECT_EQ(&KeyBoardSearchMode::forType(2), &KeyBoardQuoteListMode::shared());
    // Any other type searches as the ordinary search does.
    EXPECT_EQ(&KeyBoardSearchMode::forType(3), &KeyBoardNormalMode::shared());
    EXPECT_EQ(&KeyBoardSearchMode::forType(-1), &KeyBoardNormalMode::shared());

    struct Case {
        const char* name;
        const KeyBoardSearchMode& mode;
        KeyBoardSearchMode::Pick pick;
        bool buttons, opensSingle, followsQuotes, dismissesItself;
        KeyBoardSearchMode::Miss miss;
        // The columns run 0, 1, 3, 2 and not in numeric order, and the values in the table must
        // follow that. The numbers are the lengths at which a typed code is handed over: for trade
        // 5 with data types 0 and 3, 6 with type 1, and none with type 2.
        std::optional<size_t> handOver0, handOver1, handOver3, handOver2;
    };
    using Pick = KeyBoardSearchMode::Pick;
    using Miss = KeyBoardSearchMode::Miss;
    const Case cases[] = {
        {"normal", normal(), Pick::OpenStock, true, true, false, false, Miss::AskCloud, {}, {}, {}, {}},
        {"trade", trade(), Pick::HandOver, false, false, false, false, Miss::ListTypedCode, 5, 6, 5, {}},
        {"quote list", quoteList(), Pick::Nothing, true, true, true, true, Miss::AskCloud, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.mode.pick(), c.pick);
        EXPECT_EQ(c.mode.watchListButtons(), c.buttons);
        EXPECT_EQ(c.mode.opensSingleMatch(), c.opensSingle);
        EXPECT_EQ(c.mode.followsQuotes(), c.followsQuotes);
        EXPECT_EQ(c.mode.cancelDismissesItself(), c.dismissesItself);
        EXPECT_EQ(c.mode.miss(), c.miss);
        EXPECT_EQ(c.mode.handOverLength(0), c.handOver0);
        EXPECT_EQ(c.mode.handOverLength(1), c.handOver1);
        EXPECT_EQ(c.mode.handOverLength(3), c.handOver3);
        EXPECT_EQ(c.mode.handOverLength(2), c.handOver2);
    }
}

TEST(KeyBoardResultList, ASearchGivesTheListAndTheNextStepPerMode) {
    // What happens depends on whether the list was found for the text now typed. forText says
    // which text the list belongs to and text is what the field holds, so a case where they differ
    // stands for a search that has not yet caught up.
    struct Case {
        const char* name;
        const KeyBoardSearchMode& mode;
        uint64_t dataType;
        std::optional<std::vector<std::string>> before; // the entries listed, found for `forText`
        std::optional<std::string> forText;
        std::string text;
        std::string after; // the entries as "code:market"
        std::optional<std::string> afterFor;
        Next next;
    };
    // An unset header or noData tells the screen to leave that part as it is, while false takes
    // the no-data line away. The values below differ from one another in just such details.
    const Next results{.header = Header::Results, .noData = false, .hiddenCodes = true};
    // Takes the value by copy, so changing it leaves the shared results untouched for the other
    // cases.
    auto with = [](Next next, auto&& change) {
        change(next);
        return next;
    };
    const auto opens = with(results, [](Next& n) { n.step = Step::OpenStock; });
    const auto handsOver = with(results, [](Next& n) { n.step = Step::HandOver; });
    // While the cloud is asked, noData stays unset, since it is not yet known whether anything
    // will be found. noData below is the final answer, which also cancels pending openings.
    const Next cloud{.header = Header::Results, .askCloud = true, .hiddenCodes = true};
    const Next waits{.header = Header::Results, .hiddenCodes = true};
    const Next noData{.header = Header::Results, .noData = true, .cancelOpenings = true, .hiddenCodes = true};
    // The quote list gives the same steps as the ordinary search and additionally asks for the
    // quote codes.
    auto quotes = [&](Next next) { return with(next, [](Next& n) { n.quoteCodes = true; }); };
    using V = std::vector<std::string>;
    // With an empty list for the very text typed, lengths 5, 6 and 8 ask the cloud, while 4 and 7
    // show no data. If that empty list belongs to "9876" and "98765" is typed, the search only
    // waits. Trade never asks the cloud: it lists the typed code itself in market 0 and hands it
    // over once the length fits, so "12345" goes back for data types 0 and 3 but stays for type 1.
    const Case cases[] = {
        {"one match of six opens", normal(), 1, V{"600000"}, "600000", "600000", "600000:1", "600000", opens},
        {"one match of five waits", normal(), 1, V{"60000"}, "60000", "60000", "60000:1", "60000", results},
        {"two matches of six wait", normal(), 1, V{"600000", "600001"}, "600000", "600000", "600000:1 600001:1",
         "600000", results},
        {"the text before's match opens nothing", normal(), 1, V{"600000"}, "60000", "600000", "600000:1", "60000",
         results},
        {"an unknown five asks the cloud", normal(), 1, V{}, "98765", "98765", "", "98765", cloud},
        {"an unknown six asks the cloud", normal(), 1, V{}, "987654", "987654", "", "987654", cloud},
        {"an unknown eight asks the cloud", normal(), 1, V{}, "98765432", "98765432", "", "98765432", cloud},
        {"the text before's empty list waits", normal(), 1, V{}, "9876", "98765", "", "9876", waits},
        {"an unknown four shows no data", normal(), 1, V{}, "9876", "9876", "", "9876", noData},
        {"an unknown seven shows no data", normal(), 1, V{}, "9876543", "9876543", "", "9876543", noData},
        {"the empty history before the first list", normal(), 1, V{}, std::nullopt, "6", "", std::nullopt, noData},
        {"no list yet", normal(), 1, std::nullopt, std::nullopt, "6", "none", std::nullopt,
         Next{.header = Header::Results}},
        {"trade: a match of six goes back", trade(), 1, V{"600000"}, "600000", "600000", "600000:1", "600000",
         handsOver},
        {"trade: two matches of six go back too", trade(), 1, V{"600000", "600001"}, "600000", "600000",
         "600000:1 600001:1", "600000", handsOver},
        {"trade: the text before's match stays", trade(), 1, V{"600000"}, "60000", "600000", "600000:1", "60000",
         results},
        {"trade: an unknown six is listed and goes back", trade(), 1, V{}, "123456", "123456", "123456:0", "123456",
         handsOver},
        {"trade: an unknown five of the code list is listed", trade(), 1, V{}, "12345", "12345", "12345:0", "12345",
         results},
        {"trade: an unknown five of a connect goes back", trade(), 0, V{}, "12345", "12345", "12345:0", "12345",
         handsOver},
        {"trade: the other connect too", trade(), 3, V{}, "12345", "12345", "12345:0", "12345", handsOver},
        {"trade: an empty list of the text before takes the typed code", trade(), 1, V{}, "1234", "12345", "12345:0",
         "12345", results},
        {"quote list: one match of six opens", quoteList(), 1, V{"600000"}, "600000", "600000", "600000:1", "600000",
         quotes(opens)},
        {"quote list: an unknown four", quoteList(), 1, V{}, "9876", "9876", "", "9876", quotes(noData)},
        {"quote list: an unknown five", quoteList(), 1, V{}, "98765", "98765", "", "98765", quotes(cloud)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyBoardListState list;
        // Without codes the entries stay unset, not empty. "no list yet" relies on this, as it
        // expects no no-data line where the empty history shows one.
        if (c.before) list.entries = entries(*c.before);
        list.forText = c.forText;
        const auto step = KeyBoardResultList::afterSearch(list, c.mode, c.dataType, c.text);
        EXPECT_EQ(listed(step.list), c.after);
        // The list normally keeps the text it was found for. Only where trade puts the typed code
        // into an older empty list does the text change with it, from "1234" to "12345".
        EXPECT_EQ(step.list.forText, c.afterFor);
        EXPECT_EQ(step.next, c.next);
    }
}

TEST(KeyBoardResultList, TheHistoryStepsSetTheHeaderAndTheNoDataLine) {
    struct Case {
        const char* name;
        KeyBoardListStep step;
        std::string after;
        Next next;
    };
    // The second argument of withHistory asks for the history header even when there is nothing to
    // list; a history with entries gets the header either way. The clear key sets noData to false
    // even for an empty history, whereas withHistory leaves that line alone.
    const Case cases[] = {
        {"an empty history leaves the header", KeyBoardResultList::withHistory({}, false), "", Next{}},
        {"an empty history asked with its header", KeyBoardResultList::withHistory({}, true), "",
         Next{.header = Header::History}},
        {"a history", KeyBoardResultList::withHistory(entries({"000001", "600000"}), false), "000001:1 600000:1",
         Next{.header = Header::History}},
        {"the clear key", KeyBoardResultList::cleared(entries({"000001"})), "000001:1",
         Next{.header = Header::History, .noData = false}},
        {"the clear key on an empty history", KeyBoardResultList::cleared({}), "",
         Next{.header = Header::History, .noData = false}},
        {"the history cleaned", KeyBoardResultList::historyCleaned(), "", Next{.header = Header::Results}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(listed(c.step.list), c.after);
        // The history belongs to no text: nothing it lists opens by itself.
        EXPECT_FALSE(c.step.list.forText);
        EXPECT_EQ(c.step.next, c.next);
    }
}

TEST(KeyBoardResultList, TheCloudsRowsAreOrderedAndASingleOneOpensWhereTheModeOpens) {
    // queried is the text the cloud was asked for and field is what stands in the field when the
    // answer comes. A row opens by itself only when the two agree, so that a late answer cannot
    // open a stock for text typed since.
    struct Case {
        const char* name;
        const KeyBoardSearchMode& mode;
        KeyBoardEntries rows;
        std::string queried, field;
        std::string after;
        std::optional<std::string> afterFor;
        Next next;
    };
    // Puts the entries in an order that the sorting has to change. 000300 is in market 33 like the
    // connects, but its code type 16 places it among the indexes, behind 399001, because entries
    // of one group keep the order they came in.
    const KeyBoardEntries mixed{entry("399001", 1, "", 16), entry("000999", 1), entry("98766", 33), entry("98767", 32),
                                entry("000300", 33, "", 16)};
    // No header is set in these steps, so the one from the search before stays on the screen.
    const Next shown{.noData = false};
    const Next opens{.noData = false, .step = Step::OpenStock};
    // An answer without rows shows the no-data line and cancels openings but keeps the list and
    // its text, which is why that case still expects "12345:1" for "1234".
    const Next failed{.noData = true, .cancelOpenings = true};
    const Case cases[] = {
        {"one row for the field's text opens",
         normal(),
         {entry("987654")},
         "987654",
         "987654",
         "987654:1",
         "987654",
         opens},
        {"one row for an earlier text waits",
         normal(),
         {entry("987654")},
         "98765",
         "987654",
         "987654:1",
         "98765",
         shown},
        {"trade: one row waits", trade(), {entry("987654")}, "987654", "987654", "987654:1", "987654", shown},
        {"quote list: one row opens", quoteList(), {entry("987654")}, "987654", "987654", "987654:1", "987654", opens},
        {"connects first, then the others, then the indexes", normal(), mixed, "98766", "98766",
         "98766:33 98767:32 000999:1 399001:1 000300:33", "98766", shown},
        {"no rows: no data, and the list stays", normal(), {}, "98765", "98765", "12345:1", "1234", failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old list differs from every answer in both entries and text, so a step that failed
        // to replace either would be noticed.
        const KeyBoardListState before{entries({"12345"}), "1234"};
        const auto step = KeyBoardResultList::afterCloudRows(before, c.mode, c.rows, c.queried, c.field);
        EXPECT_EQ(listed(step.list), c.after);
        // A new list belongs to the text that was asked for, not to the one in the field: "98765"
        // in the case where the field already holds "987654".
        EXPECT_EQ(step.list.forText, c.afterFor);
        EXPECT_EQ(step.next, c.next);
    }
}

TEST(KeyBoardResultList, TheRowsShowWhatEachModesCellsShow) {
    // Two of the three entries share the code 600000 and differ only in market, which shows
    // whether a fact is looked up by code alone or by code and market.
    const KeyBoardListState list{KeyBoardEntries{entry("600000", 2, "浦发银行", 1, "R"), entry("000001", 1, "平安银行"),
                                                 entry("600000", 1, "同码")},
                                 "60"};
    KeyBoardRowFacts facts;
    // For the search cells an entry counts as added by code and market, so only 600000 in market 2
    // is marked so.
    facts.inWatchList = [](const std::string& code, int64_t market) { return code == "600000" && market == 2; };
    // The quote list goes by this set of bare codes instead, so there both entries with the code
    // 600000 count as added.
    facts.listCodes = {"600000"};
    // The keys are code and market joined by an underscore. 600000 in market 2 finds status 2, the
    // same code in market 1 finds nothing and gets 0, and the key for market 9 matches no entry.
    facts.statuses = {{"600000_2", "2"}, {"000001_1", "3"}, {"600000_9", "4"}};
    struct Case {
        const char* name;
        const KeyBoardSearchMode& mode;
        bool marks;
        std::vector<KeyBoardListRow> rows;
    };
    // A mark is shown only if the entry has one and marks are switched on, and the quote list's
    // cells leave it out even then. Those cells also carry no watch-list buttons, although the
    // mode itself answers true for them.
    const Case cases[] = {
        {"normal",
         normal(),
         true,
         {{Cell::Search, "600000", "浦发银行", 2, true, true, "R", 0},
          {Cell::Search, "000001", "平安银行", 1, false, true, std::nullopt, 0},
          {Cell::Search, "600000", "同码", 1, false, true, std::nullopt, 0}}},
        {"normal without marks",
         normal(),
         false,
         {{Cell::Search, "600000", "浦发银行", 2, true, true, std::nullopt, 0},
          {Cell::Search, "000001", "平安银行", 1, false, true, std::nullopt, 0},
          {Cell::Search, "600000", "同码", 1, false, true, std::nullopt, 0}}},
        {"trade: no watch-list buttons",
         trade(),
         true,
         {{Cell::Search, "600000", "浦发银行", 2, true, false, "R", 0},
          {Cell::Search, "000001", "平安银行", 1, false, false, std::nullopt, 0},
          {Cell::Search, "600000", "同码", 1, false, false, std::nullopt, 0}}},
        // The caller's list holds codes without markets; the statuses are by code and market.
        {"quote list",
         quoteList(),
         true,
         {{Cell::QuoteList, "600000", "浦发银行", 2, true, false, std::nullopt, 2},
          {Cell::QuoteList, "000001", "平安银行", 1, false, false, std::nullopt, 3},
          {Cell::QuoteList, "600000", "同码", 1, true, false, std::nullopt, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The other facts are shared by all the cases; only this switch changes from one to the
        // next.
        facts.marks = c.marks;
        EXPECT_EQ(KeyBoardResultList::rows(list, c.mode, facts), c.rows);
    }
    // A state without a list gives no rows, so a caller need not check for one first.
    EXPECT_TRUE(KeyBoardResultList::rows(KeyBoardListState{}, normal(), facts).empty());
}

TEST(KeyBoardResultList, TheEngineSearchAndTheQuoteCodesFollowTheDataAndTheEntries) {
    struct Case {
        uint64_t dataType;
        const char* text;
        bool systemKeyboard;
        KeyBoardEngineSearch search;
    };
    using S = KeyBoardEngineSearch;
    // Data types 0 and 3 choose their connect's search whatever the keyboard. For type 1 the
    // length counts: "60000" with five characters looks at the connects first, while "6000" gets
    // the plain ranked search, which runs in the background when the keys are the app's own.
    const Case cases[] = {
        {1, "6000", false, S::RankedInBackground}, {1, "6000", true, S::Ranked},
        {1, "60000", true, S::RankedConnectFirst}, {1, "浦发银行", true, S::Ranked},
        {0, "600", false, S::ShanghaiConnect},     {0, "600", true, S::ShanghaiConnect},
        {3, "000", false, S::ShenzhenConnect},     {3, "000", true, S::ShenzhenConnect},
        {2, "600", false, S::RankedConnectFirst},  {2, "600", true, S::RankedConnectFirst},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dataType) + " " + c.text + (c.systemKeyboard ? " system" : " keys"));
        EXPECT_EQ(KeyBoardResultList::engineSearch(c.dataType, c.text, c.systemKeyboard), c.search);
    }

    // No list and an empty list both give two empty strings.
    EXPECT_EQ(KeyBoardResultList::quoteCodes(std::nullopt), (std::pair<std::string, std::string>{}));
    EXPECT_EQ(KeyBoardResultList::quoteCodes(KeyBoardEntries{}), (std::pair<std::string, std::string>{}));
    // The first string joins the codes and the second the markets, in the same order, so the n-th
    // market belongs to the n-th code: 002001 with 1 and 600000 with 2.
    EXPECT_EQ(KeyBoardResultList::quoteCodes(KeyBoardEntries{entry("002001", 1), entry("600000", 2)}),
              (std::pair<std::string, std::string>{"002001,600000", "1,2"}));

    // The quote list drops an index its quotes name: the first entry of that code and market only.
    const KeyBoardListState list{KeyBoardEntries{entry("000300", 1), entry("000300", 2), entry("000300", 1)}, "000"};
    // The first and the third entry are equal, and only the first goes.
    EXPECT_EQ(listed(KeyBoardResultList::withoutEntry(list, "000300", 1)), "000300:2 000300:1");
    // No entry has market 3, so the list comes back whole.
    EXPECT_EQ(listed(KeyBoardResultList::withoutEntry(list, "000300", 3)), "000300:1 000300:2 000300:1");
    // A missing list stays missing and does not turn into an empty one, which the screen would
    // treat differently.
    EXPECT_EQ(listed(KeyBoardResultList::withoutEntry(KeyBoardListState{}, "000300", 1)), "none");
}

TEST(KeyBoardResultList, AKeyTypesAtTheCaretAndADeleteTakesTheCharacterBeforeIt) {
    struct Case {
        const char* name;
        std::string old;
        size_t caret;
        std::string key;
        bool add;
        std::optional<KeyBoardTypedText> typed;
    };
    // A key goes in at the caret and moves it by its own length: "3" at 1 in "60" gives "6" + "3"
    // + "0" with the caret at 2, and "00" after "6" moves it from 1 to 3. A delete takes the
    // character before the caret, so "630" at 2 becomes "60" at 1. At the start of a text a delete
    // still returns the text unchanged, while in an empty field it returns nothing at all.
    const Case cases[] = {
        {"a key at the end", "60", 2, "0", true, KeyBoardTypedText{"600", 3}},
        {"a key inside", "60", 1, "3", true, KeyBoardTypedText{"630", 2}},
        {"a key at the start", "60", 0, "3", true, KeyBoardTypedText{"360", 1}},
        {"a key of several characters", "6", 1, "00", true, KeyBoardTypedText{"600", 3}},
        {"a key in an empty field", "", 0, "6", true, KeyBoardTypedText{"6", 1}},
        // A caret not found, or past the end, stands at the end.
        {"a key with no caret", "60", platform::text::kNotFound, "1", true, KeyBoardTypedText{"601", 3}},
        {"a delete at the end", "630", 3, "", false, KeyBoardTypedText{"63", 2}},
        {"a delete inside", "630", 2, "", false, KeyBoardTypedText{"60", 1}},
        {"a delete at the start removes nothing", "60", 0, "", false, KeyBoardTypedText{"60", 0}},
        {"a delete with no caret", "60", platform::text::kNotFound, "", false, KeyBoardTypedText{"6", 1}},
        {"a delete in an empty field", "", 0, "", false, std::nullopt},
        // Carets count UTF-16 units: each of these characters is one.
        {"a delete after a Chinese name", "浦发", 2, "", false, KeyBoardTypedText{"浦", 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The caret cannot be used as an index into the string's bytes: "浦发" is six bytes in UTF-8
        // but its end is caret 2.
        const auto typed = KeyBoardResultList::typed(c.old, c.caret, c.key, c.add);
        // Fatal, so that both values are known to be set when they are read below.
        ASSERT_EQ(typed.has_value(), c.typed.has_value());
        if (typed) {
            EXPECT_EQ(typed->text, c.typed->text);
            EXPECT_EQ(typed->caret, c.typed->caret);
        }
    }
}
