#include "me/NUV_SystemSetManager.h"

#include "me/NUV_MALineSetModel.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/core/Value.h"

#include <array>
#include <string>

namespace {
constexpr int kLineCount = 5;
constexpr std::array<const char*, kLineCount> kDefaultPeriods = {"5", "10", "20", "40", "60"};
// The name every setting shows: "daily moving average".
constexpr const char* kLineName = "日均线";

std::string numKey(int i) { return "customMALineNum" + std::to_string(i); }
std::string openKey(int i) { return "customMALineisOpen" + std::to_string(i); }
} // namespace

bool NUV_SystemSetManager::bSupportFSKLineFQ() { return true; }

bool NUV_SystemSetManager::bSupportKLineMLineSet() { return true; }

std::vector<std::shared_ptr<NUV_MALineSetModel>> NUV_SystemSetManager::getMALineSetArray() {
    auto& defaults = platform::UserDefaults::standard();
    if (!defaults.object(numKey(0))) {
        for (int i = 0; i < kLineCount; ++i) {
            defaults.set(numKey(i), platform::Value(std::string(kDefaultPeriods[size_t(i)])));
            defaults.set(openKey(i), platform::Value(i < 3));
        }
        defaults.synchronize();
    }
    std::vector<std::shared_ptr<NUV_MALineSetModel>> settings;
    for (int i = 0; i < kLineCount; ++i) {
        const bool open = defaults.boolean(openKey(i));
        settings.push_back(NUV_MALineSetModel::create(defaults.string(numKey(i)).value_or(""), kLineName, open));
    }
    return settings;
}

void NUV_SystemSetManager::setMALineSetArray(const std::vector<std::shared_ptr<NUV_MALineSetModel>>& settings) {
    auto& defaults = platform::UserDefaults::standard();
    for (int i = 0; i < kLineCount && i < int(settings.size()); ++i) {
        if (!settings[size_t(i)]) continue;
        defaults.set(numKey(i), platform::Value(settings[size_t(i)]->MALineNum));
        // The editors store the flags as texts, which the reading above takes as on and off.
        defaults.set(openKey(i), platform::Value(std::string(settings[size_t(i)]->isOpen ? "YES" : "NO")));
    }
    defaults.synchronize();
}
