#pragma once

// The quote service of the sample market of seed 7 on 127.0.0.1, on the test clock at a Wednesday morning, and
// what its tests read back: protobuf calls posted as the app posts them, ranking options, packed quote words.

#include "station/Station.h"
#include "station/quotes/QuoteService.h"
#include "station/quotes/SampleMarket.h"

#include "platform/core/Clock.h"
#include "platform/network/URLConnection.h"
#include "support/RealTimeWait.h"

#include "quote.pb.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace stationtest {

class QuoteServiceTest : public testing::Test {
protected:
    void SetUp() override {
        clock.setLocal(2026, 3, 4, 10, 42, 0); // a Wednesday morning
        market = std::make_shared<station::SampleMarket>(7);
        installQuoteService(server, market);
        ASSERT_TRUE(server.start().ok());
    }

    template <class Reply>
    Reply post(const std::string& path, const google::protobuf::Message& request) {
        // The bound is only for a station that never answers: a busy machine can make an answer slow.
        platform::URLRequest r(server.baseURL() + "api/quote/" + path, testsupport::kRealTimeWait);
        r.httpMethod = "POST";
        std::string body;
        request.SerializePartialToString(&body);
        r.setHTTPBody(body);
        auto result = platform::URLConnection::sendSynchronousRequest(r);
        Reply reply;
        EXPECT_FALSE(result.error.has_value());
        EXPECT_TRUE(result.response && result.response->statusCode() == 200);
        EXPECT_TRUE(reply.ParsePartialFromArray(result.data.data(), int(result.data.size())));
        return reply;
    }

    static protobuf::rank_option option(int type, int sort, bool desc, int from, int count) {
        protobuf::rank_option o;
        o.set_wtype(type);
        o.set_bsort(sort);
        o.set_bdirect(desc);
        o.set_wfrom(from);
        o.set_wcount(count);
        o.set_fields_bitmap(0);
        return o;
    }

    platform::TestClock clock;
    std::shared_ptr<station::SampleMarket> market;
    station::Station server;
};

// The value of a packed quote word.
inline double wordValue(int32_t w) {
    int unit = w & 3, digits = (w >> 2) & 3;
    double v = double(w >> 4);
    for (int i = 0; i < digits; ++i) v /= 10;
    return unit == 1 ? v * 1e4 : unit == 2 ? v * 1e8 : v;
}

} // namespace stationtest
