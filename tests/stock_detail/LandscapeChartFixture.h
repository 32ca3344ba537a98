#pragma once

// The landscape chart screen presented over a portrait screen, as the portrait detail screen opens it, with the
// reply it hands over fetched from the development station.

#include "charts/NUV_KLineView.h"
#include "net/NUV_ConnectionManager.h"
#include "net/ReceiverData.h"
#include "net/URLDataReceiverDelegate.h"
#include "platform/core/Bundle.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Screen.h"
#include "quote.pb.h"
#include "quote_protocol/NUV_ProtobufReqManager.h"
#include "quotes/NUV_HangQingParentViewController.h"
#include "shell/NUV_BaseNavigationController.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "stock_detail/NUV_FSKLineHorViewController.h"
#include "support/CapturedMessages.h"
#include "support/ScreenFixture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace landscapetest {

using Reply = protobuf::stock_united_rep;
using Screen = NUV_FSKLineHorViewController;

// Asks the station once, as the portrait screen does, and keeps the first stock reply.
class Fetcher : public URLDataReceiverDelegate,
                public NUV_RequestWithBaseReq,
                public std::enable_shared_from_this<Fetcher> {
public:
    std::shared_ptr<Reply> reply;
    void requestWithBaseReq(const std::shared_ptr<NUV_BaseReq>& request) override {
        NUV_ConnectionManager::connection()->startRequest(request, weak_from_this());
    }
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& data) override {
        auto united = data->messageAs<protobuf::multi_stock_united_rep>();
        if (united && united->reps_size() > 0) reply = std::make_shared<Reply>(united->reps(0));
    }
};

class LandscapeChartFixture : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        startStations({testsupport::serving({202}, "行情")});
        clock();
    }

    // The time-sharing points with ticks, or `count` of the newest bars of a period.
    std::shared_ptr<Reply> fetch(int64_t market, const std::string& code, int64_t kLineType = 0, int count = 0) {
        using M = NUV_ProtobufReqManager;
        auto fetcher = std::make_shared<Fetcher>();
        auto stock = M::nuv_stockUnitedReq(market, code, 0, 0);
        stock->set_fields_bitmap(Screen::kFieldsBitMap);
        if (kLineType == 0)
            M::nuv_stockUnitedReq(stock, nullptr, M::nuv_fsReq(0, 0), M::nuv_fbReq(20));
        else
            M::nuv_stockUnitedReq(stock, M::nuv_klineReq(kLineType, 0, 0, count, 0, true), nullptr, nullptr);
        M::nuv_sendMultiStockUnitedReq({stock}, fetcher.get());
        EXPECT_TRUE(advanceAndWaitForReplies());
        EXPECT_TRUE(fetcher->reply);
        return fetcher->reply;
    }

    // Presents the screen over a portrait screen and lets the replies of its first requests arrive.
    std::shared_ptr<Screen> present(const std::shared_ptr<Reply>& base, int64_t segmentIndex = 0) {
        portrait = NUV_HangQingParentViewController::create();
        show<NUV_BaseNavigationController>(portrait);
        auto screen = Screen::create();
        screen->baseData = base;
        screen->segmentIndex = segmentIndex;
        portrait->presentViewController(screen, false);
        platform::RunLoop::main().runOnce();
        return screen;
    }

    void settle() { ASSERT_TRUE(advanceAndWaitForReplies()); }

    // The K-line sub-requests the station was asked, oldest first.
    std::vector<protobuf::stock_united_req> asked() {
        return testsupport::capturedEntries<protobuf::multi_stock_united_req>(at(0), "/api/quote/pb_stockUnited");
    }
    size_t askedCount() { return asked().size(); }

    static const protobuf::stock_kline_rep& bars(const Screen& s) { return *s.kLineData; }

    static void expectRect(const platform::Rect& actual, const platform::Rect& expected, const char* what) {
        SCOPED_TRACE(what);
        EXPECT_NEAR(actual.origin.x, expected.origin.x, 0.01);
        EXPECT_NEAR(actual.origin.y, expected.origin.y, 0.01);
        EXPECT_NEAR(actual.size.width, expected.size.width, 0.01);
        EXPECT_NEAR(actual.size.height, expected.size.height, 0.01);
    }

    std::shared_ptr<NUV_HangQingParentViewController> portrait;
};

} // namespace landscapetest
