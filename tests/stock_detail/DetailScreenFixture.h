#pragma once

// The portrait stock detail screen as the app shows it: pushed above a list screen in the app's navigation
// controller, with the development station answering its requests on the test clock's trading morning.

#include "net/NUV_ConnectionManager.h"
#include "platform/core/Bundle.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Screen.h"
#include "quote.pb.h"
#include "shell/NUV_BaseNavigationController.h"
#include "shell/NUV_BaseViewController.h"
#include "skin/UQ_SkinSupport.h"
#include "stock_detail/NUV_FSKLineVerViewController.h"
#include "stock_detail/NUV_FSKLineVerViewControllerDelegate.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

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
        platform::Bundle::setMainBundlePath(APP_SOURCE_DIR "/resources");
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        startStations({testsupport::serving({202}, "行情")});
        clock();
    }
    void TearDown() override {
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

    std::shared_ptr<ListScreen> list;
};

} // namespace detailtest
