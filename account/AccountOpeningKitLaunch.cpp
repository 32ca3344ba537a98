#include "account/AccountOpeningKitLaunch.h"

#include "platform/core/Bundle.h"
#include "platform/core/Text.h"
#include "platform/services/AccountOpeningKit.h"
#include "startup/settings/store/NUV_SettingManager.h"

namespace AccountOpeningKitLaunch {

void present(platform::ui::ViewController& presenter, const std::string& extraParameters) {
    auto settings = NUV_SettingManager::shareInstance();
    auto kit = platform::AccountOpeningViewController::create();
    kit->setType(platform::text::integerValue(settings->getAppENVStatus()) != 0 ? "1" : "0");
    kit->setIdentifier(platform::Bundle::main()->bundleIdentifier().value_or(""));
    kit->setAccessKey(settings->sOpenAccountAccessKey());
    kit->setTopViewColor(platform::Color::rgba(1.0, 59 / 255.0, 48 / 255.0, 1.0));
    kit->setExt(extraParameters);
    kit->quitSjkh([](const std::shared_ptr<platform::ui::ViewController>& kitScreen) {
        if (kitScreen) kitScreen->dismissViewControllerAnimated(true);
    });
    presenter.presentViewController(kit, true);
}

} // namespace AccountOpeningKitLaunch
