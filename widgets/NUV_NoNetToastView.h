#pragma once

#include "platform/ui/Button.h"

#include <functional>
#include <memory>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// The orange bar a screen lays over its top while the network cannot be reached: a line of text and an arrow,
// full screen width and 40 points high; a tap runs the block (the news screens open the system settings).
class NUV_NoNetToastView : public platform::ui::Button {
    APP_OBJECT(NUV_NoNetToastView, platform::ui::Button)

public:
    using Block = std::function<void()>;

    static constexpr double kHeight = 40;

    void setupUI();
    void onButtonClick();
    const Block& tBlock() const { return tBlock_; }
    void setTBlock(Block block) { tBlock_ = std::move(block); }

    const std::shared_ptr<platform::ui::Label>& textLabel() const { return label_; }
    const std::shared_ptr<platform::ui::ImageView>& arrowView() const { return arrow_; }

protected:
    NUV_NoNetToastView() = default;
    // create(block): the bar at (0, 0, main screen width, 40) with the block.
    void init(Block block);

private:
    Block tBlock_;
    std::shared_ptr<platform::ui::Label> label_;
    std::shared_ptr<platform::ui::ImageView> arrow_;
};
