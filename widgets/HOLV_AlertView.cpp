#include "widgets/HOLV_AlertView.h"

#include "foundation/NSString+NUV_Manage.h"
#include "foundation/NUV_LocalizedKeys.h"
#include "foundation/NUV_LocalizedText.h"
#include "platform/core/LaunchScope.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextView.h"
#include "shell/UQ_UpgradeAlertMiddleView.h"
#include "skin/CALayer+UQ_Skin.h"
#include "skin/NUV_Skin.h"
#include "skin/UIImageView+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "widgets/DesignScale.h"
#include "widgets/NSAttributedString+CHHTML.h"
#include "widgets/UIButton+NUV_Category.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UIImageView+NUV_Category.h"
#include "widgets/UILabel+NUV_Category.h"
#include "widgets/UIView+NUV_Category.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iterator>

using platform::Rect;

namespace {

// The landscape layouts are drawn for the long side, so their lengths grow with the screen's own width while one is
// built; every other layout keeps the portrait scale of the short side, so that it fits a screen turned on its side.
thread_local bool buildingForLongSide = false;

double scaled(double length) {
    return buildingForLongSide ? design_scale::screenScaled(length) : design_scale::scaled(length);
}

struct LongSideLengths {
    bool previous = buildingForLongSide;
    LongSideLengths() { buildingForLongSide = true; }
    ~LongSideLengths() { buildingForLongSide = previous; }
    LongSideLengths(const LongSideLengths&) = delete;
    LongSideLengths& operator=(const LongSideLengths&) = delete;
};

// A label at least one line of its font high, so that no glyph is cut at its foot.
double lineTall(double height, const platform::Font& font) { return std::max(height, std::ceil(font.lineHeight())); }

// Hairline widths kept as the single-precision values the layouts were drawn with.
constexpr double kLine06 = double(0.6f);
constexpr double kLine08 = double(0.8f);

// The delegate of the latest factory call, kept alive until the next one although the alert holds it weakly.
struct HolvLastFactoryDelegate {
    std::shared_ptr<NUV_AlertViewDelegate> delegate;
};

void keepDelegate(const std::shared_ptr<NUV_AlertViewDelegate>& delegate) {
    platform::LaunchScope::shared<HolvLastFactoryDelegate>()->delegate = delegate;
}

std::shared_ptr<UQ_SkinCollector> collector(const std::string& key) { return UQ_SkinCollector::colorCollector(key); }
std::optional<platform::Color> keyColor(const std::string& key) { return collector(key)->uq_color(); }

platform::Font skinFont(const std::string& nameKey, const std::string& sizeKey) {
    return NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName(nameKey), NUV_Skin::FontSize(sizeKey));
}

// Height over width of the named image; nothing for no name or a name that names no usable image, which the
// layouts treat as no picture.
std::optional<double> pictureAspect(const std::string& name) {
    if (name.empty()) return std::nullopt;
    const auto image = platform::Image::named(name);
    if (!image) return std::nullopt;
    const auto size = image->size();
    if (!(size.width > 0) || !(size.height > 0)) return std::nullopt;
    return size.height / size.width;
}

std::shared_ptr<platform::ui::View> bodyView(const std::string& text, double m) {
    const auto f = skinFont("FontName_Two", "FontSize_10");
    const platform::Size limit{m, double(FLT_MAX)};
    const auto size = NUV_Manage::nuv_stringSize(text, limit, f);
    const auto oneLine = NUV_Manage::nuv_stringSize(std::string("单行"), limit, f);
    if (size.height <= oneLine.height) {
        auto label = NUV_Category::nuv_createLable({0, 0, m, scaled(85)}, text, platform::TextAlignment::Left, f,
                                                   NUV_Skin::color("AlertView_FontColor_Text_New"),
                                                   platform::Color::clearColor());
        label->setNumberOfLines(0);
        return label;
    }
    auto textView = platform::ui::TextView::create(Rect{});
    textView->setShowsVerticalScrollIndicator(false);
    textView->setBackgroundColor(platform::Color::clearColor());
    textView->setEditable(false);
    textView->setSelectable(false);
    std::string measured;
    if (text.find("</") != std::string::npos || text.find("/>") != std::string::npos) {
        // Server markup goes through the app's own HTML subset reader: nothing fetched, no scripts.
        measured = "<body style=\"font-size: 14px;\">" + text + "</body>";
        if (auto attributed = CHHTML::attributedStringWithHTML(measured)) textView->setAttributedText(*attributed);
        textView->setContentOffset({100, 100});
    } else {
        textView->setFont(f);
        textView->setText(text);
        if (auto color = NUV_Skin::color("AlertView_Color_ContentText")) textView->setTextColor(*color);
        measured = text;
    }
    double height = NUV_Manage::nuv_stringSize(measured, {m, 2000}, textView->font()).height + 10;
    const double H = design_scale::screenHeight();
    if (height > 0.3 * H)
        height = 0.3 * H;
    else if (height < 80)
        height = 80;
    textView->setFrame({0, 0, size.width, height});
    return textView;
}

} // namespace

// --- Building blocks ---

std::shared_ptr<platform::ui::ImageView> HOLV_AlertView::gradientBar(const Rect& frame) {
    auto bar = platform::ui::ImageView::create(frame);
    UQ_Skin::setUq_imageCollector(*bar, UQ_SkinCollector::skinCollectorWithCollectorKey("AlertView_dialog_gradient_bar",
                                                                                        UQ_SkinResolverTypeImage));
    return bar;
}

void HOLV_AlertView::createBaseBackView(const Rect& r) {
    setBackgroundColor(platform::Color::clearColor());
    auto dim = platform::ui::View::create(Rect{0, 0, design_scale::screenWidth(), design_scale::screenHeight()});
    dim->setBackgroundColor(platform::Color::rgba(0, 0, 0, 0.7));
    addSubview(dim);
    auto panel = platform::ui::View::create(
        Rect{scaled(25), (r.size.height - scaled(200)) * 0.5, r.size.width - 2 * scaled(25), 0});
    displayView_ = NUV_Category::nuv_setCornerRadius(8, std::nullopt, panel);
    UQ_Skin::setUq_backgroundColorCollector(*displayView_, collector("FSKLine_Background_Color"));
    addSubview(displayView_);
}

void HOLV_AlertView::createHoreBaseBackView(const Rect& r) {
    setBackgroundColor(platform::Color::clearColor());
    auto dim = platform::ui::View::create(Rect{0, 0, r.size.width, r.size.height});
    dim->setBackgroundColor(platform::Color::rgba(0, 0, 0, 0.7));
    addSubview(dim);
    auto panel = platform::ui::View::create(Rect{scaled(100), scaled(10), r.size.width - 2 * scaled(100), 0});
    displayView_ = NUV_Category::nuv_setCornerRadius(8, std::nullopt, panel);
    displayView_->setBackgroundColor(platform::Color::whiteColor());
    addSubview(displayView_);
}

void HOLV_AlertView::createTopImage(const std::string& name, const Rect& r) {
    auto picture = NUV_Category::nuv_createImageViewWithFrame(r, std::optional<std::string>(name));
    picture->setCenter({PW() * 0.5, r.origin.y + r.size.height * 0.5});
    // A picture with a negative top stands out above the panel.
    displayView_->setClipsToBounds(false);
    displayView_->layer()->setMasksToBounds(false);
    displayView_->addSubview(picture);
}

Rect HOLV_AlertView::createMainTitle(const std::string& main, const std::optional<platform::Color>& mainColor,
                                     const platform::Font& mainFont, const std::string& sub,
                                     const std::optional<platform::Color>& subColor, const platform::Font& subFont,
                                     bool bottomLine, const Rect& rect, int64_t gap) {
    double x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
    if (!main.empty()) {
        h = lineTall(h, mainFont);
        displayView_->addSubview(NUV_Category::nuv_createLable({x, y, w, h}, main, platform::TextAlignment::Center,
                                                               mainFont, mainColor, platform::Color::clearColor()));
    }
    if (!sub.empty()) {
        y += h + double(gap);
        h = lineTall(scaled(28), subFont);
        displayView_->addSubview(NUV_Category::nuv_createLable({x, y, w, h}, sub, platform::TextAlignment::Center,
                                                               subFont, subColor, platform::Color::clearColor()));
    }
    if (bottomLine) {
        x = scaled(30);
        y += h + scaled(6);
        w -= 2 * scaled(30);
        h = kLine06;
        separator({x, y, w, h}, keyColor("HangQing_All_Line_Color"));
    }
    return {x, y, w, h};
}

void HOLV_AlertView::separator(const Rect& frame, const std::optional<platform::Color>& color) {
    displayView_->addSubview(
        NUV_Category::nuv_createLable(frame, "", platform::TextAlignment::Left, std::nullopt, std::nullopt, color));
}

Rect HOLV_AlertView::createOpeButton(const std::string& left, const std::string& right, const Rect& r) {
    const auto font = NUV_FontHandle::nuv_fontWithName("HiraginoSansGB-W3", scaled(15));
    const bool hasLeft = !left.empty(), hasRight = !right.empty();
    if (hasLeft != hasRight || (!hasLeft && !hasRight)) {
        // Without any title the alert still gets a way to close: the single OK button.
        const std::string title = hasLeft ? left : hasRight ? right : NUV_LocalizedText(NUV_LocalizedKeys::kOK);
        makeButton(r, kSingleButtonTag, title, keyColor("FSKLine_Color_SettingButton_Title"), font);
        return r;
    }
    const double x = r.origin.x, y = r.origin.y, h = r.size.height;
    const double half = (r.size.width - x) * 0.5;
    makeButton({x, y, half, h}, kLeftButtonTag, left, keyColor("HangQing_FontColor_ListTableListCode"), font);
    separator({x + half, y, 0.5, h}, keyColor("HangQing_All_Line_Color"));
    makeButton({x + half, y, half, h}, kRightButtonTag, right, keyColor("FSKLine_Color_SettingButton_Title"), font);
    return {x + half, y, half, h};
}

Rect HOLV_AlertView::createCancleButton(const std::string& cancel, const std::string& first, const std::string& second,
                                        const Rect& r) {
    if (cancel.empty() || first.empty() || second.empty()) {
        const Rect result = createOpeButton(first, cancel, r);
        reportRowAsStacked();
        return result;
    }
    const auto font = NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", scaled(17));
    const double x = scaled(36), w = r.size.width - 2 * scaled(36), h = r.size.height;
    const double radius = (h + 1) * 0.5;
    auto bordered = [&](const std::shared_ptr<platform::ui::Button>& button, const std::string& key) {
        button->layer()->setCornerRadius(radius);
        button->layer()->setBorderWidth(1);
        UQ_Skin::setUq_borderColorCollector(*button->layer(), collector(key));
    };
    double y = r.origin.y + stack_.top;
    auto firstButton =
        makeButton({x, y, w, h}, kFirstStackedButtonTag, first, keyColor("AlertView_Color_FirstButtSelTitle"), font);
    UQ_Skin::setUq_backgroundColorCollector(*firstButton, collector("AlertView_Color_FirstButtBackground"));
    bordered(firstButton, "AlertView_Color_FirstButtBackground");
    auto leftThumb =
        NUV_Category::nuv_createImageViewWithFrame(Rect{}, std::optional<std::string>("Alert_left_dianzan"));
    auto rightThumb =
        NUV_Category::nuv_createImageViewWithFrame(Rect{}, std::optional<std::string>("Alert_right_dianzan"));
    const auto leftSize = leftThumb->image() ? leftThumb->image()->size() : platform::Size{};
    const auto rightSize = rightThumb->image() ? rightThumb->image()->size() : platform::Size{};
    leftThumb->setFrame({scaled(29), (h - leftSize.height) * 0.5, leftSize.width, leftSize.height});
    rightThumb->setFrame(
        {w + scaled(-29) - rightSize.width, (h - rightSize.height) * 0.5, rightSize.width, rightSize.height});
    firstButton->addSubview(leftThumb);
    firstButton->addSubview(rightThumb);

    y += h + stack_.gap;
    bordered(
        makeButton({x, y, w, h}, kSecondStackedButtonTag, second, keyColor("AlertView_Color_SecondButtNolTitle"), font),
        "AlertView_Color_SecondButtNolTitle");
    y += h + stack_.gap;
    bordered(
        makeButton({x, y, w, h}, kCancelStackedButtonTag, cancel, keyColor("AlertView_Color_ThirdButtNolTitle"), font),
        "AlertView_Color_ThirdButtNolTitle");
    return {x, y, w, h + stack_.foot};
}

void HOLV_AlertView::setDisplayFrame(const Rect& r) {
    const double sb = design_scale::topInset();
    const double b = design_scale::screenHeight() - sb;
    const double c = r.origin.y + r.size.height;
    // Centred below the status bar, raised where it would reach into the home indicator, never above the status bar.
    double y = (b - c) * 0.5 + sb;
    y = std::max(sb, std::min(y, b + sb - design_scale::bottomInset() - c));
    if (NUV_SupportFunManager::shareInstance()->bKeyboardShow && b - (c + y) < scaled(220)) y = b - scaled(220) - c;
    const Rect f = displayView_->frame();
    displayView_->setFrame({f.origin.x, y, f.size.width, c});
}

void HOLV_AlertView::setHorDisplayFrame(const Rect& r) {
    const double c = r.origin.y + r.size.height;
    const Rect f = displayView_->frame();
    displayView_->setFrame({f.origin.x, (design_scale::screenHeight() - c) * 0.5, f.size.width, c});
}

std::shared_ptr<platform::ui::View> HOLV_AlertView::contentViewWithText(const std::string& text) {
    return bodyView(text, design_scale::screenWidth() - scaled(110));
}

std::shared_ptr<platform::ui::View> HOLV_AlertView::contentHorViewWithText(const std::string& text) {
    const LongSideLengths longSide;
    const double W = design_scale::screenWidth();
    return bodyView(text, W - 2 * scaled(110));
}

// --- Layouts ---

std::shared_ptr<HOLV_AlertView>
HOLV_AlertView::initLabelAlertViewWithTopImage(const std::string& imageName, double imageOriginY,
                                               const std::string& mainTitle, const std::string& subTitle,
                                               const std::shared_ptr<platform::ui::View>& middleView,
                                               const std::string& leftButton, const std::string& rightButton) {
    auto self = alloc();
    self->buildLabelLayout(imageName, imageOriginY, mainTitle, subTitle, middleView, leftButton, rightButton);
    return self;
}

void HOLV_AlertView::buildLabelLayout(const std::string& imageName, double oy, const std::string& mainTitle,
                                      const std::string& subTitle, const std::shared_ptr<platform::ui::View>& mv,
                                      const std::string& left, const std::string& right) {
    const double W = design_scale::screenWidth(), H = design_scale::screenHeight();
    initWithFrame({0, 0, W, H});
    createBaseBackView({0, 0, W, H});
    const double P = PW();
    const auto aspect = pictureAspect(imageName);
    const double ph = aspect ? *aspect * P : 0;
    if (aspect) createTopImage(imageName, {0, oy, P, ph});
    const Rect titleRect = aspect ? Rect{0, oy + ph + scaled(15), P, scaled(25)} : Rect{0, 24, P, scaled(15)};
    const auto font = NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", scaled(15));
    const Rect r =
        createMainTitle(mainTitle, keyColor("FSKLine_FontColor_ZiDuanTitle"), font, subTitle,
                        keyColor("HangQing_FontColor_SegmentSel"), font, false, titleRect, int64_t(scaled(3)));
    const platform::Size ms = mv ? mv->frame().size : platform::Size{};
    const Rect mf{25, r.origin.y + r.size.height + 24, ms.width, ms.height};
    if (mv) {
        mv->setFrame(mf);
        displayView_->addSubview(mv);
    }
    const double ly = mf.origin.y + mf.size.height + scaled(12);
    separator({0, ly, P, 0.5}, keyColor("News_Color_ListCellSeparator"));
    displayView_->addSubview(gradientBar({0, ly + 0.5 - scaled(20), P, scaled(15)}));
    setDisplayFrame(createOpeButton(left, right, {0, ly + scaled(1) + 0.5, P, scaled(45)}));
}

std::shared_ptr<HOLV_AlertView>
HOLV_AlertView::initHorLabelAlertViewWithTopImage(const std::string& imageName, double imageOriginY,
                                                  const std::string& mainTitle, const std::string& subTitle,
                                                  const std::shared_ptr<platform::ui::View>& middleView,
                                                  const std::string& leftButton, const std::string& rightButton) {
    auto self = alloc();
    self->buildHorLabelLayout(imageName, imageOriginY, mainTitle, subTitle, middleView, leftButton, rightButton);
    return self;
}

void HOLV_AlertView::buildHorLabelLayout(const std::string& imageName, double oy, const std::string& mainTitle,
                                         const std::string& subTitle, const std::shared_ptr<platform::ui::View>& mv,
                                         const std::string& left, const std::string& right) {
    const LongSideLengths longSide;
    const double W = design_scale::screenWidth(), H = design_scale::screenHeight();
    initWithFrame({0, 0, W, H});
    createHoreBaseBackView({0, 0, W, H});
    const double P = PW();
    const auto aspect = pictureAspect(imageName);
    const double ph = aspect ? *aspect * P * 0.5 : 0;
    if (aspect) createTopImage(imageName, {0, oy, P * 0.5, ph});
    const Rect titleRect = aspect ? Rect{0, oy + ph, P, scaled(25)} : Rect{0, 0, P, scaled(10)};
    const Rect r = createMainTitle(mainTitle, platform::Color::blackColor(), skinFont("FontName_Two", "FontSize_12"),
                                   subTitle, NUV_Skin::color("AlertView_Color_NewButtSelTitle"),
                                   skinFont("FontName_Two", "FontSize_13"), true, titleRect, int64_t(scaled(3)));
    const platform::Size ms = mv ? mv->frame().size : platform::Size{};
    const Rect mf{(P - ms.width) * 0.5, r.origin.y + r.size.height, ms.width, ms.height};
    if (mv) {
        mv->setFrame(mf);
        displayView_->addSubview(mv);
    }
    const double ly = mf.origin.y + mf.size.height + scaled(12);
    separator({0, ly, P, kLine08}, NUV_Skin::color("AlertView_Color_NewBreakLine"));
    displayView_->addSubview(gradientBar({0, ly + kLine08 - scaled(20), P, scaled(15)}));
    setHorDisplayFrame(createOpeButton(left, right, {0, ly + scaled(1) + kLine08, P, scaled(35)}));
}

std::shared_ptr<HOLV_AlertView> HOLV_AlertView::initAlertViewWithTitle(const std::string& title,
                                                                       const std::string& message,
                                                                       platform::TextAlignment alignment,
                                                                       const std::string& leftButtonTitle,
                                                                       const std::string& rightButtonTitle) {
    auto self = alloc();
    self->buildPlainLayout(title, message, alignment, leftButtonTitle, rightButtonTitle);
    return self;
}

void HOLV_AlertView::buildPlainLayout(const std::string& title, const std::string& text,
                                      platform::TextAlignment alignment, const std::string& left,
                                      const std::string& right) {
    const double W = design_scale::screenWidth(), H = design_scale::screenHeight();
    initWithFrame({0, 0, W, H});
    createBaseBackView({0, 0, W, H});
    const double P = PW();
    double ty = 0, th = scaled(10);
    if (!title.empty()) {
        displayView_->addSubview(NUV_Category::nuv_createLable(
            {0, 35, P, 25}, title, platform::TextAlignment::Center, skinFont("FontName_Two", "FontSize_12"),
            NUV_Skin::color("AlertView_FontColor_Title"), platform::Color::clearColor()));
        ty = 35;
        th = 25;
    }
    const auto f = skinFont("FontName_Two", "FontSize_10");
    const double mw = P - 64;
    const double mt = NUV_Manage::nuv_stringSize(text, {mw, double(FLT_MAX)}, f).height;
    const double my = ty + th + 15;
    const double mh = H - design_scale::topInset() - 44 - my - scaled(10) - scaled(45);
    double s = std::min(mt, mh);
    if (s <= scaled(60)) s = scaled(60);
    const Rect box{32, my, mw, s};
    if (mt > mh) {
        auto textView = platform::ui::TextView::create(box);
        textView->setFont(f);
        textView->setText(text);
        textView->setShowsVerticalScrollIndicator(false);
        textView->setBackgroundColor(platform::Color::clearColor());
        textView->setEditable(false);
        if (auto color = NUV_Skin::color("AlertView_FontColor_Text_New")) textView->setTextColor(*color);
        displayView_->addSubview(textView);
        displayView_->addSubview(gradientBar({0, my + s - scaled(20), P, scaled(15)}));
    } else {
        auto label = NUV_Category::nuv_createLable(
            box, text, alignment, f, NUV_Skin::color("AlertView_FontColor_Text_New"), platform::Color::clearColor());
        label->setNumberOfLines(0);
        displayView_->addSubview(label);
    }
    const double ly = my + s + 32;
    separator({0, ly, P, 0.5}, keyColor("HangQing_All_Line_Color"));
    setDisplayFrame(createOpeButton(left, right, {0, ly + 1.5, P, scaled(45)}));
}

std::shared_ptr<HOLV_AlertView>
HOLV_AlertView::initAlertViewWithTopImage(const std::string& imageName, double, const std::string& mainTitle,
                                          const std::string& subTitle, const std::string& first,
                                          const std::string& second, const std::string& cancel) {
    auto self = alloc();
    self->buildThreeButtonLayout(imageName, mainTitle, subTitle, first, second, cancel);
    return self;
}

void HOLV_AlertView::buildThreeButtonLayout(const std::string& imageName, const std::string& mainTitle,
                                            const std::string& subTitle, const std::string& first,
                                            const std::string& second, const std::string& cancel) {
    const double W = design_scale::screenWidth(), H = design_scale::screenHeight();
    initWithFrame({0, 0, W, H});
    createBaseBackView({0, 0, W, H});
    displayView_->setFrame({scaled(50), (H - scaled(200)) * 0.5, W - 2 * scaled(50), 0});
    const double P = PW();
    const auto mainFont = NUV_FontHandle::nuv_fontWithName("PingFangSC-Semibold", scaled(22));
    const auto subFont = NUV_FontHandle::nuv_fontWithName("PingFangSC-Light", scaled(14));
    constexpr int64_t kTitleGap = 7;
    const bool hasPicture = pictureAspect(imageName).has_value();

    // A screen too short for the column (a phone on its side) draws it tighter, then with lower buttons, then without
    // the picture, so that every button stays inside the band between the status bar and the home indicator.
    struct Plan {
        bool picture;
        StackSpacing stack;
        double rowHeight;
    };
    const double titleHeight = hasPicture ? scaled(20) : scaled(10);
    const double titlesHeight = (mainTitle.empty() ? titleHeight : lineTall(titleHeight, mainFont)) +
                                (subTitle.empty() ? 0 : double(kTitleGap) + lineTall(scaled(28), subFont));
    // With a picture the titles sit below it, also when only the sub title is given; one left out leaves its top.
    const auto titleTop = [&](bool picture) { return picture ? scaled(10) + 102 : hasPicture ? 15.0 : 0.0; };
    const auto panelHeight = [&](const Plan& p) {
        return titleTop(p.picture) + titlesHeight + 15 + kLine06 + p.stack.top + 3 * p.rowHeight + 2 * p.stack.gap +
               p.stack.foot;
    };
    const StackSpacing tight{12, 10, 12};
    const Plan plans[] = {{hasPicture, {}, 40}, {hasPicture, tight, 40}, {hasPicture, tight, 32}, {false, tight, 32}};
    const double room = H - design_scale::topInset() - design_scale::bottomInset();
    Plan plan = plans[std::size(plans) - 1];
    for (const Plan& p : plans)
        if (panelHeight(p) <= room) {
            plan = p;
            break;
        }
    stack_ = plan.stack;

    auto band = platform::ui::View::create(Rect{0, 0, P, scaled(176)});
    UQ_Skin::setUq_backgroundColorCollector(*band, collector("AlertView_Color_TopViewBackgroud"));
    displayView_->addSubview(band);
    if (plan.picture) createTopImage(imageName, {0, 15, 138, 87});
    const Rect titleRect{0, titleTop(plan.picture), P, titleHeight};
    const auto color = keyColor("AlertView_Color_NewButtSelTitle");
    const Rect r = createMainTitle(mainTitle, color, mainFont, subTitle, color, subFont, false, titleRect, kTitleGap);
    const double sy = r.origin.y + r.size.height + 15;
    // The band ends at the line under the titles when they stand higher than it.
    if (sy < band->frame().size.height) band->setFrame({0, 0, P, sy});
    separator({34, sy, P - 68, kLine06}, keyColor("HangQing_All_Line_Color"));
    setDisplayFrame(createCancleButton(cancel, first, second, {0, sy + kLine06, P, plan.rowHeight}));
}

// --- Factories ---

namespace {

std::shared_ptr<platform::ui::View> alignedBody(const std::shared_ptr<platform::ui::View>& body,
                                                platform::TextAlignment alignment) {
    // Only a one-line body takes the alignment; a scrolling one keeps its own.
    if (auto label = std::dynamic_pointer_cast<platform::ui::Label>(body)) label->setTextAlignment(alignment);
    return body;
}

} // namespace

std::shared_ptr<HOLV_AlertView>
HOLV_AlertView::createAlertViewWithImageName(const std::string& imageName, double imageOriginY, const std::string& text,
                                             platform::TextAlignment labelTextAlignment, const std::string& mainTitle,
                                             const std::string& subTitle, const std::string& leftButton,
                                             const std::string& rightButton, int64_t tag,
                                             const std::shared_ptr<NUV_AlertViewDelegate>& delegate) {
    auto alert = initLabelAlertViewWithTopImage(imageName, imageOriginY, mainTitle, subTitle,
                                                alignedBody(contentViewWithText(text), labelTextAlignment), leftButton,
                                                rightButton);
    alert->bAscend = true;
    alert->alertViewShow();
    alert->setNuvAlertDelegate(delegate);
    alert->setTag(tag);
    keepDelegate(delegate);
    return alert;
}

std::shared_ptr<HOLV_AlertView>
HOLV_AlertView::createHorAlertViewWithImageName(const std::string& imageName, double imageOriginY,
                                                const std::string& text, platform::TextAlignment labelTextAlignment,
                                                const std::string& mainTitle, const std::string& subTitle,
                                                const std::string& leftButton, const std::string& rightButton,
                                                int64_t tag, const std::shared_ptr<NUV_AlertViewDelegate>& delegate) {
    auto alert = initHorLabelAlertViewWithTopImage(imageName, imageOriginY, mainTitle, subTitle,
                                                   alignedBody(contentHorViewWithText(text), labelTextAlignment),
                                                   leftButton, rightButton);
    alert->bAscend = true;
    alert->alertViewShow();
    alert->setNuvAlertDelegate(delegate);
    alert->setTag(tag);
    keepDelegate(delegate);
    return alert;
}

std::shared_ptr<HOLV_AlertView> HOLV_AlertView::createAlertViewWithImageNameWithTexts(
    const std::string& imageName, double imageOriginY, const std::string& texts, const std::string& mainTitle,
    const std::string& subTitle, const std::string& leftButton, const std::string& rightButton, int64_t tag,
    const std::shared_ptr<NUV_AlertViewDelegate>& delegate) {
    auto lines = UQ_UpgradeAlertMiddleView::create();
    lines->createUpgradeAlertMiddleView({0, 0, design_scale::screenWidth() - scaled(110), scaled(85)}, texts);
    auto alert =
        initLabelAlertViewWithTopImage(imageName, imageOriginY, mainTitle, subTitle, lines, leftButton, rightButton);
    alert->bAscend = true;
    alert->alertViewShow();
    alert->setNuvAlertDelegate(delegate);
    alert->setTag(tag);
    keepDelegate(delegate);
    return alert;
}

std::shared_ptr<HOLV_AlertView>
HOLV_AlertView::createAlertViewWithTitle(const std::string& title, const std::string& message,
                                         platform::TextAlignment messageAlignment, const std::string& leftButtonText,
                                         const std::string& rightButton, int64_t tag,
                                         const std::shared_ptr<NUV_AlertViewDelegate>& delegate) {
    auto alert = initAlertViewWithTitle(title, message, messageAlignment, leftButtonText, rightButton);
    alert->setNuvAlertDelegate(delegate);
    alert->setTag(tag);
    keepDelegate(delegate);
    return alert;
}

std::shared_ptr<HOLV_AlertView> HOLV_AlertView::createAlertViewWithImageName(
    const std::string& imageName, double imageOriginY, const std::string& mainTitle, const std::string& subTitle,
    const std::string& cancleButtonTitle, const std::string& firstButtonTitle, const std::string& secondButtonTitle,
    int64_t tag, const std::shared_ptr<NUV_AlertViewDelegate>& delegate) {
    auto alert = initAlertViewWithTopImage(imageName, imageOriginY, mainTitle, subTitle, firstButtonTitle,
                                           secondButtonTitle, cancleButtonTitle);
    alert->setNuvAlertDelegate(delegate);
    alert->setTag(tag);
    keepDelegate(delegate);
    return alert;
}
