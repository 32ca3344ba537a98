#include "me/MeServiceActions.h"

#include "platform/core/Bundle.h"
#include "platform/core/Text.h"
#include "platform/graphics/Color.h"
#include "platform/services/AccountOpeningKit.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "shell/AppMainController.h"
#include "startup/NUV_SettingManager.h"

namespace ui = platform::ui;

namespace {

constexpr const char* kShareTitle = "澄岳证券邀您下载";
constexpr const char* kShareDescription = "澄岳证券App是由券业新青年“澄岳证券”倾力打造，让投资简单、让工具简洁。";

} // namespace

void presentAccountOpeningKit(ui::ViewController& presenter, const std::string& extraParameters) {
    auto settings = NUV_SettingManager::shareInstance();
    auto kit = platform::AccountOpeningViewController::create();
    kit->setType(platform::text::integerValue(settings->getAppENVStatus()) != 0 ? "1" : "0");
    kit->setIdentifier(platform::Bundle::main()->bundleIdentifier().value_or(""));
    kit->setAccessKey(settings->sOpenAccountAccessKey());
    kit->setTopViewColor(platform::Color::rgba(1.0, 59 / 255.0, 48 / 255.0, 1.0));
    kit->setExt(extraParameters);
    kit->quitSjkh([](const std::shared_ptr<ui::ViewController>& kitScreen) {
        if (kitScreen) kitScreen->dismissViewControllerAnimated(true);
    });
    presenter.presentViewController(kit, true);
}

void shareDownloadPage(DownloadPageScene scene) {
    const std::string address = NUV_SettingManager::shareInstance()->sDownOpenAppUrlPath;
    if (auto app = std::dynamic_pointer_cast<AppMainController>(ui::Application::shared()->delegate()))
        app->sendText(address, kShareTitle, kShareDescription, int(scene));
}
