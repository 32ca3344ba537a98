/*
 * Creates the trade page screen by class name, sets it up from a Page and pushes it. Every setting
 * is made before the push, so the screen already has its file and commands when it is shown.
 */
#include "shell/TradeWebScreen.h"

#include "platform/core/Object.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "shell/UQ_MainReciveDataVC.h"

namespace ui = platform::ui;

bool TradeWebScreen::push(const std::shared_ptr<ui::NavigationController>& navigation, const Page& page) {
    auto made = platform::ClassRegistry::create(UQ_MainReciveDataVC::kTradeWebClass);
    auto screen = std::dynamic_pointer_cast<ui::ViewController>(made);
    auto trade = std::dynamic_pointer_cast<TradeWebScreen>(made);
    // The object must be a view controller to be pushed and a TradeWebScreen to be set up.
    if (!navigation || !screen || !trade) return false;
    trade->setFileName(std::string(kTradeViewsFolder) + page.page);
    if (!page.commands.empty()) trade->setJsCommands_onLoad(page.commands);
    trade->setBShowRefreshItem(page.refreshItem);
    // Passed on as a weak pointer, so the caller must keep the delegate alive.
    if (page.delegate) trade->setDelegate(page.delegate);
    screen->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(screen, page.animated);
    return true;
}
