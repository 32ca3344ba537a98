#include "me/settings/TavAppVersionViewController.h"

#include "me/settings/AboutLogo.h"

#include "foundation/NUV_LocalizedText.h"
#include "platform/core/Bundle.h"
#include "platform/core/Text.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "skin/NUV_Skin.h"

#include <algorithm>

namespace ui = platform::ui;
using platform::Rect;

APP_REGISTER_CLASS(TavAppVersionViewController);

namespace {

constexpr double kLogoSize = 80;
constexpr double kLogoTop = 40;
constexpr double kSide = 20;

std::shared_ptr<ui::Label> makeLabel(double fontSize, const char* colorKey) {
    auto label = ui::Label::create();
    label->setFont(platform::Font::systemFont(fontSize));
    label->setTextAlignment(platform::TextAlignment::Center);
    if (auto color = NUV_Skin::color(colorKey)) label->setTextColor(*color);
    return label;
}

std::string shortVersion() {
    auto version = platform::Bundle::main()->objectForInfoDictionaryKey("CFBundleShortVersionString");
    return version && version->isString() ? version->asString() : "";
}

} // namespace

void TavAppVersionViewController::viewDidLoad() {
    TavBaseViewController::viewDidLoad();
    setTitle(std::string("当前版本"));

    auto press = ui::LongPressGestureRecognizer::create();
    press->addTarget(sharedAs<TavAppVersionViewController>(), &TavAppVersionViewController::handleLongPress);
    auto logo = makeAboutLogo(press);
    view()->addSubview(logo);
    logoImageView = logo;

    auto title = makeLabel(18, "Gen_Label_Text_level1");
    title->setText(NUV_LocalizedText("证券行情交易"));
    view()->addSubview(title);
    titleLabel = title;
    auto version = makeLabel(15, "Gen_Label_Text_level1");
    version->setText(platform::text::format("v%@", shortVersion()));
    view()->addSubview(version);
    versionLabel = version;
    auto text = makeLabel(13, "Gen_Label_Text_level2");
    text->setText(NUV_LocalizedText("当前已是最新版本"));
    view()->addSubview(text);
    textLabel = text;
}

void TavAppVersionViewController::viewDidLayoutSubviews() {
    TavBaseViewController::viewDidLayoutSubviews();
    auto logo = logoImageView.lock();
    auto title = titleLabel.lock();
    auto version = versionLabel.lock();
    auto text = textLabel.lock();
    if (!logo || !title || !version || !text) return;
    const double width = view()->bounds().size.width, inner = std::max(0.0, width - 2 * kSide);
    logo->setFrame(Rect((width - kLogoSize) / 2, kLogoTop, kLogoSize, kLogoSize));
    title->setFrame(Rect(kSide, kLogoTop + kLogoSize + 14, inner, 24));
    version->setFrame(Rect(kSide, title->frame().maxY() + 8, inner, 20));
    text->sizeToFit();
    const double textWidth = std::min(inner, text->frame().size.width);
    text->setFrame(Rect((width - textWidth) / 2, version->frame().maxY() + 16, textWidth, text->frame().size.height));
}

void TavAppVersionViewController::handleLongPress(ui::LongPressGestureRecognizer& recognizer) {
    pushEnvironmentScreen(recognizer, *this);
}
