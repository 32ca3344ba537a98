// The F10 replies from the station's files and from hand-made bodies.
#include "f10/F10ReplyFixture.h"
#include "f10/replies/NUV_StockF10CWXXRes.h"
#include "f10/replies/NUV_StockF10FHSPRes.h"
#include "f10/replies/NUV_StockF10GBQKRes.h"
#include "f10/replies/NUV_StockF10GDYJRes.h"
#include "f10/replies/NUV_StockF10GSGKRes.h"
#include "f10/replies/NUV_StockF10JJCGRes.h"
#include "f10/replies/NUV_StockF10LiRunRes.h"
#include "f10/replies/NUV_StockF10XJLLBRes.h"
#include "f10/replies/NUV_StockF10ZCFZBRes.h"
#include "f10/replies/NUV_StockF10ZYGCRes.h"
#include "platform/core/Json.h"
#include "platform/network/URLConnection.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::Value;
using D = NUV_BaseDataControl;

// Pairs a JSON key with a pointer to the member it should fill, so one helper can check any reply
// class. The members are optional, which keeps an unset field apart from an empty text.
template <class Model>
using Keys = std::vector<std::pair<std::string, std::optional<std::string> Model::*>>;

// Compares replies that came through the data control with the same station files fetched
// directly, so the expected values need not be written out here.
class F10RepliesTest : public f10test::F10ReplyFixture {
protected:
    // "news" of the station's file as it stands.
    Value file(const std::string& name) {
        // Goes around the data control and the reply classes, which keeps the expected side
        // independent of the code under test. The call blocks for up to 10 seconds, and a body
        // that does not parse gives a default Value.
        platform::URLRequest request(at(0).baseURL() + "api/news/f10/" + name, 10);
        auto result = platform::URLConnection::sendSynchronousRequest(request);
        auto parsed = platform::json::parseData(result.data);
        return parsed.ok() ? parsed.value()["news"] : Value();
    }
};

// Runs only the unpacking step on a body given as text, with no station or request involved. The
// reply comes back even when the body is unreadable; its fields then stay unset.
template <class Reply>
std::shared_ptr<Reply> unpacked(const std::string& body) {
    auto reply = Reply::create();
    reply->unpackBodyWithNSData(platform::Data(body.begin(), body.end()), 0);
    return reply;
}

// A body whose "news" gives every key a value of its own.
template <class Model>
std::string distinctBody(const Keys<Model>& keys) {
    // The value contains its key, for example "value of FA01" under "FA01". A field wired to the
    // wrong key therefore shows the name of the key it really read.
    Value news = Value::dictionary();
    for (const auto& [key, field] : keys) news.set(key, "value of " + key);
    return *platform::json::write(Value::dictionary({{"news", news}}), false);
}

// The declared count is checked against the test's table and against the model's own field list. A
// field added to the model without a table entry, or the reverse, fails here even when all listed
// keys match.
template <class Model>
void expectEveryFieldFromItsKey(const Model& model, const Keys<Model>& keys, size_t declared) {
    EXPECT_EQ(keys.size(), declared);
    EXPECT_EQ(Model::fields().all().size(), declared);
    for (const auto& [key, field] : keys) EXPECT_EQ(model.*field, "value of " + key) << key;
}

// Turns rows back into the array form of the file, in the same order, so a whole list is compared
// at once. Unset rows become an empty array, so callers that need rows assert them first.
template <class Model>
Value rowsOf(const F10ReplyBody::Rows<Model>& rows) {
    Value out = Value::array();
    for (const auto& row : rows.value_or(std::vector<std::shared_ptr<Model>>{}))
        out.push(platform::json::toDictionary(*row));
    return out;
}

// Comparing whole dictionaries catches a key in the file that no field takes, as well as a wrong
// value. The first three replies and the statements hold one object; the others hold lists and go
// through rowsOf.
TEST_F(F10RepliesTest, TheTenFilesOfAStockReachTheirRepliesFieldByField) {
    const std::string code = stock().code;
    auto profile = send<NUV_StockF10GSGKRes>(D::sendStockF10GSGKReq, code);
    ASSERT_TRUE(profile);
    EXPECT_EQ(platform::json::toDictionary(*profile), file("gsgk-" + code + ".json"));
    // The comparison above would also hold if the key were absent on both sides, so this makes
    // sure the field really is filled.
    EXPECT_TRUE(profile->zyyw);
    auto capital = send<NUV_StockF10GBQKRes>(D::sendStockF10GBQKReq, code);
    ASSERT_TRUE(capital);
    EXPECT_EQ(platform::json::toDictionary(*capital), file("gbqk-" + code + ".json"));
    auto figures = send<NUV_StockF10CWXXRes>(D::sendStockF10CWXXReq, code);
    ASSERT_TRUE(figures);
    EXPECT_EQ(platform::json::toDictionary(*figures), file("cwxx-" + code + ".json"));

    auto business = send<NUV_StockF10ZYGCRes>(D::sendStockF10ZYGCReq, code);
    // Both parts are asserted because the rows are optional: a reply may arrive without them, as
    // the fund test below shows.
    ASSERT_TRUE(business && business->newsArray);
    EXPECT_EQ(rowsOf(business->newsArray), file("zygc-" + code + ".json"));
    auto dividends = send<NUV_StockF10FHSPRes>(D::sendStockF10FHSPReq, code);
    ASSERT_TRUE(dividends && dividends->newsArray);
    EXPECT_EQ(rowsOf(dividends->newsArray), file("fhsp-" + code + ".json"));
    auto funds = send<NUV_StockF10JJCGRes>(D::sendStockF10JJCGReq, code);
    ASSERT_TRUE(funds && funds->newsArray);
    EXPECT_EQ(rowsOf(funds->newsArray), file("jjcg-" + code + ".json"));
    // The two shareholder lists stay apart.
    auto holders = send<NUV_StockF10GDYJRes>(D::sendStockF10GDYJReq, code);
    ASSERT_TRUE(holders && holders->news1Array && holders->news2Array);
    const Value shareholders = file("gdyj-" + code + ".json");
    // Here "news" is an object with the lists under "1" and "2", unlike the other list files,
    // where it is the array itself.
    EXPECT_EQ(rowsOf(holders->news1Array), shareholders["1"]);
    EXPECT_EQ(rowsOf(holders->news2Array), shareholders["2"]);
    // Size and type of the second list are checked on their own, since two swapped or equal lists
    // on both sides would be hard to spot in a comparison.
    EXPECT_EQ(holders->news2Array->size(), 10u);
    EXPECT_EQ(holders->news2Array->front()->gdlx, "流通股东");

    auto income = send<NUV_StockF10LiRunRes>(D::sendStockF10LRBReq, code);
    ASSERT_TRUE(income);
    EXPECT_EQ(platform::json::toDictionary(*income), file("lrb-" + code + ".json"));
    // The income statement declares this field but has no item code for it, so it stays unset even
    // with a full file.
    EXPECT_FALSE(income->mgsy);
    auto balance = send<NUV_StockF10ZCFZBRes>(D::sendStockF10ZCFZBReq, code);
    ASSERT_TRUE(balance);
    EXPECT_EQ(platform::json::toDictionary(*balance), file("zcfzb-" + code + ".json"));
    auto cash = send<NUV_StockF10XJLLBRes>(D::sendStockF10XJLLBReq, code);
    ASSERT_TRUE(cash);
    EXPECT_EQ(platform::json::toDictionary(*cash), file("xjll-" + code + ".json"));
    // These two fields are read from the irregular keys "FE010" and "FE011", so their presence is
    // checked separately.
    EXPECT_TRUE(cash->tzss && cash->dysdszcjs);
}

// A fund has a profile and empty lists: an empty list leaves its rows unset.
TEST_F(F10RepliesTest, AFundsEmptyListsLeaveTheRowsUnset) {
    static const station::SampleMarket market(1);
    const station::Security* fund = nullptr;
    for (const auto& s : market.securities()) {
        bool shared = false;
        // The station's files are named by code alone. A fund whose code also belongs to a
        // security of type 1 could get that security's file, so such funds are passed over.
        for (const auto& other : market.securities()) shared |= other.code == s.code && other.codeType == 1;
        if (s.codeType == 3 && !shared) {
            fund = &s;
            break;
        }
    }
    // Stops the test if the sample market offers no fund with a code of its own, before the
    // pointer is used.
    ASSERT_TRUE(fund);
    auto profile = send<NUV_StockF10GSGKRes>(D::sendStockF10GSGKReq, fund->code);
    ASSERT_TRUE(profile);
    EXPECT_TRUE(profile->gsmc);
    auto business = send<NUV_StockF10ZYGCRes>(D::sendStockF10ZYGCReq, fund->code);
    ASSERT_TRUE(business);
    // The reply itself arrives; only its rows are unset. Callers must therefore test the two
    // separately.
    EXPECT_FALSE(business->newsArray);
    auto holders = send<NUV_StockF10GDYJRes>(D::sendStockF10GDYJReq, fund->code);
    ASSERT_TRUE(holders);
    EXPECT_FALSE(holders->news1Array);
    EXPECT_FALSE(holders->news2Array);
}

// A request without a code asks for the bare prefix, which the station does not have.
TEST_F(F10RepliesTest, ARequestWithoutACodeEndsInTheFailureCallback) {
    // Filled by send with the name of the callback that ended the request, which tells a failure
    // from a reply that merely came back null.
    std::string kind;
    EXPECT_FALSE(send<NUV_StockF10GSGKRes>(D::sendStockF10GSGKReq, "", &kind));
    EXPECT_EQ(kind, "fail");
}

TEST(F10ReplyBodies, EveryObjectFieldComesFromItsOwnKey) {
    using P = NUV_StockF10GSGKRes;
    // Each table is used twice: to build the body and then to check the fields, so a key is
    // written only once and both sides agree on it.
    const Keys<P> profile = {{"gsmc", &P::gsmc}, {"ssrq", &P::ssrq}, {"fxjg", &P::fxjg}, {"fxsl", &P::fxsl},
                             {"ssdq", &P::ssdq}, {"sshy", &P::sshy}, {"zyyw", &P::zyyw}};
    expectEveryFieldFromItsKey(*unpacked<P>(distinctBody(profile)), profile, 7);
    using G = NUV_StockF10GBQKRes;
    const Keys<G> capital = {{"zgb", &G::zgb}, {"ltag", &G::ltag}, {"gdrs", &G::gdrs}, {"rjcg", &G::rjcg}};
    expectEveryFieldFromItsKey(*unpacked<G>(distinctBody(capital)), capital, 4);
    using C = NUV_StockF10CWXXRes;
    // Unlike the income statement, this reply does read earnings per share from a key named
    // "mgsy".
    const Keys<C> figures = {
        {"jzrq", &C::jzrq},     {"mgsy", &C::mgsy},       {"yysr", &C::yysr},       {"zysrzzl", &C::zysrzzl},
        {"yylr", &C::yylr},     {"tzsy", &C::tzsy},       {"jlr", &C::jlr},         {"mgjzc", &C::mgjzc},
        {"jzcsyl", &C::jzcsyl}, {"zczj", &C::zczj},       {"fzzj", &C::fzzj},       {"gdqy", &C::gdqy},
        {"mgxjl", &C::mgxjl},   {"jyxjlje", &C::jyxjlje}, {"tzxjlje", &C::tzxjlje}, {"czxjlje", &C::czxjlje}};
    expectEveryFieldFromItsKey(*unpacked<C>(distinctBody(figures)), figures, 16);
}

TEST(F10ReplyBodies, EveryRowFieldComesFromItsOwnKey) {
    // Takes the object under "news" and writes it back as a list of two equal rows, the shape the
    // list replies expect. The value is read without a check because the body was written by
    // distinctBody.
    auto rowBody = [](const std::string& objectBody) {
        auto news = platform::json::parse(objectBody).value()["news"];
        return *platform::json::write(Value::dictionary({{"news", Value::array({news, news})}}), false);
    };
    using Z = NUV_StockF10ZYGCData;
    const Keys<Z> business = {{"ywmc", &Z::ywmc}, {"ywsr", &Z::ywsr}};
    auto lines = unpacked<NUV_StockF10ZYGCRes>(rowBody(distinctBody(business)))->newsArray;
    // The size is checked before a row is taken; this case looks at the second row, so a reply
    // that fills only its first one fails.
    ASSERT_TRUE(lines && lines->size() == 2);
    expectEveryFieldFromItsKey(*lines->at(1), business, 2);
    using F = NUV_StockF10FHSPData;
    const Keys<F> dividends = {{"fhfa", &F::fhfa}, {"fhnd", &F::fhnd}, {"cqrq", &F::cqrq}};
    auto plans = unpacked<NUV_StockF10FHSPRes>(rowBody(distinctBody(dividends)))->newsArray;
    ASSERT_TRUE(plans && plans->size() == 2);
    expectEveryFieldFromItsKey(*plans->at(0), dividends, 3);
    using J = NUV_StockF10JJCGData;
    const Keys<J> funds = {{"jjmc", &J::jjmc}, {"zgbl", &J::zgbl}, {"cgbd", &J::cgbd}};
    auto holdings = unpacked<NUV_StockF10JJCGRes>(rowBody(distinctBody(funds)))->newsArray;
    ASSERT_TRUE(holdings && holdings->size() == 2);
    expectEveryFieldFromItsKey(*holdings->at(0), funds, 3);
    using H = NUV_StockF10GDYJData;
    const Keys<H> holder = {{"gdlx", &H::gdlx},   {"gdpm", &H::gdpm}, {"gdmc", &H::gdmc},
                            {"zgbbl", &H::zgbbl}, {"agbl", &H::agbl}, {"cgbd", &H::cgbd}};
    // One row is parsed out of the generated body and placed in both lists, because this reply
    // wants an object with "1" and "2" where the others want an array.
    auto row = platform::json::parse(distinctBody(holder)).value()["news"];
    auto holders = unpacked<NUV_StockF10GDYJRes>(*platform::json::write(
        Value::dictionary({{"news", Value::dictionary({{"1", Value::array({row})}, {"2", Value::array({row})}})}}),
        false));
    ASSERT_TRUE(holders->news1Array && holders->news2Array);
    // Both lists are checked with the same table, so neither can be filled by a different set of
    // keys.
    expectEveryFieldFromItsKey(*holders->news1Array->at(0), holder, 6);
    expectEveryFieldFromItsKey(*holders->news2Array->at(0), holder, 6);
}

// Hand-made bodies: numbers, nulls, missing keys, wrong kinds and what is no object at all.
TEST(F10ReplyBodies, ValuesOfTheWrongKindAsDecided) {
    // Numbers are taken over as text without added decimals: 12.5 becomes "12.5" and 3000 becomes
    // "3000". A null and an absent key both leave the field unset, and neither disturbs the fields
    // after it.
    auto profile = unpacked<NUV_StockF10GSGKRes>(
        R"({"news": {"gsmc": "甲公司", "ssrq": null, "fxjg": 12.5, "fxsl": 3000, "ssdq": "广东", "sshy": "银行"}})");
    EXPECT_EQ(profile->gsmc, "甲公司");
    EXPECT_FALSE(profile->ssrq);
    EXPECT_EQ(profile->fxjg, "12.5");
    EXPECT_EQ(profile->fxsl, "3000");
    EXPECT_EQ(profile->sshy, "银行");
    EXPECT_FALSE(profile->zyyw);

    // Elements that are no object make no row; an empty list or one of another kind leaves the rows unset.
    auto business = unpacked<NUV_StockF10ZYGCRes>(R"({"news": [1, {"ywmc": "主营产品"}, "x", null, [], {"ywsr": 2}]})");
    ASSERT_TRUE(business->newsArray);
    // Of the six elements only the second and the last are objects, so they become rows 0 and 1.
    // Row indexes therefore do not match positions in the body once something is skipped.
    ASSERT_EQ(business->newsArray->size(), 2u);
    EXPECT_EQ(business->newsArray->at(0)->ywmc, "主营产品");
    EXPECT_EQ(business->newsArray->at(1)->ywsr, "2");
    EXPECT_FALSE(unpacked<NUV_StockF10ZYGCRes>(R"({"news": []})")->newsArray);
    EXPECT_FALSE(unpacked<NUV_StockF10FHSPRes>(R"({"news": {"fhfa": "10派1元"}})")->newsArray);
    EXPECT_FALSE(unpacked<NUV_StockF10JJCGRes>(R"({"news": "none"})")->newsArray);

    // The lists are unpacked independently: an empty first one stays unset while the second still
    // gets its three rows.
    auto holders =
        unpacked<NUV_StockF10GDYJRes>(R"({"news": {"1": [], "2": [{"gdmc": "甲"}, {"gdmc": "乙"}, {"gdmc": "丙"}]}})");
    EXPECT_FALSE(holders->news1Array);
    ASSERT_TRUE(holders->news2Array);
    EXPECT_EQ(holders->news2Array->size(), 3u);
    // Here "news" is an array around the object, so the key "1" inside it is not looked at and the
    // rows stay unset.
    EXPECT_FALSE(unpacked<NUV_StockF10GDYJRes>(R"({"news": [{"1": []}]})")->news2Array);

    // A top level that is no object reads like an unreadable body: nothing is set.
    for (const std::string body : {R"([{"news": {"gsmc": "甲"}}])", R"("news")", "{\"news\": {", "", R"({"new": {}})",
                                   R"({"news": ["gsmc"]})"}) {
        // The bodies are an array, a bare string, a cut-off object, an empty body, an object with
        // the key "new", and a "news" that is a list where an object is wanted. The reply must
        // still exist for each of them.
        auto empty = unpacked<NUV_StockF10GSGKRes>(body);
        // Unset fields do not appear in the dictionary, so an empty one says that no field at all
        // was filled.
        EXPECT_TRUE(platform::json::toDictionary(*empty).empty()) << body;
    }
    // A list without the object around it is not taken as the rows, even though its elements look
    // like valid ones.
    EXPECT_FALSE(unpacked<NUV_StockF10ZYGCRes>(R"([{"ywmc": "甲"}])")->newsArray);
}

// The statements: every item code fills the field of its own, each with its own value.
TEST(F10ReplyBodies, EveryStatementItemFillsItsOwnField) {
    using L = NUV_StockF10LiRunRes;
    // Groups FA to FE hold 9 + 4 + 2 + 3 + 2 = 20 items. The codes mean something only within one
    // statement: "FA01" fills a different field in each of the three replies.
    const Keys<L> income = {{"FA01", &L::yycb},      {"FA02", &L::yysjjfj},      {"FA03", &L::xsfy},
                            {"FA04", &L::glfy},      {"FA05", &L::cwfy},         {"FA06", &L::zcjzss},
                            {"FA07", &L::gyjzbdsy},  {"FA08", &L::tzsy},         {"FA09", &L::dlyqyhhyqydtzsy},
                            {"FB01", &L::yylr},      {"FB02", &L::yywsr},        {"FB03", &L::yywzc},
                            {"FB04", &L::fldzcczss}, {"FC01", &L::lrze},         {"FC02", &L::sdsfy},
                            {"FD01", &L::jlr},       {"FD02", &L::gsymgssyzdjl}, {"FD03", &L::ssgdsy},
                            {"FE01", &L::jbmgsy},    {"FE02", &L::xsmgsy}};
    expectEveryFieldFromItsKey(*unpacked<L>(distinctBody(income)), income, 20);
    using B = NUV_StockF10ZCFZBRes;
    // Groups FA to FG hold 12 + 18 + 1 + 14 + 7 + 1 + 9 = 62 items. A new item needs an entry here
    // and a higher count below.
    const Keys<B> balance = {
        {"FA01", &B::hbjj},     {"FA02", &B::jyxjrzc},     {"FA03", &B::yspj},        {"FA04", &B::ysgl},
        {"FA05", &B::yslx},     {"FA06", &B::yszk},        {"FA07", &B::qtysk},       {"FA08", &B::yfkx},
        {"FA09", &B::ch},       {"FA10", &B::ynndqdfldzc}, {"FA11", &B::qtldzc},      {"FA12", &B::ldzchj},
        {"FB01", &B::kgcsjrzc}, {"FB02", &B::cyzdqtz},     {"FB03", &B::tzxfdc},      {"FB04", &B::cqgqtz},
        {"FB05", &B::cqysk},    {"FB06", &B::gdzc},        {"FB07", &B::gcwz},        {"FB08", &B::zjgc},
        {"FB09", &B::gdzcql},   {"FB10", &B::scxswzc},     {"FB11", &B::yqzc},        {"FB12", &B::wxzc},
        {"FB13", &B::kfzc},     {"FB14", &B::sy},          {"FB15", &B::cqdtfy},      {"FB16", &B::dysdszc},
        {"FB17", &B::qtfldzc},  {"FB18", &B::fldzchj},     {"FC01", &B::zczj},        {"FD01", &B::dqjk},
        {"FD02", &B::jyxjrfz},  {"FD03", &B::yfpj},        {"FD04", &B::yfzk},        {"FD05", &B::yfdqzq},
        {"FD06", &B::yskx},     {"FD07", &B::yfzgxc},      {"FD08", &B::yfgl},        {"FD09", &B::yjsf},
        {"FD10", &B::yflx},     {"FD11", &B::qtyfk},       {"FD12", &B::ynndqdfldfz}, {"FD13", &B::qtldfz},
        {"FD14", &B::ldfzhj},   {"FE01", &B::cqjk},        {"FE02", &B::yfzq},        {"FE03", &B::cqyfk},
        {"FE04", &B::zxyfk},    {"FE05", &B::dysdsfz},     {"FE06", &B::qtfldfz},     {"FE07", &B::fldfzhj},
        {"FF01", &B::fzhj},     {"FG01", &B::sszb},        {"FG02", &B::zbgj},        {"FG03", &B::kcg},
        {"FG04", &B::yygj},     {"FG05", &B::wfplr},       {"FG06", &B::gsmgsgdqyhj}, {"FG07", &B::ssgdqy},
        {"FG08", &B::syzqy},    {"FG09", &B::fzhsyzqyzj}};
    expectEveryFieldFromItsKey(*unpacked<B>(distinctBody(balance)), balance, 62);
    using X = NUV_StockF10XJLLBRes;
    // Groups FA to FE hold 10 + 13 + 9 + 3 + 25 = 60 items. "FE010" and "FE011" are spelled with
    // the extra zero on purpose; changing them to the two-digit form would leave their fields
    // unset.
    const Keys<X> cash = {{"FA01", &X::xssptglwxj},
                          {"FA02", &X::sffh},
                          {"FA03", &X::qtjyhdxj},
                          {"FA04", &X::jyhdxjlrxj},
                          {"FA05", &X::gmsplwzfxj},
                          {"FA06", &X::zfzgjwzgzfxj},
                          {"FA07", &X::zfgxsf},
                          {"FA08", &X::zfqtjyhdygxj},
                          {"FA09", &X::jyhdxjlcxj},
                          {"FA10", &X::jyhdcsdxjllje},
                          {"FB01", &X::shtzsddxj},
                          {"FB02", &X::qdtzsyxj},
                          {"FB03", &X::czgdzcwxzccqzcshdxjje},
                          {"FB04", &X::czzgsjqtyydwxjje},
                          {"FB05", &X::sdqtytzhdygdxj},
                          {"FB06", &X::tzhdxjlrxj},
                          {"FB07", &X::gjgdzcwxzchcqzczfxj},
                          {"FB08", &X::tzzfdxj},
                          {"FB09", &X::qdzgsjqtyydwzfdxjje},
                          {"FB10", &X::zydkjzje},
                          {"FB11", &X::zfqtytzhdygxj},
                          {"FB12", &X::tzhdxjlcxj},
                          {"FB13", &X::tzhdcsdxjllje},
                          {"FC01", &X::xstzsddxj},
                          {"FC02", &X::qdjksddxj},
                          {"FC03", &X::sdqtyczhdygdxj},
                          {"FC04", &X::czhdxjlrxj},
                          {"FC05", &X::chzwzfdxj},
                          {"FC06", &X::fpgllrhcflxzfxj},
                          {"FC07", &X::zfqtyczhdygxj},
                          {"FC08", &X::czhdxjlcxj},
                          {"FC09", &X::czhdcsdxjllje},
                          {"FD01", &X::hlbddxjjxjdjwyx},
                          {"FD02", &X::xjjxjdjwjzje},
                          {"FD03", &X::qmxjjxjdjwye},
                          {"FE01", &X::jlr},
                          {"FE02", &X::jzcjzzb},
                          {"FE03", &X::gdzczj},
                          {"FE04", &X::wxzctx},
                          {"FE05", &X::cqdtfytx},
                          {"FE06", &X::czzcss},
                          {"FE07", &X::gdzcbfss},
                          {"FE08", &X::gyjzbdss},
                          {"FE09", &X::cwfy},
                          {"FE010", &X::tzss},
                          {"FE011", &X::dysdszcjs},
                          {"FE12", &X::dysdsfzzj},
                          {"FE13", &X::chjs},
                          {"FE14", &X::jyxysxmjs},
                          {"FE15", &X::jyxyfxmzj},
                          {"FE16", &X::qt},
                          {"FE17", &X::fzjyhdcsxjllje},
                          {"FE18", &X::zwzwzb},
                          {"FE19", &X::ynndqkzhgszq},
                          {"FE20", &X::rzzrgdzc},
                          {"FE21", &X::xjdqmye},
                          {"FE22", &X::jxjdqcye},
                          {"FE23", &X::jxjdjwdqmye},
                          {"FE24", &X::jxjdjwdqcye},
                          {"FE25", &X::fzxjjxjdjwjzje}};
    expectEveryFieldFromItsKey(*unpacked<X>(distinctBody(cash)), cash, 60);

    // Earnings per share has no item of its own, whatever the object holds.
    auto perShare = unpacked<L>(R"({"news": {"mgsy": "1.2", "FE01": "0.5", "FE02": "0.4"}})");
    // The body holds "mgsy" itself, and it is still ignored. "FE01" goes to the basic figure in
    // jbmgsy, so nothing should read mgsy from this reply expecting a value.
    EXPECT_FALSE(perShare->mgsy);
    EXPECT_EQ(perShare->jbmgsy, "0.5");
    // Items 10 and 11 of the cash flow's group E carry three digits: the two-digit codes fill nothing.
    auto cash2 = unpacked<X>(R"({"news": {"FE09": "9", "FE10": "10", "FE11": "11", "FE12": "12"}})");
    // The neighbours "FE09" and "FE12" are filled from the same body, which shows it was read and
    // that only the two codes in between were passed over.
    EXPECT_EQ(cash2->cwfy, "9");
    EXPECT_FALSE(cash2->tzss);
    EXPECT_FALSE(cash2->dysdszcjs);
    EXPECT_EQ(cash2->dysdsfzzj, "12");
}

} // namespace
