#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <optional>

namespace platform {
class AttributedString;
class Image;
} // namespace platform

namespace platform::ui {

class ImageView;
class Label;

// The placeholder a table shows over its content while it has no rows: an image above a centred, wrapped title,
// the pair centred in the view. A tap on it runs the tap action.
class EmptyDataSetView : public View {
    APP_OBJECT(EmptyDataSetView, View)

public:
    static constexpr double kTitleMargin = 15;
    static constexpr double kImageTitleSpacing = 11;

    ~EmptyDataSetView() override;
    void initWithFrame(const Rect& frame) override;

    void setContent(const std::shared_ptr<Image>& image, const std::optional<AttributedString>& title);
    const std::shared_ptr<ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    std::function<void()> tapAction;

    void layoutSubviews() override;

protected:
    EmptyDataSetView() = default;
    using View::init;

private:
    std::shared_ptr<ImageView> imageView_;
    std::shared_ptr<Label> titleLabel_;
};

} // namespace platform::ui
