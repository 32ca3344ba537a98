#pragma once

#include "charts/PriceColors.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>

namespace protobuf {
class stock_united_rep;
}
namespace platform::ui {
class GestureRecognizer;
}
class NUV_FenBiViewDelegate;

// The tick list beside the time-sharing chart: the ten latest trades, newest on top, as time, price (coloured
// against the reference price) and volume (coloured by the trade's side), under an optional title row. Every draw
// fits one font size to the widest text of the whole trade list. The host sets the fonts, colours and reply and
// asks for a redraw; a tap is reported to it.
class NUV_FenBiView : public platform::ui::View {
    APP_OBJECT(NUV_FenBiView, platform::ui::View)

public:
    std::weak_ptr<NUV_FenBiViewDelegate> nuvFenBiViewDelegate;
    std::shared_ptr<protobuf::stock_united_rep> basefsData;
    std::optional<platform::Font> fontTitle; // titles and the empty-list tip
    std::optional<platform::Font> fontPrice; // time and price; its size is where the fitting starts
    std::optional<platform::Font> fontCount; // volume, and the face every width is measured in
    platform::Color timeColor = platform::Color::blackColor();
    bool isShowTitle = false;
    bool isShowBottomLine = false;                              // the bottom line shows from the next layout pass
    platform::Color colorTitle = platform::Color::blackColor(); // kept; the titles take their skin colour
    int fsViewType = 0;

    void initWithFrame(const platform::Rect& frame) override;
    void setPriceColor(const platform::Color& up, const platform::Color& under, const platform::Color& equal,
                       double referenceValue);
    platform::Color getPriceDisplayColor(double price) const;
    void handleTapFromRecognizer(platform::ui::GestureRecognizer& recognizer);
    void layoutSubviews() override;
    void drawRect(const platform::Rect& rect) override;

    // The size the last draw fitted the rows to.
    double fontSize() const { return fontSize_; }
    const std::shared_ptr<platform::ui::View>& bottomLine() const { return bottomLine_; }

protected:
    NUV_FenBiView() = default;

private:
    PriceColors priceColors_;
    platform::Rect rectFB_;
    int64_t nShowcount_ = 0;
    int64_t nCurIndex_ = 0;
    double fontSize_ = 0;
    std::shared_ptr<platform::ui::View> topLine_;
    std::shared_ptr<platform::ui::View> bottomLine_;
};
