#pragma once

#include "platform/core/Value.h"
#include "widgets/TavRollingStripBaseView.h"

#include <memory>

namespace platform::ui {
class Button;
class ImageView;
} // namespace platform::ui
class TavMarqueeTextLabel;

// One bulletin of the rolling notice: an icon, the bulletin's "content" in a line that scrolls sideways when it is
// too long, and an arrow. Main thread only.
class TavBulletinStripView : public TavRollingStripBaseView {
    APP_OBJECT(TavBulletinStripView, TavRollingStripBaseView)
public:
    static constexpr const char* kIcon = "Notice_icon";
    static constexpr const char* kTextColor = "Gen_Label_Text_level2";

    void initWithInfo(const platform::Value& info, const platform::Rect& frame);
    void onTitleHeaderClick() {}

    const std::shared_ptr<platform::ui::Button>& bgButton();

    std::shared_ptr<platform::ui::ImageView> imageView;
    std::shared_ptr<TavMarqueeTextLabel> messageLabel;
    std::shared_ptr<platform::ui::ImageView> arrowImage;

protected:
    TavBulletinStripView() = default;
    using TavRollingStripBaseView::init;
    void init(const platform::Value& info, const platform::Rect& frame) { initWithInfo(info, frame); }

private:
    std::shared_ptr<platform::ui::Button> bgButton_;
};
