#pragma once

// The framework's home pages as the home tab of the real main controller, beside one development station serving
// every site, on the test clock (Monday 2 March, 10:30): the test's function table names the page for the home
// tab's key and a recording screen for the keys the dispatch sends to a screen of their own.

#include "HomePageFixture.h"

#include "home/NUV_BaseHomePageViewController.h"
#include "home/NUV_HomeShortMenuManager.h"
#include "platform/core/Files.h"
#include "platform/core/PropertyList.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "shell/NUV_FunctionID.h"
#include "support/Labels.h"
#include "support/SourcePaths.h"
#include "support/TempAppHome.h"

#include <filesystem>
#include <map>
#include <string>

namespace hometest {

// What the function table names for the keys that open a screen of their own.
class FrameworkDispatchScreen : public NUV_BaseViewController {
    APP_OBJECT(FrameworkDispatchScreen, NUV_BaseViewController)
protected:
    FrameworkDispatchScreen() = default;
};

inline platform::Value shortcut(const std::string& code, const std::string& name) {
    return platform::Value::dictionary(
        {{"functionCode", code}, {"simpleName", name}, {"traditionalName", name}, {"iconUrlNor", "shortcut_custom"}});
}

class FrameworkHomeFixture : public HomePageFixture {
protected:
    // The keys the test's table adds to the app's, and the class each names.
    static std::map<std::string, std::string> tableKeys(const std::string& pageClass) {
        std::map<std::string, std::string> keys = {{"NUV_HomePage", pageClass}};
        for (const char* key : {"NUV_SM_ZDY", "NUV_ZiXuan", "HQ_Other", "NUV_SM_JYMR", "NUV_HomeShortcutMenu_WebView",
                                "NUV_TICKET_NO_GMJJ", "NUV_PHONE_TICKET_NO_LC", "NUV_TICKET_KH",
                                "NUV_MyBusinessManagement", "NUV_ZiXun", "NUV_OnlineService"})
            keys[key] = "FrameworkDispatchScreen";
        return keys;
    }

    // The app's resources with the test's function table; the page configuration is read from them.
    void useTable(const std::string& pageClass) {
        namespace fs = std::filesystem;
        classes.add("FrameworkDispatchScreen", [] { return FrameworkDispatchScreen::create(); });
        for (const auto& entry : fs::directory_iterator(testsupport::sourcePath("/resources")))
            if (entry.path().filename() != "NUV_FunctionID.plist")
                fs::create_directory_symlink(entry.path(), fs::path(resources.path()) / entry.path().filename());
        auto table = platform::plist::readFile(testsupport::sourcePath("/resources/NUV_FunctionID.plist"));
        ASSERT_TRUE(table.ok() && table.value().isDictionary());
        platform::ValueDictionary entries = *table.value().dictionaryPtr();
        for (const auto& [key, name] : tableKeys(pageClass)) entries[key] = platform::Value(name);
        auto text = platform::plist::writeXML(platform::Value(entries));
        ASSERT_TRUE(text.ok());
        ASSERT_TRUE(platform::files::writeAtomically(resources.path() + "/NUV_FunctionID.plist", text.value()).ok());
        platform::Bundle::setMainBundlePath(resources.path());
        NUV_FunctionID::getInstance()->readFile();
    }

    // The main controller with the page as its home tab, the grid showing the entries given.
    void showFramework(const std::string& pageClass, const platform::ValueArray& grid = defaultGrid()) {
        useTable(pageClass);
        NUV_HomeShortMenuManager::resetHomeAddShortMenuArray(grid);
        fileStationCards();
        show();
        ASSERT_TRUE(tabs);
        page = frameworkPage();
        ASSERT_TRUE(page);
    }
    static platform::ValueArray defaultGrid() {
        return {shortcut("NUV_HangQingHome_HS", "沪深"), shortcut("NUV_RZRQ", "融资融券"),
                shortcut("NUV_SM_ZDY", "自定义")};
    }
    std::shared_ptr<NUV_BaseHomePageViewController> frameworkPage() const {
        auto nav = homeNavigation();
        if (!nav || nav->viewControllers().empty()) return nullptr;
        return std::dynamic_pointer_cast<NUV_BaseHomePageViewController>(nav->viewControllers().front());
    }
    std::shared_ptr<platform::ui::ViewController> top() const { return homeNavigation()->topViewController(); }
    // Back to the page on the home tab, nothing presented.
    void backHome() {
        tabs->setSelectedIndex(0);
        if (auto presented = main->presentedViewController()) main->dismissViewControllerAnimated(false);
        homeNavigation()->popToRootViewControllerAnimated(false);
        platform::RunLoop::main().runOnce();
    }
    // A label showing the text in the view's tree.
    static bool labelShown(const std::shared_ptr<platform::ui::View>& view, const std::string& text) {
        return testsupport::findLabel(view, text, {testsupport::LabelsSeen::unhiddenViews}) != nullptr;
    }
    // Lets a toast end.
    void toastEnds() {
        for (int i = 0; i < 3; ++i) {
            clock().advance(1);
            platform::RunLoop::main().runOnce();
        }
    }

    testsupport::TempFolder resources;
    std::shared_ptr<NUV_BaseHomePageViewController> page;
};

} // namespace hometest
