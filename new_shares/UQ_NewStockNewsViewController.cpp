#include "new_shares/UQ_NewStockNewsViewController.h"

#include "foundation/NUV_LocalizedText.h"
#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "new_shares/NewShareSubscription.h"
#include "new_shares/UQ_NewStockDetailViewController.h"
#include "new_shares/UQ_NewStockSGZNewsViewController.h"
#include "new_shares/UQ_SGDetailViewController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "skin/CALayer+UQ_Skin.h"
#include "skin/UIButton+UQ_Skin.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "web/NUV_BaseWebViewController.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_SegmentedControlView.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <algorithm>
#include <cmath>

APP_REGISTER_CLASS(UQ_NewStockNewsViewController);

namespace ui = platform::ui;
using design_scale::scaled;

namespace {

std::shared_ptr<UQ_SkinCollector> colour(const char* key) { return UQ_SkinCollector::colorCollector(key); }

// The status-bar allowance of the pager: 44 on a notch screen (any of them, either way round), else 20.
double statusAllowance() { return ui::Screen::main().hasNotch() ? 44 : 20; }

platform::AttributedString countText(size_t count) {
    platform::TextAttributes attributes;
    attributes.font = platform::Font::systemFont(scaled(40));
    return platform::AttributedString(std::to_string(count), attributes);
}

} // namespace

UQ_NewStockNewsViewController::~UQ_NewStockNewsViewController() {
    platform::NotificationCenter::defaultCenter().removeObserver(static_cast<platform::Object*>(this));
}

void UQ_NewStockNewsViewController::viewDidLoad() {
    NUV_BaseViewController::viewDidLoad();
    std::weak_ptr<UQ_NewStockNewsViewController> weak = sharedAs<UQ_NewStockNewsViewController>();
    // Any subscription list's count, whoever posts it.
    platform::NotificationCenter::defaultCenter().addObserver(
        std::static_pointer_cast<void>(std::static_pointer_cast<platform::Object>(shared_from_this())),
        UQ_NewStockSGZNewsViewController::kCountNotification, [weak](const platform::Notification& note) {
            if (auto self = weak.lock()) self->reloadXinGuLab(note.userInfo.size());
        });
}

void UQ_NewStockNewsViewController::viewWillAppear(bool animated) {
    // The title, in the bar's own text colour, and the strip under the bar need the coloured bar; painted before the
    // base screen picks its back image.
    if (auto navigation = navigationController()) barColour_.paint(*navigation, "NavigationBar_Color_HQBackground");
    NUV_BaseViewController::viewWillAppear(animated);
}

void UQ_NewStockNewsViewController::viewWillDisappear(bool animated) {
    NUV_BaseViewController::viewWillDisappear(animated);
    if (auto navigation = navigationController()) barColour_.restore(*navigation);
}

std::vector<std::string> UQ_NewStockNewsViewController::segmentTitles() const {
    return {NUV_LocalizedText("XinGu_KeShenGou"), NUV_LocalizedText("XinGu_DaiShangShi"),
            NUV_LocalizedText("XinGu_YiShangShi")};
}

void UQ_NewStockNewsViewController::createView(const platform::Rect&) {
    if (bFirstCreateView_ && !segmentView) buildOnce();
    restyle();
}

void UQ_NewStockNewsViewController::buildOnce() {
    const double w = view()->frame().size.width;
    auto self = sharedAs<UQ_NewStockNewsViewController>();

    auto title = ui::Label::create(platform::Rect(0, 0, 200, 44));
    title->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", scaled(18)));
    title->setText(kTitle);
    title->setTextAlignment(platform::TextAlignment::Center);
    UQ_Skin::setUq_textColorCollector(*title, colour("NavigationBar_Title_Color"));
    navigationItem()->setTitleView(title);

    segScrollView = ui::ScrollView::create(platform::Rect(0, 0, w, scaled(38)));
    UQ_Skin::setUq_backgroundColorCollector(*segScrollView, colour("NavigationBar_Color_Background"));
    segScrollView->setShowsVerticalScrollIndicator(false);
    segScrollView->setShowsHorizontalScrollIndicator(false);
    segScrollView->setBounces(false);
    segScrollView->setDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(self));
    segScrollView->setContentSize({w, scaled(35)});
    view()->addSubview(segScrollView);

    segmentView = NUV_SegmentedControlView::create(
        platform::Rect(scaled(60), 0, w - 2 * scaled(60), scaled(35)), segmentTitles(), 0, scaled(35),
        platform::Color::clearColor(), std::static_pointer_cast<NUV_SegmentedControlViewDelegate>(self), 0, scaled(3));
    segmentView->setSegmentControlButtonType(1);
    segmentView->isShowBottomLine = true;
    segScrollView->addSubview(segmentView);

    headerCard = createDXHeaderViewWithFram({0, scaled(35) + scaled(16), w, scaled(102)});
    view()->addSubview(headerCard);

    const double top = headerCard->frame().maxY() + 2;
    const double pagerHeight = view()->frame().size.height - 44 - top - statusAllowance();
    scrollView = ui::ScrollView::create(platform::Rect(0, top, w, pagerHeight));
    scrollView->setContentMode(ui::ContentMode::Center);
    scrollView->setDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(self));
    scrollView->setPagingEnabled(true);
    scrollView->setBounces(false);
    scrollView->setScrollEnabled(true);
    scrollView->setShowsVerticalScrollIndicator(false);
    scrollView->setShowsHorizontalScrollIndicator(false);
    scrollView->setContentSize({3 * w, 0});
    view()->addSubview(scrollView);

    subscriptionPage = UQ_NewStockSGZNewsViewController::create(platform::Rect(0, 0, w, pagerHeight));
    awaitingPage = UQ_NewStockDetailViewController::create(platform::Rect(w, scaled(10), w, pagerHeight - scaled(10)),
                                                           UQ_NewStockDetailViewController::kAwaiting);
    listedPage = UQ_NewStockDetailViewController::create(platform::Rect(2 * w, scaled(10), w, pagerHeight - scaled(10)),
                                                         UQ_NewStockDetailViewController::kListed);
    for (const std::shared_ptr<ui::ViewController>& page :
         {std::static_pointer_cast<ui::ViewController>(subscriptionPage),
          std::static_pointer_cast<ui::ViewController>(awaitingPage),
          std::static_pointer_cast<ui::ViewController>(listedPage)}) {
        addChildViewController(page);
        scrollView->addSubview(page->view());
    }
}

void UQ_NewStockNewsViewController::restyle() {
    UQ_Skin::setUq_backgroundColorCollector(*view(), colour("FSKLine_BackColor_NewsListTable"));
    if (!segmentView) return;
    auto& bar = *segmentView;
    bar.reSetViewTitle(segmentTitles());
    bar.setSegmentControlButtonBackColor(colour("NavigationBar_Color_Background"),
                                         colour("NavigationBar_Color_Background"));
    // The strip has the bar's colour: its titles and mark take the colours written for the bar-coloured menus, which
    // read on the day skin's blue as on the night bar.
    bar.setSegmentControlButtonFontColor(colour("News_SegmentFontColor_Sel"), colour("News_SegmentFontColor_Nor"));
    bar.setSegmentControlButtonFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 14));
    bar.setFButtonLine_Color(colour("News_SegmentFontColor_Sel"));
    bar.setSegmentControlSelectIndex(0);
}

std::shared_ptr<ui::View> UQ_NewStockNewsViewController::createDXHeaderViewWithFram(const platform::Rect& frame) {
    auto self = sharedAs<UQ_NewStockNewsViewController>();
    const double wc = frame.size.width;
    const double hc = frame.size.height;
    auto card = ui::View::create(frame);
    UQ_Skin::setUq_backgroundColorCollector(*card, colour("HangQing_Color_CollectionBackground"));
    auto& layer = *card->layer();
    layer.setCornerRadius(scaled(3));
    layer.setShadowOffset({0, 1});
    layer.setShadowOpacity(0.05);
    layer.setShadowRadius(2);
    UQ_Skin::setUq_shadowColorCollector(layer, colour("XinGu_ShadowColor"));
    card->setClipsToBounds(false);

    xinGuLab = ui::Label::create(platform::Rect(0, scaled(22), wc / 2, scaled(40)));
    xinGuLab->setTextAlignment(platform::TextAlignment::Center);
    UQ_Skin::setUq_textColorCollector(*xinGuLab, colour("HangQing_FontColor_SegmentSel"));
    xinGuLab->setAttributedText(countText(0));
    card->addSubview(xinGuLab);

    // The caption's line is as tall as its font, its foot where the design puts it.
    const auto captionFont = NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", scaled(13));
    const double captionFoot = hc - std::trunc(11 * std::max(1.0, design_scale::widthRatio()) + 22) + scaled(11);
    const double captionHeight = std::max(scaled(11), std::ceil(captionFont.lineHeight()));
    auto caption = ui::Label::create(platform::Rect(0, captionFoot - captionHeight, wc / 2, captionHeight));
    caption->setText(NUV_LocalizedText("XinGu_JinRiKeShenGouXinGu"));
    caption->setTextAlignment(platform::TextAlignment::Center);
    caption->setFont(captionFont);
    UQ_Skin::setUq_textColorCollector(*caption, colour("HangQing_XinGu_NumName"));
    card->addSubview(caption);

    auto anchor = ui::View::create(platform::Rect((wc - 1) / 2, (hc - scaled(35)) / 2, 1, scaled(35)));
    anchor->setBackgroundColor(platform::Color::clearColor());
    card->addSubview(anchor);

    yjsgButton = ui::Button::create(
        platform::Rect(anchor->frame().maxX() + scaled(25), anchor->frame().minY(), wc / 2 - scaled(50), scaled(34)));
    yjsgButton->setBackgroundColor(
        NUV_HexToUIColor::nuv_colorWithHexString(UQ_SGDetailViewController::kSubscribeButtonColour));
    yjsgButton->layer()->setCornerRadius(scaled(3));
    yjsgButton->setClipsToBounds(true);
    yjsgButton->setTitle(NUV_LocalizedText("XinGu_YiJianShenGou"), ui::ControlStateNormal);
    yjsgButton->setTitleColor(platform::Color::whiteColor(), ui::ControlStateNormal);
    yjsgButton->titleLabel()->setFont(platform::Font::systemFont(scaled(14)));
    yjsgButton->addTarget(self, &UQ_NewStockNewsViewController::YJSGAction, ui::ControlEventTouchUpInside);
    card->addSubview(yjsgButton);

    followMeButton = ui::Button::create(
        platform::Rect(yjsgButton->frame().minX(), hc - scaled(25), yjsgButton->frame().size.width, scaled(20)));
    followMeButton->setTitle(NUV_LocalizedText("XinGu_GenWoXueDaXin"), ui::ControlStateNormal);
    UQ_Skin::uq_setTitleColorCollector(*followMeButton, colour("XinGu_GenWoXueDaXin_Color"), ui::ControlStateNormal);
    followMeButton->titleLabel()->setFont(platform::Font::systemFont(scaled(10)));
    followMeButton->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Right);
    followMeButton->addTarget(self, &UQ_NewStockNewsViewController::followMeToDiscount, ui::ControlEventTouchUpInside);
    card->addSubview(followMeButton);
    return card;
}

void UQ_NewStockNewsViewController::reloadXinGuLab(size_t count) {
    if (xinGuLab) xinGuLab->setAttributedText(countText(count));
}

void UQ_NewStockNewsViewController::navItemClickBack(platform::Object*) {
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(false);
}

void UQ_NewStockNewsViewController::setFrame(const platform::Rect& frame) {
    const platform::Rect placed{frame.origin.x, 0, frame.size.width, frame.size.height};
    view()->setFrame(placed);
    createView(placed);
}

void UQ_NewStockNewsViewController::YJSGAction() {
    NewShareSubscription::start(
        *this, std::static_pointer_cast<NUV_RegisterViewControllerDelegate>(sharedAs<UQ_NewStockNewsViewController>()));
}

void UQ_NewStockNewsViewController::registerViewControllerComplete() {
    NewShareSubscription::registrationCompleted(sharedAs<UQ_NewStockNewsViewController>());
}

void UQ_NewStockNewsViewController::jumpToLoginWeb() { NewShareSubscription::jumpToLoginWeb(*this); }
void UQ_NewStockNewsViewController::loginJumpToWeb() { NewShareSubscription::loginJumpToWeb(*this); }
void UQ_NewStockNewsViewController::noLoginJumpToWeb() { NewShareSubscription::noLoginJumpToWeb(*this); }

void UQ_NewStockNewsViewController::followMeToDiscount() {
    auto navigation = navigationController();
    auto made = platform::ClassRegistry::create(kFollowMeClass);
    auto screen = std::dynamic_pointer_cast<NUV_BaseWebViewController>(made);
    if (!navigation || !screen) return;
    screen->fileName = kFollowMePage;
    screen->bShowRefreshItem = false;
    screen->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(screen, true);
}

void UQ_NewStockNewsViewController::segmentedControl(NUV_SegmentedControlView&, int64_t index) {
    if (scrollView) scrollView->setContentOffset({scrollView->frame().size.width * double(index), 0}, false);
}

void UQ_NewStockNewsViewController::scrollViewDidEndDecelerating(ui::ScrollView& scrolled) {
    const double x = scrolled.contentOffset().x;
    const double w = view()->frame().size.width;
    if (!segmentView) return;
    if (x < w / 2)
        segmentView->setSegmentControlSelectIndex(0);
    else if (x > w / 2 && x < 1.5 * w)
        segmentView->setSegmentControlSelectIndex(1);
    else if (x > 1.5 * w)
        segmentView->setSegmentControlSelectIndex(2);
}
