/*
 * Builds the stock detail screen from its registered class name and gives it the stock and list
 * context through the StockChartScreen interface, found by a dynamic cast. Both ways in refuse a
 * null record before anything is created, so a rejected opening leaves no half-set screen behind.
 * The alternative held in the opening's variant picks the setter that runs. Nothing is kept
 * between calls.
 */
#include "shell/StockDetailOpener.h"

#include "platform/core/Object.h"
#include "platform/ui/NavigationController.h"
#include "shell/StockChartScreen.h"

namespace ui = platform::ui;

namespace {

// Overload resolution picks the setter from the alternative the variant holds. The screen is held
// by reference, so this object must not outlive it.
struct HandOver {
    StockChartScreen& seam;
    void operator()(const std::shared_ptr<protobuf::stock_details_data>& record) const { seam.setReqStockData(record); }
    void operator()(const std::shared_ptr<NUV_ZiXuanData>& record) const { seam.setReqStockData(record); }
    void operator()(const platform::Value& row) const { seam.setReqStockData(row); }
    void operator()(const StockDetailOpening::Code& code) const { seam.setCode(code.code, code.marketId); }
};

// Only the two pointer alternatives can be null, and a default-made opening holds the first of
// them as null, so it is refused. A row or a Code passes even when its text is empty.
bool isNullRecord(const decltype(StockDetailOpening::stock)& stock) {
    if (const auto* record = std::get_if<std::shared_ptr<protobuf::stock_details_data>>(&stock)) return !*record;
    if (const auto* record = std::get_if<std::shared_ptr<NUV_ZiXuanData>>(&stock)) return !*record;
    return false;
}

} // namespace

std::shared_ptr<ui::ViewController> StockDetailOpener::create() {
    auto screen = std::dynamic_pointer_cast<ui::ViewController>(platform::ClassRegistry::create(kClassName));
    return dynamic_cast<StockChartScreen*>(screen.get()) ? screen : nullptr;
}

void StockDetailOpener::handOver(ui::ViewController& screen, const StockDetailOpening& opening) {
    auto* seam = dynamic_cast<StockChartScreen*>(&screen);
    if (!seam) return;
    std::visit(HandOver{*seam}, opening.stock);
    // An expired or unset list makes no call, so the screen keeps the delegate it has.
    if (!opening.list.expired()) seam->setFsKLineVerDelegate(opening.list);
    if (opening.indexPath) seam->setIndexPath(*opening.indexPath);
    if (opening.fromNews) seam->setIsFromNews(true);
}

std::shared_ptr<ui::ViewController> StockDetailOpener::make(const StockDetailOpening& opening) {
    if (isNullRecord(opening.stock)) return nullptr;
    auto screen = create();
    if (screen) handOver(*screen, opening);
    return screen;
}

std::shared_ptr<ui::ViewController> StockDetailOpener::open(ui::NavigationController* navigation,
                                                            const StockDetailOpening& opening, bool animated) {
    if (!navigation || isNullRecord(opening.stock)) return nullptr;
    auto screen = create();
    if (!screen) return nullptr;
    // The two tests of pushFirst are opposites, so the hand-over runs exactly once, on one side of
    // the push.
    if (!opening.pushFirst) handOver(*screen, opening);
    navigation->pushViewController(screen, animated);
    if (opening.pushFirst) handOver(*screen, opening);
    return screen;
}

bool StockDetailOpener::isDetail(const ui::ViewController* screen) {
    return dynamic_cast<const StockChartScreen*>(screen) != nullptr;
}
