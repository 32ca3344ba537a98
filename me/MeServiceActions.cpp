#include "me/MeServiceActions.h"

#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "shell/AppMainController.h"
#include "startup/settings/store/NUV_SettingManager.h"

namespace ui = platform::ui;

namespace {

constexpr const char* kShareTitle = "澄岳证券邀您下载";
constexpr const char* kShareDescription = "澄岳证券App是由券业新青年“澄岳证券”倾力打造，让投资简单、让工具简洁。";

} // namespace

void shareDownloadPage(DownloadPageScene scene) {
    const std::string address = NUV_SettingManager::shareInstance()->sDownOpenAppUrlPath;
    if (auto app = std::dynamic_pointer_cast<AppMainController>(ui::Application::shared()->delegate()))
        app->sendText(address, kShareTitle, kShareDescription, int(scene));
}
