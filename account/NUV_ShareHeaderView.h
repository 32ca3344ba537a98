#pragma once

#include "platform/ui/CollectionReusableView.h"

#include <memory>

namespace platform::ui {
class Label;
}

// The share panel's header: "—————— 分享至 ——————" centred. Main thread only.
class NUV_ShareHeaderView : public platform::ui::CollectionReusableView {
    APP_OBJECT(NUV_ShareHeaderView, platform::ui::CollectionReusableView)

public:
    // Six em dashes either side.
    static constexpr const char* kTitle = "—————— 分享至 ——————";

    const std::shared_ptr<platform::ui::Label>& titleLabel();
    void layoutSubviews() override;

protected:
    NUV_ShareHeaderView() = default;
    void initWithFrame(const platform::Rect& frame) override;

private:
    std::shared_ptr<platform::ui::Label> titleLabel_;
};
