#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class TextField;
} // namespace platform::ui

// The search bar of the search base screen's navigation bar: an optional left view, the text field and an
// optional right view over a corner view. Main thread only.
class UQ_SearchBaseBar : public platform::ui::View {
    APP_OBJECT(UQ_SearchBaseBar, platform::ui::View)

public:
    // The bar with the "搜 索 ：" label on the left and a "取消" button on the right that calls the action.
    template <class T, class S>
    static std::shared_ptr<UQ_SearchBaseBar>
    searchBarWithFrame(const platform::Rect& frame, const std::shared_ptr<T>& target, void (T::*action)(S&));

    std::shared_ptr<platform::ui::View> leftView;
    std::shared_ptr<platform::ui::View> rightView;
    std::shared_ptr<platform::ui::View> cornerView;
    const std::shared_ptr<platform::ui::TextField>& searchTextField() const { return searchTextField_; }
    std::string searchText() const;
    void setSearchText(const std::string& text);

protected:
    UQ_SearchBaseBar() = default;
    using platform::ui::View::init;
    // Either side view may be none.
    void init(const platform::Rect& frame, const std::shared_ptr<platform::ui::View>& left,
              const std::shared_ptr<platform::ui::View>& right) {
        initWithFrame(frame, left, right);
    }
    void initWithFrame(const platform::Rect& frame, const std::shared_ptr<platform::ui::View>& left,
                       const std::shared_ptr<platform::ui::View>& right);

private:
    static std::shared_ptr<platform::ui::View> searchLabel();
    static std::shared_ptr<platform::ui::Button> cancelButton();
    // Places the views in the bar's frame.
    void setup();
    void styleField();

    std::shared_ptr<platform::ui::TextField> searchTextField_;
};

#include "platform/ui/Button.h"

template <class T, class S>
std::shared_ptr<UQ_SearchBaseBar> UQ_SearchBaseBar::searchBarWithFrame(const platform::Rect& frame,
                                                                       const std::shared_ptr<T>& target,
                                                                       void (T::*action)(S&)) {
    auto right = cancelButton();
    right->addTarget(target, action, platform::ui::ControlEventTouchUpInside);
    auto bar = create(frame, searchLabel(), right);
    bar->styleField();
    return bar;
}
