#pragma once

#include "platform/ui/Control.h"

#include <functional>
#include <memory>

namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui

// The white placeholder a screen shows over content that failed to load: a picture, a title and a hint,
// centred as one group; a tap anywhere on it runs the reload block. The screen keeps it and shows it again
// after a later failure.
class NUV_NetRelaodPlaceHolderView : public platform::ui::Control {
    APP_OBJECT(NUV_NetRelaodPlaceHolderView, platform::ui::Control)

public:
    using Block = std::function<void()>;

    void setup();
    void configure();
    void layoutSubviews() override;
    void showInView(platform::ui::View& view);
    void dismiss();
    void reloadButtonClicked();

    // Made and added on first access.
    const std::shared_ptr<platform::ui::ImageView>& nowifiImgView();
    const std::shared_ptr<platform::ui::Label>& lb();
    const std::shared_ptr<platform::ui::Button>& bt();
    void setNowifiImgView(const std::shared_ptr<platform::ui::ImageView>& view) { nowifiImgView_ = view; }
    void setLb(const std::shared_ptr<platform::ui::Label>& label) { lb_ = label; }
    void setBt(const std::shared_ptr<platform::ui::Button>& button) { bt_ = button; }
    const Block& reloadButtonClickBlock() const { return reloadButtonClickBlock_; }
    void setReloadButtonClickBlock(Block block) { reloadButtonClickBlock_ = std::move(block); }

protected:
    NUV_NetRelaodPlaceHolderView() = default;
    // create(frame, reloadBlock): the placeholder of that frame with the block.
    void init(const platform::Rect& frame, Block reloadBlock);

private:
    std::shared_ptr<platform::ui::ImageView> nowifiImgView_;
    std::shared_ptr<platform::ui::Label> lb_;
    std::shared_ptr<platform::ui::Button> bt_;
    Block reloadButtonClickBlock_;
};
