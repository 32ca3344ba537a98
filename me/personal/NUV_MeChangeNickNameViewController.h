#pragma once

#include "platform/ui/TextFieldDelegate.h"
#include "shell/NUV_BaseViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class NUV_PersonalInfoData;
namespace platform::ui {
class Label;
class TextField;
} // namespace platform::ui

// The framework's nickname editor: one field, checked against fixed rules and the sensitive words on "完成", saved
// through the user-info update and read back, then closed. The opener's record is shared: its NAME changes only
// when the server has taken the new name. Main thread only.
class NUV_MeChangeNickNameViewController : public NUV_BaseViewController, public platform::ui::TextFieldDelegate {
    APP_OBJECT(NUV_MeChangeNickNameViewController, NUV_BaseViewController)

public:
    static constexpr size_t kMaxLength = 15;
    static constexpr const char* kSensitiveWordFile = "sensitiveWord.txt";
    static constexpr const char* kNotSet = "未设置";
    static constexpr const char* kPlaceholder = "好昵称不必超过15个字";
    static constexpr int32_t kWarningAlertTag = -1;

    // The words of the file, one a line (blank lines and surrounding blanks left out); none without the file.
    static std::vector<std::string> sensitiveWords();
    // The message for the first rule the name breaks, in order: empty, longer than 15 UTF-16 units, a space,
    // characters other than ASCII letters, digits, "_" and U+4E00-U+9FA5, a sensitive word inside it. None when it
    // passes.
    static std::optional<std::string> checkNickName(const std::string& name, const std::vector<std::string>& words);

    const std::shared_ptr<NUV_PersonalInfoData>& infoData() const { return infoData_; }
    void setInfoData(const std::shared_ptr<NUV_PersonalInfoData>& data) { infoData_ = data; }

    void viewDidLoad() override;
    void createUI(const platform::Rect& frame);
    void hideKeyBoard();
    void saveButtonClick();
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;

    const std::shared_ptr<platform::ui::TextField>& nickNameTextField() const { return nickNameTextField_; }
    const std::shared_ptr<platform::ui::Label>& hintLabel() const { return hintLabel_; }

protected:
    NUV_MeChangeNickNameViewController() = default;

private:
    std::shared_ptr<NUV_PersonalInfoData> infoData_;
    std::shared_ptr<platform::ui::TextField> nickNameTextField_;
    std::shared_ptr<platform::ui::Label> hintLabel_;
    // The name the update in flight carries; it becomes NAME when the server takes it.
    std::optional<std::string> pendingName_;
};
