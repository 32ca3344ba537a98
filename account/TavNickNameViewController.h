#pragma once

#include "platform/core/Value.h"
#include "shell/TavBaseViewController.h"

#include <cstdint>
#include <memory>

namespace platform::ui {
class Label;
class TextField;
class View;
} // namespace platform::ui

// The nickname editor the personal centre pushes: the field shows the stored nickname, "完成" sends the typed one
// in the profile update. The personal centre reads the profile again when it reappears, so the editor stores
// nothing itself. Main thread only.
class TavNickNameViewController : public TavBaseViewController {
    APP_OBJECT(TavNickNameViewController, TavBaseViewController)

public:
    static constexpr int32_t kSavedAlertTag = 200002;
    static constexpr int32_t kRuleAlertTag = 200003;
    // Length bounds in UTF-16 units; the server judges the characters.
    static constexpr size_t kMinLength = 2;
    static constexpr size_t kMaxLength = 16;

    std::weak_ptr<platform::ui::TextField> nickNameTextField;
    std::weak_ptr<platform::ui::Label> tipsLabel;
    std::weak_ptr<platform::ui::View> separatorLine;
    // {"nickname": the current nickname} from the personal centre; not read here.
    platform::Value infoDic;

    void viewDidLoad() override;
    void rightBarButtonClick();

    void alertViewOK(const std::vector<std::string>& texts, NUV_AlertView& alertView) override;
    void alertViewCancelWithAlertView(NUV_AlertView& alertView) override;
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;

protected:
    TavNickNameViewController() = default;

private:
    void pop();
};
