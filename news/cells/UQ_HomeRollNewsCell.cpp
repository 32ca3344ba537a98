#include "news/cells/UQ_HomeRollNewsCell.h"

#include "foundation/NSString+UQ_HtmlHandle.h"
#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "news/cells/NewsCellLayout.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "platform/core/Text.h"
#include "platform/ui/Label.h"
#include "skin/NUV_Skin.h"
#include "skin/UILabel+UQ_Skin.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <algorithm>

UQ_HomeRollNewsCell::UQ_HomeRollNewsCell() = default;
UQ_HomeRollNewsCell::~UQ_HomeRollNewsCell() = default;

void UQ_HomeRollNewsCell::initWithStyle(platform::ui::TableViewCellStyle style,
                                        const std::optional<std::string>& reuseIdentifier) {
    NUV_BaseNewsListCell::initWithStyle(style, reuseIdentifier);
    contentView()->addSubview(timeLabel());
    contentView()->addSubview(titleLabel());
    updateUI();
}

void UQ_HomeRollNewsCell::updateUI() {
    if (auto background = NUV_Skin::color("HomeMenu_Color_Background")) contentView()->setBackgroundColor(*background);
    titleLabel()->setNumberOfLines(0);
    auto fontName = NUV_Skin::FontName("FontName_Two");
    titleLabel()->setFont(NUV_FontHandle::nuv_fontWithName(fontName, NUV_Skin::FontSize("FontSize_8")));
    timeLabel()->setFont(NUV_FontHandle::nuv_fontWithName(fontName, NUV_Skin::FontSize("FontSize_6")));
    UQ_Skin::setUq_textColorCollector(*titleLabel(), nullptr);
    titleLabel()->setTextColor(NUV_Skin::color("HomeRollZiXun_Color_Title").value_or(platform::Color::blackColor()));
    timeLabel()->setTextColor(NUV_HexToUIColor::nuv_colorWithHexString("FF3D00"));
    timeLabel()->setTextAlignment(platform::TextAlignment::Left);
}

void UQ_HomeRollNewsCell::setupWithModel(const std::shared_ptr<NUV_BaseNewsListModel>& model) {
    NUV_BaseNewsListCell::setupWithModel(model);
    std::string time = model ? model->sTime.value_or("") : "";
    timeLabel()->setText(platform::text::length(time) <= 10 ? time : platform::text::substringFrom(time, 11));
    titleLabel()->setText(UQ_HtmlHandle::uq_filterHTML(model ? model->title.value_or("") : ""));
    updateUI();
    news_cell_layout::applyImportantTitleColor(*this);
    setNeedsLayout();
}

void UQ_HomeRollNewsCell::layoutSubviews() {
    NUV_BaseNewsListCell::layoutSubviews();
    platform::Size size = contentView()->bounds().size;
    double timeWidth = timeLabel()->sizeThatFits(platform::Size()).width;
    timeLabel()->setFrame(platform::Rect(0, 8, timeWidth, 20));
    double titleWidth = std::max(0.0, size.width - 10);
    titleLabel()->setFrame(platform::Rect(0, timeLabel()->frame().maxY(), titleWidth,
                                          std::min(45.0, news_cell_layout::fittedHeight(*titleLabel(), titleWidth))));
}
