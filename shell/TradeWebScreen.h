#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class NavigationController;
}
class NUV_SMTradeWebViewControllerDelegate;

// What the router sets on the trade page screen it opens ("NUV_SMTradeWebViewController", made by class name): the
// local page below the unpacked pages, the page commands to run once it has loaded, whether the navigation bar
// offers a refresh item, and who hears its results.
class TradeWebScreen {
public:
    // A trade page to open: the page below the trade views' folder, the commands it runs once loaded (none: the
    // screen's own), its refresh item, who hears its results (nobody: left unset) and the push animation.
    struct Page {
        std::string page;
        std::vector<std::string> commands;
        bool refreshItem = false;
        std::shared_ptr<NUV_SMTradeWebViewControllerDelegate> delegate;
        bool animated = true;
    };

    // The folder of the unpacked trade pages, below the H5 package's root.
    static constexpr const char* kTradeViewsFolder = "trade/views/";

    virtual ~TradeWebScreen() = default;
    virtual void setFileName(const std::string& fileName) = 0;
    virtual void setJsCommands_onLoad(const std::vector<std::string>& commands) = 0;
    virtual void setBShowRefreshItem(bool show) = 0;
    virtual void setDelegate(const std::weak_ptr<NUV_SMTradeWebViewControllerDelegate>& delegate) = 0;

    // Makes the trade page screen and pushes it hiding the bottom bar; false when there is no such screen or no
    // navigation.
    static bool push(const std::shared_ptr<platform::ui::NavigationController>& navigation, const Page& page);
};
