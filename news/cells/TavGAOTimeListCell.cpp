#include "news/cells/TavGAOTimeListCell.h"

#include "foundation/NSDate+NUV_Manage.h"
#include "foundation/NUV_LocalizedText.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "platform/ui/Label.h"
#include "skin/NUV_Skin.h"

#include <algorithm>

namespace {
constexpr double kSide = 15;
constexpr double kTop = 10;
constexpr double kBelowTitle = 5;
constexpr double kBottom = 10;
constexpr double kSourceTypeGap = 15;

platform::Size oneLine(const platform::ui::Label& label) { return label.sizeThatFits(platform::Size()); }

// The feed's texts keep the line feeds and runs of spaces of their markup; in a two-line row they would end the first
// line early and leave the second a lone ellipsis. One space stands for each run, so the text flows over both lines.
std::string flowing(const std::string& text) {
    std::string out;
    bool space = false;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            space = true;
            continue;
        }
        if (space && !out.empty()) out += ' ';
        space = false;
        out += c;
    }
    return out;
}
} // namespace

void TavGAOTimeListCell::initWithStyle(platform::ui::TableViewCellStyle style,
                                       const std::optional<std::string>& reuseIdentifier) {
    NUV_BaseNewsListCell::initWithStyle(style, reuseIdentifier);
    buildUI();
}

void TavGAOTimeListCell::buildUI() {
    titleLabel()->setNumberOfLines(2);
    contentView()->addSubview(titleLabel());
    contentView()->addSubview(timeLabel());
    contentView()->addSubview(sourceLabel());
    contentView()->addSubview(typeLabel());
    setttingViewAtuoLayout();
}

// The title at the top between the side margins; time (right) and source (left) 5 below it and 10 above the
// bottom; the type beside the source. Frames follow the row's size at every layout.
void TavGAOTimeListCell::setttingViewAtuoLayout() { setNeedsLayout(); }

void TavGAOTimeListCell::layoutSubviews() {
    NUV_BaseNewsListCell::layoutSubviews();
    const platform::Size size = contentView()->bounds().size;
    const double width = std::max(0.0, size.width - 2 * kSide);
    const double titleHeight = titleLabel()->sizeThatFits(platform::Size(width, 0)).height;
    titleLabel()->setFrame({kSide, kTop, width, titleHeight});
    const double top = kTop + titleHeight + kBelowTitle;
    const double height = std::max(0.0, size.height - kBottom - top);
    const auto time = oneLine(*timeLabel());
    timeLabel()->setFrame({size.width - kSide - time.width, top, time.width, height});
    const auto source = oneLine(*sourceLabel());
    sourceLabel()->setFrame({kSide, top, source.width, height});
    const auto type = oneLine(*typeLabel());
    typeLabel()->setFrame(
        {kSide + source.width + kSourceTypeGap, top + (height - type.height) / 2, type.width, type.height});
}

void TavGAOTimeListCell::setupWithModel(const std::shared_ptr<NUV_BaseNewsListModel>& model) {
    if (!model) return;
    const auto date = NUV_Manage::nuv_dateWithString(model->sTime.value_or(""), "yyyy-MM-dd HH:mm:ss");
    std::string time;
    if (NUV_Manage::isToday(date))
        time = getTodayTimeStrNumberHoursOrMinuteAgo(*date);
    else if (NUV_Manage::isYesterday(date))
        time = NUV_LocalizedText("News_Time_Yesterday");
    else
        time = NUV_Manage::nuv_getDateStringWithDate(date, "MM/dd");
    timeLabel()->setText(time);
    titleLabel()->setText(flowing(model->title.value_or("")));
    sourceLabel()->setText(model->source.value_or(""));
    typeLabel()->setText(newsTypeBadgeText(model->newsType));
    const bool read = model->isReaded;
    auto color = [](const char* key) { return NUV_Skin::color(key).value_or(platform::Color::blackColor()); };
    titleLabel()->setTextColor(color(read ? "News_Table_Text_Title_read" : "News_Table_Text_Title"));
    const auto detail = color(read ? "News_Table_Text_Time_read" : "News_Table_Text_Time");
    sourceLabel()->setTextColor(detail);
    timeLabel()->setTextColor(detail);
    updateTypeLabelSize();
    setNeedsLayout();
}

std::string TavGAOTimeListCell::getTodayTimeStrNumberHoursOrMinuteAgo(platform::Date date) {
    if (int64_t hours = NUV_Manage::nuv_timeIntervalHourSinceDate(date)) return std::to_string(hours) + "小时前";
    if (int64_t minutes = NUV_Manage::nuv_timeIntervalMinuteSinceDate(date)) return std::to_string(minutes) + "分钟前";
    return "刚刚";
}
