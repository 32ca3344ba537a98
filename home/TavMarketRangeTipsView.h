#pragma once

#include "platform/core/Value.h"
#include "platform/ui/View.h"

#include <memory>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// The market-weather tip of the user centre's account header: one fixed line of white text.
class TavMarketRangeTipsView : public platform::ui::View {
    APP_OBJECT(TavMarketRangeTipsView, platform::ui::View)
public:
    static constexpr const char* kWeatherText = "股市天气：晴";
    static constexpr const char* kWeatherImage = "news_default_img_bg_1.png";

    void initWithFrame(const platform::Rect& frame) override;
    // The tip does not follow the market yet: the text stays as it is.
    void updateMarketWeatherInfo(const platform::Value& info);

    const std::shared_ptr<platform::ui::Label>& weatherInfoLabel();
    // Made when asked for; not shown.
    const std::shared_ptr<platform::ui::ImageView>& weatherImageView();

protected:
    TavMarketRangeTipsView() = default;

private:
    std::shared_ptr<platform::ui::Label> weatherInfoLabel_;
    std::shared_ptr<platform::ui::ImageView> weatherImageView_;
};
