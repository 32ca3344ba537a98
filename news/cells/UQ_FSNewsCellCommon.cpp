#include "news/cells/UQ_FSNewsCellCommon.h"

#include "news/cells/NewsCellLayout.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "platform/ui/Label.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <algorithm>

UQ_FSNewsCellCommon::UQ_FSNewsCellCommon() = default;
UQ_FSNewsCellCommon::~UQ_FSNewsCellCommon() = default;

void UQ_FSNewsCellCommon::initWithStyle(platform::ui::TableViewCellStyle style,
                                        const std::optional<std::string>& reuseIdentifier) {
    NUV_BaseNewsListCell::initWithStyle(style, reuseIdentifier);
    UQ_Skin::setUq_backgroundColorCollector(
        *contentView(),
        UQ_SkinCollector::skinCollectorWithCollectorKey("HangQing_HS_Cell_background_Color", UQ_SkinResolverTypeColor));
    titleLabel()->setNumberOfLines(2);
    contentView()->addSubview(timeLabel());
    contentView()->addSubview(titleLabel());
    contentView()->addSubview(bottomView());
}

const std::shared_ptr<platform::ui::View>& UQ_FSNewsCellCommon::bottomView() {
    if (!bottomView_) {
        bottomView_ = platform::ui::View::create();
        UQ_Skin::setUq_backgroundColorCollector(
            *bottomView_,
            UQ_SkinCollector::skinCollectorWithCollectorKey("FSKLine_Color_FSTableLine", UQ_SkinResolverTypeColor));
    }
    return bottomView_;
}

void UQ_FSNewsCellCommon::setupWithModel(const std::shared_ptr<NUV_BaseNewsListModel>& model) {
    NUV_BaseNewsListCell::setupWithModel(model);
    titleLabel()->setText(model ? model->title.value_or("") : "");
    applyReadTitleColor();
    titleLabel()->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", design_scale::scaled(15)));
    timeLabel()->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", design_scale::scaled(13)));
    timeLabel()->setTextAlignment(platform::TextAlignment::Right);
    if (timeLabColor) timeLabel()->setTextColor(*timeLabColor);
    updateTypeLabelSize();
    setNeedsLayout();
}

void UQ_FSNewsCellCommon::sourceIsHide(bool hide) { sourceLabel()->setHidden(hide); }

void UQ_FSNewsCellCommon::layoutSubviews() {
    NUV_BaseNewsListCell::layoutSubviews();
    platform::Size size = contentView()->bounds().size;
    double timeHeight = timeLabel()->sizeThatFits(platform::Size()).height;
    timeLabel()->setFrame(platform::Rect(size.width - 10 - 70, (size.height - timeHeight) / 2, 70, timeHeight));
    double titleWidth = std::max(0.0, timeLabel()->frame().minX() - 10 - 10);
    double titleHeight = news_cell_layout::fittedHeight(*titleLabel(), titleWidth);
    titleLabel()->setFrame(platform::Rect(10, (size.height - titleHeight) / 2, titleWidth, titleHeight));
    bottomView()->setFrame(platform::Rect(10, size.height - 1, timeLabel()->frame().maxX() - 10, 1));
}
