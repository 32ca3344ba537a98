#pragma once

// The portrait stock detail screen as the app shows it: pushed above a list screen in the app's navigation
// controller, with the development station answering its requests on the test clock's trading morning.

#include "net/NUV_ConnectionManager.h"
#include "net/ReceiverData.h"
#include "net/request_library/UQRequestManager.h"
#include "platform/core/Bundle.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Screen.h"
#include "quote.pb.h"
#include "shell/NUV_BaseNavigationController.h"
#include "shell/NUV_BaseViewController.h"
#include "shell/NUV_FSKLineVerViewControllerDelegate.h"
#include "skin/UQ_SkinSupport.h"
#include "stock_detail/LandscapeChartFixture.h"
#include "stock_detail/NUV_FSKLineVerViewController.h"
#include "support/CapturedMessages.h"
#include "support/ScreenFixture.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace detailtest {

using Detail = NUV_FSKLineVerViewController;
using Reply = protobuf::stock_united_rep;

// The list a detail screen is opened from; it counts the back calls handed to it.
class ListScreen : public NUV_BaseViewController, public NUV_FSKLineVerViewControllerDelegate {
    APP_OBJECT(ListScreen, NUV_BaseViewController)
public:
    int backs = 0;
    bool respondsToNavItemClickBack() const override { return true; }
    void navItemClickBack() override { ++backs; }

protected:
    ListScreen() = default;
};

inline std::shared_ptr<protobuf::stock_details_data> record(const std::string& code, int market, int codeType = 0,
                                                            const std::string& name = "") {
    auto r = std::make_shared<protobuf::stock_details_data>();
    r->set_stock_code(code);
    r->set_marketid(market);
    if (codeType) r->set_wtype(codeType);
    if (!name.empty()) r->set_stock_name(name);
    return r;
}

class DetailScreenFixture : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        startStations({testsupport::serving({202}, "行情")});
        clock();
    }
    void TearDown() override {
        // The information block's lists ask the news station; a request still in flight when its launch ends is
        // never released.
        for (int second = 0; second < 60 && UQRequestManager::sharedManager()->runningRequestCount() > 0; ++second) {
            platform::RunLoop::main().runUntil(
                [] { return UQRequestManager::sharedManager()->runningRequestCount() == 0; }, 0.5);
            clock().advance(1);
        }
        testsupport::ScreenFixture::TearDown();
        platform::ui::Screen::main().setProfile(platform::ui::ScreenProfiles::iPhone8());
    }

    // Shows the list, pushes a detail screen for the record as the lists do (push first, then the record) and
    // lets the replies of its first requests arrive.
    std::shared_ptr<Detail> open(const std::shared_ptr<protobuf::stock_details_data>& row,
                                 platform::IndexPath at = platform::IndexPath::forRow(0, 0)) {
        if (!list) {
            list = ListScreen::create();
            show<NUV_BaseNavigationController>(list);
        }
        auto detail = Detail::create();
        navigation->pushViewController(detail, false);
        detail->setReqStockData(row);
        detail->setFsKLineVerDelegate(list);
        detail->setIndexPath(at);
        platform::RunLoop::main().runOnce();
        EXPECT_TRUE(advanceAndWaitForReplies());
        return detail;
    }

    // The combined requests the station received since the last clear, oldest first (the one entry of each).
    std::vector<protobuf::stock_united_req> unitedRequests() {
        return testsupport::capturedEntries<protobuf::multi_stock_united_req>(at(0), "/api/quote/pb_stockUnited");
    }
    std::vector<protobuf::stockRank_req> rankRequests() {
        return testsupport::capturedEntries<protobuf::multi_stockRank_req>(at(0), "/api/quote/pb_stockRank");
    }
    void clearCaptured() { at(0).clearCaptured(); }

    // The station's reply for a stock: the time-sharing points with 20 ticks, or `count` bars of a period.
    std::shared_ptr<Reply> fetch(int64_t market, const std::string& code, int64_t kLineType = 0, int count = 186) {
        using M = NUV_ProtobufReqManager;
        auto fetcher = std::make_shared<landscapetest::Fetcher>();
        auto stock = M::nuv_stockUnitedReq(market, code, 0, Detail::kFieldsBitMap);
        if (kLineType == 0)
            M::nuv_stockUnitedReq(stock, nullptr, M::nuv_fsReq(0, 0), M::nuv_fbReq(20));
        else
            M::nuv_stockUnitedReq(stock, M::nuv_klineReq(kLineType, 0, 0, count, 0, true), nullptr, M::nuv_fbReq(20));
        M::nuv_sendMultiStockUnitedReq({stock}, fetcher.get());
        EXPECT_TRUE(advanceAndWaitForReplies());
        EXPECT_TRUE(fetcher->reply);
        return fetcher->reply;
    }
    // Hands the screen a combined reply holding the one stock reply, as its request's answer.
    static void deliver(Detail& detail, const Reply& reply) {
        auto multi = std::make_shared<protobuf::multi_stock_united_rep>();
        *multi->add_reps() = reply;
        detail.URLDataReceiverDidFinish(delivered(multi));
    }

    // A reply record as the connection manager hands it over.
    static std::shared_ptr<ReceiverData> delivered(std::shared_ptr<google::protobuf::Message> message) {
        auto data = ReceiverData::create();
        data->mainFun = 1;
        data->messageData = std::move(message);
        return data;
    }

    std::shared_ptr<ListScreen> list;
};

} // namespace detailtest
