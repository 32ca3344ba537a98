#pragma once

#include "platform/graphics/Font.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class Button;
class ImageView;
class Label;
class Window;
} // namespace platform::ui

// The full-screen notice that a subscription was allotted and its payment falls due, over the application's
// window: "知道了" closes it, "查看中签" asks for the allotted shares. Its texts are fixed; the title and message it
// is made with are not shown. Main thread only.
class UQ_XinGuAlertView : public platform::ui::View {
    APP_OBJECT(UQ_XinGuAlertView, platform::ui::View)

public:
    // The codes the completion block receives.
    static constexpr int64_t kDismissCode = 0;
    static constexpr int64_t kShowAllottedCode = 1;
    static constexpr int64_t kDismissButtonTag = 20170707;
    static constexpr int64_t kShowAllottedButtonTag = 20170708;
    static constexpr const char* kImageName = "_-中签啦！";

    std::shared_ptr<platform::ui::Window> alertWindow;
    std::shared_ptr<platform::ui::View> backgrundV;
    std::shared_ptr<platform::ui::View> messageView;
    std::shared_ptr<platform::ui::ImageView> bgImageV;
    std::function<void(int64_t)> completion;

    void show();
    void dismissAlert();
    void rightBtnAction();
    // The wrapped height of the text in the font at the width.
    static double sizeToLabelHeightWithFont(const platform::Font& font, double width, const std::string& text);

protected:
    UQ_XinGuAlertView() = default;
    void init(const std::optional<std::string>& title, const std::optional<std::string>& message,
              std::function<void(int64_t)> block);
    void initWithTitle(const std::optional<std::string>& title, const std::optional<std::string>& message,
                       std::function<void(int64_t)> block);

private:
    void creatUI();
};
