#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui

// What the watch-list screen shows over its list while the watch-list holds no stock: a picture, a line of text
// and an add button whose action the owner sets. Every distance scales with the screen width, narrower screens
// included. No background of its own. Main thread only.
class UQ_ZiXuanEmptyView : public platform::ui::View {
    APP_OBJECT(UQ_ZiXuanEmptyView, platform::ui::View)

public:
    const std::shared_ptr<platform::ui::ImageView>& topImage();
    const std::shared_ptr<platform::ui::Label>& contentLb();
    const std::shared_ptr<platform::ui::Button>& addButton();

    void layoutSubviews() override;

protected:
    UQ_ZiXuanEmptyView() = default;
    void initWithFrame(const platform::Rect& frame) override;

private:
    void setAutoLayoutFrame();

    std::shared_ptr<platform::ui::ImageView> topImage_;
    std::shared_ptr<platform::ui::Label> contentLb_;
    std::shared_ptr<platform::ui::Button> addButton_;
};
