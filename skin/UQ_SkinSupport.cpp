#include "skin/UQ_SkinSupport.h"

#include "platform/core/LaunchScope.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/StatusBar.h"
#include "skin/NSObject+UQ_Skin.h"
#include "skin/UQ_SkinSource.h"
#include "skin/UQ_SkinSourceHandle.h"

std::shared_ptr<UQ_SkinSupport> UQ_SkinSupport::sharedSupport() {
    return platform::LaunchScope::shared<UQ_SkinSupport>();
}

std::shared_ptr<UQ_SkinSourceHandle> UQ_SkinSupport::defaultSourceHandle() {
    if (!defaultSourceHandle_) defaultSourceHandle_ = UQ_SkinSourceHandle::create();
    return defaultSourceHandle_;
}

void UQ_SkinSupport::skinSupportInitConfig() {
    std::optional<std::string> style = platform::UserDefaults::standard().string(kUQSkinCurrentStyleKey);
    auto handle = defaultSourceHandle();
    if (!style && handle->skinInfo) {
        auto it = handle->skinInfo->find(UQ_SkinSourceHandle::kDefaultSkinStyleKey);
        if (it != handle->skinInfo->end() && it->second.isString()) style = *it->second.stringPtr();
    }
    // The skin information lists its styles in the order of their names, so the fallback is always the same.
    if (!style) {
        auto styles = handle->getAllSupportSkinStyle();
        if (!styles.empty()) style = styles.front();
    }
    if (style) handle->changeCurrentSkinSource(*style, true);
    uq_setSkinStyle(handle->currentSkinStyle);
    shouldChangeStatusBar = true;
    skinChangeAnimationDuration = 0.25;
}

void UQ_SkinSupport::uq_setSkinStyle(const std::optional<std::string>& style) {
    if (!style || skinStyle_ == style) return;
    auto handle = defaultSourceHandle();
    handle->changeCurrentSkinSource(*style);
    skinStyle_ = handle->currentSkinStyle;
    if (skinStyle_ != style) return;
    auto& defaults = platform::UserDefaults::standard();
    defaults.set(kUQSkinCurrentStyleKey, *style);
    defaults.synchronizeInBackground();
    skinUpdate();
    changeStatusBar();
}

void UQ_SkinSupport::skinUpdate() {
    skinChangeObserverUpdateSkin();
    // The bound objects answer the notification; their animated changes share one animation.
    UQ_Skin::uq_updateInOneAnimation(skinChangeAnimationDuration, [] {
        platform::NotificationCenter::defaultCenter().post(kUQSkinStyleDidChangeNotification);
    });
}

bool UQ_SkinSupport::statusBarStyleIsLightContent() {
    auto source = defaultSourceHandle()->currentSkinSource;
    if (!source) return false;
    const platform::Value& style = source->statusBarStyle;
    if (auto text = style.stringPtr())
        return *text == "UIStatusBarStyleLightContent" || platform::text::integerValue(*text) == 1;
    return style.isNumber() && style.asInteger() == 1;
}

void UQ_SkinSupport::changeStatusBar() {
    if (!shouldChangeStatusBar) return;
    using platform::ui::StatusBarStyle;
    platform::ui::StatusBar::shared().setStyle(statusBarStyleIsLightContent() ? StatusBarStyle::LightContent
                                                                              : StatusBarStyle::Default);
}
