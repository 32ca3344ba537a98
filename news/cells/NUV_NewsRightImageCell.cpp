#include "news/cells/NUV_NewsRightImageCell.h"

#include "news/cells/NewsCellLayout.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

NUV_NewsRightImageCell::NUV_NewsRightImageCell() = default;
NUV_NewsRightImageCell::~NUV_NewsRightImageCell() = default;

void NUV_NewsRightImageCell::initWithStyle(platform::ui::TableViewCellStyle style,
                                           const std::optional<std::string>& reuseIdentifier) {
    NUV_BaseNewsListCell::initWithStyle(style, reuseIdentifier);
    titleLabel()->setNumberOfLines(2);
    news_cell_layout::styleAsRedTag(*sourceLabel());
    contentView()->addSubview(rightImageView());
    contentView()->addSubview(leftContentView());
    for (auto* label : {&titleLabel(), &timeLabel(), &sourceLabel(), &typeLabel()})
        leftContentView()->addSubview(*label);
}

const std::shared_ptr<platform::ui::View>& NUV_NewsRightImageCell::leftContentView() {
    if (!leftContentView_) leftContentView_ = platform::ui::View::create();
    return leftContentView_;
}

const std::shared_ptr<platform::ui::ImageView>& NUV_NewsRightImageCell::rightImageView() {
    if (!rightImageView_) rightImageView_ = platform::ui::ImageView::create();
    return rightImageView_;
}

void NUV_NewsRightImageCell::setupWithModel(const std::shared_ptr<NUV_BaseNewsListModel>& model) {
    NUV_BaseNewsListCell::setupWithModel(model);
    titleLabel()->setText(model ? model->title.value_or("") : "");
    news_cell_layout::setPicture(rightImageView(), model ? model->imgsrc1.value_or("") : "", "news_default_img_bg_2");
    sourceLabel()->setText(model ? model->source.value_or("") : "");
    typeLabel()->setText(newsTypeBadgeText(model ? model->newsType : std::nullopt));
    applyReadTitleColor();
    updateTypeLabelSize();
    setNeedsLayout();
}

void NUV_NewsRightImageCell::layoutSubviews() {
    NUV_BaseNewsListCell::layoutSubviews();
    platform::Size size = contentView()->bounds().size;
    rightImageView()->setFrame(platform::Rect(size.width - 16 - 90, 10, 90, 65));
    double left = 16;
    leftContentView()->setFrame(
        platform::Rect(left, 10, rightImageView()->frame().minX() - 10 - left, size.height - 20));
    platform::Size box = leftContentView()->bounds().size;
    news_cell_layout::placeTitleAtTop(*titleLabel(), *leftContentView());
    typeLabel()->setFrame(platform::Rect(0, box.height - 18, 30, 18));
    sourceLabel()->setFrame(platform::Rect(typeLabel()->frame().maxX() + 10, box.height - 18, 54, 18));
    news_cell_layout::placeAtBottomRight(*timeLabel(), box.width, box.height);
}
