#pragma once

#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace platform::ui {
class Button;
class LongPressGestureRecognizer;
} // namespace platform::ui
class UQ_KeyBoardButton;
class UQ_KeyBoardNumberViewDelegate;
class UQ_KeyBoardViewSubViewDelegate;

// The input keyboard's digit page: a 3 × 4 digit grid whose lower keys depend on the keyboard type, a right column
// with hide, delete and confirm, and for types 1003 and 1006 a left column of quick keys.
class UQ_KeyBoardNumberView : public platform::ui::View {
    APP_OBJECT(UQ_KeyBoardNumberView, platform::ui::View)

public:
    static constexpr int64_t kFirstGridTag = 1001;
    static constexpr int64_t kLowerLeftTag = 1010;
    static constexpr int64_t kLowerRightTag = 1012;
    static constexpr int64_t kDeleteTag = 1013;
    static constexpr int64_t kConfirmTag = 1014;
    static constexpr int64_t kFirstLeftColumnTag = 1015;
    static constexpr double kGap = 0.5;

    std::weak_ptr<UQ_KeyBoardViewSubViewDelegate> delegate;
    std::weak_ptr<UQ_KeyBoardNumberViewDelegate> hiddenDelegate;
    uint64_t keyBoardType_ = 0;
    bool needLeftCol_ = false;
    std::shared_ptr<platform::ui::View> leftColView_;
    std::shared_ptr<platform::ui::View> numberBoardView_;
    // The background of the lower keys when they read "00" or "000".
    std::optional<platform::Color> leftColor;
    std::optional<platform::Color> rightColor;

    const std::shared_ptr<UQ_KeyBoardButton>& confirmBtn() const { return confirmBtn_; }
    const std::shared_ptr<platform::ui::Button>& hiddenBtn() const { return hiddenBtn_; }

    void buttonAction(UQ_KeyBoardButton& sender);
    void hiddenAction(platform::ui::Button& sender);
    void cancleLongPress(platform::ui::LongPressGestureRecognizer& recognizer);

protected:
    UQ_KeyBoardNumberView() = default;
    void init(const platform::Rect& frame, uint64_t type, const std::weak_ptr<UQ_KeyBoardViewSubViewDelegate>& d);

private:
    void buildGrid(double boardWidth);
    void buildRightColumn(double boardWidth);
    void buildLeftColumn();
    void report(UQ_KeyBoardButton& key);

    std::shared_ptr<UQ_KeyBoardButton> confirmBtn_;
    std::shared_ptr<platform::ui::Button> hiddenBtn_;
};
