#include "news/detail/NUV_ShareBar.h"

#include "foundation/NUV_LocalizedText.h"
#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "skin/NUV_CustomSVGImage.h"
#include "widgets/DesignScale.h"

namespace ui = platform::ui;

namespace {
constexpr const char* kTitleColour = "888888";
constexpr double kEdgeSpace = -12;
constexpr double kThemeDuration = 0.2;
} // namespace

void NUV_ShareBar::init(const platform::Rect& frame, bool collectState, bool) {
    initWithFrame(frame);
    hasCollected = collectState;
    setUpUI();
}

void NUV_ShareBar::setUpUI() {
    setBarTintColor(platform::Color::whiteColor());
    auto edge = ui::BarButtonItem::fixedSpace(kEdgeSpace);
    setItems({edge, ui::BarButtonItem::createWithBarButtonSystemItem(ui::BarButtonSystemItem::FlexibleSpace),
              collectButton(), shareButton(), edge});
}

std::shared_ptr<ui::Button> NUV_ShareBar::barButton(const std::shared_ptr<platform::Image>& image,
                                                    const std::string& title, void (NUV_ShareBar::*action)()) {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame(platform::Rect(0, 0, kButtonWidth, bounds().size.height));
    button->setImage(image, ui::ControlStateNormal);
    button->setTitle(title, ui::ControlStateNormal);
    button->setTitleColor(NUV_HexToUIColor::nuv_colorWithHexString(kTitleColour), ui::ControlStateNormal);
    button->titleLabel()->setFont(platform::Font::systemFont(15));
    // 7 on narrow screens, the scaled 7.5 from the design width up.
    double inset = design_scale::screenWidth() < 375 ? 7 : design_scale::scaled(7.5);
    button->setTitleEdgeInsets(platform::EdgeInsets{0, inset, 0, 0});
    std::weak_ptr<NUV_ShareBar> weak = sharedAs<NUV_ShareBar>();
    button->addAction(
        [weak, action](ui::Control&, const ui::Event*) {
            if (auto self = weak.lock()) ((*self).*action)();
        },
        ui::ControlEventTouchUpInside);
    return button;
}

const std::shared_ptr<ui::BarButtonItem>& NUV_ShareBar::collectButton() {
    if (!collectButton_) {
        collect_ = barButton(imgeWithCollectState(hasCollected), "收藏", &NUV_ShareBar::collectButtonClick);
        collectButton_ = ui::BarButtonItem::createWithCustomView(collect_);
    }
    return collectButton_;
}

const std::shared_ptr<ui::BarButtonItem>& NUV_ShareBar::shareButton() {
    if (!shareButton_) {
        share_ = barButton(NUV_CustomSVGImage::imageName("detail_Share", std::nullopt, std::nullopt, {23, 21}),
                           NUV_LocalizedText("News_Share"), &NUV_ShareBar::shareButtonClick);
        shareButton_ = ui::BarButtonItem::createWithCustomView(share_);
    }
    return shareButton_;
}

std::shared_ptr<platform::Image> NUV_ShareBar::imgeWithCollectState(bool collected) {
    return NUV_CustomSVGImage::imageName(collected ? "news_collected" : "news_un_collect", std::nullopt, std::nullopt,
                                         {25, 25});
}

void NUV_ShareBar::switchCollectState(bool collected) {
    collectButton();
    collect_->setImage(imgeWithCollectState(collected), ui::ControlStateNormal);
}

void NUV_ShareBar::shareButtonClick() {
    if (shareBlock) shareBlock();
}

void NUV_ShareBar::collectButtonClick() {
    hasCollected = !hasCollected;
    switchCollectState(hasCollected);
    if (collectBlock) collectBlock(hasCollected);
}

void NUV_ShareBar::updateThemeWithNightModel(bool night) {
    platform::Color colour = platform::Color::whiteColor();
    if (night) {
        colour = NUV_HexToUIColor::nuv_colorWithHexString(kNightColour);
        shareButton();
        share_->setImage(NUV_CustomSVGImage::imageName("detail_Share", std::string("#A0A2A8"), std::nullopt, {23, 21}),
                         ui::ControlStateNormal);
    }
    std::weak_ptr<NUV_ShareBar> weak = sharedAs<NUV_ShareBar>();
    ui::View::animateWithDuration(kThemeDuration, [weak, colour] {
        if (auto self = weak.lock()) self->setBarTintColor(colour);
    });
}
