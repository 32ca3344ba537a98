/*
 * Declares the symbol page on top of the zooming base class, whose two overridden hooks let it
 * choose the keys that zoom and type the one a slide ends on.
 */
#pragma once

#include "search/keyboard/UQ_KeyBoardZoomAbleView.h"

#include <cstdint>
#include <memory>

class UQ_KeyBoardViewSubViewDelegate;

// The input keyboard's symbol page: three rows of symbols with delete, and a bottom row with "ABC", "123", four
// punctuation keys and confirm.
class UQ_KeyBoardSymbolView : public UQ_KeyBoardZoomAbleView {
    APP_OBJECT(UQ_KeyBoardSymbolView, UQ_KeyBoardZoomAbleView)

public:
    // Symbols run from here without a break up to kDeleteTag, and the bottom punctuation lies
    // between kNumberTag and kConfirmTag. These values must move together with the key tables,
    // since isSymbol and btnClickAction know keys only by tag.
    static constexpr int64_t kFirstTag = 2001;
    static constexpr int64_t kDeleteTag = 2029;
    static constexpr int64_t kLetterTag = 2030;
    static constexpr int64_t kNumberTag = 2031;
    static constexpr int64_t kConfirmTag = 2036;

    uint64_t type = 0;
    std::weak_ptr<UQ_KeyBoardViewSubViewDelegate> delegate;

    const std::shared_ptr<UQ_KeyBoardButton>& confirmBtn() const { return confirmBtn_; }

    void btnClickAction(UQ_KeyBoardButton& sender);

    bool isNeedZoom(UQ_KeyBoardButton& key) override;
    void dismissZoomViewIn(const std::shared_ptr<UQ_KeyBoardButton>& key) override;

protected:
    UQ_KeyBoardSymbolView() = default;
    void init(const platform::Rect& frame, uint64_t type, const std::weak_ptr<UQ_KeyBoardViewSubViewDelegate>& d);

private:
    static bool isSymbol(int64_t tag);

    std::shared_ptr<UQ_KeyBoardButton> confirmBtn_;
};
