#include "search/NUV_KeyWizManager.h"

#include "platform/core/LaunchScope.h"
#include "startup/NUV_SettingManager.h"

std::shared_ptr<NUV_KeyWizManager> NUV_KeyWizManager::shareInstance() {
    return platform::LaunchScope::shared<NUV_KeyWizManager>();
}

NUV_KeyWizManager::~NUV_KeyWizManager() {
    for (auto& t : updateThreads_)
        if (t.joinable()) t.join();
}

void NUV_KeyWizManager::init() {}

int64_t NUV_KeyWizManager::getVersion() const { return NUV_SettingManager::shareInstance()->nKeyBoardVersion; }

std::string NUV_KeyWizManager::getKeyWizUUID() const {
    return NUV_SettingManager::shareInstance()->sKeyBoarduuidVersion;
}

void NUV_KeyWizManager::loadData() {}

void NUV_KeyWizManager::updateData(const protobuf::codeList_rep&) {}

std::optional<NUV_KeyWizManager::CodeRows> NUV_KeyWizManager::search(const std::string&, bool) { return {}; }

std::optional<NUV_KeyWizManager::CodeRows> NUV_KeyWizManager::dispatchSearch(const std::string&, bool) { return {}; }

std::optional<NUV_KeyWizManager::CodeRows> NUV_KeyWizManager::searchHGT(const std::string&) { return {}; }

std::optional<NUV_KeyWizManager::CodeRows> NUV_KeyWizManager::searchSGT(const std::string&) { return {}; }

std::string NUV_KeyWizManager::searchText() const {
    std::lock_guard lock(searchTextMutex_);
    return searchText_;
}

void NUV_KeyWizManager::setSearchText(const std::string& text) {
    std::lock_guard lock(searchTextMutex_);
    searchText_ = text;
}
