#include "news/cells/NUV_NewsCellLeftImage.h"

#include "net/NUV_ServerManager.h"
#include "news/cells/NewsCellLayout.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

NUV_NewsCellLeftImage::NUV_NewsCellLeftImage() = default;
NUV_NewsCellLeftImage::~NUV_NewsCellLeftImage() = default;

void NUV_NewsCellLeftImage::initWithStyle(platform::ui::TableViewCellStyle style,
                                          const std::optional<std::string>& reuseIdentifier) {
    NUV_BaseNewsListCell::initWithStyle(style, reuseIdentifier);
    titleLabel()->setNumberOfLines(2);
    contentView()->addSubview(leftImageView());
    contentView()->addSubview(rightContentView());
    rightContentView()->addSubview(titleLabel());
    rightContentView()->addSubview(timeLabel());
}

const std::shared_ptr<platform::ui::ImageView>& NUV_NewsCellLeftImage::leftImageView() {
    if (!leftImageView_) {
        leftImageView_ = platform::ui::ImageView::create();
        leftImageView_->layer()->setCornerRadius(5);
        leftImageView_->setClipsToBounds(true);
    }
    return leftImageView_;
}

const std::shared_ptr<platform::ui::View>& NUV_NewsCellLeftImage::rightContentView() {
    if (!rightContentView_) rightContentView_ = platform::ui::View::create();
    return rightContentView_;
}

void NUV_NewsCellLeftImage::setupWithModel(const std::shared_ptr<NUV_BaseNewsListModel>& model) {
    NUV_BaseNewsListCell::setupWithModel(model);
    titleLabel()->setText(model ? model->title.value_or("") : "");
    std::string picture = model ? model->imgsrc1.value_or("") : "";
    // The station's address ends with a slash; the picture's path is glued on as it comes.
    std::string url;
    if (!picture.empty())
        url = NUV_ServerManager::serverManager()->getUrlPathWithMainFun(6).value_or("") + "api/news20img" + picture;
    news_cell_layout::setPicture(leftImageView(), url, "news_default_img_bg_2");
    sourceLabel()->setText(model ? model->source.value_or("") : "");
    typeLabel()->setText(newsTypeBadgeText(model ? model->newsType : std::nullopt));
    applyReadTitleColor();
    updateTypeLabelSize();
    setNeedsLayout();
}

void NUV_NewsCellLeftImage::layoutSubviews() {
    NUV_BaseNewsListCell::layoutSubviews();
    platform::Size size = contentView()->bounds().size;
    leftImageView()->setFrame(platform::Rect(15, 10, 75, 47.5));
    double left = leftImageView()->frame().maxX() + 10;
    rightContentView()->setFrame(platform::Rect(left, 10, size.width - 15 - left, size.height - 20));
    platform::Size box = rightContentView()->bounds().size;
    news_cell_layout::placeTitleAtTop(*titleLabel(), *rightContentView());
    news_cell_layout::placeAtBottomRight(*timeLabel(), box.width, box.height);
}
