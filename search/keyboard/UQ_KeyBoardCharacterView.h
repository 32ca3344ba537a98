#pragma once

#include "search/keyboard/UQ_KeyBoardZoomAbleView.h"

#include <cstdint>
#include <memory>

class UQ_KeyBoardViewSubViewDelegate;

// The input keyboard's letter page: three rows of letters with shift and delete, and a bottom row with "123", a
// page or language key, space and confirm. Upper case lasts for one letter.
class UQ_KeyBoardCharacterView : public UQ_KeyBoardZoomAbleView {
    APP_OBJECT(UQ_KeyBoardCharacterView, UQ_KeyBoardZoomAbleView)

public:
    static constexpr int64_t kShiftTag = 1020;
    static constexpr int64_t kLastLetterTag = 1027;
    static constexpr int64_t kDeleteTag = 1028;
    static constexpr int64_t kNumberTag = 1029;
    static constexpr int64_t kSwitchTag = 1030;
    static constexpr int64_t kSpaceTag = 1031;
    static constexpr int64_t kConfirmTag = 1032;

    std::weak_ptr<UQ_KeyBoardViewSubViewDelegate> delegate;
    uint64_t keyBoardType_ = 0;
    bool bBigEnglish_ = false;
    // Caps lock: nothing sets it.
    bool bForeverEnglish_ = false;

    std::shared_ptr<UQ_KeyBoardButton> clearButton() const { return clearButton_.lock(); }
    const std::shared_ptr<UQ_KeyBoardButton>& confirmBtn() const { return confirmBtn_; }

    // Upper or lower case: the shift picture and the letters' titles follow.
    void setBigOrSmallForEnglish(bool big);
    void buttonAction(UQ_KeyBoardButton& sender);

    bool isNeedZoom(UQ_KeyBoardButton& key) override;
    void dismissZoomViewIn(const std::shared_ptr<UQ_KeyBoardButton>& key) override;

protected:
    UQ_KeyBoardCharacterView() = default;
    void init(const platform::Rect& frame, uint64_t type, const std::weak_ptr<UQ_KeyBoardViewSubViewDelegate>& d);

private:
    static bool isLetter(int64_t tag);

    std::weak_ptr<UQ_KeyBoardButton> clearButton_;
    std::shared_ptr<UQ_KeyBoardButton> shiftButton_;
    std::shared_ptr<UQ_KeyBoardButton> confirmBtn_;
};
