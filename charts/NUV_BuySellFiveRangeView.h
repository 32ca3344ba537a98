#pragma once

#include "charts/PriceColors.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class GestureRecognizer;
}
class NUV_BuySellFiveRangeViewDelegate;

// The order book beside the time-sharing chart: the sell levels from the highest down to level 1 above the buy
// levels from level 1 down, each row a title, a price (coloured against the reference price) and a volume. The host
// hands it ready-made texts; the level count (five, or three) comes from the feature switches. A tap is reported.
class NUV_BuySellFiveRangeView : public platform::ui::View {
    APP_OBJECT(NUV_BuySellFiveRangeView, platform::ui::View)

public:
    std::weak_ptr<NUV_BuySellFiveRangeViewDelegate> nuvBuySellFiveDelegate;
    int buySellType = 0;          // 1: 7-point margins and row spacing computed from the height
    bool bCountMarkLine = false;  // prices at the left margin instead of centred
    bool bShowBottomLine = false; // the bottom line shows from the next layout pass
    std::vector<std::string> sellTitleArray, sellPriceArray, sellCountArray; // index 0 is level 1
    std::vector<std::string> buyTitleArray, buyPriceArray, buyCountArray;
    platform::Color colTitle = platform::Color::blackColor();
    std::optional<platform::Font> fontTitle; // titles; also the row height
    std::optional<platform::Font> fontPrice; // measures prices for centring
    platform::Color colCount = platform::Color::blackColor();
    std::optional<platform::Font> fontCount; // face and size of prices and volumes

    void initWithFrame(const platform::Rect& frame) override;
    void setPriceColor(const platform::Color& up, const platform::Color& under, const platform::Color& equal,
                       double referenceValue);
    platform::Color getPriceDisplayColor(double price) const;
    void handleTapFromRecognizer(platform::ui::GestureRecognizer& recognizer);
    void layoutSubviews() override;
    void drawRect(const platform::Rect& rect) override;

    const std::shared_ptr<platform::ui::View>& bottomLine() const { return bottomLine_; }

protected:
    NUV_BuySellFiveRangeView() = default;

private:
    // One row at height y; a long row moves it (and so the later rows) down.
    void drawRow(const std::vector<std::string>& titles, const std::vector<std::string>& prices,
                 const std::vector<std::string>& counts, size_t index, double& y, double margin,
                 const platform::Rect& rect);

    PriceColors priceColors_;
    std::shared_ptr<platform::ui::View> topLine_;
    std::shared_ptr<platform::ui::View> bottomLine_;
};
