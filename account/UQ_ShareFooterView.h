#pragma once

#include "platform/ui/CollectionReusableView.h"

#include <functional>
#include <memory>

namespace platform::ui {
class Button;
}

// The share panel's footer: the "取消分享" button, which calls the block. Main thread only.
class UQ_ShareFooterView : public platform::ui::CollectionReusableView {
    APP_OBJECT(UQ_ShareFooterView, platform::ui::CollectionReusableView)

public:
    static constexpr const char* kCancelTitle = "取消分享";

    std::function<void()> block;

    const std::shared_ptr<platform::ui::Button>& deleteShare();
    // Calls the block when there is one.
    void deleteButtonAction();
    void layoutSubviews() override;

protected:
    UQ_ShareFooterView() = default;
    void initWithFrame(const platform::Rect& frame) override;

private:
    std::shared_ptr<platform::ui::Button> deleteShare_;
};
