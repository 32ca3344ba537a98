/*
 * Builds a dimmed full-screen overlay with a card of text and two buttons, and hands the user's
 * choice to a completion block as a code. Construction lays everything out once from the screen's
 * size; show then adds the view to the window found at construction. Either button calls the block
 * and removes the view.
 */
#include "new_shares/UQ_XinGuAlertView.h"

#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "widgets/DesignScale.h"
#include "widgets/UIButton+NUV_Category.h"
#include "widgets/UILabel+NUV_Category.h"
#include "widgets/UIView+NUV_Category.h"

using design_scale::scaled;
namespace ui = platform::ui;

namespace {

constexpr const char* kHeading = "尊敬的用户：";
constexpr const char* kBody =
    "恭喜您已中签新股00001（平安银行）、60000（浦发银行）请您提前准备好足额可用资金100亿元以供今日16:00"
    "后缴款。";
constexpr int64_t kAccent = 0xf57373;

} // namespace

void UQ_XinGuAlertView::init(const std::optional<std::string>& title, const std::optional<std::string>& message,
                             std::function<void(int64_t)> block) {
    initWithTitle(title, message, std::move(block));
}

// The window is looked up here, not in show, so an instance made before the application has one
// cannot appear unless alertWindow is set later.
void UQ_XinGuAlertView::initWithTitle(const std::optional<std::string>&, const std::optional<std::string>&,
                                      std::function<void(int64_t)> block) {
    View::initWithFrame(ui::Screen::main().bounds());
    if (auto delegate = ui::Application::shared()->delegate()) alertWindow = delegate->window();
    setBackgroundColor(platform::Color::clearColor());
    creatUI();
    completion = std::move(block);
}

// Limits only the width, so the text wraps and the result covers all its lines.
double UQ_XinGuAlertView::sizeToLabelHeightWithFont(const platform::Font& font, double width, const std::string& text) {
    return platform::TextMeasurer::current()
        .boundingSize(text, font, {width, platform::TextLayoutOptions::kUnlimited})
        .height;
}

void UQ_XinGuAlertView::creatUI() {
    const double width = bounds().size.width;
    backgrundV = ui::View::create(bounds());
    backgrundV->setBackgroundColor(platform::Color::blackColor().withAlpha(0.3));
    addSubview(backgrundV);

    // With a width of 375 and a scale of 1, the card is 375 - 106 = 269 wide and its text 269 - 40
    // = 229.
    const double side = scaled(53);
    const double cardWidth = width - 2 * side;
    const double inner = cardWidth - 2 * scaled(20);
    // The height of 250 is provisional; it is replaced once the body text has been measured.
    messageView = ui::View::create(platform::Rect{side, scaled(190), cardWidth, scaled(250)});
    messageView->setBackgroundColor(NUV_HexToUIColor::nuv_colorWithHexString("#ffffff"));
    addSubview(messageView);

    auto heading = NUV_Category::nuv_createLable(
        platform::Rect{scaled(20), scaled(60), inner, scaled(15)}, kHeading, platform::TextAlignment::Left,
        platform::Font::systemFont(scaled(15)), NUV_HexToUIColor::colorWithHex(kAccent), platform::Color::clearColor());
    messageView->addSubview(heading);

    const platform::Font bodyFont = platform::Font::systemFont(scaled(14));
    const double bodyHeight = sizeToLabelHeightWithFont(bodyFont, inner, kBody);
    auto body = NUV_Category::nuv_createLable(
        platform::Rect{scaled(20), heading->frame().maxY() + scaled(15), inner, bodyHeight}, kBody,
        platform::TextAlignment::Left, bodyFont, NUV_HexToUIColor::colorWithHex(0x535353), std::nullopt, false);
    // Zero lifts the line limit, so the label can fill the height measured for the wrapped text.
    body->setNumberOfLines(0);
    messageView->addSubview(body);

    // At scale 1 the body starts at 90, so 175 leaves 85 below it: a gap of 30, buttons 25 high
    // and a margin of 30. The buttons are placed from this final height, so it must be set before
    // them.
    messageView->setFrame(platform::Rect{side, scaled(190), cardWidth, bodyHeight + scaled(175)});
    const double cardHeight = messageView->frame().size.height;

    auto self = sharedAs<UQ_XinGuAlertView>();
    const platform::Color accent = NUV_HexToUIColor::colorWithHex(kAccent);
    // Three gaps of 25 and two equal buttons fill the card: (269 - 75) / 2 = 97 each.
    const double buttonWidth = (cardWidth - scaled(75)) / 2;
    auto dismiss = NUV_Category::uq_button(
        NUV_Category::nuv_createButton(platform::Rect{scaled(25), cardHeight - scaled(55), buttonWidth, scaled(25)},
                                       kDismissButtonTag),
        std::string("知道了"), accent, platform::Font::systemFont(scaled(13)));
    dismiss->addTarget(self, &UQ_XinGuAlertView::dismissAlert, ui::ControlEventTouchUpInside);
    NUV_Category::nuv_setCornerRadius(3, accent, dismiss);
    messageView->addSubview(dismiss);

    auto allotted = NUV_Category::uq_button(
        NUV_Category::nuv_createButton(
            platform::Rect{dismiss->frame().maxX() + scaled(25), dismiss->frame().minY(), buttonWidth, scaled(25)},
            kShowAllottedButtonTag),
        std::string("查看中签"), NUV_HexToUIColor::colorWithHex(0xffffff), platform::Font::systemFont(13));
    allotted->addTarget(self, &UQ_XinGuAlertView::rightBtnAction, ui::ControlEventTouchUpInside);
    allotted->setBackgroundColor(accent);
    NUV_Category::nuv_setCornerRadius(3, std::nullopt, allotted);
    messageView->addSubview(allotted);

    // Added last, so it lies over the card; its top is at 130 while the card begins at 190. If the
    // image is missing, the view stays empty and the notice still shows.
    bgImageV = ui::ImageView::create();
    if (auto image = platform::Image::named(kImageName)) {
        bgImageV->setImage(image);
        const platform::Size size = image->size();
        bgImageV->setFrame(platform::Rect{(width - size.width) / 2, scaled(130), size.width, size.height});
    }
    addSubview(bgImageV);
}

void UQ_XinGuAlertView::show() {
    if (alertWindow) alertWindow->addSubview(sharedAs<UQ_XinGuAlertView>());
}

// The block runs before the view is removed, so the notice is still in place during the call; an
// empty block is allowed.
void UQ_XinGuAlertView::dismissAlert() {
    if (completion) completion(kDismissCode);
    removeFromSuperview();
}

void UQ_XinGuAlertView::rightBtnAction() {
    if (completion) completion(kShowAllottedCode);
    removeFromSuperview();
}
