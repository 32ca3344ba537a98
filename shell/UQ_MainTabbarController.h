#pragma once

#include "platform/core/Value.h"
#include "platform/ui/TabBarController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BaseViewControllerDelegate;
namespace platform::ui {
class TabBarItem;
class View;
} // namespace platform::ui

// The app's main tab bar, a child of the main controller. Its tabs, their order, titles, icons and root screens
// come from the page configuration's panel "NUV_Common_Tabbar", so a broker can reorder or drop tabs; it remembers
// where each known kind of tab ended up (-1: no such tab), for the router and the red dots. It also skins the bar,
// can raise the middle item, picks the start tab by the time of day and labels test builds. Main thread only.
class UQ_MainTabbarController : public platform::ui::TabBarController {
    APP_OBJECT(UQ_MainTabbarController, platform::ui::TabBarController)

public:
    static constexpr const char* kTabbarPanel = "NUV_Common_Tabbar";
    // The tag of the environment label on the bar.
    static constexpr int64_t kEnvLabelTag = 20170701;

    // Every kind's position back to -1.
    void viewDidLoad() override;

    // The panel's entries the app knows, read on first use and kept.
    const platform::ValueArray& configArray();

    // Builds and installs the tabs with the router every tab's root screen gets, sets the item images and adds the
    // environment label. Called once, after the view has loaded.
    void setupSubViewControllersWitBaseDelegate(const std::shared_ptr<BaseViewControllerDelegate>& delegate);
    // One navigation controller per entry whose screen can be made; the kinds' positions are those of these tabs.
    std::vector<std::shared_ptr<platform::ui::ViewController>> createTabBarViewControllers();
    // Sets the position of the key's kind (a key matches a kind when it begins with the kind's key).
    void uq_setTabBarIndex(int64_t index, const std::string& keyFun);
    // The function key of the tab at the position (a negative position: the selected tab); nothing for no tab.
    std::optional<std::string> getFunctionFunKey(int64_t index);
    // The start tab: position 1 during the trading day when the settings ask for it, else position 0.
    void setCurrentSelected();
    // 1 when the local time of day lies strictly between 09:10:00 and 15:05:00, else 0.
    int64_t compareCurrentTime() const;
    // Styles the bar, its items and every tab's navigation bar for the current skin.
    void switchSkin();
    void setTabBarItemSelectAndNomalImage();
    void uq_adjustTitlePosition(platform::ui::TabBarItem& item);
    // The raised background behind the middle item.
    void uq_middleItemEnlarge();
    // "SIT" or "UAT" over the bar in the test environments; nothing in production.
    void checkAndDisplayAppENVStatus();
    // Sets every tab's title again from its entry; answers the selected position.
    int64_t resetTitle();
    platform::Size uq_getItemImgSize() const;
    // Marks the sender selected and selects position 2.
    void bntTableBarSelectAction(platform::ui::View& sender);

    // Yes only while this controller is the top screen of a navigation controller.
    bool hidesBottomBarWhenPushed() const override;

    std::shared_ptr<BaseViewControllerDelegate> baseDelegate() const { return baseDelegate_.lock(); }

    int64_t homeIndex = -1;
    int64_t hangQingIndex = -1;
    int64_t tradeIndex = -1;
    int64_t newsIndex = -1;
    int64_t meIndex = -1;
    int64_t ziXuanIndex = -1;

protected:
    UQ_MainTabbarController() = default;

private:
    void styleMiddleItem();

    std::optional<platform::ValueArray> configArray_;
    // The entry of each tab, by tab position.
    std::vector<platform::Value> tabEntries_;
    std::weak_ptr<BaseViewControllerDelegate> baseDelegate_;
    // The raised middle item's views, recoloured on every skin switch.
    std::shared_ptr<platform::ui::View> middleLine_, middleRound_, middleCover_;
};
