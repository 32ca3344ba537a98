#include "platform/ui/SystemAlertView.h"

#include "platform/core/LaunchScope.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace platform::ui {

namespace {
// The alerts and sheets of the launch on screen; the list keeps them alive while they show.
struct ShownAlerts {
    std::vector<std::shared_ptr<SystemAlertView>> list;
};

std::vector<std::shared_ptr<SystemAlertView>>& shown() { return LaunchScope::shared<ShownAlerts>()->list; }
} // namespace

std::vector<std::shared_ptr<SystemAlertView>> SystemAlertView::visibleAlerts() { return shown(); }

SystemAlertView::~SystemAlertView() {
    if (window_) window_->setHidden(true);
}

void SystemAlertView::setTitle(const std::optional<std::string>& title) {
    title_ = title;
    refreshPanel();
}

int64_t SystemAlertView::addButtonWithTitle(const std::optional<std::string>& title) {
    buttons_.push_back(title.value_or(""));
    refreshPanel();
    return static_cast<int64_t>(buttons_.size()) - 1;
}

std::optional<std::string> SystemAlertView::buttonTitleAtIndex(int64_t index) const {
    if (index < 0 || index >= numberOfButtons()) return std::nullopt;
    return buttons_[static_cast<size_t>(index)];
}

void SystemAlertView::setCancelButtonIndex(int64_t index) {
    cancelIndex_ = (index >= 0 && index < numberOfButtons()) ? index : -1;
    refreshPanel();
}

int64_t SystemAlertView::firstOtherButtonIndex() const {
    for (int64_t i = 0; i < numberOfButtons(); ++i)
        if (i != cancelIndex_) return i;
    return -1;
}

AlertPanelView::ButtonKind SystemAlertView::kindOfButton(int64_t index) const {
    return index == cancelIndex_ ? AlertPanelView::ButtonKind::Cancel : AlertPanelView::ButtonKind::Default;
}

void SystemAlertView::refreshPanel() {
    if (!panel_) return;
    std::vector<AlertPanelView::Button> buttons;
    for (int64_t i = 0; i < numberOfButtons(); ++i)
        buttons.push_back({buttons_[static_cast<size_t>(i)], kindOfButton(i), true});
    panel_->setTexts(title_, panelMessage());
    panel_->setButtons(std::move(buttons));
}

void SystemAlertView::showInOwnWindow() {
    if (window_) return;
    auto self = std::static_pointer_cast<SystemAlertView>(shared_from_this());
    if (!panel_) {
        std::weak_ptr<SystemAlertView> weak = self;
        auto onTap = [weak](size_t index) {
            if (auto alert = weak.lock()) alert->clickButtonAtIndex(static_cast<int64_t>(index));
        };
        panel_ = AlertPanelView::create(panelStyle(), title_, panelMessage(), std::vector<AlertPanelView::Button>(),
                                        std::move(onTap));
        addSubview(panel_);
    }
    refreshPanel();
    notifyWillPresent();
    previousKeyWindow_ = Window::keyWindow();
    window_ = Window::create();
    window_->setWindowLevel(kWindowLevelAlert);
    setFrame(window_->bounds());
    panel_->setFrame(bounds());
    window_->addSubview(self);
    shown().push_back(self);
    window_->makeKeyAndVisible();
    notifyDidPresent();
}

void SystemAlertView::hide() {
    if (!window_) return;
    auto keep = shared_from_this();
    auto window = window_;
    window_.reset();
    std::erase(shown(), std::static_pointer_cast<SystemAlertView>(keep));
    removeFromSuperview();
    window->setHidden(true);
    if (auto previous = previousKeyWindow_.lock(); previous && window->isKeyWindow()) previous->makeKeyWindow();
}

void SystemAlertView::clickButtonAtIndex(int64_t index) {
    if (index < 0 || index >= numberOfButtons()) return;
    auto keep = shared_from_this();
    notifyClicked(index);
    notifyWillDismiss(index);
    hide();
    notifyDidDismiss(index);
}

void SystemAlertView::dismissWithClickedButtonIndex(int64_t index, bool) {
    auto keep = shared_from_this();
    notifyWillDismiss(index);
    hide();
    notifyDidDismiss(index);
}

} // namespace platform::ui
