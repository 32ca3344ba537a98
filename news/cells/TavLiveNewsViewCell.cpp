#include "news/cells/TavLiveNewsViewCell.h"

#include "foundation/NSString+NUV_Manage.h"
#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsNightThemeManager.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/Text.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "skin/NUV_Skin.h"
#include "skin/UILabel+UQ_Skin.h"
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
constexpr double kGap = 6;
constexpr double kTitleRight = 10;
constexpr double kButtonWidth = 60;
constexpr double kButtonHeight = 20;
constexpr double kTitleTop = kTimeTop + kTimeHeight + kGap;

// Shared by every row of a launch, measured once.
struct FoldThreshold {
    std::optional<double> value;
};

platform::Color skinColor(const char* key) { return NUV_Skin::color(key).value_or(platform::Color::blackColor()); }

} // namespace

TavLiveNewsViewCell::TavLiveNewsViewCell() = default;
TavLiveNewsViewCell::~TavLiveNewsViewCell() = default;

void TavLiveNewsViewCell::initWithStyle(platform::ui::TableViewCellStyle style,
                                        const std::optional<std::string>& reuseIdentifier) {
    TableViewCell::initWithStyle(style, reuseIdentifier);
    setupUI();
}

void TavLiveNewsViewCell::setupUI() {
    setBackgroundColor(platform::Color::clearColor());
    setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);

    titleLabel_ = platform::ui::Label::create();
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", 16));
    titleLabel_->setTextColor(skinColor("Gen_Label_Text_level1"));
    auto& threshold = platform::LaunchScope::shared<FoldThreshold>()->value;
    if (!threshold) threshold = 3 * titleLabel_->font().lineHeight();

    timeLabel_ = platform::ui::Label::create();
    timeLabel_->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 14));
    timeLabel_->setTextColor(skinColor("Gen_Label_Text_level2"));
    timeLabel_->setTextAlignment(platform::TextAlignment::Left);

    leftTimeLineView_ = platform::ui::View::create();
    leftTimeLineView_->setBackgroundColor(platform::Color::clearColor());
    upLineView = platform::ui::View::create();
    downLineView = platform::ui::View::create();
    for (auto* line : {&upLineView, &downLineView}) {
        (*line)->setBackgroundColor(NUV_HexToUIColor::nuv_colorWithHexString("4D9AF3"));
        leftTimeLineView_->addSubview(*line);
    }
    dotView_ = platform::ui::ImageView::create(platform::Image::named("nuv_news_timeline_icon"));
    leftTimeLineView_->addSubview(dotView_);

    foldButton_ = platform::ui::Button::buttonWithType(platform::ui::ButtonType::Custom);
    foldButton_->titleLabel()->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 14));
    foldButton_->setTitleColor(skinColor("News_SegmentFontColor_Sel"), platform::ui::ControlStateNormal);
    foldButton_->addTarget(std::static_pointer_cast<TavLiveNewsViewCell>(shared_from_this()),
                           &TavLiveNewsViewCell::onfoldButtonClick, platform::ui::ControlEventTouchUpInside);

    contentView()->addSubview(leftTimeLineView_);
    contentView()->addSubview(timeLabel_);
    contentView()->addSubview(titleLabel_);
    contentView()->addSubview(foldButton_);
    setCellType(0);
}

double TavLiveNewsViewCell::foldThreshold() {
    return platform::LaunchScope::shared<FoldThreshold>()->value.value_or(0);
}

void TavLiveNewsViewCell::setCellType(uint64_t type) {
    cellType_ = type;
    if (type > 2) return;
    upLineView->setHidden(type == 0);
    downLineView->setHidden(type == 2);
}

platform::Size TavLiveNewsViewCell::getTextHeight() const {
    double width = platform::ui::Screen::main().bounds().size.width - kColumnWidth - kTitleRight;
    return NUV_Manage::nuv_stringSize(titleLabel_->text(), platform::Size(width, std::numeric_limits<double>::max()),
                                      titleLabel_->font());
}

void TavLiveNewsViewCell::setModel(const std::shared_ptr<NUV_BaseNewsListModel>& model) {
    model_ = model;
    std::string time = model ? model->sTime.value_or("") : "";
    timeLabel_->setText(platform::text::length(time) < 11 ? time : platform::text::substringFrom(time, 11));
    titleLabel_->setText(model ? model->title.value_or("") : "");
    UQ_Skin::setUq_textColorCollector(*titleLabel_,
                                      NUV_NewsNightThemeManager::newsTitleColorWithReadFlag(model && model->isReaded));
    bool unfold = model && model->isUnfold;
    textHeight_ = getTextHeight().height;
    if (textHeight_ > foldThreshold()) {
        foldButton_->setHidden(false);
        titleMaxHeight_ = unfold ? std::nullopt : std::optional<double>(foldThreshold());
        foldButton_->setTitle(unfold ? "收起内容" : "查看全部", platform::ui::ControlStateNormal);
    } else {
        foldButton_->setHidden(true);
        titleMaxHeight_.reset();
    }
    setNeedsLayout();
}

void TavLiveNewsViewCell::onfoldButtonClick() {
    if (moreButtonClickedBlock) moreButtonClickedBlock(indexPath);
}

TavLiveNewsViewCell::Frames TavLiveNewsViewCell::frames() const {
    Frames f;
    f.titleHeight = textHeight_;
    if (titleMaxHeight_) f.titleHeight = std::min(f.titleHeight, *titleMaxHeight_);
    f.buttonHeight = foldButton_->hidden() ? 0 : kButtonHeight;
    return f;
}

void TavLiveNewsViewCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    platform::Size size = contentView()->bounds().size;
    double column = size.height + 1;
    leftTimeLineView_->setFrame(platform::Rect(0, 0, kColumnWidth, column));
    double lineX = (kColumnWidth - kLineWidth) / 2;
    upLineView->setFrame(platform::Rect(lineX, 0, kLineWidth, kDotTop));
    downLineView->setFrame(platform::Rect(lineX, kDotTop, kLineWidth, column - kDotTop));
    dotView_->setFrame(platform::Rect((kColumnWidth - kDotSize) / 2, kDotTop, kDotSize, kDotSize));
    timeLabel_->setFrame(platform::Rect(kColumnWidth, kTimeTop, size.width - kColumnWidth, kTimeHeight));
    auto f = frames();
    double titleWidth = size.width - kColumnWidth - kTitleRight;
    titleLabel_->setFrame(platform::Rect(kColumnWidth, kTitleTop, titleWidth, f.titleHeight));
    foldButton_->setFrame(platform::Rect(kColumnWidth + titleWidth - kButtonWidth, titleLabel_->frame().maxY() + kGap,
                                         kButtonWidth, f.buttonHeight));
}

platform::Size TavLiveNewsViewCell::sizeThatFits(platform::Size size) const {
    auto f = frames();
    return {size.width, kTitleTop + f.titleHeight + kGap + f.buttonHeight + kGap};
}
