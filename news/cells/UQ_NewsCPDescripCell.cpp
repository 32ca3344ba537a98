#include "news/cells/UQ_NewsCPDescripCell.h"

#include "foundation/NSString+NUV_Manage.h"
#include "news/cells/NewsCellLayout.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsNightThemeManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "skin/UILabel+UQ_Skin.h"
#include "widgets/DesignScale.h"

#include <algorithm>

UQ_NewsCPDescripCell::UQ_NewsCPDescripCell() = default;
UQ_NewsCPDescripCell::~UQ_NewsCPDescripCell() = default;

void UQ_NewsCPDescripCell::initWithStyle(platform::ui::TableViewCellStyle style,
                                         const std::optional<std::string>& reuseIdentifier) {
    NUV_BaseNewsListCell::initWithStyle(style, reuseIdentifier);
    titleLabel()->setNumberOfLines(2);
    contentLabel()->setNumberOfLines(5);
    contentView()->addSubview(contentDescripView());
    for (auto* label : {&titleLabel(), &contentLabel(), &timeLabel()}) contentDescripView()->addSubview(*label);
}

const std::shared_ptr<platform::ui::View>& UQ_NewsCPDescripCell::contentDescripView() {
    if (!contentDescripView_) contentDescripView_ = platform::ui::View::create();
    return contentDescripView_;
}

void UQ_NewsCPDescripCell::setupWithModel(const std::shared_ptr<NUV_BaseNewsListModel>& model) {
    NUV_BaseNewsListCell::setupWithModel(model);
    titleLabel()->setText(model ? model->title.value_or("") : "");
    contentLabel()->setText(model ? model->descrip.value_or("") : "");
    applyReadTitleColor();
    UQ_Skin::setUq_textColorCollector(
        *contentLabel(), NUV_NewsNightThemeManager::newsContentColorWithReadFlag(model && model->isReaded));
    updateTypeLabelSize();
    setNeedsLayout();
}

void UQ_NewsCPDescripCell::layoutSubviews() {
    NUV_BaseNewsListCell::layoutSubviews();
    platform::Size size = contentView()->bounds().size;
    platform::Size screen = platform::ui::Screen::main().bounds().size;
    double top = screen.width == 414 && screen.height == 736 ? 10 : 7;
    contentDescripView()->setFrame(platform::Rect(15, top, size.width - 30, size.height - top - 13));
    platform::Size box = contentDescripView()->bounds().size;
    double gap = design_scale::scaled(3);
    double timeHeight = NUV_Manage::nuv_stringSize("取高123", timeLabel()->font()).height;
    double timeTop = box.height + design_scale::scaled(5) - timeHeight;
    timeLabel()->setFrame(platform::Rect(0, timeTop, design_scale::scaled(100), timeHeight));
    titleLabel()->setFrame(platform::Rect(0, 0, box.width, news_cell_layout::fittedHeight(*titleLabel(), box.width)));
    double contentTop = titleLabel()->frame().maxY() + gap;
    double contentHeight =
        std::min(news_cell_layout::fittedHeight(*contentLabel(), box.width), std::max(0.0, timeTop - contentTop));
    contentLabel()->setFrame(platform::Rect(0, contentTop, box.width, contentHeight));
}
