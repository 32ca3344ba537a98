#pragma once

// Market pages for the quotes tab's tests, under the class names of the configured pages: each asks the station for
// a Shanghai and Shenzhen ranking when it is shown or refreshed, polls from the timer only in trading hours, and
// counts what it asked and what came back.

#include "foundation/NUV_PublicMethod.h"
#include "net/ReceiverData.h"
#include "platform/core/Bundle.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "quote_protocol/NUV_ProtobufReqManager.h"
#include "quotes/NUV_BaseHangQingHomeViewController.h"
#include "skin/UQ_SkinSupport.h"
#include "support/ScopedClasses.h"
#include "support/SourcePaths.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace quotestest {

inline void useAppResources() {
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
}

class TestPage : public NUV_BaseHangQingHomeViewController {
    APP_OBJECT(TestPage, NUV_BaseHangQingHomeViewController)
public:
    int asked = 0;
    int replies = 0;
    int cancels = 0;
    // Router messages that reached the page, with how often it had been asked by then.
    std::vector<std::pair<int64_t, int>> received;
    // viewFrame as the page's view was loaded.
    platform::Rect frameAtLoad;

    void viewDidLoad() override {
        frameAtLoad = viewFrame();
        NUV_BaseHangQingHomeViewController::viewDidLoad();
    }
    void createView(const platform::Rect& frame) override {
        NUV_BaseHangQingHomeViewController::createView(frame);
        if (!bFirstCreateView_) return;
        // A large caption, so a snapshot shows which page is on screen.
        auto label = platform::ui::Label::create(platform::Rect{0, 40, frame.size.width, 40});
        label->setText(className());
        label->setTextAlignment(platform::TextAlignment::Center);
        label->setTextColor(platform::Color::rgba(0.2, 0.4, 0.8));
        view()->addSubview(label);
    }
    void reciveData(const platform::Value& data, int64_t msgID) override {
        NUV_BaseHangQingHomeViewController::reciveData(data, msgID);
        received.emplace_back(msgID, asked);
    }
    void requestData() override {
        ++asked;
        auto option = NUV_ProtobufReqManager::nuv_rankOption(0, 8, true, 0, 20, 102654);
        NUV_ProtobufReqManager::nuv_sendMultiStockRankReq(
            {NUV_ProtobufReqManager::nuv_stockRankReq(3, std::nullopt, option)}, this);
    }
    void cancelRequest() override {
        ++cancels;
        NUV_BaseHangQingHomeViewController::cancelRequest();
    }
    void handMovementRefresh() override {
        NUV_BaseHangQingHomeViewController::handMovementRefresh();
        requestData();
    }
    void autoRefresh() override {
        if (NUV_PublicMethod::isTradeTime(3)) requestData();
    }
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override {
        ++replies;
        NUV_BaseHangQingHomeViewController::URLDataReceiverDidFinish(reply);
    }

protected:
    TestPage() = default;
};

#define QUOTES_TEST_PAGE(Type, Name)                                                                                   \
    class Type : public TestPage {                                                                                     \
        APP_OBJECT(Type, TestPage, Name)                                                                               \
    protected:                                                                                                         \
        Type() = default;                                                                                              \
    };

QUOTES_TEST_PAGE(HSPage, "NUV_MarketHSViewController")
QUOTES_TEST_PAGE(IndicesPage, "NUV_MarketDPZSViewController")
QUOTES_TEST_PAGE(SectorsPage, "NUV_MarketBKViewController")
QUOTES_TEST_PAGE(OtherPage, "NUV_MarketOtherViewController")

// A screen under a page's name that is not a market page.
class NotAPage : public NUV_BaseViewController {
    APP_OBJECT(NotAPage, NUV_BaseViewController, "NUV_MarketGGViewController")
protected:
    NotAPage() = default;
};

// Takes away the market pages the app registers, so that the container holds only the pages a test registers.
inline void withoutAppMarketPages(testsupport::ScopedClasses& classes) {
    for (const char* name : {"NUV_MarketHSViewController", "NUV_MarketDPZSViewController", "NUV_MarketBKViewController",
                             "NUV_MarketGGViewController", "UQ_MarketGGTViewController", "NUV_MarketGZViewController",
                             "NUV_MarketGlobalViewController", "NUV_MarketOtherViewController"})
        classes.add(name, {});
}

} // namespace quotestest
