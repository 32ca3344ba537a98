// A market page's grid refreshed as a quote timer refreshes it: four sections of six index tiles under their
// section headers (each holder's header set again on every reload, with its arrow and "more" images, as the pages
// do), the tiles' texts changed, the grid reloaded, then the end-of-turn layout and display pass. The counter
// refresh_ms is one such refresh; no network and no reply parsing (under 2% of a page's refresh).
#include "bench/SkinnedLaunch.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/Window.h"
#include "quotes/pages/NUV_HangQingCollectionViewHeader.h"
#include "quotes/pages/NUV_HangQingZhiShuCollectionViewCell.h"
#include "skin/UQ_SkinCollector.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace ui = platform::ui;

namespace {

constexpr int64_t kSections = 4;
constexpr int64_t kTiles = 6;

class Grid : public ui::CollectionViewDataSource {
public:
    int64_t round = 0;

    int64_t numberOfSectionsInCollectionView(ui::CollectionView&) override { return kSections; }
    int64_t collectionViewNumberOfItemsInSection(ui::CollectionView&, int64_t) override { return kTiles; }
    std::shared_ptr<ui::CollectionViewCell>
    collectionViewCellForItemAtIndexPath(ui::CollectionView& view, const platform::IndexPath& p) override {
        auto cell = std::dynamic_pointer_cast<NUV_HangQingZhiShuCollectionViewCell>(
            view.dequeueReusableCellWithReuseIdentifier("tile", p));
        const int64_t price = 300000 + 37 * (round + p.item() + 6 * p.section);
        cell->name = "上证指数";
        cell->xianjia = std::to_string(price / 100) + "." + std::to_string(price % 100);
        cell->zd = std::to_string(round % 50) + ".12";
        cell->zdf = "+0." + std::to_string(10 + round % 80) + "%";
        cell->cellType = int32_t(p.item() % 3);
        cell->setNeedsLayout();
        return cell;
    }
    std::shared_ptr<ui::CollectionReusableView>
    collectionViewViewForSupplementaryElementOfKind(ui::CollectionView& view, const std::string& kind,
                                                    const platform::IndexPath& p) override {
        auto holder = view.dequeueReusableSupplementaryViewOfKind(kind, "header", p);
        const platform::Rect frame{0, 0, 375, NUV_HangQingCollectionViewHeader::kHeight};
        auto header = NUV_HangQingCollectionViewHeader::keptIn(*holder, frame);
        if (!header) header = NUV_HangQingCollectionViewHeader::create(frame);
        header->setImageExpanding(arrow);
        header->title = "涨幅榜";
        header->titleColor = UQ_SkinCollector::colorCollector("HangQing_FontColor_HeaderCollection");
        header->setMoreButtonImage(more);
        header->setIsExpanding(true);
        const auto others = holder->subviews();
        if (header->superview() != holder) holder->addSubview(header);
        for (const auto& other : others)
            if (other != header) other->removeFromSuperview();
        return holder;
    }

private:
    std::shared_ptr<platform::Image> arrow = platform::Image::named("hangqing_market_hs_imageDown.png");
    std::shared_ptr<UQ_SkinCollector> more =
        UQ_SkinCollector::skinCollectorWithCollectorKey("hangqing_market_hs_imageMore", UQ_SkinResolverTypeImage);
};

void BM_MarketGridRefresh(benchmark::State& state) {
    SkinnedLaunch launch("bench_market");
    if (!launch.ok()) {
        state.SkipWithError("no temporary app home");
        return;
    }
    platform::ScopedTextMeasurer pango(platform::TextMeasurer::makePango());
    auto window = ui::Window::create();
    window->makeKeyAndVisible();
    auto layout = ui::CollectionViewFlowLayout::create();
    layout->setItemSize({125, 80});
    layout->setMinimumInteritemSpacing(0);
    layout->setMinimumLineSpacing(0);
    layout->setHeaderReferenceSize({375, NUV_HangQingCollectionViewHeader::kHeight});
    auto grid = ui::CollectionView::create(platform::Rect{0, 64, 375, 554}, layout);
    grid->registerClass<NUV_HangQingZhiShuCollectionViewCell>("tile");
    grid->registerClassForSupplementaryViewOfKind<ui::CollectionReusableView>(ui::kCollectionElementKindSectionHeader,
                                                                              "header");
    auto source = std::make_shared<Grid>();
    grid->setDataSource(source);
    window->addSubview(grid);
    platform::RunLoop::main().runOnce();
    using Clock = std::chrono::steady_clock;
    Clock::duration spent{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ++source->round;
        grid->reloadData();
        platform::RunLoop::main().runOnce();
        spent += Clock::now() - t0;
    }
    state.counters["refresh_ms"] =
        std::chrono::duration<double, std::milli>(spent).count() / double(state.iterations());
    window->setHidden(true);
}
BENCHMARK(BM_MarketGridRefresh)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
