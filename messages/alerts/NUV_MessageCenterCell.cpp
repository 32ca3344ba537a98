#include "messages/alerts/NUV_MessageCenterCell.h"

#include "platform/graphics/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "skin/NUV_CustomSVGImage.h"
#include "widgets/BadgeCounter.h"
#include "widgets/DesignScale.h"

namespace ui = platform::ui;
using design_scale::scaled;

namespace {
// Heights grow with a taller screen, unrounded; never shrink.
double heightScaled(double length) { return length * design_scale::heightFactor(); }
} // namespace

std::shared_ptr<NUV_MessageCenterCell> NUV_MessageCenterCell::cellWithTableView(ui::TableView& tableView) {
    auto cell =
        std::dynamic_pointer_cast<NUV_MessageCenterCell>(tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier));
    if (!cell) cell = create(ui::TableViewCellStyle::Subtitle, std::string(kReuseIdentifier));
    return cell;
}

std::string NUV_MessageCenterCell::iconNameOfType(const std::string& type) {
    if (type == "1") return "Me_MessageCenter_YuJing.svg";
    if (type == "2") return "Me_MessageCenter_GongGao.svg";
    if (type == "3") return "Me_MessageCenter_XinGuShenGou.svg";
    if (type == "7") return "Me_MessageCenter_XinGuZhongQian.svg";
    return "Me_MessageCenter_Transaction.svg";
}

void NUV_MessageCenterCell::initWithStyle(ui::TableViewCellStyle style,
                                          const std::optional<std::string>& reuseIdentifier) {
    TableViewCell::initWithStyle(style, reuseIdentifier);
    setUpUI();
}

void NUV_MessageCenterCell::setUpUI() {
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    iconView = ui::ImageView::create();
    msgTypeLabel = ui::Label::create();
    msgTypeLabel->setFont(platform::Font::boldSystemFont(14));
    msgTypeLabel->setTextAlignment(platform::TextAlignment::Left);
    msgDetailLabel = ui::Label::create();
    msgDetailLabel->setFont(platform::Font::systemFont(12));
    msgDetailLabel->setTextColor(platform::Color::darkGrayColor());
    msgDetailLabel->setTextAlignment(platform::TextAlignment::Left);
    timeLabel = ui::Label::create();
    timeLabel->setFont(platform::Font::systemFont(10));
    timeLabel->setTextColor(platform::Color::darkGrayColor());
    timeLabel->setTextAlignment(platform::TextAlignment::Right);
    for (const auto& view :
         std::initializer_list<std::shared_ptr<ui::View>>{iconView, msgTypeLabel, msgDetailLabel, timeLabel})
        addSubview(view);
    placeSubviews();
}

void NUV_MessageCenterCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    if (iconView) placeSubviews();
}

// By the cell's own width whenever it changes: a new cell is narrower than the table it goes into.
void NUV_MessageCenterCell::placeSubviews() {
    const double width = bounds().size.width;
    const double icon = scaled(40);
    iconView->setFrame(platform::Rect{scaled(15), heightScaled(10), icon, icon});
    const auto iconFrame = iconView->frame();
    msgTypeLabel->setFrame(
        platform::Rect{iconFrame.maxX() + heightScaled(15), iconFrame.minY(), scaled(100), heightScaled(20)});
    const auto typeFrame = msgTypeLabel->frame();
    msgDetailLabel->setFrame(platform::Rect{typeFrame.minX(), typeFrame.maxY(),
                                            width - scaled(15) - scaled(20) - icon - heightScaled(15),
                                            heightScaled(18)});
    const double timeWidth = scaled(100);
    timeLabel->setFrame(platform::Rect{width - scaled(20) - timeWidth, heightScaled(10), timeWidth, heightScaled(20)});
}

void NUV_MessageCenterCell::setCellDataWithIconImg(const std::string& iconImg, const std::string& msgTypeName,
                                                   const std::string& msgContent, const std::string& time) {
    iconView->setImage(NUV_CustomSVGImage::imageName(iconImg, std::nullopt, std::nullopt, iconView->frame().size));
    msgTypeLabel->setText(msgTypeName);
    msgDetailLabel->setText(msgContent);
    timeLabel->setText(time);
}

void NUV_MessageCenterCell::setCellDataWithIconType(const std::string& iconType, const std::string& msgTypeName,
                                                    const std::string& msgContent, const std::string& time) {
    setCellDataWithIconImg(iconNameOfType(iconType), msgTypeName, msgContent, time);
}

const std::shared_ptr<BadgeCounter>& NUV_MessageCenterCell::badgeView() {
    if (!badgeView_) {
        badgeView_ = BadgeCounter::create(iconView);
        badgeView_->setCountLabelFont(platform::Font::boldSystemFont(12));
        badgeView_->scaleCircleSizeBy(0.5);
        badgeView_->moveCircleByX(10, -5);
    }
    return badgeView_;
}

void NUV_MessageCenterCell::showBadge(int64_t count) {
    badgeView()->setCount(count);
    badgeView()->setCountLabelFont(platform::Font::boldSystemFont(12));
}

void NUV_MessageCenterCell::clearBadge() { badgeView()->setCount(0); }
