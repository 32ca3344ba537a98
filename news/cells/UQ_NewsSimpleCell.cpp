#include "news/cells/UQ_NewsSimpleCell.h"

#include "news/cells/NUV_BaseNewsListCell.h"
#include "news/cells/NewsCellLayout.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "platform/ui/Label.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <algorithm>

UQ_NewsSimpleCell::UQ_NewsSimpleCell() = default;
UQ_NewsSimpleCell::~UQ_NewsSimpleCell() = default;

void UQ_NewsSimpleCell::initWithStyle(platform::ui::TableViewCellStyle style,
                                      const std::optional<std::string>& reuseIdentifier) {
    TableViewCell::initWithStyle(style, reuseIdentifier);
    buildUI();
}

const std::shared_ptr<platform::ui::Label>& UQ_NewsSimpleCell::titleLa() {
    if (!titleLa_) titleLa_ = platform::ui::Label::create();
    return titleLa_;
}

const std::shared_ptr<platform::ui::Label>& UQ_NewsSimpleCell::timeLa() {
    if (!timeLa_) timeLa_ = platform::ui::Label::create();
    return timeLa_;
}

void UQ_NewsSimpleCell::buildUI() {
    setBackgroundColor(platform::Color::clearColor());
    UQ_Skin::setUq_backgroundColorCollector(
        *contentView(), UQ_SkinCollector::skinCollectorWithCollectorKey("HangQing_ZX_Tableview_backgroun_Color",
                                                                        UQ_SkinResolverTypeColor));
    titleLa()->setNumberOfLines(2);
    titleLa()->setTextAlignment(platform::TextAlignment::Left);
    titleLa()->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", design_scale::scaled(15)));
    UQ_Skin::setUq_textColorCollector(*titleLa(), UQ_SkinCollector::skinCollectorWithCollectorKey(
                                                      "FSKLine_FontColor_ZiDuanTitle", UQ_SkinResolverTypeColor));
    timeLa()->setTextAlignment(platform::TextAlignment::Right);
    timeLa()->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", design_scale::scaled(13)));
    UQ_Skin::setUq_textColorCollector(*timeLa(), UQ_SkinCollector::skinCollectorWithCollectorKey(
                                                     "News_FS_Time_Text_Color", UQ_SkinResolverTypeColor));
    contentView()->addSubview(titleLa());
    contentView()->addSubview(timeLa());
}

void UQ_NewsSimpleCell::setupWithModel(const std::shared_ptr<NUV_BaseNewsListModel>& item) {
    model = item;
    titleLa()->setText(item ? item->title.value_or("") : "");
    news_cell_layout::applyTitleColor(*this, *titleLa(), item && item->isReaded, balckGroundMode);
    timeLa()->setText(NUV_BaseNewsListCell::timeText(item ? item->sTime.value_or("") : ""));
    setNeedsLayout();
}

void UQ_NewsSimpleCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    platform::Size size = contentView()->bounds().size;
    double timeWidth = design_scale::scaled(70);
    double timeHeight = timeLa()->sizeThatFits(platform::Size()).height;
    timeLa()->setFrame(platform::Rect(size.width - design_scale::scaled(9) - timeWidth, (size.height - timeHeight) / 2,
                                      timeWidth, timeHeight));
    double left = design_scale::scaled(12);
    double room = std::max(0.0, timeLa()->frame().minX() - design_scale::scaled(10) - left);
    platform::Size title = titleLa()->sizeThatFits(platform::Size(room, 0));
    double titleWidth = std::min(title.width, room);
    titleLa()->setFrame(platform::Rect(left, (size.height - title.height) / 2, titleWidth, title.height));
}
