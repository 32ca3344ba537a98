#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// What a message list shows while it has no messages: the skin's empty picture 103 points from the top with the
// list's text centred under it.
class UQ_MeMessageEmptyView : public platform::ui::View {
    APP_OBJECT(UQ_MeMessageEmptyView, platform::ui::View)

public:
    void initWithFrame(const platform::Rect& frame) override;

    const std::string& titleStr() const { return titleStr_; }
    void setTitleStr(const std::string& title);

    const std::shared_ptr<platform::ui::ImageView>& imageView();
    const std::shared_ptr<platform::ui::Label>& titleLa();

    void layoutSubviews() override;

protected:
    UQ_MeMessageEmptyView() = default;

private:
    void setContentLabel();

    std::string titleStr_;
    std::shared_ptr<platform::ui::ImageView> imageView_;
    std::shared_ptr<platform::ui::Label> titleLa_;
};
