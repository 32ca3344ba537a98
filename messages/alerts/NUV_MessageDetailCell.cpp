#include "messages/alerts/NUV_MessageDetailCell.h"

#include "messages/NUV_MessageContentData.h"
#include "messages/alerts/NUV_MessageDetailFrame.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "skin/NUV_CustomSVGImage.h"
#include "skin/NUV_Skin.h"

namespace ui = platform::ui;

std::shared_ptr<NUV_MessageDetailCell> NUV_MessageDetailCell::cellWithTableView(ui::TableView& tableView) {
    auto cell =
        std::dynamic_pointer_cast<NUV_MessageDetailCell>(tableView.dequeueReusableCellWithIdentifier(kReuseIdentifier));
    if (!cell) cell = create(ui::TableViewCellStyle::Default, std::string(kReuseIdentifier));
    return cell;
}

std::shared_ptr<platform::Image> NUV_MessageDetailCell::resizedImage(const std::shared_ptr<platform::Image>& image) {
    if (!image) return nullptr;
    return image->stretchable(image->size().width / 2, image->size().height / 2);
}

void NUV_MessageDetailCell::initWithStyle(ui::TableViewCellStyle style,
                                          const std::optional<std::string>& reuseIdentifier) {
    TableViewCell::initWithStyle(style, reuseIdentifier);
    // The chat lies on the screen's own background in either skin.
    setBackgroundColor(platform::Color::clearColor());
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);

    timeLabel = ui::Label::create();
    timeLabel->setTextAlignment(platform::TextAlignment::Center);
    timeLabel->setFont(platform::Font::systemFont(12));
    // The skin's secondary text colour: dark grey by day, light grey at night on the dark ground.
    timeLabel->setTextColor(NUV_Skin::color("Gen_Label_Text_level2").value_or(platform::Color::darkGrayColor()));
    contentView()->addSubview(timeLabel);

    headView = ui::ImageView::create();
    contentView()->addSubview(headView);

    bubbleView = ui::ImageView::create();
    contentView()->addSubview(bubbleView);

    chatLabel = ui::Label::create();
    chatLabel->setNumberOfLines(0);
    chatLabel->setFont(platform::Font::systemFont(NUV_MessageDetailFrame::kChatFontSize));
    chatLabel->setLineBreakMode(platform::LineBreakMode::CharWrap);
    chatLabel->setTextColor(NUV_Skin::color("Gen_Label_Text_level1").value_or(platform::Color::blackColor()));
    bubbleView->addSubview(chatLabel);
}

void NUV_MessageDetailCell::setMsgFrame(const std::shared_ptr<NUV_MessageDetailFrame>& frame) {
    msgFrame_ = frame;
    if (!frame) return;
    const auto& message = frame->msgData();
    timeLabel->setText(message && message->time ? *message->time : "");
    timeLabel->setFrame(frame->timeFrame);

    headView->setFrame(frame->headFrame);
    headView->setImage(NUV_CustomSVGImage::imageName(kIconName, std::nullopt, std::nullopt, frame->headFrame.size));

    chatLabel->setFrame(frame->chatFrame);
    chatLabel->setText(message && message->content ? *message->content : "");

    bubbleView->setFrame(frame->bubbleFrame);
    // By day the bubble keeps its own light blue; at night a dark blue, so it does not glare on the dark ground.
    const auto fill = NUV_Skin::skinType() == 1 ? std::optional<std::string>(kNightBubbleFill) : std::nullopt;
    bubbleView->setImage(resizedImage(NUV_CustomSVGImage::imageName(
        kBubbleName, std::nullopt, fill, platform::Size{kBubbleImageSize, kBubbleImageSize})));
}
