#include "home/NUV_HomePageViewController.h"

#include "foundation/NUV_LocalizedText.h"
#include "foundation/UIImage+NUV_Category.h"
#include "home/HomeRollNewsList.h"
#include "home/NUV_HomeShortMenuManager.h"
#include "home/NUV_homeShortcutMenuModel.h"
#include "home/TavHomePageViewController.h"
#include "home/UQ_HomePageBlankView.h"
#include "news/older/NUV_NewsListTableView.h"
#include "news/older/NUV_NewsSourceViewController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "shell/NUV_MainViewController.h"
#include "skin/NUV_Skin.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "widgets/BadgeCounter.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UQ_ArcView.h"

#include <algorithm>
#include <cmath>

APP_REGISTER_CLASS(NUV_HomePageViewController);

namespace ui = platform::ui;
using design_scale::scaled;
using platform::Rect;
using platform::Value;

namespace {

double screenWidth() { return ui::Screen::main().bounds().size.width; }
double screenHeight() { return ui::Screen::main().bounds().size.height; }

// The skin's colour at the alpha given.
std::optional<platform::Color> skinColor(const char* key, double alpha) {
    auto color = NUV_Skin::color(key);
    if (color) color = color->withAlpha(alpha);
    return color;
}

// The search field on the clear bar: a dark glass, so its white icon and title read over the shaded banner (the
// skin's light field colour at half strength would leave white on near-white).
platform::Color clearBarSearchBackground() { return platform::Color::white(0, 0.3); }

Value newsEntry(const char* code, const char* simple, const char* traditional, const char* icon) {
    return Value::dictionary({{"functionCode", code},
                              {"simpleName", simple},
                              {"traditionalName", traditional},
                              {"webUrl", std::string("index/") + code},
                              {"iconUrlSel", icon},
                              {"bTitle", "0"}});
}

} // namespace

NUV_HomePageViewController::~NUV_HomePageViewController() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

// Sized by the design width, the screen's short side: on its side the banner keeps its upright height instead of
// growing with the long side and pushing the grid under the tab bar.
double NUV_HomePageViewController::bannerHeight() {
    const double W = std::min(screenWidth(), screenHeight());
    if (W == 320) return 179;
    const double banner = design_scale::scaledFor(W, 112.01, 112);
    return banner + statusBarHeight() + 44;
}

// --- Life cycle -----------------------------------------------------------------------------------------------------

void NUV_HomePageViewController::viewWillAppear(bool animated) {
    NUV_BaseHomePageViewController::viewWillAppear(animated);
    auto features = NUV_SupportFunManager::shareInstance();
    if (auto navigation = navigationController()) {
        if (features->bShowHomeSearchNav) {
            navigation->navigationBar()->setBackgroundImage(
                NUV_Category::nuv_imageWithColor(platform::Color::clearColor()), ui::BarMetrics::Default);
            // The clear bar's hairline would cross the banner.
            navigation->navigationBar()->setShadowImage(platform::Image::create());
        } else
            navigation->setNavigationBarHidden(true);
    }
    if (features->bShowHomeRollNews && rollVC) {
        rollVC->startRegularTimeRefresh();
        rollVC->startInformationLoop();
    }
    // One registration for the page's life: every appearance would otherwise add another handler.
    if (features->bSupportInfoPush && !observingPushMessages_) {
        observingPushMessages_ = true;
        std::weak_ptr<NUV_HomePageViewController> weak = sharedAs<NUV_HomePageViewController>();
        platform::NotificationCenter::defaultCenter().addObserver(shared_from_this(),
                                                                  NUV_MainViewController::kReceivePushMessage,
                                                                  [weak](const platform::Notification& notification) {
                                                                      if (auto self = weak.lock())
                                                                          self->refreshRedDot(notification);
                                                                  });
    }
}

void NUV_HomePageViewController::viewWillDisappear(bool animated) {
    NUV_BaseHomePageViewController::viewWillDisappear(animated);
    if (auto navigation = navigationController()) {
        navigation->setNavigationBarHidden(false);
        navigation->navigationBar()->setShadowImage(nullptr);
    }
    if (NUV_SupportFunManager::shareInstance()->bShowHomeRollNews && rollVC) {
        rollVC->stopRegularTimeRefresh();
        rollVC->stopInformationLoop();
    }
}

void NUV_HomePageViewController::createView(const Rect& frame) {
    NUV_BaseHomePageViewController::createView(frame);
    const double W = screenWidth();
    applyBarItems();
    if (auto search = navTitleView_->viewWithTag(kSearchButtonTag))
        search->setBackgroundColor(clearBarSearchBackground());
    if (jiangeView_) jiangeView_->setBackgroundColor(NUV_Skin::color("HomeMenu_Color_Separator"));
    for (size_t i = 0; i < newsInforArray_.size(); ++i) {
        auto list = newsListTableView(newsInforArray_[i]);
        if (!list) continue;
        list->fRowHeight = scaled(54);
        list->fFooterHeight = i + 1 < newsInforArray_.size() ? scaled(6) : 0;
        list->setBNeedScroll(false);
        list->tableViewType = 1;
    }
    const double H = bannerHeight();
    adScrollView_->setFrame(Rect(0, 0, W, H));
    const double gridHeight = shortcutMenuView_->fMenuViewHeight;
    shortcutMenuView_->setFrame(Rect(0, H, W, gridHeight));
    if (!shortMenuTopArcView_) {
        shortMenuTopArcView_ = UQ_ArcView::create();
        shortMenuTopArcView_->setBackgroundColor(platform::Color::clearColor());
    }
    if (NUV_SupportFunManager::shareInstance()->bShowHomeSearchNav) {
        if (!bannerShade_) {
            bannerShade_ = ui::ImageView::create(platform::Image::named("home_banner_shade"));
            bannerShade_->setUserInteractionEnabled(false);
        }
        bannerShade_->setFrame(Rect(0, 0, W, -scrollViewTop() + 16));
        if (auto banner = adScrollView_->superview())
            banner->insertSubviewAboveSubview(bannerShade_, adScrollView_.get());
    }
    shortMenuTopArcView_->setFrame(Rect(0, H - 20, shortcutMenuView_->frame().size.width, 20));
    shortMenuTopArcView_->setFillColor(shortcutMenuView_->backgroundColor());
    for (const auto& separator : {jiangeView_, jiangeViewTouZu_})
        if (separator) separator->setFrame(Rect(0, H + gridHeight, W, scaled(9)));
    if (jiangeViewTouZu_) jiangeViewTouZu_->setBackgroundColor(NUV_Skin::color("HomeMenu_Color_Separator"));
    newsUpFrame_ = Rect(0, H + gridHeight, W, scaled(9));
    setNewsInforFrame(newsUpFrame_, 0);
}

// --- The bar --------------------------------------------------------------------------------------------------------

double NUV_HomePageViewController::scrollViewTop() const {
    if (!NUV_SupportFunManager::shareInstance()->bShowHomeSearchNav) return 0;
    return isTallScreen() ? -88 : -64;
}

void NUV_HomePageViewController::applyBarItems() {
    if (!navTitleView_) navTitleView_ = createNavSearchView();
    navigationItem()->setTitleView(navTitleView_);
    creatNavigationBarLeftItems();
    creatNavigationBarRightItems();
}

void NUV_HomePageViewController::createNavBarView() { navigationItem()->setTitleView(ui::View::create()); }

std::shared_ptr<ui::View> NUV_HomePageViewController::createNavSearchView() {
    auto holder = ui::View::create(Rect(scaled(25), 0, screenWidth() - scaled(35) - scaled(100), 30));
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame(holder->bounds());
    button->setTag(kSearchButtonTag);
    button->addTarget(sharedAs<NUV_HomePageViewController>(), &NUV_HomePageViewController::searchAction,
                      ui::ControlEventTouchUpInside);
    button->setImage(platform::Image::named("nuv_home_search_icon_white"), ui::ControlStateNormal);
    button->imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
    button->setTitle(NUV_LocalizedText("keyBoard_SearchStock"), ui::ControlStateNormal);
    button->titleLabel()->setFont(
        NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Two"), NUV_Skin::FontSize("FontSize_8")));
    button->setTitleColor(platform::Color::whiteColor(), ui::ControlStateNormal);
    button->setBackgroundColor(clearBarSearchBackground());
    button->setImageEdgeInsets({7, -12, 7, 8});
    button->setTitleEdgeInsets({4, -18, 4, 12});
    button->layer()->setCornerRadius(5);
    holder->addSubview(button);
    return holder;
}

void NUV_HomePageViewController::searchAction() { sendData(Value(), 3, 7); }

void NUV_HomePageViewController::creatNavigationBarLeftItems() {
    // Today's date and weekday, as the card page's bar shows them.
    auto label = ui::Label::create(Rect(0, 0, 60, 44));
    std::string date = TavHomePageViewController::getCurrentDateAndWeekDay();
    // The date over the weekday: on one line they would not fit the item's width.
    if (const auto space = date.find(' '); space != std::string::npos) date[space] = '\n';
    label->setText(date);
    label->setFont(platform::Font::systemFont(14));
    // White on the shaded banner under the clear bar; the bar's fade gives it the text colour once opaque.
    label->setTextColor(platform::Color::whiteColor());
    label->setBackgroundColor(platform::Color::clearColor());
    label->setNumberOfLines(2);
    dateLabel_ = label;
    navigationItem()->setLeftBarButtonItem(ui::BarButtonItem::createWithCustomView(label));
}

void NUV_HomePageViewController::creatNavigationBarRightItems() {
    navigationItem()->setRightBarButtonItems({msgButton(), ui::BarButtonItem::fixedSpace(scaled(15))});
}

std::shared_ptr<ui::BarButtonItem> NUV_HomePageViewController::msgButton() {
    messageBtn = ui::Button::buttonWithType(ui::ButtonType::Custom);
    messageBtn->setFrame(Rect(0, 0, 23, 15));
    messageBtn->setImage(platform::Image::named("home_msgCenter_black"), ui::ControlStateNormal);
    messageBtn->addTarget(sharedAs<NUV_HomePageViewController>(), &NUV_HomePageViewController::msgButtonClick,
                          ui::ControlEventTouchUpInside);
    msgButtonItem = ui::BarButtonItem::createWithCustomView(messageBtn);
    badgeView = BadgeCounter::create(std::static_pointer_cast<ui::View>(messageBtn),
                                     NUV_SettingManager::shareInstance()->nUnreadPushNewsCount);
    badgeView->scaleCircleSizeBy(0.48);
    badgeView->moveCircleByX(5, -2);
    badgeView->setCountLabelFont(
        NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Eight"), NUV_Skin::FontSize("FontSize_5")));
    return msgButtonItem;
}

void NUV_HomePageViewController::msgButtonClick() {
    auto navigation = navigationController();
    if (!navigation) return;
    auto discover = TavHomePageViewController::create();
    discover->setTitle(std::string("发现"));
    discover->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(discover, true);
}

void NUV_HomePageViewController::refreshRedDot(const platform::Notification&) {
    if (badgeView) badgeView->setCount(NUV_SettingManager::shareInstance()->nUnreadPushNewsCount);
}

// --- The bar's fade -------------------------------------------------------------------------------------------------

void NUV_HomePageViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
    if (scrollView.tag() == kFadingScrollViewTag) setNavBackgroundColor(scrollView.contentOffset().y / 150);
}

void NUV_HomePageViewController::setNavBackgroundColor(double alpha) {
    const bool opaque = alpha >= 1;
    const bool night = NUV_Skin::skinType() == 1;
    auto search =
        navTitleView_ ? std::dynamic_pointer_cast<ui::Button>(navTitleView_->viewWithTag(kSearchButtonTag)) : nullptr;
    if (search) {
        const char* icon = !opaque ? "nuv_home_search_icon_white"
                           : night ? "nuv_home_search_icon_darkgray"
                                   : "nuv_home_search_icon_lightgray";
        search->setImage(platform::Image::named(icon), ui::ControlStateNormal);
        search->setTitleColor(opaque ? NUV_Skin::color("HomeNav_TextColor_Downed") : platform::Color::whiteColor(),
                              ui::ControlStateNormal);
        search->setBackgroundColor(opaque ? skinColor("HomeNav_Color_ButtonBackground", 1.0)
                                          : clearBarSearchBackground());
    }
    if (dateLabel_)
        dateLabel_->setTextColor(opaque
                                     ? NUV_Skin::color("Gen_Label_Text_level2").value_or(platform::Color::grayColor())
                                     : platform::Color::whiteColor());
    if (messageBtn)
        messageBtn->setImage(platform::Image::named(opaque ? "home_msgCenter_white" : "home_msgCenter_black"),
                             ui::ControlStateNormal);
    const auto bar = night ? platform::Color::rgba(33 / 255.0, 34 / 255.0, 38 / 255.0, alpha)
                           : platform::Color::rgba(248 / 255.0, 249 / 255.0, 251 / 255.0, alpha);
    if (auto navigation = navigationController())
        navigation->navigationBar()->setBackgroundImage(NUV_Category::nuv_imageWithColor(bar), ui::BarMetrics::Default);
}

// --- The guide overlays ---------------------------------------------------------------------------------------------

const std::shared_ptr<ui::View>& NUV_HomePageViewController::leadView() {
    if (leadView_) return leadView_;
    const double W = screenWidth(), Hs = screenHeight();
    leadView_ = ui::View::create(Rect(0, 0, W, Hs));
    leadView_->setBackgroundColor(platform::Color::white(0, 0.8));
    const Rect kit(W - scaled(152.2) - scaled(15), scaled(90), scaled(152.2), scaled(125));
    const Rect letter(scaled(20), kit.maxY() + scaled(20), scaled(125), scaled(125) * 290 / 213);
    const Rect funds(W - scaled(150) - scaled(30), letter.maxY() - scaled(40), scaled(150),
                     scaled(150) * 144.5 / 128.5);
    for (const auto& [name, frame] : {std::pair{"lead_TouGuJinNang", kit}, std::pair{"lead_YiJianDaXin", letter},
                                      std::pair{"lead_GongMuJiJin", funds}}) {
        auto image = ui::ImageView::create(platform::Image::named(name));
        image->setFrame(frame);
        leadView_->addSubview(image);
    }
    const bool small = W == 320 && Hs == 480;
    auto known = ui::Button::buttonWithType(ui::ButtonType::Custom);
    known->setFrame(Rect((W - scaled(89)) / 2, funds.maxY() + scaled(40) - (small ? 20 : 0), scaled(89), scaled(37)));
    known->setBackgroundImage(platform::Image::named("lead_Known"), ui::ControlStateNormal);
    known->addTarget(sharedAs<NUV_HomePageViewController>(), &NUV_HomePageViewController::leadButtonAction,
                     ui::ControlEventTouchUpInside);
    leadView_->addSubview(known);
    return leadView_;
}

const std::shared_ptr<ui::View>& NUV_HomePageViewController::msgLeadView() {
    if (msgLeadView_) return msgLeadView_;
    const double W = screenWidth(), Hs = screenHeight();
    msgLeadView_ = ui::View::create(Rect(0, 0, W, Hs));
    msgLeadView_->setBackgroundColor(platform::Color::white(0, 0.8));
    const double margin = W == 414 && Hs == 736 ? 44 : 15;
    const double h = design_scale::scaledFor(W, 119.2468619246862, 119);
    auto image = ui::ImageView::create(platform::Image::named("lead_Message"));
    image->setFrame(Rect(W - 250 - margin, 32, scaled(250), h));
    msgLeadView_->addSubview(image);
    auto known = ui::Button::buttonWithType(ui::ButtonType::Custom);
    known->setFrame(Rect((W - scaled(89)) / 2, image->frame().maxY() + scaled(53), scaled(89), scaled(37)));
    known->setBackgroundImage(platform::Image::named("lead_Known"), ui::ControlStateNormal);
    known->addTarget(sharedAs<NUV_HomePageViewController>(), &NUV_HomePageViewController::msgLeadButtonAction,
                     ui::ControlEventTouchUpInside);
    msgLeadView_->addSubview(known);
    return msgLeadView_;
}

void NUV_HomePageViewController::msgLeadButtonAction() {
    if (msgLeadView_) msgLeadView_->removeFromSuperview();
    leadView()->setHidden(false);
    platform::UserDefaults::standard().set(kMessageLeadKey, Value(true));
}

void NUV_HomePageViewController::leadButtonAction() {
    if (leadView_) leadView_->removeFromSuperview();
}

// --- The news entries and the grid
// ------------------------------------------------------------------------------------

void NUV_HomePageViewController::addNewsInforArray() {
    newsInforArray_.push_back(newsEntry("N2", "热点聚集", "熱點聚焦", "home_redianjujiao.svg"));
    newsInforArray_.push_back(newsEntry("N3", "证券新闻", "證券新聞", "icon-zhengquanxinwen.svg"));
    newsInforArray_.push_back(newsEntry("N20", "行业动态", "行業動態", "home_hangyedongtai.svg"));
}

void NUV_HomePageViewController::titleClicked(ui::Control& sender) {
    const int64_t index = sender.tag() - kTitleTagBase;
    if (index < 0 || index >= int64_t(newsInforArray_.size())) return;
    auto navigation = navigationController();
    if (!navigation) return;
    const Value& entry = newsInforArray_[size_t(index)];
    auto source = NUV_NewsSourceViewController::create();
    source->setFrame(Rect(0, 0, screenWidth(), screenHeight() - 44 - statusBarHeight() - (isTallScreen() ? 34 : 0)));
    source->setTitle(NUV_ConfigManager::functionName(entry).value_or(""));
    source->setHidesBottomBarWhenPushed(true);
    source->reciveData(entry, 0);
    navigation->pushViewController(source, true);
}

std::vector<std::shared_ptr<NUV_homeShortcutMenuModel>> NUV_HomePageViewController::getShortcutMenuDataArray() {
    std::vector<std::shared_ptr<NUV_homeShortcutMenuModel>> models;
    const auto font =
        NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Two"), NUV_Skin::FontSize("FontSize_7"));
    // Every entry shows, also one whose key the function table lacks: its tap meets the dispatch's tip.
    for (const auto& entry : NUV_HomeShortMenuManager::getHomeAddShortMenuArray()) {
        auto model = NUV_homeShortcutMenuModel::create();
        model->bClip = false;
        model->font = font;
        model->color = NUV_Skin::color("HomeMenu_FontColor_Menu_HOLV");
        model->funDic = entry;
        models.push_back(model);
    }
    return models;
}
