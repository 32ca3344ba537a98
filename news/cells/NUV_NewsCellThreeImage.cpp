#include "news/cells/NUV_NewsCellThreeImage.h"

#include "news/cells/NewsCellLayout.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {
constexpr double kSide = 17;
constexpr double kGap = 10;
} // namespace

NUV_NewsCellThreeImage::NUV_NewsCellThreeImage() = default;
NUV_NewsCellThreeImage::~NUV_NewsCellThreeImage() = default;

void NUV_NewsCellThreeImage::initWithStyle(platform::ui::TableViewCellStyle style,
                                           const std::optional<std::string>& reuseIdentifier) {
    NUV_BaseNewsListCell::initWithStyle(style, reuseIdentifier);
    titleLabel()->setNumberOfLines(1);
    contentView()->addSubview(titleLabel());
    contentView()->addSubview(timeLabel());
    contentView()->addSubview(imageContentView());
    for (auto* view : {&imageView1(), &imageView2(), &imageView3()}) imageContentView()->addSubview(*view);
    contentView()->addSubview(sourceLabel());
}

const std::shared_ptr<platform::ui::View>& NUV_NewsCellThreeImage::imageContentView() {
    if (!imageContentView_) imageContentView_ = platform::ui::View::create();
    return imageContentView_;
}

const std::shared_ptr<platform::ui::ImageView>& NUV_NewsCellThreeImage::imageView1() {
    if (!imageViews_[0]) imageViews_[0] = platform::ui::ImageView::create();
    return imageViews_[0];
}

const std::shared_ptr<platform::ui::ImageView>& NUV_NewsCellThreeImage::imageView2() {
    if (!imageViews_[1]) imageViews_[1] = platform::ui::ImageView::create();
    return imageViews_[1];
}

const std::shared_ptr<platform::ui::ImageView>& NUV_NewsCellThreeImage::imageView3() {
    if (!imageViews_[2]) imageViews_[2] = platform::ui::ImageView::create();
    return imageViews_[2];
}

void NUV_NewsCellThreeImage::setupWithModel(const std::shared_ptr<NUV_BaseNewsListModel>& model) {
    NUV_BaseNewsListCell::setupWithModel(model);
    titleLabel()->setText(model ? model->title.value_or("") : "");
    std::string pictures[] = {model ? model->imgsrc1.value_or("") : "", model ? model->imgsrc2.value_or("") : "",
                              model ? model->imgsrc3.value_or("") : ""};
    for (size_t i = 0; i < 3; ++i) news_cell_layout::setPicture(imageViews_[i], pictures[i], "news_default_img_bg_1");
    sourceLabel()->setText(model ? model->source.value_or("") : "");
    news_cell_layout::styleAsRedTag(*sourceLabel());
    applyReadTitleColor();
    setNeedsLayout();
}

void NUV_NewsCellThreeImage::layoutSubviews() {
    NUV_BaseNewsListCell::layoutSubviews();
    platform::Size size = contentView()->bounds().size;
    double width = size.width - 2 * kSide;
    titleLabel()->setFrame(platform::Rect(kSide, 10, width, 20));
    // 10 + 20 + 10 above the pictures, 10 + 18 + 10 below them.
    imageContentView()->setFrame(platform::Rect(kSide, 40, width, size.height - 78));
    double pictureWidth = (width - 2 * kGap) / 3;
    double pictureHeight = imageContentView()->bounds().size.height;
    for (size_t i = 0; i < 3; ++i)
        imageViews_[i]->setFrame(
            platform::Rect(static_cast<double>(i) * (pictureWidth + kGap), 0, pictureWidth, pictureHeight));
    sourceLabel()->setFrame(platform::Rect(kSide, size.height - 10 - 18, 54, 18));
    news_cell_layout::placeAtBottomRight(*timeLabel(), size.width - kSide, size.height - 10);
}
