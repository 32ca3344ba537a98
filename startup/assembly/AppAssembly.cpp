#include "startup/assembly/AppAssembly.h"

#include "account/UQ_ViewControllerIntercepter.h"
#include "news/web/NUV_NewsDetailWebViewController.h"
#include "news/web/NUV_NewsMoreWebViewController.h"
#include "platform/core/AppHome.h"
#include "platform/core/LaunchScope.h"
#include "quotes/NewsWebScreenSeam.h"
#include "skin/NUV_Skin.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/SettingSeams.h"
#include "web/NUV_KeyChainDicTradeWLDZ.h"
#include "web/NUV_TradeData.h"

#include <memory>

namespace {

// The settings store's numbered skin type is the skin engine's own: the store loads "SKin" into it and
// writes "SKin" from it.
class SkinEngineSkinType : public SkinTypeSeam {
public:
    void setSkinType(int64_t type) override { NUV_Skin::setSkinType(type); }
    int64_t skinType() const override { return NUV_Skin::skinType(); }
};

// The settings store's trade data and keychain dictionary are the trade subsystem's.
class TradeDataStore : public TradeDataSeam {
public:
    void saveTradeValue(const std::string& value, const std::string& key) override {
        NUV_TradeData::getInstance()->saveTradeValue(value, key);
    }
};

// The dictionary itself is the settings store's; the trade subsystem builds the terminal-information text.
class TradeKeychainDic : public KeychainDic {
public:
    std::string nuv_tradeWLDZ(const std::string& identifier, const std::string& dateVersion) override {
        return NUV_KeyChainDicTradeWLDZ::nuv_tradeWLDZ(identifier, dateVersion);
    }
};

// The list factory's H5 news screens are the news subsystem's.
class NewsWebScreens : public NewsWebScreenSeam {
public:
    std::shared_ptr<NUV_NewsDetailWebViewController> newsDetailScreen(const std::string& fileName, bool showRefreshItem,
                                                                      bool hiddenBottomBar) override {
        auto screen = NUV_NewsDetailWebViewController::create();
        screen->fileName = fileName;
        screen->bShowRefreshItem = showRefreshItem;
        screen->setHidesBottomBarWhenPushed(hiddenBottomBar);
        return screen;
    }
    std::shared_ptr<NUV_NewsMoreWebViewController> newsMoreScreen(const std::string& urlPath, bool showRefreshItem,
                                                                  bool hiddenBottomBar) override {
        auto screen = NUV_NewsMoreWebViewController::create();
        screen->urlPath = urlPath;
        screen->bShowRefreshItem = showRefreshItem;
        screen->setHidesBottomBarWhenPushed(hiddenBottomBar);
        return screen;
    }
};

} // namespace

// The connection manager's push envelope reader keeps its default until the push service is part of the app.
void assembleApp(const std::function<void()>& adjust) {
    SettingSeams::installSkinType(std::make_shared<SkinEngineSkinType>());
    SettingSeams::installTradeData(std::make_shared<TradeDataStore>());
    SettingSeams::installKeychainDic(std::make_shared<TradeKeychainDic>());
    NewsWebScreenSeams::install(std::make_shared<NewsWebScreens>());
    if (adjust) adjust();
    // The store's first open clears every stored key an older version may have left, so it opens before anything
    // can write a setting (the language manager stores "userLanguage" at the first text lookup). A launch without a
    // chosen home only ends the previous one: it has no settings to open.
    if (!platform::AppHome::chosenRoot().empty()) NUV_SettingManager::shareInstance();
    // Watches screens from the launch's first one on.
    UQ_ViewControllerIntercepter::shareInstance();
}

void installAppAssembly() {
    platform::LaunchScope::setAssembly([] { assembleApp(); });
}
