#include "news/cells/NUV_NewsCellTopic.h"

#include "net/NUV_ServerManager.h"
#include "news/cells/NewsCellLayout.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

NUV_NewsCellTopic::NUV_NewsCellTopic() = default;
NUV_NewsCellTopic::~NUV_NewsCellTopic() = default;

void NUV_NewsCellTopic::initWithStyle(platform::ui::TableViewCellStyle style,
                                      const std::optional<std::string>& reuseIdentifier) {
    NUV_BaseNewsListCell::initWithStyle(style, reuseIdentifier);
    titleLabel()->setNumberOfLines(2);
    contentView()->addSubview(leftImageView());
    contentView()->addSubview(rightContentView());
    for (auto* label : {&titleLabel(), &timeLabel(), &sourceLabel(), &typeLabel()})
        rightContentView()->addSubview(*label);
}

const std::shared_ptr<platform::ui::ImageView>& NUV_NewsCellTopic::leftImageView() {
    if (!leftImageView_) leftImageView_ = platform::ui::ImageView::create();
    return leftImageView_;
}

const std::shared_ptr<platform::ui::View>& NUV_NewsCellTopic::rightContentView() {
    if (!rightContentView_) rightContentView_ = platform::ui::View::create();
    return rightContentView_;
}

void NUV_NewsCellTopic::setTopicModel(const std::shared_ptr<NUV_BaseNewsListModel>& model) {
    setupWithModel(model);
    topicModel_ = model;
    titleLabel()->setText(model ? model->title.value_or("") : "");
    std::string picture = model ? model->imgsrc1.value_or("") : "";
    // A path without a scheme lies below the news station's pictures, as the left-picture rows join it.
    if (!picture.empty() && picture.front() == '/')
        picture = NUV_ServerManager::serverManager()->getUrlPathWithMainFun(6).value_or("") + "api/news20img" + picture;
    news_cell_layout::setPicture(leftImageView(), picture, "news_default_img_bg_2");
    sourceLabel()->setText(model ? model->source.value_or("") : "");
    typeLabel()->setText(newsTypeBadgeText(model ? model->newsType : std::nullopt));
    applyReadTitleColor();
    if (model && model->newsType == "2") timeLabel()->setText("");
    updateTypeLabelSize();
    setNeedsLayout();
}

void NUV_NewsCellTopic::layoutSubviews() {
    NUV_BaseNewsListCell::layoutSubviews();
    platform::Size size = contentView()->bounds().size;
    leftImageView()->setFrame(platform::Rect(16, 10, 75, 65));
    double left = leftImageView()->frame().maxX() + 10;
    rightContentView()->setFrame(platform::Rect(left, 10, size.width - 16 - left, size.height - 20));
    platform::Size box = rightContentView()->bounds().size;
    news_cell_layout::placeTitleAtTop(*titleLabel(), *rightContentView());
    news_cell_layout::placeAtBottomRight(*timeLabel(), box.width, box.height);
    // The badge keeps its place whether or not a time shows.
    typeLabel()->setFrame(platform::Rect(box.width - 35 - 30, box.height - 18, 30, 18));
    platform::Size source = sourceLabel()->sizeThatFits(platform::Size());
    sourceLabel()->setFrame(platform::Rect(0, box.height - source.height, source.width, source.height));
}
