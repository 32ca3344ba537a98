/*
 * Starts a station with the trade service installed and checks its JSON answers over real HTTP
 * requests. The fixture fixes the clock, builds the server with a self-made TLS identity and hands
 * the same sample market to the service and to the tests, so expected prices and share lists are
 * worked out from the data the service uses. A test usually logs in, keeps the token and sends it
 * with each later call. Refusals by the service arrive as an errCode in the body, while the
 * transport-level answers, such as 403 for plain http, show in the status.
 */
#include "station/sites/TradeService.h"

#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/network/URLConnection.h"
#include "station/Station.h"
#include "station/quotes/SampleMarket.h"
#include "station/sites/NewShareService.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

using namespace station;
using platform::Value;

namespace {

// The trade service over https, on a test clock in Monday's trading hours, when the sample market moves.
class TradeServiceTest : public testing::Test {
protected:
    // Generated once per process and then reused: SetUp gives it to the server and send() pins its
    // certificate. A fresh identity on each call would leave the client anchored to a certificate
    // the server does not hold, and the handshake would fail.
    static TlsIdentity identity() {
        static auto made = TlsIdentity::generate({"127.0.0.1"});
        return *made;
    }
    void SetUp() override {
        clock.setLocal(2026, 3, 2, 10, 30, 0);
        Station::Options options;
        options.tls = identity();
        server = std::make_unique<Station>(options);
        installTradeService(*server, market);
        ASSERT_TRUE(server->start().ok());
    }

    // A request that got no response leaves status 0 and a null body; a body that does not parse
    // as JSON leaves the body null but keeps the status and headers.
    struct Reply {
        int64_t status = 0;
        Value body;
        std::optional<platform::HTTPURLResponse> response;
    };
    // Posts the body as JSON to api/trade/<name> and waits for the answer. The secure flag picks
    // the https or the http base address of the same server; a method other than POST sends no
    // body, which is what the preflight check needs.
    Reply send(const std::string& name, const Value& body, bool secure = true, const std::string& method = "POST") {
        platform::URLRequest r((secure ? server->httpsBaseURL() : server->baseURL()) + "api/trade/" + name, 10);
        r.httpMethod = method;
        r.tlsPolicy = platform::TLSPolicy::anchoredTo({identity().certificateDER});
        if (method == "POST") r.setHTTPBody(platform::json::write(body).value());
        auto result = platform::URLConnection::sendSynchronousRequest(r);
        Reply reply;
        if (!result.response) return reply;
        reply.status = result.response->statusCode();
        reply.response = result.response;
        auto parsed = platform::json::parseData(result.data);
        if (parsed.ok()) reply.body = parsed.value();
        return reply;
    }
    // Yields an empty string when the login is refused, so a test that goes on with it is answered
    // like one without a session.
    std::string login(const TradeAccount& account) {
        return send("login", Value::dictionary({{"account", account.account}, {"password", account.password}}))
            .body["token"]
            .asString();
    }
    // Gives the text form the service is expected to send, for example fixed(125000, 2) is
    // "125000.00". The comparisons are made on text, so the number of decimals counts too.
    static std::string fixed(double value, int decimals) {
        char text[48];
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
        return text;
    }

    // Members are destroyed in reverse order, so the server goes first, while the market and the
    // clock it works with still exist.
    platform::TestClock clock;
    std::shared_ptr<SampleMarket> market = std::make_shared<SampleMarket>(7);
    std::unique_ptr<Station> server;
};

} // namespace

TEST_F(TradeServiceTest, TwoAccountsLogInWithTheirPasswordsOnlyOverHttpsAndPagesMayReadEveryAnswer) {
    struct Case {
        const char* account;
        const char* password;
        const char* errCode;
        const char* kind;
    };
    // The third row pairs an existing account with the other account's password, so a check that
    // merely looks for a known password would fail here. An unknown account gets the same code as
    // a wrong password.
    for (const Case& c :
         {Case{"880001", "111111", "0", "ptjy"}, Case{"990002", "222222", "0", "rzrq"},
          Case{"880001", "222222", "-1", ""}, Case{"880001", "", "-1", ""}, Case{"123456", "111111", "-1", ""}}) {
        auto reply = send("login", Value::dictionary({{"account", c.account}, {"password", c.password}}));
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.body["errCode"].asString(), c.errCode) << c.account << " " << c.password;
        EXPECT_EQ(reply.body["kind"].asString(), c.kind);
        // Both sides are booleans: the token has to be empty exactly when the code is not "0".
        EXPECT_EQ(reply.body["token"].asString().empty(), std::string(c.errCode) != "0");
        EXPECT_EQ(reply.response->valueForHTTPHeaderField("Access-Control-Allow-Origin"), "*");
    }
    auto ordinary = send("login", Value::dictionary({{"account", "880001"}, {"password", "111111"}})).body;
    EXPECT_EQ(ordinary["name"].asString(), "张三");
    EXPECT_EQ(ordinary["yybdm"].asString(), "001");

    // Correct credentials over plain http still get 403 and no token, so the refusal comes from
    // the connection and not from the password.
    auto plain = send("login", Value::dictionary({{"account", "880001"}, {"password", "111111"}}), false);
    EXPECT_EQ(plain.status, 403);
    EXPECT_TRUE(plain.body["token"].isNull());

    // A browser sends this OPTIONS request by itself before a cross-origin JSON post, without a
    // token. It has to succeed and name Content-Type among the allowed headers, or the page's real
    // request is never sent.
    auto preflight = send("order", Value(), true, "OPTIONS");
    EXPECT_EQ(preflight.status, 204);
    EXPECT_EQ(preflight.response->valueForHTTPHeaderField("Access-Control-Allow-Origin"), "*");
    EXPECT_NE(
        preflight.response->valueForHTTPHeaderField("Access-Control-Allow-Headers").value_or("").find("Content-Type"),
        std::string::npos);
}

// Recomputes each position from the shared market and compares it with the service's text. This
// works as long as quoteNow gives the test the same last price that the service used a moment
// before.
TEST_F(TradeServiceTest, HoldingsAreValuedAtTheQuoteOfTheSameMomentUntilLogout) {
    const std::string token = login(kOrdinaryTradeAccount);
    auto reply = send("holdings", Value::dictionary({{"token", token}})).body;
    ASSERT_EQ(reply["errCode"].asString(), "0");
    const Value& positions = reply["positions"];
    ASSERT_EQ(positions.size(), 3u);
    double total = 0;
    for (size_t i = 0; i < positions.size(); ++i) {
        const Value& p = positions[i];
        const Security* s = market->find(int(std::stoi(p["marketId"].asString())), p["code"].asString());
        ASSERT_TRUE(s);
        const double last = market->quoteNow(*s).last;
        EXPECT_EQ(p["price"].asString(), fixed(last, s->digits)) << s->code;
        EXPECT_EQ(p["value"].asString(), fixed(last * std::stod(p["quantity"].asString()), 2));
        // The unrounded products are summed and rounded once at the end. Adding rounded values can
        // differ: 1.004 twice gives 2.01 this way, but 2.00 when each is rounded first.
        total += last * std::stod(p["quantity"].asString());
    }
    EXPECT_EQ(reply["totalValue"].asString(), fixed(total, 2));
    EXPECT_EQ(reply["funds"].asString(), "125000.00");

    // The margin account holds other shares and other cash.
    auto marginReply = send("holdings", Value::dictionary({{"token", login(kMarginTradeAccount)}})).body;
    EXPECT_EQ(marginReply["funds"].asString(), "80000.00");
    auto margin = marginReply["positions"];
    ASSERT_EQ(margin.size(), 2u);
    EXPECT_NE(margin[size_t(0)]["code"], positions[size_t(0)]["code"]);

    // The later margin login has not ended this session, since its logout still succeeds.
    // Afterwards the spent token and a missing token get the same "-2".
    EXPECT_EQ(send("logout", Value::dictionary({{"token", token}})).body["errCode"].asString(), "0");
    EXPECT_EQ(send("holdings", Value::dictionary({{"token", token}})).body["errCode"].asString(), "-2");
    EXPECT_EQ(send("holdings", Value::dictionary()).body["errCode"].asString(), "-2");
}

TEST_F(TradeServiceTest, OrdersAreRecordedWithinTheDaysLimitsInWholeLots) {
    const std::string token = login(kOrdinaryTradeAccount);
    const Security& share = *market->find(2, "600000");
    const Quote quote = market->quoteNow(share);
    const double high = SampleMarket::limitPrice(share, quote.preClose, 1);
    const double low = SampleMarket::limitPrice(share, quote.preClose, -1);
    // Price and quantity are Values so that a row can send either text or a JSON number; the sell
    // row sends numbers and must be accepted like the others.
    struct Case {
        std::string code, side;
        Value price, quantity;
        const char* errCode;
    };
    // Both limits belong to the permitted range: a price equal to high or low passes, and one 0.01
    // beyond is refused with "-4", as is text that is no number. Quantities of 150 and 0 fail with
    // "-5", because neither is a positive multiple of 100. An unknown side or code gives "-3".
    const Case cases[] = {
        {"600000", "buy", fixed(quote.last, 2), "200", "0"},
        {"600000", "sell", Value(high), Value(int64_t(100)), "0"},
        {"600000", "buy", fixed(low, 2), "1000", "0"},
        {"600000", "buy", fixed(high + 0.01, 2), "100", "-4"},
        {"600000", "buy", fixed(low - 0.01, 2), "100", "-4"},
        {"600000", "buy", "abc", "100", "-4"},
        {"600000", "buy", fixed(quote.last, 2), "150", "-5"},
        {"600000", "buy", fixed(quote.last, 2), "0", "-5"},
        {"600000", "hold", fixed(quote.last, 2), "100", "-3"},
        {"12345", "buy", "10.00", "100", "-3"},
    };
    for (const Case& c : cases) {
        auto reply = send(
            "order",
            Value::dictionary(
                {{"token", token}, {"code", c.code}, {"side", c.side}, {"price", c.price}, {"quantity", c.quantity}}));
        EXPECT_EQ(reply.body["errCode"].asString(), c.errCode) << c.side << " " << c.price.asString();
    }
    // Three of the ten rows were accepted, and the refused ones must leave no record. The list
    // keeps the order of placing, so index 1 is the sell.
    auto orders = send("orders", Value::dictionary({{"token", token}})).body["orders"];
    ASSERT_EQ(orders.size(), 3u);
    EXPECT_EQ(orders[size_t(0)]["quantity"].asString(), "200");
    EXPECT_EQ(orders[size_t(1)]["side"].asString(), "sell");
    // Another account sees only its own.
    EXPECT_EQ(send("orders", Value::dictionary({{"token", login(kMarginTradeAccount)}})).body["orders"].size(), 0u);
}

TEST_F(TradeServiceTest, NewSharesOtcAndTicketsComeFromTheStationsWorld) {
    const std::string token = login(kOrdinaryTradeAccount);
    auto open = send("newshares", Value::dictionary({{"token", token}})).body["shares"];
    std::vector<std::string> expected;
    // Keeps the shares whose subscribeDay is 0, in the market's own order, because the answer is
    // compared index by index.
    for (const auto& share : newShares(*market))
        if (share.subscribeDay == 0) expected.push_back(newShareSubscriptionCode(*share.security));
    ASSERT_EQ(open.size(), expected.size());
    // Needed before the first entry is read below; two empty lists would pass the size check.
    ASSERT_FALSE(expected.empty());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(open[i]["sgdm"].asString(), expected[i]);

    const std::string code = open[size_t(0)]["sgdm"].asString();
    const std::string ceiling = open[size_t(0)]["ceiling"].asString();
    auto subscribe = [&](const std::string& c, const std::string& quantity) {
        return send("subscribe", Value::dictionary({{"token", token}, {"code", c}, {"quantity", quantity}}))
            .body["errCode"]
            .asString();
    };
    // The ceiling itself is accepted. Adding 500 to it keeps the step, so the refusal can come
    // from the ceiling alone, while 250 is under the ceiling and fails on the step.
    EXPECT_EQ(subscribe(code, "500"), "0");
    EXPECT_EQ(subscribe(code, ceiling), "0");
    EXPECT_EQ(subscribe(code, "250"), "-5");
    EXPECT_EQ(subscribe(code, std::to_string(std::stoll(ceiling) + 500)), "-5");
    EXPECT_EQ(subscribe("000000", "500"), "-3");

    auto otc = send("otc", Value::dictionary({{"token", token}})).body["product"];
    EXPECT_EQ(otc["productCode"].asString(), "OTC001");

    auto ticket = send("ticket", Value::dictionary({{"token", token}, {"functionKey", "NUV_TICKET_NO_GMJJ"}})).body;
    const Value& data = ticket["data"];
    ASSERT_EQ(data.size(), 9u);
    EXPECT_EQ(data[size_t(0)].asString(), tradePortalURL(server->httpsBaseURL()));
    EXPECT_EQ(data[size_t(1)].asString(), "NUV_TICKET_NO_GMJJ");
    EXPECT_EQ(data[size_t(2)].asString(), "880001");
    EXPECT_EQ(data[size_t(8)].asString(), tradePortalTargetURL(server->httpsBaseURL(), "NUV_TICKET_NO_GMJJ"));
    // find_first_of looks for either character, so entries 1 to 7 may hold neither a colon nor a
    // space. The addresses at 0 and 8 are left out because they contain colons.
    for (size_t i = 1; i < 8; ++i) EXPECT_EQ(data[i].asString().find_first_of(": "), std::string::npos) << i;
    EXPECT_EQ(send("ticket", Value::dictionary({{"functionKey", "NUV_TICKET_NO_GMJJ"}})).body["errCode"].asString(),
              "-2");
}
