/*
 * Copies the stored client details into the Me screen's header. Without a trade login it resets
 * name, slogan and risk mark and stops there; with one it fills each from its own part of the
 * settings store.
 */
#include "me/MeAccountHeader.h"

#include "foundation/NUV_LocalizedText.h"
#include "me/TavAccountTopView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "startup/NUV_ParamData.h"
#include "startup/settings/store/NUV_SettingManager.h"

namespace {
// A missing key and a value that is not a string both give empty text, so callers need only one
// check.
std::string textAt(const platform::ValueDictionary& dic, const char* key) {
    auto it = dic.find(key);
    return it != dic.end() && it->second.isString() ? it->second.asString() : std::string();
}
} // namespace

std::optional<std::string> MeAccountHeader::setUserNameOfTopView(TavAccountTopView& topView, bool tradeLogin,
                                                                 const RiskMarkSetter& setRiskMark) {
    auto settings = NUV_SettingManager::shareInstance();
    if (!tradeLogin) {
        topView.nameButton()->setTitle(NUV_LocalizedText(TavAccountTopView::kLoginTitle),
                                       platform::ui::ControlStateNormal);
        topView.sloganResetText();
        if (setRiskMark) setRiskMark("", "");
        return std::nullopt;
    }
    std::optional<std::string> shownName;
    // Even with a trade login, an empty user dictionary brings back the login prompt, and no name
    // is returned.
    if (!settings->h5UserInfoDic.empty()) {
        // An empty name leaves whatever the button shows.
        if (auto name = textAt(settings->h5UserInfoDic, "name"); !name.empty()) {
            topView.nameButton()->setTitle(name, platform::ui::ControlStateNormal);
            shownName = name;
        }
    } else {
        topView.nameButton()->setTitle(NUV_LocalizedText(TavAccountTopView::kLoginTitle),
                                       platform::ui::ControlStateNormal);
    }
    // Entries of another type are skipped. The loop does not stop at a match, so the last matching
    // entry decides the slogan.
    for (const auto& param : settings->paramsArray) {
        auto data = std::dynamic_pointer_cast<NUV_ParamData>(param.object());
        if (data && data->param_name == kSloganParameter)
            topView.sloganLabel()->setText(data->param_value.value_or(""));
    }
    // With no risk data the mark stays as it was.
    if (!settings->riskInfoDic.empty() && setRiskMark)
        setRiskMark(textAt(settings->riskInfoDic, "yxrq"), textAt(settings->riskInfoDic, "xtsj"));
    return shownName;
}
