#include "platform/services/AccountOpeningKit.h"

#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

#include <string>

namespace platform {

std::string AccountOpeningViewController::actionText() const {
    // The kit's own action parameter: 1 opens an account, 2 and 3 transfer one from another broker (the app asks for
    // 3).
    for (const char* transfer : {"open_type=2", "open_type=3"}) {
        const auto at = ext_.find(transfer);
        const auto end = at == std::string::npos ? at : at + std::char_traits<char>::length(transfer);
        if (at != std::string::npos && (end == ext_.size() || ext_[end] == '&')) return "账户转户";
    }
    return "手机开户";
}

void AccountOpeningViewController::leave() {
    if (!quit_) return;
    auto keep = std::static_pointer_cast<ui::ViewController>(shared_from_this());
    auto quit = quit_;
    quit(keep);
}

void AccountOpeningViewController::viewDidLoad() {
    auto root = view();
    root->setBackgroundColor(Color::whiteColor());
    const double width = root->bounds().size.width;
    // The bar reaches under the status bar, and on a notched screen under the notch; its title stays below them.
    const double top = ui::Screen::main().hasNotch() ? 44 : 20;
    auto bar = ui::View::create(Rect(0, 0, width, top + 44));
    bar->setBackgroundColor(topViewColor_.value_or(Color::whiteColor()));
    root->addSubview(bar);
    auto title = ui::Label::create(Rect(0, top, width, 44));
    title->setText(actionText());
    title->setTextAlignment(TextAlignment::Center);
    title->setTextColor(Color::whiteColor());
    title->setFont(Font::systemFont(17));
    bar->addSubview(title);
    auto note = ui::Label::create(Rect(16, top + 76, width - 32, 60));
    note->setNumberOfLines(0);
    note->setText("开户服务（" + actionText() + "）");
    note->setFont(Font::systemFont(15));
    root->addSubview(note);
    auto button = ui::Button::buttonWithType(ui::ButtonType::System);
    button->setFrame(Rect(16, top + 156, width - 32, 44));
    button->setTitle("退出", ui::ControlStateNormal);
    button->addTarget(std::static_pointer_cast<AccountOpeningViewController>(shared_from_this()),
                      &AccountOpeningViewController::leave, ui::ControlEventTouchUpInside);
    root->addSubview(button);
}

} // namespace platform
