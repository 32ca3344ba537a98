/*
 * Builds and fills one row of the feedback chat. setUp creates the labels, bubbles and pictures
 * once, without positions; reloadTableViewCellWithData then gives them the texts of a record and
 * the frames FeedbackChatLayout works out for it. textFont_ ties the two together, as the labels
 * draw with the font the layout measures with. setUp therefore has to run before a record is
 * loaded.
 */
#include "me/feedback/NUV_FeedbackTableViewCell.h"

#include "foundation/UIImage+NUV_Category.h"
#include "me/feedback/FeedbackChatLayout.h"
#include "me/feedback/NUV_FeedbackInfoData.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "skin/NUV_CustomSVGImage.h"
#include "skin/NUV_Skin.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"

namespace ui = platform::ui;
using design_scale::scaled;

namespace {

bool present(const std::optional<std::string>& text) { return text && !text->empty(); }

// NUV_MeUserFeedbackViewController builds its measuring font from the same two skin keys. Changing
// the keys here alone would make the row heights disagree with the frames inside the rows.
platform::Font chatFont() {
    return NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Two"), NUV_Skin::FontSize("FontSize_9"));
}

std::shared_ptr<ui::Label> makeTimeLabel() {
    auto label = ui::Label::create();
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setFont(
        NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Two"), NUV_Skin::FontSize("FontSize_5")));
    // A colour the skin does not supply leaves the label with its default.
    if (auto color = NUV_Skin::color("Me_FontColor_FeedBack_Time")) label->setTextColor(*color);
    return label;
}

std::shared_ptr<ui::Label> makeContentLabel(const platform::Font& font, const char* colorKey) {
    auto label = ui::Label::create();
    label->setTextAlignment(platform::TextAlignment::Left);
    label->setFont(font);
    if (auto color = NUV_Skin::color(colorKey)) label->setTextColor(*color);
    label->setBackgroundColor(platform::Color::clearColor());
    // Zero lifts the line limit, so a long text can wrap over the full height measured for it.
    label->setNumberOfLines(0);
    return label;
}

// The image is drawn at the fixed size first and then made stretchable with caps of 25, half of
// its 50, so the corners keep their shape when the bubble grows. A picture that cannot be loaded
// gives null and a bubble without a background.
std::shared_ptr<platform::Image> bubbleImage(const char* name) {
    auto image = NUV_CustomSVGImage::imageName(
        name, std::nullopt, std::nullopt,
        platform::Size(NUV_FeedbackTableViewCell::kBubbleImageSize, NUV_FeedbackTableViewCell::kBubbleImageSize));
    return image ? image->stretchable(NUV_FeedbackTableViewCell::kBubbleCap, NUV_FeedbackTableViewCell::kBubbleCap)
                 : nullptr;
}

// The operators' picture: the sharing icon, else the app icon.
std::shared_ptr<platform::Image> replyPicture() {
    // The second name is tried when the first image is not found; without either, the picture
    // stays empty.
    auto image = platform::Image::named("WXShare.png");
    if (!image) image = platform::Image::named("AppIcon57x57.png");
    return image ? NUV_Category::nuv_circleImage(image, 0) : nullptr;
}

} // namespace

void NUV_FeedbackTableViewCell::setUp() {
    // Set first, because both content labels below take this font.
    textFont_ = chatFont();
    leftImgView_ = ui::ImageView::create(replyPicture());
    leftTimeLabel_ = makeTimeLabel();
    leftFontBackImgView_ = ui::ImageView::create(bubbleImage("leftFontBackImg.svg"));
    leftContentLabel_ = makeContentLabel(textFont_, "Me_FontColor_FeedBack_Left");
    rightImgView_ = ui::ImageView::create(NUV_CustomSVGImage::imageName("userImg.svg", std::nullopt, std::nullopt,
                                                                        platform::Size(scaled(32), scaled(32))));
    rightTimeLabel_ = makeTimeLabel();
    rightTimeLabel_->setBackgroundColor(platform::Color::clearColor());
    rightFontBackImgView_ = ui::ImageView::create(bubbleImage("rightFontBackImg.svg"));
    rightContentLabel_ = makeContentLabel(textFont_, "Me_FontColor_FeedBack_Right");
    // The order is the drawing order: each bubble goes in before its content label, otherwise the
    // bubble would cover the text. The casts give the list a single element type.
    for (const auto& view :
         {std::static_pointer_cast<ui::View>(leftImgView_), std::static_pointer_cast<ui::View>(leftTimeLabel_),
          std::static_pointer_cast<ui::View>(leftFontBackImgView_),
          std::static_pointer_cast<ui::View>(leftContentLabel_), std::static_pointer_cast<ui::View>(rightImgView_),
          std::static_pointer_cast<ui::View>(rightTimeLabel_),
          std::static_pointer_cast<ui::View>(rightFontBackImgView_),
          std::static_pointer_cast<ui::View>(rightContentLabel_)})
        contentView()->addSubview(view);
}

// This and the three getters below measure with textFont_, which is the 15-point system font until
// setUp has replaced it.
double NUV_FeedbackTableViewCell::getFontWidthWithData(const std::string& text) const {
    return FeedbackChatLayout::labelWidth(text, textFont_);
}

double NUV_FeedbackTableViewCell::getFontBackViewWidthWithData(const std::string& text) const {
    return FeedbackChatLayout::bubbleWidth(text, textFont_);
}

double NUV_FeedbackTableViewCell::getFontHeightWithData(const std::string& text) const {
    return FeedbackChatLayout::textHeight(text, textFont_);
}

double NUV_FeedbackTableViewCell::getFontBackViewHeightWithData(const std::string& text) const {
    return FeedbackChatLayout::bubbleHeight(text, textFont_);
}

// Cells are reused, so every text and frame is set on each call, even for parts the record lacks.
// Setting just the parts present would leave the texts or bubbles of the previous record on
// screen.
void NUV_FeedbackTableViewCell::reloadTableViewCellWithData(const NUV_FeedbackInfoData& data) {
    // Computed once for the whole row, since the position of the left side depends on the height
    // of the right one.
    const auto frames = FeedbackChatLayout::rowFrames(data, textFont_);
    // An empty time is caught here as well as a missing one, so dateText is not asked to parse an
    // empty string.
    rightTimeLabel_->setText(present(data.FEEDBACK_TIME) ? FeedbackChatLayout::dateText(data.FEEDBACK_TIME) : "");
    rightTimeLabel_->setFrame(frames.rightTime);
    rightFontBackImgView_->setFrame(frames.rightBubble);
    rightContentLabel_->setText(present(data.FEEDBACK_CONTENT) ? *data.FEEDBACK_CONTENT : "");
    rightContentLabel_->setFrame(frames.rightContent);
    rightImgView_->setFrame(frames.rightPicture);
    leftTimeLabel_->setText(present(data.REPLY_TIME) ? FeedbackChatLayout::dateText(data.REPLY_TIME) : "");
    leftTimeLabel_->setFrame(frames.leftTime);
    leftFontBackImgView_->setFrame(frames.leftBubble);
    leftContentLabel_->setText(present(data.REPLY_CONTENT) ? *data.REPLY_CONTENT : "");
    leftContentLabel_->setFrame(frames.leftContent);
    leftImgView_->setFrame(frames.leftPicture);
}
