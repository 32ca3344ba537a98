#include "charts/NUV_FenBiView.h"
#include "charts/QuotePanelDivider.h"

#include "charts/NUV_FenBiViewDelegate.h"
#include "foundation/NSString+NUV_Manage.h"
#include "foundation/NUV_LocalizedText.h"
#include "platform/core/Text.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "quote.pb.h"
#include "quote_protocol/NFloat.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using platform::Color;
using platform::Font;
using platform::Point;
using platform::Rect;
namespace ui = platform::ui;

namespace {

// Fitting never goes below this size: a view too narrow for any size would otherwise never stop shrinking.
constexpr double kMinimumFontSize = 1;

double textWidth(const std::string& text, const std::optional<Font>& font) {
    return NUV_Manage::nuv_stringSize(text, font).width;
}

std::string tradeTime(int32_t dwTime) {
    const int hhmm = dwTime / 100;
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", hhmm / 100, hhmm % 100);
    return buffer;
}

} // namespace

void NUV_FenBiView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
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

    auto tap = ui::TapGestureRecognizer::create();
    tap->setNumberOfTapsRequired(1);
    tap->addTarget(sharedAs<NUV_FenBiView>(), &NUV_FenBiView::handleTapFromRecognizer);
    addGestureRecognizer(tap);
}

void NUV_FenBiView::setPriceColor(const Color& up, const Color& under, const Color& equal, double referenceValue) {
    priceColors_ = {up, under, equal, referenceValue};
}

Color NUV_FenBiView::getPriceDisplayColor(double price) const { return priceColors_.colorFor(price); }

void NUV_FenBiView::handleTapFromRecognizer(ui::GestureRecognizer& recognizer) {
    auto* tap = dynamic_cast<ui::TapGestureRecognizer*>(&recognizer);
    if (!tap || tap->numberOfTapsRequired() != 1) return;
    if (auto delegate = nuvFenBiViewDelegate.lock()) delegate->clickFenBiView();
}

void NUV_FenBiView::layoutSubviews() {
    View::layoutSubviews();
    bottomLine_->setHidden(!isShowBottomLine);
}

void NUV_FenBiView::drawRect(const Rect&) {
    rectFB_ = bounds();
    const double W = rectFB_.size.width, H = rectFB_.size.height;
    const double u = W / 3;
    const double T = NUV_Manage::nuv_stringSize(std::string("买"), fontPrice).height;
    static const protobuf::stock_tradeDetail_rep kNoTrades;
    const auto& trades = basefsData ? basefsData->tradedetail_data().data_arr() : kNoTrades.data_arr();
    nCurIndex_ = int64_t(trades.size()) - 1;
    const double priceSize = fontPrice ? fontPrice->pointSize() : 0;

    // The drawing colour carries over from the titles to the tip, as the context's fill colour would.
    Color fill = Color::blackColor();
    double y = 7;
    if (isShowTitle) {
        const std::string volumeTitle = NUV_LocalizedText("HQ_GGXQ_Title_CJL");
        fontSize_ = std::max(kMinimumFontSize, priceSize - 2);
        std::optional<Font> titleFont = fontTitle ? std::optional(fontTitle->withSize(fontSize_)) : std::nullopt;
        while (textWidth(volumeTitle, titleFont) > u + 4 && fontSize_ > kMinimumFontSize) {
            fontSize_ = std::max(kMinimumFontSize, fontSize_ - 1);
            titleFont = fontTitle->withSize(fontSize_);
        }
        fill = UQ_SkinCollector::colorCollector("FSKLine_FontColor_BuySellTitle")->uq_color().value_or(fill);
        const std::string timeTitle = NUV_LocalizedText("HQ_GGXQ_FSMX_Time");
        const std::string priceTitle = NUV_LocalizedText("HQ_GGXQ_FSMX_Price");
        NUV_Manage::nuv_drawAtPoint({7, 7}, titleFont, fill, timeTitle);
        NUV_Manage::nuv_drawAtPoint({W / 3 + textWidth(priceTitle, titleFont), 7}, titleFont, fill, priceTitle);
        NUV_Manage::nuv_drawAtPoint({W - 7 - textWidth(volumeTitle, titleFont), 7}, titleFont, fill, volumeTitle);
        y = 7 + T + 7;
    }

    fontSize_ = priceSize;
    const bool suspended = basefsData && basefsData->details_data().bsuspended();
    if (trades.empty() || suspended) {
        const std::string tip = NUV_LocalizedText("HQ_GGXQ_FSMX_Tips");
        NUV_Manage::nuv_drawAtPoint({rectFB_.origin.x + W / 2 - textWidth(tip, fontTitle) / 2, y}, fontTitle, fill,
                                    tip);
        return;
    }

    const double R = T;
    struct Row {
        std::string time, price, volume;
        double priceValue = 0;
        std::string side;
    };
    std::vector<Row> rows;
    rows.reserve(size_t(trades.size()));
    for (const auto& trade : trades) {
        Row row{tradeTime(trade.dwtime()), NFloat::initWithValue(trade.nzjcj())->toString(),
                NFloat::initWithValue(trade.ncjss())->toString(), 0, trade.bcjlb()};
        row.priceValue = platform::text::floatValue(row.price);
        rows.push_back(std::move(row));
    }
    // One size for every row: small enough for the widest time, price or volume of the whole list.
    if (fontCount) {
        for (const Row& row : rows) {
            auto fits = [&] {
                const Font countFont = fontCount->withSize(fontSize_);
                return textWidth(row.volume, countFont) + 10 <= u && textWidth(row.price, countFont) + 10 <= u &&
                       textWidth(row.time, countFont) + 10 <= u;
            };
            while (fontSize_ > kMinimumFontSize && !fits()) fontSize_ = std::max(kMinimumFontSize, fontSize_ - 1);
        }
    }
    const std::optional<Font> rowFont = fontPrice ? std::optional(fontPrice->withSize(fontSize_)) : std::nullopt;
    const std::optional<Font> countFont = fontCount ? std::optional(fontCount->withSize(fontSize_)) : std::nullopt;

    nShowcount_ = 10;
    const double pitch = (H - y - (isShowBottomLine ? 7 : 0) - R) / 9;
    for (int64_t k = 0; k < nShowcount_; ++k, y += pitch) {
        if (nCurIndex_ < 0 || nCurIndex_ >= int64_t(rows.size())) continue;
        const Row& row = rows[size_t(nCurIndex_--)];
        NUV_Manage::nuv_drawAtPoint({7, y}, rowFont, timeColor, row.time);
        NUV_Manage::nuv_drawAtPoint({u + 10, y}, rowFont, getPriceDisplayColor(row.priceValue), row.price);
        const Color sideColor = row.side == "B"   ? priceColors_.up
                                : row.side == "S" ? priceColors_.under
                                                  : priceColors_.equal;
        NUV_Manage::nuv_drawAtPoint({W - textWidth(row.volume, countFont) - 7, y}, countFont, sideColor, row.volume);
    }
}
