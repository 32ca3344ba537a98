/*
 * Renders an index's detail page in the day and then the night skin, writes the pictures as PNGs,
 * and checks a few pixels of the list against the skin's own colours. Each pass sets the skin
 * first, builds a new stack of screens under it, waits for the station's rows, then pictures the
 * page at its top and at its end. The skin is shared state that outlives the screens, so the test
 * finishes by setting the day skin again.
 */
#include "stock_detail/DetailScreenFixture.h"

#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/Window.h"
#include "quotes/pages/NUV_HangQingGGTCollectionViewCell.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "widgets/NUV_SegmentedControlView.h"

namespace detailtest {
namespace {

namespace ui = platform::ui;

class DetailConstituentsSnapshot : public DetailScreenFixture {
protected:
    static platform::Color skin(const std::string& key) { return *UQ_SkinCollector::currentColor(key); }
    // The skin is kept in two places, by name and by number, and both must change together: DAY
    // gives 0, another name 1.
    static void style(const std::string& name) {
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(name);
        NUV_Skin::setSkinType(name == "DAY" ? 0 : 1);
    }
};

// The Shanghai index with its ten constituents: the page at its top and scrolled to the list, in both skins.
TEST_F(DetailConstituentsSnapshot, AnIndexWithItsConstituentsInBothSkins) {
    platform::ScopedTextMeasurer pango(platform::TextMeasurer::makePango());
    NUV_SupportFunManager::shareInstance()->nCFGSegSelectIndex = 0;
    for (const std::string skinName : {"DAY", "NIGHT"}) {
        SCOPED_TRACE(skinName);
        style(skinName);
        // Without a list, open() builds a new one with its own navigation controller, so the
        // second pass does not push onto the first pass's stack.
        list.reset();
        auto index = open(record("999999", 2, 16, "上证指数"));
        ASSERT_TRUE(advanceAndWaitForReplies());
        ASSERT_EQ(index->cfgDataArr_.size(), 10u);
        auto& page = *index->backScrollView_;

        auto top = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(top);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*top, "top-" + skinName));

        // The furthest offset is the content height less the visible height.
        page.setContentOffset({0, page.contentSize().height - page.frame().size.height});
        platform::RunLoop::main().runOnce();
        index->cfgCollectionView_->layoutIfNeeded();
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, "list-" + skinName));

        // The first row: its background near the left edge, and its change in the colour of its sign.
        auto first = std::dynamic_pointer_cast<NUV_HangQingGGTCollectionViewCell>(
            index->cfgCollectionView_->cellForItemAtIndexPath(platform::IndexPath::forItem(0, 0)));
        ASSERT_TRUE(first);
        // Converting to a null view gives window coordinates, which the picture of the window
        // shares.
        const auto rowFrame = first->convertRectToView(first->bounds(), nullptr);
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, 3, rowFrame.origin.y + 3),
                                      skin("HangQing_Color_HSBackground"), 0.05));
        const auto change = first->changeLabel()->convertRectToView(first->changeLabel()->bounds(), nullptr);
        const auto rise =
            index->cfgDataArr_[0]->nzdf() > 0 ? skin("HangQing_Color_ZDZUp") : skin("HangQing_Color_ZDZNormal");
        EXPECT_GT(testsupport::count(*shot, change, rise, 0.1), 5);

        navigation->popToRootViewControllerAnimated(false);
        window->setHidden(true);
    }
    style("DAY");
}

} // namespace
} // namespace detailtest
