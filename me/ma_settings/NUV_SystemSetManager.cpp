#include "me/ma_settings/NUV_SystemSetManager.h"

#include "foundation/NSString+NUV_QSTDifferentSwitch.h"
#include "foundation/NUV_LocalizedText.h"
#include "me/ma_settings/NUV_MALineSetModel.h"
#include "me/ma_settings/NUV_fuquanSetModel.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/core/Value.h"
#include "startup/settings/store/NUV_SupportFunManager.h"

#include <array>
#include <string>

namespace {
constexpr int kLineCount = 5;
constexpr std::array<const char*, kLineCount> kDefaultPeriods = {"5", "10", "20", "40", "60"};
// The name every setting shows: "daily moving average".
constexpr const char* kLineName = "日均线";

std::string numKey(int i) { return "customMALineNum" + std::to_string(i); }
std::string openKey(int i) { return "customMALineisOpen" + std::to_string(i); }

constexpr int kModeCount = 3;
// No price adjustment, forward adjustment, backward adjustment.
constexpr std::array<const char*, kModeCount> kModeNames = {"不复权", "前复权", "后复权"};
std::string modeKey(int i) { return "fuQuanisOpen" + std::to_string(i); }

constexpr const char* kSkinNameKey = "nuv_Skin0";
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

void NUV_SystemSetManager::setMALineSetArray(const std::vector<std::shared_ptr<NUV_MALineSetModel>>& settings,
                                             FlagForm flags) {
    auto& defaults = platform::UserDefaults::standard();
    for (int i = 0; i < kLineCount && i < int(settings.size()); ++i) {
        if (!settings[size_t(i)]) continue;
        defaults.set(numKey(i), platform::Value(settings[size_t(i)]->MALineNum));
        const bool open = settings[size_t(i)]->isOpen;
        if (flags == FlagForm::Booleans)
            defaults.set(openKey(i), platform::Value(open));
        else
            defaults.set(openKey(i), platform::Value(std::string(open ? "YES" : "NO")));
    }
    defaults.synchronize();
}

std::vector<std::shared_ptr<NUV_fuquanSetModel>> NUV_SystemSetManager::getFuquanSetArray() {
    std::vector<std::shared_ptr<NUV_fuquanSetModel>> modes;
    if (!bSupportFSKLineFQ()) return modes;
    auto& defaults = platform::UserDefaults::standard();
    std::array<bool, kModeCount> open{};
    bool anyOpen = false;
    for (int i = 0; i < kModeCount; ++i) {
        open[size_t(i)] = defaults.boolean(modeKey(i));
        anyOpen = anyOpen || open[size_t(i)];
    }
    auto settings = NUV_SupportFunManager::shareInstance();
    if (anyOpen) {
        for (int i = 0; i < kModeCount; ++i)
            if (open[size_t(i)]) settings->nFSKLineFQSelectIndex = i;
    } else {
        for (int i = 0; i < kModeCount; ++i) {
            open[size_t(i)] = i == 0;
            defaults.set(modeKey(i), platform::Value(open[size_t(i)]));
        }
        settings->nFSKLineFQSelectIndex = 0;
    }
    for (int i = 0; i < kModeCount; ++i)
        modes.push_back(NUV_fuquanSetModel::create(std::string(kModeNames[size_t(i)]), open[size_t(i)]));
    return modes;
}

std::vector<NUV_SkinEntry> NUV_SystemSetManager::getSkinArray() {
    return {NUV_SkinEntry{NUV_LocalizedText(kSkinNameKey), "0"},
            NUV_SkinEntry{NUV_QSTDifferentSwitch::nuv_characterDisplayQSTDiffWithKey(kSkinNameKey), "0"}};
}
