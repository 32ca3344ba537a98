#include "me/settings/PrivacyPolicyPage.h"

#include "foundation/NSString+NUV_QSTDifferentSwitch.h"
#include "foundation/NUV_LocalizedText.h"
#include "platform/core/Bundle.h"
#include "platform/core/Text.h"
#include "platform/ui/View.h"
#include "skin/NUV_Skin.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "widgets/NUV_BaseTextViewController.h"
#include "widgets/UIFont+NUV_FontHandle.h"

namespace {
constexpr double kLineSpacing = 10;

// A text page on the text ground in the text style, titled with the edition's text of the key.
std::shared_ptr<NUV_BaseTextViewController> makeTextPage(const std::string& titleKey) {
    auto page = NUV_BaseTextViewController::create();
    page->view()->setBackgroundColor(NUV_Skin::color("TextView_Color_TextBack"));
    page->setTitle(NUV_QSTDifferentSwitch::nuv_characterDisplayQSTDiffWithKey(titleKey));
    page->setTextViewWithFont(
        NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Two"), NUV_Skin::FontSize("FontSize_11")),
        NUV_Skin::color("TextView_Input_color").value_or(platform::Color::blackColor()), platform::Color::clearColor(),
        platform::TextAlignment::Left);
    return page;
}
} // namespace

std::shared_ptr<NUV_BaseTextViewController> makePrivacyPolicyPage() {
    auto page = makeTextPage("Init_YSZC_Check");
    const std::string appName = platform::Bundle::main()->infoDictionary()["CFBundleName"].asString();
    page->setTextViewWithText(std::optional<std::string>(platform::text::format(
                                  NUV_LocalizedText("Init_YSZC_Content_HOLV"), appName, appName)),
                              kLineSpacing);
    page->setTextViewWithTitleText(NUV_LocalizedText("Init_YSZC_Headline_HOLV"));
    return page;
}

std::shared_ptr<NUV_BaseTextViewController> makeDisclaimerPage() {
    auto page = makeTextPage("Me_Pelorin_MZXM");
    const std::string& declaration = NUV_SettingManager::shareInstance()->sExonerateDeclaration;
    page->setTextViewWithText(
        std::optional<std::string>(declaration.empty() ? NUV_LocalizedText("Me_Pelorin_MZXM_Content") : declaration),
        kLineSpacing);
    return page;
}
