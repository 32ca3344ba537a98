#pragma once

// A market page as the user reaches it: the quotes tab root, its market segment and the page's title in the market
// container, against the development station on a Wednesday morning of the test clock (both Shanghai/Shenzhen and
// Hong Kong trade), with what the page asked the station decoded.

#include "MarketTestPages.h"

#include "net/NUV_ConnectionManager.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/testing/Input.h"
#include "platform/ui/testing/ScreenInput.h"
#include "quotes/NUV_HangQingViewController.h"
#include "quotes/NUV_MarketViewController.h"
#include "quotes/pages/NUV_BaseCollectionViewController.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "support/ScreenFixture.h"
#include "widgets/NUV_SegmentButton.h"
#include "widgets/NUV_SegmentedControlView.h"

#include "quote.pb.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quotestest {

class MarketPageFixture : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        useAppResources();
        NUV_ConfigManager::getInstance()->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
        startStations({testsupport::serving({202}, "行情")});
        clock().setLocal(2026, 3, 4, 10, 30, 0); // a Wednesday in the morning session
    }

    // Opens the quotes tab's market segment and taps the title of the page of that class; waits for its replies.
    template <class Page>
    std::shared_ptr<Page> openPage() {
        root = NUV_HangQingViewController::create();
        show(root);
        auto bar = root->segmentBar();
        EXPECT_TRUE(platform::ui::drive::tap(*bar->buttons().at(1)));
        settle();
        auto market = root->marketViewController();
        const auto& pages = market->allFunViewControllerArray();
        for (size_t i = 0; i < pages.size(); ++i) {
            auto page = std::dynamic_pointer_cast<Page>(pages[i]);
            if (!page) continue;
            at(0).clearCaptured();
            EXPECT_TRUE(platform::ui::drive::tap(*market->segmentView()->buttons().at(i)));
            settle();
            return page;
        }
        ADD_FAILURE() << "no page of the class in the container";
        return nullptr;
    }
    // Lets the requests in flight answer, then the queued reload and the drawing pass run.
    void settle() {
        platform::RunLoop::main().runOnce();
        EXPECT_TRUE(advanceAndWaitForReplies());
        platform::RunLoop::main().runOnce();
        platform::RunLoop::main().runOnce();
    }

    // What the station was asked on a path, decoded, oldest first.
    template <class Message>
    std::vector<Message> asked(const std::string& path) {
        std::vector<Message> out;
        for (const auto& r : at(0).capturedRequests(path)) {
            Message m;
            EXPECT_TRUE(m.ParseFromString(r.body));
            out.push_back(m);
        }
        return out;
    }
    // The quote paths asked, in order.
    std::vector<std::string> quotePathsAsked() {
        std::vector<std::string> out;
        for (const auto& r : at(0).capturedRequests())
            if (r.path.rfind("/api/quote/", 0) == 0) out.push_back(r.path.substr(11));
        return out;
    }

    // A rank option as {type, sort, descending, from, count, field bitmap}.
    static std::vector<int64_t> optionOf(const protobuf::rank_option& o) {
        return {int64_t(o.wtype()), int64_t(o.bsort()),  int64_t(o.bdirect()),
                int64_t(o.wfrom()), int64_t(o.wcount()), int64_t(o.fields_bitmap())};
    }
    static std::vector<std::string> codes(const NUV_BaseCollectionViewController& page, int64_t section) {
        std::vector<std::string> out;
        for (const auto& row : page.rowsOfSection(section))
            if (const auto* quote = std::get_if<std::shared_ptr<protobuf::stock_details_data>>(&row))
                out.push_back((*quote)->stock_code());
        return out;
    }
    static int64_t items(NUV_BaseCollectionViewController& page, int64_t section) {
        return page.collectionViewNumberOfItemsInSection(*page.hangQingCollectionView(), section);
    }
    template <class Cell>
    static std::shared_ptr<Cell> cellAt(NUV_BaseCollectionViewController& page, int64_t section, int64_t item) {
        return std::dynamic_pointer_cast<Cell>(
            page.hangQingCollectionView()->cellForItemAtIndexPath(platform::IndexPath::forItem(item, section)));
    }

    std::shared_ptr<NUV_HangQingViewController> root;
};

} // namespace quotestest
