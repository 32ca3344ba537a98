/*
 * Builds the picture and message shown in place of an empty list. Creation stores the type and the
 * callback, then lays out both subviews from the frame, so a later change of type or size does not
 * alter what is shown.
 */
#include "news/lists/NUV_SelfStockPlaceHolderView.h"

#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double kImageSize = 100;
// The picture's centre sits this far above the view's.
constexpr double kImageRise = 100;
constexpr double kTextGap = 50;
constexpr double kTextHeight = 30;

} // namespace

NUV_SelfStockPlaceHolderView::NUV_SelfStockPlaceHolderView() = default;
NUV_SelfStockPlaceHolderView::~NUV_SelfStockPlaceHolderView() = default;

void NUV_SelfStockPlaceHolderView::initWithFrame(const platform::Rect& frame, int64_t type,
                                                 std::function<void()> reloadBlock) {
    View::initWithFrame(frame);
    // Stored before sharedInit, which reads the type to choose the text.
    holderType = type;
    reloadButtonClickBlock = std::move(reloadBlock);
    sharedInit();
}

// Type 2 has no case of its own and takes the default, as does an unknown type.
std::string NUV_SelfStockPlaceHolderView::textForHolderType(int64_t type) {
    switch (type) {
    case 1: return "您暂无自选资讯";
    case 3: return "您暂无收藏记录";
    default: return "暂无资讯内容哦~";
    }
}

// Placed once, from the frame at creation.
void NUV_SelfStockPlaceHolderView::sharedInit() {
    setBackgroundColor(platform::Color::clearColor());
    setContentMode(platform::ui::ContentMode::Top);
    auto size = frame().size;
    emptyOverlayImageView = platform::ui::ImageView::create(platform::Image::named("hangqing_zixuan_editorEmpty"));
    // In a view of 320 by 480 the picture starts at x 110 and y 90 and ends at 190; the text
    // follows 50 lower, from 240 to 270.
    emptyOverlayImageView->setFrame(platform::Rect(
        size.width / 2 - kImageSize / 2, size.height / 2 - kImageRise - kImageSize / 2, kImageSize, kImageSize));
    addSubview(emptyOverlayImageView);
    textLabel_ = platform::ui::Label::create();
    textLabel_->setFrame(platform::Rect(0, emptyOverlayImageView->frame().maxY() + kTextGap, size.width, kTextHeight));
    textLabel_->setText(textForHolderType(holderType));
    textLabel_->setFont(platform::Font::boldSystemFont(15));
    textLabel_->setTextColor(platform::Color::grayColor());
    textLabel_->setTextAlignment(platform::TextAlignment::Center);
    textLabel_->setNumberOfLines(4);
    textLabel_->setBackgroundColor(platform::Color::clearColor());
    addSubview(textLabel_);
}
