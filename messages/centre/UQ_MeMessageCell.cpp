/*
 * Shows one message as a text label, a time label and a separator whose frames follow from the
 * text. initWithStyle builds the three views; setUpWithModel and setGGWithModel then pass
 * different texts to fill, which turns the server's time into words and asks for a new layout.
 * frames holds the one computation of the positions, and both layoutSubviews and sizeThatFits use
 * it, so the height reported for a width agrees with what is laid out at that width.
 */
#include "messages/centre/UQ_MeMessageCell.h"

#include "foundation/NSDate+NUV_Manage.h"
#include "messages/NUV_MsgServicePushListData.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/Text.h"
#include "platform/ui/Label.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <algorithm>
#include <cstdio>

namespace ui = platform::ui;
using platform::Rect;

namespace {

constexpr double kSide = 15;
constexpr double kTop = 10;
constexpr double kGap = 5;
constexpr double kBottom = 10;
constexpr double kLine = 0.5;

// The server's time texts are read with one formatter for the launch: a formatter is costly to build and the
// lists fill many cells.
struct MessageTimeFormatter {
    platform::DateFormatter formatter{"yyyy-MM-dd HH:mm:ss"};
};

std::shared_ptr<UQ_SkinCollector> colour(const char* key) { return UQ_SkinCollector::colorCollector(key); }

// The longest result fits: 20 characters of number, 9 bytes for the three Chinese characters and
// the terminator make 30 of the 48.
std::string countText(const char* format, int64_t count) {
    char text[48];
    std::snprintf(text, sizeof text, format, static_cast<long>(count));
    return text;
}

} // namespace

void UQ_MeMessageCell::initWithStyle(ui::TableViewCellStyle style, const std::optional<std::string>& reuseIdentifier) {
    ui::TableViewCell::initWithStyle(style, reuseIdentifier);
    setBackgroundColor(platform::Color::clearColor());
    UQ_Skin::setUq_backgroundColorCollector(*contentView(), colour("News_View_Background_Color"));
    setUpWithUIView();
}

void UQ_MeMessageCell::setUpWithUIView() {
    contentView()->addSubview(contentLa());
    contentView()->addSubview(timeLa());
    contentView()->addSubview(bottomLine());
}

const std::shared_ptr<ui::Label>& UQ_MeMessageCell::contentLa() {
    if (!contentLa_) {
        contentLa_ = ui::Label::create();
        // 0 lifts the limit on lines, which lets the row's height in frames grow with the text.
        contentLa_->setNumberOfLines(0);
        contentLa_->setTextAlignment(platform::TextAlignment::Left);
        contentLa_->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", design_scale::scaled(16)));
        UQ_Skin::setUq_textColorCollector(*contentLa_, colour("News_Content_Text_Color_No_Read"));
        contentLa_->setText("测试数据");
    }
    return contentLa_;
}

const std::shared_ptr<ui::Label>& UQ_MeMessageCell::timeLa() {
    if (!timeLa_) {
        timeLa_ = ui::Label::create();
        timeLa_->setTextAlignment(platform::TextAlignment::Right);
        timeLa_->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", design_scale::scaled(14)));
        UQ_Skin::setUq_textColorCollector(*timeLa_, colour("News_Content_Text_Color_No_Read"));
        timeLa_->setText("20分钟前");
    }
    return timeLa_;
}

const std::shared_ptr<ui::View>& UQ_MeMessageCell::bottomLine() {
    if (!bottomLine_) {
        bottomLine_ = ui::View::create();
        UQ_Skin::setUq_backgroundColorCollector(*bottomLine_, colour("News_Color_ListCellSeparator"));
    }
    return bottomLine_;
}

void UQ_MeMessageCell::setUpWithModel(const std::shared_ptr<NUV_MsgServicePushListData>& model) {
    if (model) fill(model->content, model->time);
}

void UQ_MeMessageCell::setGGWithModel(const std::shared_ptr<NUV_MsgServicePushListData>& model) {
    if (model) fill(model->title, model->time);
}

void UQ_MeMessageCell::fill(const std::optional<std::string>& text, const std::optional<std::string>& time) {
    // An absent text is written as "", since a reused cell still holds the one of its former row.
    contentLa()->setText(text.value_or(""));
    timeLa()->setText(setTimeStyleWithString(time));
    setNeedsLayout();
}

std::string UQ_MeMessageCell::setTimeStyleWithString(const std::optional<std::string>& time) {
    if (!time || time->empty()) return "--";
    const auto date = platform::LaunchScope::shared<MessageTimeFormatter>()->formatter.date(*time);
    // *date below is read on the strength of isToday alone, so isToday has to be false for a text
    // that gave no date.
    if (NUV_Manage::isToday(date)) {
        // A server clock ahead of ours gives a time later than now: nothing has passed yet.
        const int64_t seconds = std::max<int64_t>(0, int64_t(platform::Clock::now().secondsSince(*date)));
        // 2700 seconds give 0 hours and read as 45 minutes, 5400 give 1 hour with the half
        // dropped, and anything under 60 reads as 0 minutes.
        const int64_t hours = seconds / 3600;
        if (hours < 1) return countText("%ld分钟前", seconds % 3600 / 60);
        return countText("%ld小时前", hours);
    }
    // The short date: "yy-MM-dd " of the text, in UTF-16 units as the lists count.
    const std::string shortDate = platform::text::length(*time) >= 11 ? platform::text::substring(*time, 2, 9) : *time;
    // A text under 11 units arrives here whole, so "2018-06-12" with its 10 turns into
    // "2018/06/12", century included.
    return platform::text::replacingOccurrences(shortDate, "-", "/");
}

// At width 375, with a text 44 high and a time of 60 x 20, the content is at (15, 10) and 345
// wide, the time at (300, 59), the height 59 + 20 + 10 = 89 and the line at 88.5. The labels are
// read as members because the method is const, so they must have been built by initWithStyle
// before.
UQ_MeMessageCell::Frames UQ_MeMessageCell::frames(double width) const {
    Frames f;
    // Below 30 the two sides alone exceed the width, and the text then gets 0 and not a negative
    // width.
    const double textWidth = std::max(0.0, width - 2 * kSide);
    const double contentHeight = contentLa_->sizeThatFits(platform::Size(textWidth, 0)).height;
    f.content = Rect(kSide, kTop, textWidth, contentHeight);
    const platform::Size time = timeLa_->sizeThatFits(platform::Size());
    const double timeWidth = std::min(time.width, textWidth);
    f.time = Rect(width - kSide - timeWidth, f.content.maxY() + kGap, timeWidth, time.height);
    f.height = f.time.maxY() + kBottom;
    f.line = Rect(kSide, f.height - kLine, textWidth, kLine);
    return f;
}

void UQ_MeMessageCell::layoutSubviews() {
    ui::TableViewCell::layoutSubviews();
    // Read after the base's pass, so that the size is the one it leaves.
    const platform::Size size = contentView()->bounds().size;
    const Frames f = frames(size.width);
    contentLa()->setFrame(f.content);
    timeLa()->setFrame(f.time);
    // The separator keeps to the bottom, whatever height the table gave the row.
    bottomLine()->setFrame(Rect(f.line.origin.x, size.height - kLine, f.line.size.width, kLine));
}

platform::Size UQ_MeMessageCell::sizeThatFits(platform::Size size) const {
    return {size.width, frames(size.width).height};
}
