/*
 * Checks the list of securities picked in the search: how picks are added, ordered, capped and
 * cleared, and how a row turns into a stored dictionary entry and back. The list lives in a
 * property list file under the app home, so the tests look at it both through the store and by
 * reading the file directly. Setting the home again or relaunching it before a second read shows
 * that the content survives in the file. Since whole lists are compared, a test needs an empty
 * history to start from.
 */
#include "foundation/NUV_PublicMethod.h"
#include "platform/core/AppHome.h"
#include "platform/core/Files.h"
#include "platform/core/PropertyList.h"
#include "quote.pb.h"
#include "quote_protocol/binary/NUV_CodeListData.h"
#include "search/NUV_KeyBoradHistoryDataStroe.h"
#include "search/codeList_add_repeated+History.h"
#include "support/TempAppHome.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"

#include <gtest/gtest.h>

namespace {

using Store = NUV_KeyBoradHistoryDataStroe;

// The mark is set to an empty text on purpose: a field that is set but empty still gets its key in
// the entry, while an unset one gets none.
protobuf::codeList_add_repeated security(int market, const std::string& code, const std::string& pinyin = "ZG") {
    protobuf::codeList_add_repeated r;
    r.set_market_id(market);
    r.set_code_type(1);
    r.set_code(code);
    r.set_pinyin(pinyin);
    r.set_name("中国" + code);
    r.set_pszmark("");
    return r;
}

// Joins code and market, as in "000001_1". Entries that differ only in another field, such as the
// pinyin, therefore look the same here.
std::vector<std::string> codes() {
    std::vector<std::string> out;
    for (const auto& r : Store::getKeyBoradHistoryArray())
        out.push_back(r->code() + "_" + std::to_string(r->market_id()));
    return out;
}

std::string filePath() { return NUV_PublicMethod::getDocumentPathWithFileName(Store::kFileName); }

// A missing or unreadable file, or one that holds something else, gives one marker element. An
// empty result thus proves that the file really holds an empty array.
platform::ValueArray stored() {
    auto file = platform::plist::readFile(filePath());
    return file.ok() && file->isArray() ? *file->arrayPtr() : platform::ValueArray{{"<not an array>"}};
}

} // namespace

TEST(KeyBoradHistoryTest, NewestFirstOnceEachAtMostTen) {
    Store::addKeyBoradHistory(security(1, "000001"));
    Store::addKeyBoradHistory(security(2, "600000"));
    // Adding an equal row again moves it to the front instead of listing it twice.
    Store::addKeyBoradHistory(security(1, "000001"));
    EXPECT_EQ(codes(), (std::vector<std::string>{"000001_1", "600000_2"}));
    // Any value that differs makes another entry.
    Store::addKeyBoradHistory(security(1, "000001", "PA"));
    EXPECT_EQ(codes(), (std::vector<std::string>{"000001_1", "000001_1", "600000_2"}));

    // Three entries are there already, so ten new ones make thirteen and the three old ones drop
    // off the end. The last one added, 601009, leads and 601000 closes the list.
    for (int i = 0; i < 10; ++i) Store::addKeyBoradHistory(security(2, std::to_string(601000 + i)));
    const auto kept = codes();
    ASSERT_EQ(kept.size(), 10u);
    EXPECT_EQ(kept.front(), "601009_2");
    EXPECT_EQ(kept.back(), "601000_2");
    EXPECT_EQ(stored().size(), 10u);

    // A new launch reads the same list back.
    platform::AppHome::setRoot(platform::AppHome::root());
    EXPECT_EQ(codes(), kept);
}

TEST(KeyBoradHistoryTest, EntriesAndRowsConvertBothWays) {
    auto row = security(33, "00700", "TXKG");
    Store::addKeyBoradHistory(row);
    ASSERT_EQ(stored().size(), 1u);
    const platform::Value entry = stored().front();
    EXPECT_EQ(entry, platform::Value::dictionary({{"nMarketID", 33},
                                                  {"nCodeType", 1},
                                                  {"sPszCode", "00700"},
                                                  {"sPYCode", "TXKG"},
                                                  {"sPszMark", ""},
                                                  {"sPszName", "中国00700"}}));
    // Comparing the serialized bytes covers every field at once, including whether the empty mark
    // is set.
    EXPECT_EQ(History::initWithHistoryDict(entry).SerializeAsString(), row.SerializeAsString());
    protobuf::codeList_add_repeated bare;
    bare.set_code("1");
    // Only the code is set on this row, so the entry has that one key and no zeros or empty texts
    // for the rest.
    EXPECT_EQ(History::NUV_codeListDataToDictionary(bare), platform::Value::dictionary({{"sPszCode", "1"}}));

    // The binary reply's entry goes in by its own form.
    auto data = NUV_CodeListData::create();
    data->nMarketID = 1;
    data->sPszCode = "000002";
    Store::addKeyBoradHistory(*data);
    EXPECT_EQ(codes(), (std::vector<std::string>{"000002_1", "00700_33"}));
    // The same question gets two different answers, so the call is not a pure query: the first one
    // uses up the match.
    EXPECT_TRUE(Store::isKeyBoradHistory(entry));
    EXPECT_FALSE(Store::isKeyBoradHistory(entry));

    EXPECT_FALSE(History::bZiXuan(row));
    // The watchlist answers by code and market together, and being in the history does not put a
    // security on it.
    NUV_ZiXuanDataStroe::addZiXuan("00700", 33);
    EXPECT_TRUE(History::bZiXuan(row));
}

TEST(KeyBoradHistoryTest, CleanWritesAnEmptyArrayAndAFileOfAnotherKindGivesNone) {
    Store::addKeyBoradHistory(security(1, "000001"));
    Store::cleanKeyBoradHistoryArray();
    EXPECT_TRUE(codes().empty());
    // Cleaning keeps the file and leaves an empty array in it.
    EXPECT_TRUE(platform::files::exists(filePath()));
    EXPECT_TRUE(stored().empty());

    // The first content parses but is a dictionary, the second does not parse at all. Both must
    // read as an empty history.
    for (std::string content : {std::string("<plist><dict><key>a</key><string>b</string></dict></plist>"),
                                std::string("not a property list")}) {
        testsupport::TempAppHome home;
        ASSERT_TRUE(platform::files::writeAtomically(filePath(), content).ok());
        EXPECT_TRUE(codes().empty()) << content;
        // Adding over such content still works and starts a new list with this one entry.
        Store::addKeyBoradHistory(security(1, "000001"));
        EXPECT_EQ(codes(), std::vector<std::string>{"000001_1"});
    }
}

// The rows come from code-list replies. A name, pinyin or mark the file cannot hold is left out of the entry, so
// that neither this pick nor a later one is lost: a new launch over the same home finds every pick.
TEST(KeyBoradHistoryTest, ATextTheFileCannotHoldIsLeftOutAndEveryPickOutlivesTheLaunch) {
    testsupport::TempAppHome home;
    auto nulName = security(2, "600036"), badPinyin = security(1, "000001"), badCode = security(2, "600037");
    // The length is given because the text would otherwise end at the NUL: six bytes, the NUL and
    // six more make 13.
    nulName.set_name(std::string("招商\0银行", 13));
    // These two bytes can never occur in valid UTF-8.
    badPinyin.set_pinyin("\xFF\xFE");
    badPinyin.set_name("\xC6\xBD\xB0\xB2"); // in an older encoding
    // The literal is split because "\037" would be read as one octal escape. Four digits, the NUL
    // and two digits make 7 bytes.
    badCode.set_code(std::string("6000\0"
                                 "37",
                                 7));
    EXPECT_TRUE(Store::addKeyBoradHistory(security(2, "600000")));
    EXPECT_TRUE(Store::addKeyBoradHistory(nulName));
    EXPECT_TRUE(Store::addKeyBoradHistory(badPinyin));
    // The code identifies the security, so it cannot be left out like a name; the row is refused
    // and the list stays as it was.
    EXPECT_FALSE(Store::addKeyBoradHistory(badCode));
    EXPECT_TRUE(Store::addKeyBoradHistory(security(1, "000002")));
    const std::vector<std::string> picked{"000002_1", "000001_1", "600036_2", "600000_2"};
    EXPECT_EQ(codes(), picked);

    home.relaunch();
    EXPECT_EQ(codes(), picked);
    const auto rows = Store::getKeyBoradHistoryArray();
    ASSERT_EQ(rows.size(), 4u);
    // Row 1 is 000001, which had both a bad pinyin and a bad name; its code type is kept. Row 2 is
    // 600036, which loses only its name.
    EXPECT_FALSE(rows[1]->has_pinyin());
    EXPECT_FALSE(rows[1]->has_name());
    EXPECT_EQ(rows[1]->code_type(), 1);
    EXPECT_FALSE(rows[2]->has_name());
    EXPECT_EQ(rows[2]->pinyin(), "ZG");
}

// A history file written by hand or by another build may hold the market id and code type as number texts; they are
// read as the platform reads integers from text, so the pick opens the right market instead of market 0.
TEST(KeyBoradHistoryTest, NumberTextsInTheFileReadAsTheirIntegerValues) {
    struct Case {
        platform::Value market, type;
        int32_t wantMarket, wantType;
    };
    // Spaces around the number and a leading sign are accepted, and reading stops at the first
    // character that is not a digit: "7abc" gives 7 and "0x20" gives 0. A text without leading
    // digits gives 0. A real number or a boolean is converted, so 2.0 gives 2 and true gives 1.
    const Case cases[] = {
        {platform::Value("33"), platform::Value(" 32"), 33, 32},
        {platform::Value("+2"), platform::Value("16 "), 2, 16},
        {platform::Value("-1"), platform::Value("7abc"), -1, 7},
        {platform::Value("abc"), platform::Value(""), 0, 0},
        {platform::Value(int64_t(1)), platform::Value(2.0), 1, 2},
        {platform::Value(true), platform::Value("0x20"), 1, 0},
    };
    for (const auto& c : cases) {
        testsupport::TempAppHome home;
        platform::Value entry = platform::Value::dictionary(
            {{"nMarketID", c.market}, {"nCodeType", c.type}, {"sPszCode", "00700"}, {"sPszName", "腾讯控股"}});
        // The file is written directly, not through the store, so that it can hold value kinds the
        // store's own entries do not use.
        auto xml = platform::plist::writeXML(platform::Value::array({entry}));
        ASSERT_TRUE(xml.ok());
        ASSERT_TRUE(platform::files::writeAtomically(filePath(), *xml).ok());
        // Relaunching after the write makes the store read this file afresh.
        home.relaunch();
        const auto rows = Store::getKeyBoradHistoryArray();
        ASSERT_EQ(rows.size(), 1u) << c.market.asString() << "/" << c.type.asString();
        EXPECT_EQ(rows[0]->market_id(), c.wantMarket) << c.market.asString();
        EXPECT_EQ(rows[0]->code_type(), c.wantType) << c.type.asString();
        EXPECT_EQ(rows[0]->code(), "00700");
    }
}
