#pragma once

#include "platform/core/Value.h"
#include "platform/graphics/IndexPath.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace protobuf {
class stock_details_data;
}
namespace platform::ui {
class NavigationController;
class ViewController;
} // namespace platform::ui
class NUV_FSKLineVerViewControllerDelegate;
class NUV_ZiXuanData;

// What a screen hands over to open the stock detail screen.
struct StockDetailOpening {
    struct Code {
        std::string code;
        int64_t marketId = 0;
    };
    // The stock: a list's quote record, a watch-list row, a row of the stock-code list ("code", "marketId" or the
    // list's own keys), or a code and market alone (name and kind come with the first reply).
    std::variant<std::shared_ptr<protobuf::stock_details_data>, std::shared_ptr<NUV_ZiXuanData>, platform::Value, Code>
        stock{};
    // The list the screen pages through on a swipe and hands its back button to; none for a single stock.
    std::weak_ptr<NUV_FSKLineVerViewControllerDelegate> list{};
    // The record's place in that list.
    std::optional<platform::IndexPath> indexPath{};
    // Opened from a news list (see StockChartScreen::setIsFromNews).
    bool fromNews = false;
    // Pushed before it is handed the stock, as the market pages, the watch-list header, the index constituents and
    // the router's stock switch open it: the screen shows empty, then starts on the stock once set. Otherwise it is
    // handed everything first and shows the stock from its first appearance.
    bool pushFirst = false;
};

// The one way every screen opens the portrait stock detail screen: made by its class name through the
// StockChartScreen seam, so no opener depends on the screen's own folder, handed the stock, the list and the
// index, then pushed. A build without the screen opens nothing. Main thread.
class StockDetailOpener {
public:
    static constexpr const char* kClassName = "NUV_FSKLineVerViewController";

    // The screen made by class name, handed nothing yet; null when the build has no such screen.
    static std::shared_ptr<platform::ui::ViewController> create();
    // Hands the stock, the list, the place and the news flag to a screen create() made.
    static void handOver(platform::ui::ViewController& screen, const StockDetailOpening& opening);
    // The screen set up for the opening, not yet shown; null when there is no such screen or the record is null.
    static std::shared_ptr<platform::ui::ViewController> make(const StockDetailOpening& opening);
    // Pushed on the navigation controller and handed the opening, in the opening's order; the screen, or null when
    // nothing was pushed.
    static std::shared_ptr<platform::ui::ViewController> open(platform::ui::NavigationController* navigation,
                                                              const StockDetailOpening& opening, bool animated = true);
    // Whether the screen is a stock detail screen (what a list's swipe and back look for in the stack).
    static bool isDetail(const platform::ui::ViewController* screen);
};
