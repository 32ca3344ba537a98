#include "me/settings/TavAboutUSViewController.h"

#include "me/settings/AboutLogo.h"

#include "foundation/NUV_LocalizedText.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "skin/NUV_Skin.h"
#include "widgets/DesignScale.h"

#include <algorithm>

namespace ui = platform::ui;
using platform::Rect;

APP_REGISTER_CLASS(TavAboutUSViewController);

namespace {

constexpr double kLogoSize = 80;
constexpr double kLogoTop = 40;
constexpr double kSide = 20;

std::shared_ptr<ui::Label> makeLabel(double fontSize, const char* colorKey, platform::TextAlignment alignment) {
    auto label = ui::Label::create();
    label->setFont(platform::Font::systemFont(fontSize));
    label->setTextAlignment(alignment);
    label->setNumberOfLines(0);
    if (auto color = NUV_Skin::color(colorKey)) label->setTextColor(*color);
    return label;
}

} // namespace

void TavAboutUSViewController::viewDidLoad() {
    TavBaseViewController::viewDidLoad();
    setTitle(std::string("关于我们"));

    auto press = ui::LongPressGestureRecognizer::create();
    press->addTarget(sharedAs<TavAboutUSViewController>(), &TavAboutUSViewController::handleLongPress);
    auto logo = makeAboutLogo(press);
    view()->addSubview(logo);
    logoImageView = logo;

    auto title = makeLabel(18, "Gen_Label_Text_level1", platform::TextAlignment::Center);
    title->setText(NUV_LocalizedText("证券行情交易"));
    view()->addSubview(title);
    titleLabel = title;
    auto info = makeLabel(14, "Gen_Label_Text_level2", platform::TextAlignment::Left);
    info->setText(
        NUV_LocalizedText("本应用由澄岳证券股份有限公司提供，为客户提供沪深行情、资讯、自选股管理和网上交易服务。"
                          "公司经中国证监会批准设立，致力于为投资者提供专业、安全、便捷的证券服务。"));
    view()->addSubview(info);
    companyInfoLabel = info;
    auto copyright = makeLabel(12, "Gen_Label_Text_level2", platform::TextAlignment::Center);
    copyright->setText(NUV_LocalizedText("Copyright © 澄岳证券股份有限公司 版权所有"));
    view()->addSubview(copyright);
    title2Label = copyright;
}

void TavAboutUSViewController::viewDidLayoutSubviews() {
    TavBaseViewController::viewDidLayoutSubviews();
    auto logo = logoImageView.lock();
    auto title = titleLabel.lock();
    auto info = companyInfoLabel.lock();
    auto copyright = title2Label.lock();
    if (!logo || !title || !info || !copyright) return;
    const Rect bounds = view()->bounds();
    const double width = bounds.size.width, inner = std::max(0.0, width - 2 * kSide);
    logo->setFrame(Rect((width - kLogoSize) / 2, kLogoTop, kLogoSize, kLogoSize));
    title->setFrame(Rect(kSide, kLogoTop + kLogoSize + 14, inner, 24));
    const double infoHeight = info->sizeThatFits(platform::Size(inner, 0)).height;
    info->setFrame(Rect(kSide, title->frame().maxY() + 24, inner, infoHeight));
    copyright->setFrame(Rect(
        kSide, std::max(info->frame().maxY() + 24, bounds.size.height - 40 - design_scale::bottomInset()), inner, 20));
}

void TavAboutUSViewController::handleLongPress(ui::LongPressGestureRecognizer& recognizer) {
    pushEnvironmentScreen(recognizer, *this);
}
