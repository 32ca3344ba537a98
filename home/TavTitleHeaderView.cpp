#include "home/TavTitleHeaderView.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "skin/NUV_Skin.h"
#include "widgets/UILabel+NUV_Category.h"

#include <string>

namespace ui = platform::ui;

namespace {
std::string textOf(const platform::Value& dic, const char* key) {
    const auto* value = dic.find(key);
    return value ? value->asString() : std::string();
}
} // namespace

void TavTitleHeaderView::initWithData(const platform::Value& dic, bool clickEnabled, const platform::Rect& frame) {
    initWithFrame(frame);
    const double width = frame.size.width, height = frame.size.height;
    std::string title, description;
    if (dic.isDictionary() && !dic.empty()) {
        infoDic = dic;
        title = textOf(dic, "title");
        description = textOf(dic, "description");
    }
    setBackgroundColor(platform::Color::clearColor());

    titleLabel = NUV_Category::nuv_createLable(platform::Rect(15, 0, 140, height - 5), title,
                                               platform::TextAlignment::Left, platform::Font::systemFont(24),
                                               NUV_Skin::color("Gen_Label_Text_level1"), std::nullopt, false);
    addSubview(titleLabel);

    const double descriptionTop = titleLabel->frame().size.height - 22;
    // Right-aligned up to 15 points from the edge, a description would run under the arrow, which stands 30 points
    // from it: beside a shown arrow it ends a gap before it.
    const double descriptionWidth = clickEnabled ? 180 - (kArrowGap + 15) : 180;
    descriptionLabel = NUV_Category::nuv_createLable(
        platform::Rect(width - 195, descriptionTop, descriptionWidth, 20), description, platform::TextAlignment::Right,
        platform::Font::systemFont(14), NUV_Skin::color("Gen_Label_Text_level2"), std::nullopt);
    addSubview(descriptionLabel);

    arrowButton = ui::Button::buttonWithType(ui::ButtonType::Custom);
    arrowButton->setFrame(platform::Rect(width - 30, descriptionTop + (height - descriptionTop - 10) / 2, 6, 10));
    arrowButton->setImage(platform::Image::named(kArrowImage), ui::ControlStateNormal);
    arrowButton->setEnabled(false);
    arrowButton->setAdjustsImageWhenDisabled(false);
    arrowButton->setHidden(!clickEnabled);
    addSubview(arrowButton);

    bgButton = ui::Button::buttonWithType(ui::ButtonType::Custom);
    bgButton->setFrame(bounds());
    bgButton->setBackgroundColor(platform::Color::clearColor());
    bgButton->addTarget(sharedAs<TavTitleHeaderView>(), &TavTitleHeaderView::onTitleHeadClick,
                        ui::ControlEventTouchUpInside);
    bgButton->setEnabled(clickEnabled);
    addSubview(bgButton);

    separateLine = ui::View::create(platform::Rect(15, height - 1, width - 30, 0.5));
    if (auto color = NUV_Skin::color("General_Seperator")) separateLine->setBackgroundColor(*color);
    addSubview(separateLine);
}

void TavTitleHeaderView::onTitleHeadClick() {
    auto keep = shared_from_this();
    if (auto d = delegate.lock()) d->onHeaderViewDidClick(*this);
}
