#include "messages/alerts/NUV_MessageCenterCell_Title_Time.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "skin/NUV_Skin.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UILabel+NUV_Category.h"

namespace ui = platform::ui;
using design_scale::scaled;

namespace {
constexpr const char* kTitleColor = "News_FontColor_ListCellTitle";
constexpr const char* kTimeColor = "News_FontColor_ListCellTime";
constexpr const char* kReadColor = "News_FontColor_ListCellRead";
} // namespace

double NUV_MessageCenterCell_Title_Time::cellHeight_ = 0;

std::shared_ptr<NUV_MessageCenterCell_Title_Time>
NUV_MessageCenterCell_Title_Time::cellWithTableView(ui::TableView& tableView, double cellHeight) {
    cellHeight_ = cellHeight;
    auto cell = std::dynamic_pointer_cast<NUV_MessageCenterCell_Title_Time>(
        tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier));
    if (!cell) cell = create(ui::TableViewCellStyle::Subtitle, std::string(kReuseIdentifier));
    return cell;
}

void NUV_MessageCenterCell_Title_Time::initWithStyle(ui::TableViewCellStyle style,
                                                     const std::optional<std::string>& reuseIdentifier) {
    TableViewCell::initWithStyle(style, reuseIdentifier);
    setUpUI();
}

void NUV_MessageCenterCell_Title_Time::setUpUI() {
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    // The skin's text colours are made for the list's own background, which shows through.
    setBackgroundColor(platform::Color::clearColor());
    const double width = design_scale::screenWidth();
    const double margin = scaled(15), timeWidth = scaled(65);
    msgTitleLabel = NUV_Category::nuv_createLable(
        platform::Rect{margin, 0, width - 2 * margin - timeWidth, cellHeight_}, "", platform::TextAlignment::Left,
        NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Two"), NUV_Skin::FontSize("FontSize_9")),
        NUV_Skin::color(kTitleColor), std::nullopt, false);
    msgTitleLabel->setNumberOfLines(2);
    timeLabel = NUV_Category::nuv_createLable(
        platform::Rect{width - margin - timeWidth, 0, timeWidth, cellHeight_}, "", platform::TextAlignment::Right,
        NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Two"), NUV_Skin::FontSize("FontSize_6")),
        NUV_Skin::color(kTimeColor), std::nullopt);
    contentView()->addSubview(msgTitleLabel);
    contentView()->addSubview(timeLabel);
}

void NUV_MessageCenterCell_Title_Time::setCellDataWithMsgTitle(const std::string& title, const std::string& time) {
    msgTitleLabel->setText(title);
    timeLabel->setText(time);
}

void NUV_MessageCenterCell_Title_Time::setMsgRead(bool read) {
    if (auto color = NUV_Skin::color(read ? kReadColor : kTitleColor)) msgTitleLabel->setTextColor(*color);
    if (auto color = NUV_Skin::color(read ? kReadColor : kTimeColor)) timeLabel->setTextColor(*color);
}
