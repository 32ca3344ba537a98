#include "charts/NUV_BuySellFiveRangeView.h"
#include "charts/QuotePanelDivider.h"

#include "charts/NUV_BuySellFiveRangeViewDelegate.h"
#include "foundation/NSString+NUV_Manage.h"
#include "platform/core/Text.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SupportFunManager.h"

#include <algorithm>

using platform::Color;
using platform::Font;
using platform::Rect;
namespace ui = platform::ui;

namespace {

// Long rows shrink their price and volume by 2 points, never below this size.
constexpr double kMinimumFontSize = 1;

// The cell's text, or "--" for a missing cell or one whose number is 0.
std::string cellText(const std::vector<std::string>& cells, size_t index) {
    if (index < cells.size() && platform::text::floatValue(cells[index]) != 0) return cells[index];
    return "--";
}

} // namespace

void NUV_BuySellFiveRangeView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    auto tap = ui::TapGestureRecognizer::create();
    tap->setNumberOfTapsRequired(1);
    tap->addTarget(sharedAs<NUV_BuySellFiveRangeView>(), &NUV_BuySellFiveRangeView::handleTapFromRecognizer);
    addGestureRecognizer(tap);

    // Pinned to the left edge and the width, 0.5 high, along the top and the bottom edge.
    const double w = frame.size.width, h = frame.size.height;
    topLine_ = makeQuotePanelDivider();
    topLine_->setFrame({0, 0, w, 0.5});
    topLine_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleBottomMargin);
    addSubview(topLine_);
    bottomLine_ = makeQuotePanelDivider();
    bottomLine_->setFrame({0, h - 0.5, w, 0.5});
    bottomLine_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleTopMargin);
    addSubview(bottomLine_);
}

void NUV_BuySellFiveRangeView::setPriceColor(const Color& up, const Color& under, const Color& equal,
                                             double referenceValue) {
    priceColors_ = {up, under, equal, referenceValue};
}

Color NUV_BuySellFiveRangeView::getPriceDisplayColor(double price) const { return priceColors_.colorFor(price); }

void NUV_BuySellFiveRangeView::handleTapFromRecognizer(ui::GestureRecognizer& recognizer) {
    auto* tap = dynamic_cast<ui::TapGestureRecognizer*>(&recognizer);
    if (!tap || tap->numberOfTapsRequired() != 1) return;
    if (auto delegate = nuvBuySellFiveDelegate.lock()) delegate->clickBuySellFiveRangeView();
}

void NUV_BuySellFiveRangeView::layoutSubviews() {
    View::layoutSubviews();
    bottomLine_->setHidden(!bShowBottomLine);
}

void NUV_BuySellFiveRangeView::drawRect(const Rect& rect) {
    const double Hv = bounds().size.height;
    double m = 0, t = 0, g = 0;
    if (buySellType == 1) {
        m = 7;
        t = NUV_Manage::nuv_stringSize(std::string("--"), fontTitle).height;
        g = (Hv - 10 * t) / 11.5;
    }
    const bool threeLevels = NUV_SupportFunManager::shareInstance()->nBuySellRangeCount == 3;
    double y = g, s = g;
    if (threeLevels) {
        y = rect.size.height / 11 + g;
        s = rect.size.height / 18 + g;
    }
    const double pitch = t + s;

    auto rowsOf = [&](const std::vector<std::string>& titles) {
        return threeLevels ? std::min<size_t>(titles.size(), 3) : titles.size();
    };
    for (size_t i = rowsOf(sellTitleArray); i-- > 0; y += pitch)
        drawRow(sellTitleArray, sellPriceArray, sellCountArray, i, y, m, rect);
    y += 1.5 * s;
    const size_t buys = rowsOf(buyTitleArray);
    for (size_t j = 0; j < buys; ++j, y += pitch) drawRow(buyTitleArray, buyPriceArray, buyCountArray, j, y, m, rect);
}

void NUV_BuySellFiveRangeView::drawRow(const std::vector<std::string>& titles, const std::vector<std::string>& prices,
                                       const std::vector<std::string>& counts, size_t index, double& y, double margin,
                                       const Rect& rect) {
    NUV_Manage::nuv_drawAtPoint({margin, y}, fontTitle, colTitle, titles[index]);
    const std::string price = cellText(prices, index);
    const double priceValue = price == "--" ? 0 : platform::text::floatValue(price);
    const double priceX =
        bCountMarkLine ? margin : (bounds().size.width - NUV_Manage::nuv_stringSize(price, fontPrice).width) / 2;
    const std::string count = cellText(counts, index);
    // Ten characters or more do not fit the row's two columns: its texts get smaller and sit a point lower, within
    // the row. The rows below keep their places: were each such row to push the later ones down, a book of long
    // prices (Hong Kong's three decimals) would run its last rows out of the panel.
    double size = fontCount ? fontCount->pointSize() : 0;
    double textY = y;
    if (platform::text::length(price) + platform::text::length(count) >= 10) {
        size = std::max(kMinimumFontSize, size - 2);
        textY += 1;
    }
    const std::optional<Font> font = fontCount ? std::optional(fontCount->withSize(size)) : std::nullopt;
    NUV_Manage::nuv_drawAtPoint({priceX, textY}, font, getPriceDisplayColor(priceValue), price);
    NUV_Manage::nuv_drawAtPoint({rect.size.width - margin - NUV_Manage::nuv_stringSize(count, font).width, textY}, font,
                                colCount, count);
}
