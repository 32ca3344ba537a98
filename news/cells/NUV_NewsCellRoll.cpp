#include "news/cells/NUV_NewsCellRoll.h"

#include "foundation/NSDate+NUV_Manage.h"
#include "foundation/NSString+NUV_Manage.h"
#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "news/cells/NUV_NewsCellRollDelegate.h"
#include "news/cells/NewsCellLayout.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsNightThemeManager.h"
#include "platform/core/Text.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "skin/UIButton+UQ_Skin.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <algorithm>
#include <limits>

namespace {

constexpr double kColumnWidth = 24;
constexpr double kLineWidth = 1.5;
constexpr double kDotTop = 15;
constexpr double kDotSize = 10;
constexpr double kTimeTop = 10;
constexpr double kTimeHeight = 20;
constexpr double kTitleRight = 13;
constexpr double kButtonWidth = 56;
constexpr double kButtonHeight = 20;
constexpr double kButtonRight = 15;
constexpr double kButtonBottom = 5;
// Above the title: the time's top and height; below it: the button and its margin.
constexpr double kAbove = kTimeTop + kTimeHeight;
constexpr double kBelow = kButtonHeight + kButtonBottom;
// The text is measured narrower than the title shows it.
constexpr double kMeasureInset = 62;

// The end rows show the time of day whatever the date.
std::string timeOfDay(const std::string& sTime) {
    return platform::text::length(sTime) >= 11 ? platform::text::substringFrom(sTime, 11) : sTime;
}

} // namespace

NewsTimelineCell::NewsTimelineCell() = default;
NewsTimelineCell::~NewsTimelineCell() = default;

void NewsTimelineCell::initWithStyle(platform::ui::TableViewCellStyle style,
                                     const std::optional<std::string>& reuseIdentifier) {
    NUV_BaseNewsListCell::initWithStyle(style, reuseIdentifier);
    isChoiced = false;
    setupUI();
}

const std::shared_ptr<platform::ui::Button>& NewsTimelineCell::foldButton() {
    if (!foldButton_) foldButton_ = platform::ui::Button::buttonWithType(platform::ui::ButtonType::Custom);
    return foldButton_;
}

const std::shared_ptr<platform::ui::View>& NewsTimelineCell::leftTimeLineView() {
    if (!leftTimeLineView_) leftTimeLineView_ = platform::ui::View::create();
    return leftTimeLineView_;
}

void NewsTimelineCell::setupUI() {
    titleLabel()->setNumberOfLines(0);
    UQ_Skin::setUq_textColorCollector(*titleLabel(), UQ_SkinCollector::skinCollectorWithCollectorKey(
                                                         "News_FontColor_ListCellTitle", UQ_SkinResolverTypeColor));
    // The lists' time grey, which keeps 3:1 on the rows by day and by night.
    timeLabel()->setTextColor(NUV_NewsNightThemeManager::newsTimeColor());
    timeLabel()->setTextAlignment(platform::TextAlignment::Left);

    lineView_ = platform::ui::View::create();
    lineView_->setBackgroundColor(NUV_HexToUIColor::nuv_colorWithHexString("4898F6", 0.15f));
    dotView_ = platform::ui::ImageView::create(platform::Image::named("nuv_news_timeline_icon"));
    leftTimeLineView()->setBackgroundColor(platform::Color::clearColor());
    leftTimeLineView()->addSubview(lineView_);
    leftTimeLineView()->addSubview(dotView_);

    foldButton()->titleLabel()->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 14));
    UQ_Skin::uq_setTitleColorCollector(
        *foldButton(),
        // The selected blue of the lists' segments: the news menu's selected colour is white by day, for its blue
        // bar, and would vanish on the white rows.
        UQ_SkinCollector::skinCollectorWithCollectorKey("HangQing_FontColor_SegmentSel", UQ_SkinResolverTypeColor),
        platform::ui::ControlStateNormal);
    // A tap anywhere on the row goes to the list, which folds the row.
    foldButton()->setUserInteractionEnabled(false);

    contentView()->addSubview(leftTimeLineView());
    contentView()->addSubview(timeLabel());
    contentView()->addSubview(titleLabel());
    contentView()->addSubview(foldButton());
}

std::string NewsTimelineCell::rowTimeText(const std::string& sTime) const {
    auto date = news_cell_layout::parseNewsTime(sTime);
    if (NUV_Manage::isToday(date)) return platform::text::substringFrom(sTime, 11);
    if (platform::text::length(sTime) >= 10) return news_cell_layout::shortDateAndTime(date);
    return timeLabel()->text();
}

std::string UQ_NewsCellRollFirstCell::rowTimeText(const std::string& sTime) const { return timeOfDay(sTime); }

std::string UQ_NewsCellRollLastCell::rowTimeText(const std::string& sTime) const { return timeOfDay(sTime); }

void NewsTimelineCell::setupWithModel(const std::shared_ptr<NUV_BaseNewsListModel>& model) {
    NUV_BaseNewsListCell::setupWithModel(model);
    timeLabel()->setText(rowTimeText(model ? model->sTime.value_or("") : ""));
    titleLabel()->setText(model ? model->title.value_or("") : "");
    news_cell_layout::applyImportantTitleColor(*this);
    // The button shows from a measured 80 points; the title as the row lays it out (as wide as the screen lets it)
    // counts too, so a text the label cuts at 80 points always has it, whatever the measure's own line height.
    const double shown = news_cell_layout::fittedHeight(
        *titleLabel(), platform::ui::Screen::main().bounds().size.width - kColumnWidth - kTitleRight);
    foldButton()->setHidden(std::max(getTextHeight().height, shown) < kFoldHeight);
    newsId = model ? model->newsId : std::nullopt;
    switchStatus_ = model && model->isUnfold;
    isChoiced = switchStatus_;
    updateTypeLabelSize();
}

platform::Size NewsTimelineCell::getTextHeight() const {
    double width = platform::ui::Screen::main().bounds().size.width - kMeasureInset;
    platform::TextAttributes attributes;
    attributes.font = titleLabel()->font();
    return NUV_Manage::nuv_stringSize(titleLabel()->text(), platform::Size(width, std::numeric_limits<float>::max()),
                                      titleLabel()->font(), attributes);
}

void NewsTimelineCell::setFoldTitle() {
    foldButton()->setTitle(isChoiced ? "收起内容" : "查看全部", platform::ui::ControlStateNormal);
}

void NewsTimelineCell::updateTypeLabelSize() {
    double measured = getTextHeight().height;
    titleTiedToButton_ = true;
    titleLimit_ = switchStatus_ ? measured + 15 : kFoldHeight;
    setFoldTitle();
    setNeedsLayout();
}

void NewsTimelineCell::onfoldButtonClick() {
    setFoldTitle();
    double measured = getTextHeight().height;
    titleTiedToButton_ = false;
    if (switchStatus_) {
        titleLimit_ = measured + 15;
        addHeight = measured - kFoldHeight;
    } else {
        titleLimit_ = kFoldHeight;
    }
    setNeedsLayout();
    if (auto delegate = cellRollDelegate.lock()) delegate->updateCellHeight(*this);
}

double NewsTimelineCell::titleHeight(double rowWidth) const {
    return std::min(titleLimit_, news_cell_layout::fittedHeight(*titleLabel(), rowWidth - kColumnWidth - kTitleRight));
}

void NewsTimelineCell::layoutSubviews() {
    NUV_BaseNewsListCell::layoutSubviews();
    platform::Size size = contentView()->bounds().size;
    leftTimeLineView()->setFrame(platform::Rect(0, 0, kColumnWidth, size.height + 1));
    double column = size.height + 1;
    double lineX = (kColumnWidth - kLineWidth) / 2;
    switch (lineSpan()) {
    case LineSpan::Whole: lineView_->setFrame(platform::Rect(lineX, 0, kLineWidth, column)); break;
    case LineSpan::FromDot: lineView_->setFrame(platform::Rect(lineX, kDotTop, kLineWidth, column - kDotTop)); break;
    case LineSpan::ToDot: lineView_->setFrame(platform::Rect(lineX, 0, kLineWidth, kDotTop)); break;
    }
    dotView_->setFrame(platform::Rect((kColumnWidth - kDotSize) / 2, kDotTop, kDotSize, kDotSize));
    timeLabel()->setFrame(platform::Rect(kColumnWidth, kTimeTop, size.width - kColumnWidth, kTimeHeight));
    double titleWidth = size.width - kColumnWidth - kTitleRight;
    double height = titleTiedToButton_ ? std::min(titleLimit_, std::max(0.0, size.height - kAbove - kBelow))
                                       : titleHeight(size.width);
    titleLabel()->setFrame(platform::Rect(kColumnWidth, kAbove, titleWidth, height));
    foldButton()->setFrame(platform::Rect(size.width - kButtonRight - kButtonWidth,
                                          size.height - kButtonBottom - kButtonHeight, kButtonWidth, kButtonHeight));
}

platform::Size NewsTimelineCell::sizeThatFits(platform::Size size) const {
    return {size.width, kAbove + titleHeight(size.width) + kBelow};
}
