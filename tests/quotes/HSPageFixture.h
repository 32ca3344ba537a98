#pragma once

// The Shanghai/Shenzhen page as the app shows it: the quotes tab root on the market segment, the page first in
// the market container, against the station on a Wednesday morning in trading hours.

#include "MarketTestPages.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewLayout.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/testing/Input.h"
#include "platform/ui/testing/ScreenInput.h"
#include "quotes/NUV_HangQingViewController.h"
#include "quotes/NUV_MarketViewController.h"
#include "quotes/pages/NUV_HangQingCollectionViewHeader.h"
#include "quotes/pages/NUV_MarketHSViewController.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "support/ScreenFixture.h"
#include "widgets/NUV_SegmentButton.h"
#include "widgets/NUV_SegmentedControlView.h"

#include "quote.pb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace quotestest {

class HSPageFixture : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        useAppResources();
        NUV_ConfigManager::getInstance()->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
        startStations({testsupport::serving({202}, "行情")});
        clock().setLocal(2026, 3, 4, 10, 30, 0); // a Wednesday in the morning session
        // The other market pages stay out, so what the station sees is this page's alone.
        withoutAppMarketPages(classes);
        classes.add("NUV_MarketHSViewController",
                    [] { return std::static_pointer_cast<platform::Object>(NUV_MarketHSViewController::create()); });
    }

    // The tab root on the market segment; the container asks its first page, whose replies are then in.
    std::shared_ptr<NUV_MarketHSViewController> showPage() {
        root = NUV_HangQingViewController::create();
        show(root);
        // The watch-list segment, shown first, asks its own quotes: answered and forgotten.
        EXPECT_TRUE(advanceAndWaitForReplies());
        at(0).clearCaptured();
        auto bar = root->segmentBar();
        EXPECT_TRUE(platform::ui::drive::tap(*bar->buttons().at(1)));
        platform::RunLoop::main().runOnce();
        page = std::dynamic_pointer_cast<NUV_MarketHSViewController>(
            root->marketViewController()->allFunViewControllerArray().at(0));
        EXPECT_TRUE(page);
        EXPECT_TRUE(advanceAndWaitForReplies());
        settle();
        return page;
    }
    // Runs the queued reload and the layout and display pass after it.
    static void settle() {
        platform::RunLoop::main().runOnce();
        platform::RunLoop::main().runOnce();
    }
    testsupport::ScopedClasses classes;
    platform::ui::CollectionView& grid() const { return *page->hangQingCollectionView(); }

    // Scrolls the grid so that the section's header is on screen, and answers the header.
    std::shared_ptr<NUV_HangQingCollectionViewHeader> header(int64_t section) {
        auto attributes = grid().collectionViewLayout()->layoutAttributesForSupplementaryViewOfKind(
            platform::ui::kCollectionElementKindSectionHeader, platform::IndexPath::forItem(0, section));
        if (!attributes) return nullptr;
        const double bottom = std::max(0.0, grid().contentSize().height - grid().frame().size.height);
        grid().setContentOffset(platform::Point{0, std::min(attributes->frame().minY(), bottom)});
        settle();
        auto holder = grid().supplementaryViewForElementKind(platform::ui::kCollectionElementKindSectionHeader,
                                                             platform::IndexPath::forItem(0, section));
        if (!holder) return nullptr;
        for (const auto& view : holder->subviews())
            if (auto found = std::dynamic_pointer_cast<NUV_HangQingCollectionViewHeader>(view)) return found;
        return nullptr;
    }
    // Opens or closes a section as the user does, by a tap on its header.
    void tapHeader(int64_t section) {
        auto found = header(section);
        ASSERT_TRUE(found) << section;
        ASSERT_TRUE(platform::ui::drive::tap(*found->topView()));
        settle();
    }

    // The quote requests the station received on a path, decoded.
    template <class Message>
    std::vector<Message> received(const std::string& path) {
        std::vector<Message> out;
        for (const auto& request : at(0).capturedRequests("/api/quote/" + path)) {
            Message message;
            EXPECT_TRUE(message.ParseFromString(request.body)) << path;
            out.push_back(message);
        }
        return out;
    }
    size_t quoteCalls() {
        size_t n = 0;
        for (const char* path : {"pb_selected", "pb_blockRank", "pb_stockRank"})
            n += at(0).capturedRequests(std::string("/api/quote/") + path).size();
        return n;
    }

    std::shared_ptr<NUV_HangQingViewController> root;
    std::shared_ptr<NUV_MarketHSViewController> page;
};

// A rank option as the tests write it: {type, sort, descending, from, count, field bitmap}.
struct Option {
    int type, sort;
    bool descending;
    int from, count;
    int64_t bitmap;
    bool operator==(const Option&) const = default;
};
inline Option optionOf(const protobuf::rank_option& o) {
    return {o.wtype(), o.bsort(), o.bdirect(), o.wfrom(), o.wcount(), o.fields_bitmap()};
}
inline std::ostream& operator<<(std::ostream& out, const Option& o) {
    return out << "{" << o.type << ", " << o.sort << ", " << o.descending << ", " << o.from << ", " << o.count << ", "
               << o.bitmap << "}";
}

} // namespace quotestest
