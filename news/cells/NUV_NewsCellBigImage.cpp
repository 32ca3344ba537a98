#include "news/cells/NUV_NewsCellBigImage.h"

#include "news/cells/NewsCellLayout.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {
constexpr double kSide = 17;
} // namespace

NUV_NewsCellBigImage::NUV_NewsCellBigImage() = default;
NUV_NewsCellBigImage::~NUV_NewsCellBigImage() = default;

void NUV_NewsCellBigImage::initWithStyle(platform::ui::TableViewCellStyle style,
                                         const std::optional<std::string>& reuseIdentifier) {
    NUV_BaseNewsListCell::initWithStyle(style, reuseIdentifier);
    titleLabel()->setNumberOfLines(1);
    contentView()->addSubview(titleLabel());
    contentView()->addSubview(timeLabel());
    contentView()->addSubview(bigImageView());
    contentView()->addSubview(sourceLabel());
}

const std::shared_ptr<platform::ui::ImageView>& NUV_NewsCellBigImage::bigImageView() {
    if (!bigImageView_) bigImageView_ = platform::ui::ImageView::create();
    return bigImageView_;
}

void NUV_NewsCellBigImage::setupWithModel(const std::shared_ptr<NUV_BaseNewsListModel>& model) {
    NUV_BaseNewsListCell::setupWithModel(model);
    titleLabel()->setText(model ? model->title.value_or("") : "");
    news_cell_layout::setPicture(bigImageView(), model ? model->imgsrc1.value_or("") : "", "news_default_img_bg_3");
    sourceLabel()->setText(model ? model->source.value_or("") : "");
    applyReadTitleColor();
    updateTypeLabelSize();
    setNeedsLayout();
}

void NUV_NewsCellBigImage::layoutSubviews() {
    NUV_BaseNewsListCell::layoutSubviews();
    platform::Size size = contentView()->bounds().size;
    double width = size.width - 2 * kSide;
    titleLabel()->setFrame(platform::Rect(kSide, 10, width, 20));
    // 10 + 20 + 10 above the picture, 10 + 15 + 10 below it.
    bigImageView()->setFrame(platform::Rect(kSide, 40, width, size.height - 75));
    double sourceWidth = sourceLabel()->sizeThatFits(platform::Size()).width;
    sourceLabel()->setFrame(platform::Rect(kSide, size.height - 10 - 15, sourceWidth, 15));
    news_cell_layout::placeAtBottomRight(*timeLabel(), size.width - kSide, size.height - 10);
}
