#pragma once

// The home page's views in a plain host screen of the real window, with the app's resources and skins, beside one
// development station serving every site (the file server of the icons and pictures among them), on the test clock.

#include "home/TavShortcutMenuModel.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Window.h"
#include "shell/NUV_BaseNavigationController.h"
#include "shell/NUV_BaseViewController.h"
#include "shell/ShellScreens.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "support/RealTimeWait.h"
#include "support/ScreenFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace hometest {

class Host : public NUV_BaseViewController {
    APP_OBJECT(Host, NUV_BaseViewController)
protected:
    Host() = default;
};

// A configuration entry of the broker's shortcut grid.
inline platform::Value shortcut(const std::string& title, const std::string& code, const std::string& icon = "") {
    auto entry = platform::Value::dictionary({{"title", title}, {"functionCode", code}});
    if (!icon.empty()) entry.set("imageUrl", icon);
    return entry;
}

inline std::vector<std::shared_ptr<TavShortcutMenuModel>> models(const std::vector<platform::Value>& entries) {
    std::vector<std::shared_ptr<TavShortcutMenuModel>> out;
    for (const auto& entry : entries) {
        auto model = TavShortcutMenuModel::create();
        model->funDic = entry;
        model->font = platform::Font::systemFont(13);
        model->color = NUV_Skin::color("Gen_Label_Text_level2");
        out.push_back(model);
    }
    return out;
}

// Six sample entries: bundle icons, one of them named by no image.
inline std::vector<platform::Value> sixShortcuts() {
    return {shortcut("自选", "NUV_ZiXuan", "shortcut_zixuan"),
            shortcut("沪深", "NUV_HangQingHome_HS", "shortcut_hushen"),
            shortcut("国债逆回购", "UQ_HQ_GZNHG", "shortcut_gznhg"),
            shortcut("热门板块", "UQ_BanKuai_PH", "shortcut_bkph"),
            shortcut("新股申购", "UQ_JY_XGSG", "shortcut_xgsg"),
            shortcut("手机开户", "UQ_KaiHu", "no_such_icon")};
}

class HomeViewsFixture : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        shelltest::useAppResources();
        NUV_Skin::setSkinType(0);
        startStations({testsupport::serving({201, 202, 203, 204, 205, 206, 207, 208})});
        host = Host::create();
        show<NUV_BaseNavigationController>(host);
    }
    void TearDown() override {
        switchSkin("DAY");
        ScreenFixture::TearDown();
    }
    void switchSkin(const std::string& style) {
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(style == "DAY" ? 0 : 1);
        platform::NotificationCenter::defaultCenter().post("Notification_SettingSkin");
        platform::RunLoop::main().runOnce();
    }
    bool waitFor(const std::function<bool()>& condition) {
        return platform::RunLoop::main().runUntil(condition, testsupport::kRealTimeWait);
    }
    // The requests the station had for its pictures.
    size_t pictureRequests() {
        size_t n = 0;
        for (const auto& request : at(0).capturedRequests())
            if (request.path.rfind("/api/image/", 0) == 0) ++n;
        return n;
    }
    // The frame of a view in the window's coordinates.
    platform::Rect inWindow(const platform::ui::View& view) {
        return view.convertRectToView(view.bounds(), window.get());
    }

    std::shared_ptr<Host> host;
};

} // namespace hometest
