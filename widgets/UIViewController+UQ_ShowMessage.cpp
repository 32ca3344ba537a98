#include "widgets/UIViewController+UQ_ShowMessage.h"

#include "foundation/NUV_LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "skin/NUV_Skin.h"
#include "widgets/NUV_StatusbarTips.h"
#include "widgets/NUV_iToast.h"
#include "widgets/NUV_iToastSettings.h"

namespace UQ_ShowMessage {

namespace {
constexpr int64_t kDefaultDuration = 3000;
}

void showAutoDisappearAlertView(platform::ui::ViewController& self, const std::optional<std::string>& text) {
    showAutoDisappearAlertView(self, text, kDefaultDuration);
}

void showAutoDisappearAlertView(platform::ui::ViewController& self, const std::optional<std::string>& text,
                                int64_t duration) {
    if (!text || text->empty()) return;
    // Through the app's one lookup path, so the toast follows the language the user chose.
    const std::string message = NUV_LocalizedText(*text);
    auto view = NUV_iToast::makeText(message)
                    ->setGravity(NUV_iToastSettings::kGravityCenter)
                    ->setDuration(duration)
                    ->showView();
    // A screen outside any window shows nothing; the toast's timer runs all the same.
    if (auto window = self.view()->window()) window->addSubview(view);
}

void showTipsInStatusBar(platform::ui::ViewController&, const std::string& text) {
    auto tips = NUV_StatusbarTips::shareInstance();
    tips->setBackground(NUV_Skin::color("StatusbarTips_BackColor_Label"));
    tips->setFontColor(NUV_Skin::color("StatusbarTips_FontColor_Label"));
    tips->showTips(text, 1);
}

} // namespace UQ_ShowMessage
