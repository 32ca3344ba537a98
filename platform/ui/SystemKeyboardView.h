#pragma once

#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {

class Button;

// The stand-in for the system's text keyboard: rows of letter keys, a page of digits and signs, delete, space and
// return. A key press hands its text (or the delete) to the keyboard's callbacks, which type into the first
// responder. The keys fill the view's bounds whatever its size. Main thread only.
class SystemKeyboardView : public View {
    APP_OBJECT(SystemKeyboardView, View)

public:
    static constexpr const char* kDeleteTitle = "⌫";
    static constexpr const char* kSpaceTitle = "空格";
    static constexpr const char* kReturnTitle = "换行";
    static constexpr const char* kDigitsTitle = "123";
    static constexpr const char* kLettersTitle = "ABC";

    std::function<void(const std::string&)> onText;
    std::function<void()> onDelete;

    // Whether the digits page shows instead of the letters.
    bool showsDigits() const { return digits_; }
    void setShowsDigits(bool digits);
    // The keys on screen now, row by row from the top.
    const std::vector<std::vector<std::shared_ptr<Button>>>& keys() const { return keys_; }

    void initWithFrame(const Rect& frame) override;
    void layoutSubviews() override;

protected:
    SystemKeyboardView() = default;

private:
    void build();
    void press(const std::string& title);

    bool digits_ = false;
    std::vector<std::vector<std::shared_ptr<Button>>> keys_;
};

} // namespace platform::ui
