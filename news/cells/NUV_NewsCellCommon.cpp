#include "news/cells/NUV_NewsCellCommon.h"

#include "news/cells/NewsCellLayout.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "platform/ui/Label.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"

#include <algorithm>

namespace {
constexpr double kSide = 15;
constexpr double kTop = 10;
constexpr double kTitleTimeGap = 5;
constexpr double kBottom = 15;
} // namespace

NUV_NewsCellCommon::NUV_NewsCellCommon() = default;
NUV_NewsCellCommon::~NUV_NewsCellCommon() = default;

void NUV_NewsCellCommon::initWithStyle(platform::ui::TableViewCellStyle style,
                                       const std::optional<std::string>& reuseIdentifier) {
    NUV_BaseNewsListCell::initWithStyle(style, reuseIdentifier);
    buildUI();
}

const std::shared_ptr<platform::ui::View>& NUV_NewsCellCommon::bottomView() {
    if (!bottomView_) {
        bottomView_ = platform::ui::View::create();
        UQ_Skin::setUq_backgroundColorCollector(
            *bottomView_,
            UQ_SkinCollector::skinCollectorWithCollectorKey("News_List_SeparatorLine_Color", UQ_SkinResolverTypeColor));
    }
    return bottomView_;
}

void NUV_NewsCellCommon::buildUI() {
    titleLabel()->setNumberOfLines(2);
    contentView()->addSubview(titleLabel());
    contentView()->addSubview(timeLabel());
    contentView()->addSubview(bottomView());
}

void NUV_NewsCellCommon::setupWithModel(const std::shared_ptr<NUV_BaseNewsListModel>& model) {
    NUV_BaseNewsListCell::setupWithModel(model);
    titleLabel()->setText(model ? model->title.value_or("") : "");
    news_cell_layout::applyTitleColor(*this, *titleLabel(), model && model->isReaded, balckGroundMode);
    updateTypeLabelSize();
    setNeedsLayout();
}

void NUV_NewsCellCommon::sourceIsHide(bool hide) { sourceLabel()->setHidden(hide); }

platform::Size NUV_NewsCellCommon::titleSize(double rowWidth) const {
    double width = std::max(0.0, rowWidth - 2 * kSide);
    return {width, titleLabel()->sizeThatFits(platform::Size(width, 0)).height};
}

void NUV_NewsCellCommon::layoutSubviews() {
    NUV_BaseNewsListCell::layoutSubviews();
    platform::Size size = contentView()->bounds().size;
    auto title = titleSize(size.width);
    titleLabel()->setFrame(platform::Rect(kSide, kTop, title.width, title.height));
    platform::Size time = timeLabel()->sizeThatFits(platform::Size());
    timeLabel()->setFrame(
        platform::Rect(size.width - kSide - time.width, kTop + title.height + kTitleTimeGap, time.width, time.height));
    bottomView()->setFrame(platform::Rect(kSide, size.height - 1, title.width, 1));
}

platform::Size NUV_NewsCellCommon::sizeThatFits(platform::Size size) const {
    double time = timeLabel()->sizeThatFits(platform::Size()).height;
    return {size.width, kTop + titleSize(size.width).height + kTitleTimeGap + time + kBottom};
}
