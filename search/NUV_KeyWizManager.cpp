#include "search/NUV_KeyWizManager.h"

#include "platform/core/LaunchScope.h"
#include "startup/NUV_SettingManager.h"

std::shared_ptr<NUV_KeyWizManager> NUV_KeyWizManager::shareInstance() {
    return platform::LaunchScope::shared<NUV_KeyWizManager>();
}

int64_t NUV_KeyWizManager::getVersion() const { return NUV_SettingManager::shareInstance()->nKeyBoardVersion; }

std::string NUV_KeyWizManager::getKeyWizUUID() const {
    return NUV_SettingManager::shareInstance()->sKeyBoarduuidVersion;
}

void NUV_KeyWizManager::updateData(const protobuf::codeList_rep&) {}
