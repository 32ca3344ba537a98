#include "messages/NUV_MessageNumManager.h"

#include "platform/core/UserDefaults.h"
#include "startup/settings/store/NUV_SettingManager.h"

namespace {

const char* typeKey(int64_t type) {
    switch (type) {
    case 1: return "MessageType_YuJing";
    case 2: return "MessageType_GongGao";
    case 3: return "MessageType_XinGuShenGou";
    case 7: return "MessageType_XinGuZhongQian";
    case 8: return "MessageType_ZiXunCaiBian";
    default: return "(null)";
    }
}

} // namespace

NUV_MessageNumManager& NUV_MessageNumManager::getInstance() {
    static NUV_MessageNumManager instance;
    return instance;
}

std::string NUV_MessageNumManager::keyOfMessageType(int64_t type) const {
    const std::string& user = NUV_SettingManager::shareInstance()->sIdentifierId();
    return std::string(typeKey(type)) + "-" + (user.empty() ? "(null)" : user);
}

int64_t NUV_MessageNumManager::readNumOfMessageCenterList(int64_t type) const {
    return platform::UserDefaults::standard().integer(keyOfMessageType(type));
}

void NUV_MessageNumManager::saveNum(int64_t num, int64_t type) {
    platform::UserDefaults::standard().set(keyOfMessageType(type), platform::Value(num));
}
