#pragma once

#include "platform/ui/CollectionReusableView.h"

#include <memory>
#include <string>

namespace platform::ui {
class Label;
}

// The section header of the avatar picker: the section's title on the left in PingFang SC Medium 16. Main thread
// only.
class TavAvatarHeaderView : public platform::ui::CollectionReusableView {
    APP_OBJECT(TavAvatarHeaderView, platform::ui::CollectionReusableView)

public:
    static constexpr double kTitleInset = 10;

    std::shared_ptr<platform::ui::Label> titleLabel;

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    void layoutSubviews() override;

protected:
    TavAvatarHeaderView() = default;
    void initWithFrame(const platform::Rect& frame) override;

private:
    std::string title_;
};
