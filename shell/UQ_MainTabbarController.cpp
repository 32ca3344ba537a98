/*
 * Builds the tab bar from configuration entries and keeps everything that depends on tab order in
 * step with it. The filtered panel is read once, each usable entry becomes a screen inside a
 * navigation controller, and tabEntries_ keeps the matching entry at the same index. Icons, titles
 * and key lookups then go through tabEntries_ by position, while the kind fields hold the
 * positions found during the build. The view must load before setup, because loading sets those
 * fields back to -1. Skin changes restyle the bar, the navigation bars and, once created, the
 * raised middle views.
 */
#include "shell/UQ_MainTabbarController.h"

#include "platform/core/Clock.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "shell/BaseScreen.h"
#include "shell/NUV_BaseNavigationController.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_MainTabbarTheme.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <cmath>
#include <tuple>

using platform::Color;
using platform::Image;
using platform::Rect;
namespace ui = platform::ui;

namespace {

// The kinds' key prefixes, tested in this order.
const std::pair<const char*, int64_t UQ_MainTabbarController::*> kKinds[] = {
    {"NUV_HomePage", &UQ_MainTabbarController::homeIndex}, {"NUV_HangQing", &UQ_MainTabbarController::hangQingIndex},
    {"NUV_Trade", &UQ_MainTabbarController::tradeIndex},   {"UQ_ZiXun", &UQ_MainTabbarController::newsIndex},
    {"NUV_Me", &UQ_MainTabbarController::meIndex},         {"UQ_ZiXuan", &UQ_MainTabbarController::ziXuanIndex},
};

using design_scale::screenWidth;

// A key the skin does not define gives a transparent colour, so callers need no check for a
// missing one.
Color skinColor(const char* key) { return NUV_Skin::color(key).value_or(Color::clearColor()); }

std::shared_ptr<Image> plainImage(const char* key) { return Image::withColor(skinColor(key)); }

// An icon of the configuration: an absolute path is a file (a downloaded icon), anything else an image of the app.
std::shared_ptr<Image> iconImage(const std::optional<std::string>& path) {
    // The empty check also protects the front() call below, which needs at least one character.
    if (!path || path->empty()) return nullptr;
    auto image = path->front() == '/' ? Image::fromFile(*path) : Image::named(*path);
    // AlwaysOriginal keeps the icon's own colours; otherwise the bar would draw it as a template
    // in its tint colour.
    return image ? image->withRenderingMode(Image::RenderingMode::AlwaysOriginal) : nullptr;
}

} // namespace

void UQ_MainTabbarController::viewDidLoad() {
    TabBarController::viewDidLoad();
    // Each kind holds a pointer to a member, so this one loop resets all the position fields. It
    // would wipe positions already recorded if it ran after the tabs were built.
    for (const auto& kind : kKinds) this->*kind.second = -1;
}

// The optional separates "not read yet" from "read and empty", so an empty panel is not read
// again. Later configuration changes do not reach this controller, since nothing here resets the
// cached list.
const platform::ValueArray& UQ_MainTabbarController::configArray() {
    if (!configArray_) {
        auto manager = NUV_ConfigManager::getInstance();
        auto panel = manager->functionsArrWithPanelID(kTabbarPanel).value_or(platform::Value::array());
        auto kept = manager->filterUnsupportFun(panel);
        // A filter result that is not an array counts as an empty list, which leads to no tabs.
        configArray_ = kept.arrayPtr() ? *kept.arrayPtr() : platform::ValueArray{};
    }
    return *configArray_;
}

void UQ_MainTabbarController::setupSubViewControllersWitBaseDelegate(
    const std::shared_ptr<BaseViewControllerDelegate>& delegate) {
    // Stored before the tabs are made because createTabBarViewControllers hands it to each root
    // screen. Only a weak reference is kept here, so the delegate's owner must keep it alive.
    baseDelegate_ = delegate;
    // The tabs go in before the images are set, because the image step walks the bar's own items.
    setViewControllers(createTabBarViewControllers());
    setTabBarItemSelectAndNomalImage();
    checkAndDisplayAppENVStatus();
}

std::vector<std::shared_ptr<ui::ViewController>> UQ_MainTabbarController::createTabBarViewControllers() {
    std::vector<std::shared_ptr<ui::ViewController>> tabs;
    // Emptied together with the fresh tab list, so a repeated build cannot leave old entries that
    // shift the positions.
    tabEntries_.clear();
    for (const auto& entry : configArray()) {
        auto key = NUV_ConfigManager::functionFunKey(entry);
        if (!key || !NUV_ConfigManager::functionKeyExistInFuntionID(*key)) continue;
        // An entry whose screen cannot be made gets no tab, so the kinds' positions count the tabs made, which is
        // what the router and the red dots select by.
        auto className = NUV_ConfigManager::functionClass(entry);
        // The screen is null when the entry names no class, when the registry cannot create it, or
        // when the object is not a view controller.
        auto screen = className
                          ? std::dynamic_pointer_cast<ui::ViewController>(platform::ClassRegistry::create(*className))
                          : nullptr;
        if (!screen) continue;
        // The size before the push is the index this tab is about to get. If the second of three
        // entries is skipped, the third is recorded at position 1, not 2.
        uq_setTabBarIndex(int64_t(tabs.size()), *key);
        screen->setTitle(NUV_ConfigManager::functionName(entry));
        if (auto base = std::dynamic_pointer_cast<BaseScreen>(screen)) base->setBaseDelegate(baseDelegate_);
        tabs.push_back(NUV_BaseNavigationController::create(screen));
        // Pushed in the same pass as the tab, which keeps tabEntries_[i] the entry of tab i.
        tabEntries_.push_back(entry);
    }
    return tabs;
}

// The first matching prefix wins and the search stops there. If two tabs share a kind, the later
// one overwrites the position, and a key that matches no prefix changes nothing.
void UQ_MainTabbarController::uq_setTabBarIndex(int64_t index, const std::string& keyFun) {
    for (const auto& [prefix, field] : kKinds) {
        if (keyFun.rfind(prefix, 0) == 0) {
            this->*field = index;
            return;
        }
    }
}

std::optional<std::string> UQ_MainTabbarController::getFunctionFunKey(int64_t index) {
    // The range check follows this substitution, so it also covers a selected index that has no
    // entry.
    if (index < 0) index = selectedIndex();
    if (index < 0 || index >= int64_t(tabEntries_.size())) return std::nullopt;
    return NUV_ConfigManager::functionFunKey(tabEntries_[size_t(index)]);
}

void UQ_MainTabbarController::setCurrentSelected() {
    const bool tradingStart = NUV_SettingManager::shareInstance()->currentTabbarSelected == "1";
    // Both conditions must hold for position 1; with the setting off, the clock is not consulted.
    setSelectedIndex(tradingStart && compareCurrentTime() == 1 ? 1 : 0);
}

int64_t UQ_MainTabbarController::compareCurrentTime() const {
    auto now = platform::Calendar::components(platform::Clock::now(), platform::Clock::localTimeZone());
    const std::tuple time{now.hour, now.minute, now.second};
    // Tuples compare hour first, then minute, then second, and both ends are excluded: 09:10:00
    // gives 0, 09:10:01 gives 1, 15:04:59 gives 1 and 15:05:00 gives 0.
    return std::tuple{9, 10, 0} < time && time < std::tuple{15, 5, 0} ? 1 : 0;
}

void UQ_MainTabbarController::switchSkin() {
    auto bar = tabBar();
    ui::TabBar::appearance().tintColor = UQ_MainTabbarTheme::tintColor();
    ui::TabBarItem::appearance().setTitleTextAttributes(UQ_MainTabbarTheme::tabbarItemNormalAttributes(), 0);
    ui::TabBarItem::appearance().setTitleTextAttributes(UQ_MainTabbarTheme::tabbarItemSelectedAttributes(), 4);
    bar->setTintColor(UQ_MainTabbarTheme::tintColor());
    bar->setBackgroundImage(plainImage("TabBar_Color_Background"));
    // The two opposite insets cancel out, so the icon is shifted by 2 without being resized.
    for (const auto& item : bar->items()) item->setImageInsets({-2, 0, 2, 0});

    platform::TextAttributes title;
    // The size is the mean of two skin sizes; if they were 18 and 20, the titles would use 19.
    title.font =
        NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Two"),
                                         (NUV_Skin::FontSize("FontSize_10") + NUV_Skin::FontSize("FontSize_11")) / 2);
    title.foregroundColor = NUV_Skin::color("Gen_Label_Text_level1");
    for (const auto& tab : viewControllers()) {
        auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(tab);
        if (!navigation) continue;
        navigation->navigationBar()->setTitleTextAttributes(title);
        navigation->navigationBar()->setBackgroundImage(plainImage("General_View_BG_Color"), ui::BarMetrics::Default);
    }

    // A skin type other than 0 or 1 leaves the bar's present shadow image in place.
    if (NUV_Skin::skinType() == 1) bar->setShadowImage(Image::named("tabbarLine_BlackSkin"));
    if (NUV_Skin::skinType() == 0) bar->setShadowImage(Image::named("tabbarLine"));
    styleMiddleItem();
}

void UQ_MainTabbarController::setTabBarItemSelectAndNomalImage() {
    const auto& items = tabBar()->items();
    // Both bounds are checked, so neither an item without an entry nor an entry without an item is
    // touched.
    for (size_t i = 0; i < items.size() && i < tabEntries_.size(); ++i) {
        uq_adjustTitlePosition(*items[i]);
        // Only the third tab can be raised, so with fewer than three tabs the middle views are not
        // created here.
        if (i == 2 && NUV_SupportFunManager::shareInstance()->bNeedTabBarCenterCustom) uq_middleItemEnlarge();
        items[i]->setImage(iconImage(NUV_ConfigManager::functionNolPicPath(tabEntries_[i])));
        items[i]->setSelectedImage(iconImage(NUV_ConfigManager::functionSelPicPath(tabEntries_[i])));
    }
}

void UQ_MainTabbarController::uq_adjustTitlePosition(ui::TabBarItem& item) {
    // The negative offset lifts the title towards the icon, by 2 when the width ratio is above 1
    // and by 4 otherwise.
    item.setTitlePositionAdjustment({0, design_scale::widthRatio() > 1 ? -2.0 : -4.0});
}

void UQ_MainTabbarController::uq_middleItemEnlarge() {
    auto bar = tabBar();
    const double width = design_scale::screenWidth();
    const double a = design_scale::scaled(40);
    // An empty image replaces the bar's own shadow line, leaving middleLine_ to draw the edge.
    bar->setShadowImage(Image::create());
    bar->setBackgroundImage(plainImage("TabBar_Color_Background"));
    // The views are created once; a later call only resets the bar images and recolours them.
    if (!middleLine_) {
        middleLine_ = ui::View::create(Rect(0, 0, width, 1));
        // With a width of 375 and a of 40, this starts at x 162.5, is 50 wide and spans y -8 to
        // 27, so it rises 8 above the bar's top edge.
        middleRound_ = ui::View::create(Rect(width / 2 - a / 2 - 5, -8, a + 10, 35));
        middleRound_->layer()->setCornerRadius(25);
        // Without a width the border colour would show nothing; the cover below hides its lower half.
        middleRound_->layer()->setBorderWidth(1);
        middleCover_ = ui::View::create(Rect(width / 2 - a / 2 - 5, 1, a + 10, 30));
        // Below the item buttons (just above the bar's background), so the cover does not hide the middle icon.
        bar->insertSubview(middleCover_, 1);
        // Each insertion at index 1 pushes the earlier ones up, so the order from the back is
        // line, round, cover. The round part thus hides the line in the middle, and the cover
        // hides the round part's lower border.
        bar->insertSubview(middleRound_, 1);
        bar->insertSubview(middleLine_, 1);
    }
    styleMiddleItem();
}

void UQ_MainTabbarController::styleMiddleItem() {
    // The three views are created together, so checking one is enough. Before that, switchSkin can
    // call this without effect.
    if (!middleLine_) return;
    // The line and the round border share one colour, and the round part and its cover share the
    // bar's background, so together they read as a single outline with a bump.
    middleLine_->setBackgroundColor(skinColor("TabBar_Color_BarLine"));
    middleRound_->setBackgroundColor(skinColor("TabBar_Color_Background"));
    middleRound_->layer()->setBorderColor(skinColor("TabBar_Color_BarLine"));
    middleCover_->setBackgroundColor(skinColor("TabBar_Color_Background"));
}

void UQ_MainTabbarController::checkAndDisplayAppENVStatus() {
    const std::string env = NUV_SettingManager::shareInstance()->getAppENVStatus();
    if (env != "1" && env != "2") return;
    auto label = ui::Label::create(Rect(0, 4, screenWidth(), 40));
    label->setTag(kEnvLabelTag);
    label->setBackgroundColor(Color::clearColor());
    label->setFont(platform::Font::systemFont(20));
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setTextColor(Color::lightGrayColor());
    label->setText(env == "1" ? "澄岳证券-SIT环境" : "澄岳证券-UAT环境");
    tabBar()->addSubview(label);
}

int64_t UQ_MainTabbarController::resetTitle() {
    // Titles are renewed in place from the kept entries, so the screens and the selection stay as
    // they are.
    const auto& items = tabBar()->items();
    for (size_t i = 0; i < items.size() && i < tabEntries_.size(); ++i)
        items[i]->setTitle(NUV_ConfigManager::functionName(tabEntries_[i]));
    return selectedIndex();
}

platform::Size UQ_MainTabbarController::uq_getItemImgSize() const {
    const double side = design_scale::scaled(20);
    return {side, side};
}

void UQ_MainTabbarController::bntTableBarSelectAction(ui::View& sender) {
    // The pointer form of the cast gives null for a view that is not a control, and the tab is
    // then still selected.
    if (auto control = dynamic_cast<ui::Control*>(&sender)) control->setSelected(true);
    setSelectedIndex(2);
}

bool UQ_MainTabbarController::hidesBottomBarWhenPushed() const {
    auto navigation = navigationController();
    return navigation && navigation->topViewController().get() == this;
}
