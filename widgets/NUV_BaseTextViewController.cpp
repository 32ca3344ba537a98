#include "widgets/NUV_BaseTextViewController.h"

#include "foundation/NSString+NUV_Manage.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StatusBar.h"
#include "skin/NUV_Skin.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_BaseTextViewControllerDelegate.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UILabel+NUV_Category.h"

using design_scale::scaled;
using platform::Color;
using platform::Rect;

namespace {

constexpr int64_t kConfirmButtonTag = 10001;
constexpr double kTitleHeight = 80;
// The largest single-precision value: no limit on the text's height.
constexpr double kUnlimitedHeight = 3.4028234663852886e38;

Color skinColor(const std::string& key) { return NUV_Skin::color(key).value_or(Color::blackColor()); }

// The status bar's height and the navigation bar's 44 points leave the rest of the screen to the text.
double topInset() {
    const bool tall = platform::ui::Screen::main().hasNotch();
    if (platform::ui::StatusBar::shared().height() == 40) return tall ? 64 : 40;
    return tall ? 44 : 20;
}

} // namespace

void NUV_BaseTextViewController::createView(const Rect& frame) {
    if (!bFirstCreateView_) return;
    const double W = frame.size.width;
    const double margin = scaled(15);
    const double visible = design_scale::screenHeight() - topInset() - 44;

    scrollView_ = platform::ui::ScrollView::create(Rect{margin, 0, W - 2 * margin, visible});
    scrollView_->setBackgroundColor(Color::clearColor());
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    view()->addSubview(scrollView_);

    titleLabel_ = NUV_Category::nuv_createLable(
        Rect{0, 0, W - 2 * margin, kTitleHeight}, "", platform::TextAlignment::Center,
        NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Eight"), NUV_Skin::FontSize("FontSize_12")),
        skinColor("News_FontColor_DetailTitle"), Color::clearColor());
    titleLabel_->setNumberOfLines(0);
    scrollView_->addSubview(titleLabel_);

    textLabel_ =
        NUV_Category::nuv_createLable(Rect{0, kTitleHeight, W - 2 * margin, visible}, "", platform::TextAlignment::Left,
                                      std::nullopt, skinColor("News_FontColor_DetailText"), Color::clearColor(), false);
    textLabel_->setNumberOfLines(0);
    scrollView_->addSubview(textLabel_);
}

void NUV_BaseTextViewController::viewWillAppear(bool animated) {
    NUV_BaseViewController::viewWillAppear(animated);
    HOLVPersonalityNav();
}

bool NUV_BaseTextViewController::ensureViews() {
    // Content given before the page was shown would otherwise have no label to go to.
    loadViewIfNeeded();
    return titleLabel_ && textLabel_ && scrollView_;
}

void NUV_BaseTextViewController::setTextViewWithTitleText(const std::string& text) {
    if (ensureViews()) titleLabel_->setText(text);
}

void NUV_BaseTextViewController::setTextViewWithText(const std::string& text) {
    if (ensureViews()) textLabel_->setText(text);
}

void NUV_BaseTextViewController::setTextViewWithText(const std::optional<std::string>& text, double lineSpacing) {
    if (!text || !ensureViews()) return;
    textLabel_->setAttributedText(
        platform::AttributedString(*text, setLineSpaceing(lineSpacing, textLabel_->font(), textLabel_->textColor())));
    setTextLabelFrameWithLineSpacing(lineSpacing);
}

void NUV_BaseTextViewController::setTextViewWithFont(const platform::Font& font, const Color& textColor,
                                                     const std::optional<Color>& backColor,
                                                     platform::TextAlignment alignment) {
    if (!ensureViews()) return;
    textLabel_->setFont(font);
    textLabel_->setTextColor(textColor);
    textLabel_->setBackgroundColor(backColor);
    textLabel_->setTextAlignment(alignment);
}

platform::TextAttributes NUV_BaseTextViewController::setLineSpaceing(double lineSpacing, const platform::Font& font,
                                                                     const Color& color) const {
    platform::TextAttributes attributes;
    attributes.font = font;
    platform::ParagraphStyle paragraph;
    paragraph.lineSpacing = lineSpacing;
    attributes.paragraphStyle = paragraph;
    attributes.foregroundColor = color;
    return attributes;
}

void NUV_BaseTextViewController::setTextLabelFrameWithLineSpacing(double lineSpacing) {
    if (!ensureViews()) return;
    textLabel_->sizeToFit();
    const double width = textLabel_->frame().size.width;
    const auto attributes = setLineSpaceing(lineSpacing, textLabel_->font(), textLabel_->textColor());
    const double height =
        NUV_Manage::nuv_stringSize(textLabel_->text(), {width, kUnlimitedHeight}, textLabel_->font(), attributes)
            .height;
    // The title owns the top 80 points when there is one; the text goes below it.
    const bool titled = !titleLabel_->text().empty();
    const double y = (titled ? kTitleHeight : 0) + lineSpacing;
    textLabel_->setFrame(Rect{0, y, width, height + lineSpacing});
    const Rect label = textLabel_->frame();
    scrollView_->setContentSize({scrollView_->frame().size.width, label.origin.y + label.size.height + scaled(42)});
}

void NUV_BaseTextViewController::buttonAction(platform::ui::Button& button) {
    if (button.tag() != kConfirmButtonTag) return;
    auto listener = delegate.lock();
    if (!listener || !listener->respondsToClickConfirmBtn()) return;
    auto keep = shared_from_this();
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(false);
    listener->NUV_ClickConfirmBtn();
}

void NUV_BaseTextViewController::HOLVPersonalityNav() {
    // The bar keeps the title its opener gave (the page's name): emptied, the bar would name nothing.
    if (NUV_Skin::skinType() != 0 || !isNavItemLeftBack()) return;
    auto back = platform::ui::Button::buttonWithType(platform::ui::ButtonType::Custom);
    back->setFrame(Rect{0, 0, 40, scaled(40)});
    back->setImage(platform::Image::named("navigationBack_Gray"), platform::ui::ControlStateNormal);
    back->sendSubviewToBack(back->imageView().get());
    back->setImageEdgeInsets({0, -16, 0, 16});
    std::weak_ptr<NUV_BaseTextViewController> weak = sharedAs<NUV_BaseTextViewController>();
    back->addAction(
        [weak](platform::ui::Control& sender, const platform::ui::Event*) {
            if (auto self = weak.lock()) self->navItemClickBack(&sender);
        },
        platform::ui::ControlEventTouchUpInside);
    navigationItem()->setLeftBarButtonItem(platform::ui::BarButtonItem::createWithCustomView(back));
}
