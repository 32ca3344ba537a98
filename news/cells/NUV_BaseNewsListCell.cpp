#include "news/cells/NUV_BaseNewsListCell.h"

#include "foundation/NSDate+NUV_Manage.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "news/cells/NewsCellLayout.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsListTZRLModel.h"
#include "news/data/NUV_NewsNightThemeManager.h"
#include "platform/core/Text.h"
#include "platform/ui/Label.h"
#include "widgets/UIFont+NUV_FontHandle.h"

namespace {

std::shared_ptr<platform::ui::Label> makeLabel(const char* fontName, double size, platform::TextAlignment alignment) {
    auto label = platform::ui::Label::create();
    label->setFont(NUV_FontHandle::nuv_fontWithName(fontName, size));
    label->setTextAlignment(alignment);
    return label;
}

} // namespace

NUV_BaseNewsListCell::NUV_BaseNewsListCell() = default;
NUV_BaseNewsListCell::~NUV_BaseNewsListCell() = default;

void NUV_BaseNewsListCell::initWithStyle(platform::ui::TableViewCellStyle style,
                                         const std::optional<std::string>& reuseIdentifier) {
    TableViewCell::initWithStyle(style, reuseIdentifier);
    setBackgroundColor(platform::Color::clearColor());
    setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    switchThemeWithNightMode();
}

const std::shared_ptr<platform::ui::Label>& NUV_BaseNewsListCell::titleLabel() const {
    if (!titleLabel_) titleLabel_ = makeLabel("PingFangSC-Medium", 16, platform::TextAlignment::Natural);
    return titleLabel_;
}

const std::shared_ptr<platform::ui::Label>& NUV_BaseNewsListCell::timeLabel() const {
    if (!timeLabel_) timeLabel_ = makeLabel("PingFangSC-Regular", 14, platform::TextAlignment::Left);
    return timeLabel_;
}

const std::shared_ptr<platform::ui::Label>& NUV_BaseNewsListCell::sourceLabel() const {
    if (!sourceLabel_) sourceLabel_ = makeLabel("PingFangSC-Regular", 14, platform::TextAlignment::Natural);
    return sourceLabel_;
}

const std::shared_ptr<platform::ui::Label>& NUV_BaseNewsListCell::typeLabel() const {
    if (!typeLabel_) typeLabel_ = makeLabel("PingFangSC-Regular", 14, platform::TextAlignment::Center);
    return typeLabel_;
}

const std::shared_ptr<platform::ui::Label>& NUV_BaseNewsListCell::contentLabel() const {
    if (!contentLabel_) contentLabel_ = makeLabel("PingFangSC-Regular", 14, platform::TextAlignment::Left);
    return contentLabel_;
}

void NUV_BaseNewsListCell::switchThemeWithNightMode() {
    titleLabel()->setTextColor(platform::Color::grayColor());
    timeLabel()->setTextColor(NUV_NewsNightThemeManager::newsTimeColor());
    // A blue and the time's grey that keep 3:1 on the rows by day and by night.
    sourceLabel()->setTextColor(NUV_HexToUIColor::nuv_colorWithHexString("2F7DEB"));
    typeLabel()->setTextColor(NUV_NewsNightThemeManager::newsTimeColor());
}

std::string NUV_BaseNewsListCell::timeText(const std::string& sTime) {
    auto fields = news_cell_layout::newsTimeFields(sTime);
    const auto day = fields ? news_cell_layout::newsDayOf(*fields) : news_cell_layout::NewsDay::Other;
    if (day == news_cell_layout::NewsDay::Today) return platform::text::substringFrom(sTime, 11);
    if (day == news_cell_layout::NewsDay::Yesterday) return NUV_LocalizedText("News_Time_Yesterday");
    if (platform::text::length(sTime) >= 10)
        return platform::text::replacingOccurrences(platform::text::substringTo(sTime, 10), "-", ".");
    // What a fresh row shows, so that a reused row does not keep the previous item's time.
    return "";
}

void NUV_BaseNewsListCell::setupWithModel(const std::shared_ptr<NUV_BaseNewsListModel>& model) {
    model_ = model;
    timeLabel()->setText(timeText(model ? model->sTime.value_or("") : ""));
}

void NUV_BaseNewsListCell::setupWithTZRLModel(const std::shared_ptr<NUV_NewsListTZRLModel>& model) {
    std::string date = model ? model->date.value_or("") : "";
    // A date too short to read shows nothing rather than the previous item's.
    std::string text;
    if (platform::text::length(date) >= 10)
        text = NUV_Manage::nuv_getDateStringWithDate(NUV_Manage::nuv_dateWithString(date, "yyyy-MM-dd"), "yy/MM/dd");
    timeLabel()->setText(text);
}

void NUV_BaseNewsListCell::applyReadTitleColor() {
    news_cell_layout::applyTitleColor(*this, *titleLabel(), model_ && model_->isReaded, false);
}

std::string NUV_BaseNewsListCell::reuseIdForModel(const NUV_BaseNewsListModel& model) {
    if (!model.name.value_or("").empty()) return kNewsCellTypeLeftImage;
    switch (platform::text::integerValue(model.layout.value_or(""))) {
    case 1: return kNewsCellTypeLeftImage;
    case 2: return kNewsCellTypeBigImage;
    case 3: return kNewsCellTypeThreeImage;
    case 4: return kNewsCellTypeRightImage;
    default: return kNewsCellTypeCommon;
    }
}

std::string newsTypeBadgeText(const std::optional<std::string>& newsType) {
    switch (platform::text::integerValue(newsType.value_or(""))) {
    case 2: return "专题";
    case 1: return "视频";
    default: return "";
    }
}
