#pragma once

#include "platform/core/Value.h"
#include "widgets/TavRollingStripBaseView.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui
namespace protobuf {
class stock_details_data;
}

// One index of the rolling notice: name, last price, change and change ratio, coloured by the change's sign, and an
// arrow. Empty until the first quote record arrives. Main thread only.
class TavIndicatorStripView : public TavRollingStripBaseView {
    APP_OBJECT(TavIndicatorStripView, TavRollingStripBaseView)
public:
    static constexpr const char* kNameColor = "Gen_Label_Text_level2";
    static constexpr const char* kFirstPriceColor = "FF484A";

    void initWithInfo(const platform::Value& info, const platform::Rect& frame);
    void updateIndicatorWith(const protobuf::stock_details_data& record);
    // Shows "stockName" and keeps "stockCode", each only when present.
    void setMarketValueWithInfo(const platform::Value& info);
    // The strip's own action on its background button: the notice view adds the one that counts.
    void onTitleHeaderClick() {}

    const std::shared_ptr<platform::ui::Button>& bgButton();

    std::shared_ptr<platform::ui::Label> nameLabel;
    std::shared_ptr<platform::ui::Label> priceLabel;
    std::shared_ptr<platform::ui::Label> incrementLabel;
    std::shared_ptr<platform::ui::Label> rangeLabel;
    std::shared_ptr<platform::ui::ImageView> arrowImage;
    std::string stockCode;

protected:
    TavIndicatorStripView() = default;
    using TavRollingStripBaseView::init;
    void init(const platform::Value& info, const platform::Rect& frame) { initWithInfo(info, frame); }

private:
    std::shared_ptr<platform::ui::Button> bgButton_;
};
