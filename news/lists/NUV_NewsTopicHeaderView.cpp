/*
 * Shows a topic's banner above its guidance text. Creation makes both subviews, setting a model
 * fills them and picks the text colour, and layout divides the current bounds between them, so
 * content and size can change independently.
 */
#include "news/lists/NUV_NewsTopicHeaderView.h"

#include "news/cells/NewsCellLayout.h"
#include "news/data/NUV_NewsNightThemeManager.h"
#include "news/data/NUV_NewsTopic.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

APP_REGISTER_CLASS(NUV_NewsTopicHeaderView);

namespace {
constexpr const char* kBannerPlaceholder = "news_default_img_bg_3";
} // namespace

NUV_NewsTopicHeaderView::NUV_NewsTopicHeaderView() = default;
NUV_NewsTopicHeaderView::~NUV_NewsTopicHeaderView() = default;

void NUV_NewsTopicHeaderView::initWithFrame(const platform::Rect& frame) {
    platform::ui::View::initWithFrame(frame);
    // The subviews exist only from here on; setHeaderModel and layoutSubviews use them unchecked.
    creatSubviews();
}

void NUV_NewsTopicHeaderView::creatSubviews() {
    topImageView_ = platform::ui::ImageView::create(platform::Image::named(kBannerPlaceholder));
    titleLabel_ = platform::ui::Label::create();
    titleLabel_->setFont(platform::Font::systemFont(15));
    // Zero lines means no limit, so long guidance wraps within the label's height.
    titleLabel_->setNumberOfLines(0);
    addSubview(topImageView_);
    addSubview(titleLabel_);
}

// A null model or missing fields give an empty picture address and empty text. The colour is read
// at each call, so setting the same model again picks up a changed night mode.
void NUV_NewsTopicHeaderView::setHeaderModel(const std::shared_ptr<NUV_NewsTopicNewsHeader>& model) {
    headerModel_ = model;
    news_cell_layout::setPicture(topImageView_, model ? model->banner.value_or("") : "", kBannerPlaceholder);
    titleLabel_->setText(model ? model->guidance.value_or("") : "");
    titleLabel_->setTextColor(NUV_NewsNightThemeManager::topicHeaderLabelTextColor());
}

void NUV_NewsTopicHeaderView::layoutSubviews() {
    platform::ui::View::layoutSubviews();
    const auto size = bounds().size;
    // A header 320 wide and 150 high gives the picture 90 and the text the remaining 60, with the
    // text 300 wide after both insets.
    const double pictureHeight = size.height * kPictureShare;
    topImageView_->setFrame(platform::Rect(0, 0, size.width, pictureHeight));
    titleLabel_->setFrame(
        platform::Rect(kTextInset, pictureHeight, size.width - 2 * kTextInset, size.height - pictureHeight));
}
