#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
class ScrollView;
} // namespace platform::ui

class NUV_OptionControlDelegate;

// A bordered, vertically scrolling list of option buttons with one highlighted choice. The items are placed and
// styled when the control draws, so styling values take effect at the next layout and redraw. Items are as wide
// as the control, so the list (narrower by the two borders) clips their right end.
//
// Tags: item i is 2183 + i.
class NUV_OptionControl : public platform::ui::View {
    APP_OBJECT(NUV_OptionControl, platform::ui::View)

public:
    static constexpr int64_t kItemTagBase = 2183;

    void initWithFrame(const platform::Rect& frame) override;
    void layoutSubviews() override;
    void drawRect(const platform::Rect& rect) override;

    const std::shared_ptr<platform::ui::ScrollView>& sv() const { return sv_; }
    const std::vector<std::string>& itemsTitleArr() const { return itemsTitleArr_; }
    // New items for the titles, laid out and drawn at the end of the turn.
    void setItemsTitleArr(const std::vector<std::string>& titles);
    int64_t selectIndex() const { return selectIndex_; }
    // Redraws and reports the index, changed or not.
    void setSelectIndex(int64_t index);
    // The items' touch-up-inside action; without a sender it redraws and reports the current index.
    void buttonAction(platform::ui::Button* sender);
    void buttonAction(platform::ui::Button& sender) { buttonAction(&sender); }

    std::optional<platform::Color> borderColor; // the control's own background, seen as the border
    std::optional<platform::Color> backColor;   // the list's background
    double borderWidth = 0;
    std::optional<platform::Color> itemTextColor;
    std::optional<platform::Font> itemTextFont;
    // Unset: the selected item looks like the others.
    std::optional<platform::Color> itemTextHighlightColor;
    std::optional<platform::Font> itemTextHighlightFont;
    double itemHeight = 0;
    double itemGap = 0;
    std::weak_ptr<NUV_OptionControlDelegate> delegate;

protected:
    NUV_OptionControl() = default;

private:
    std::shared_ptr<platform::ui::ScrollView> sv_;
    std::vector<std::shared_ptr<platform::ui::Button>> items_; // one per title
    std::vector<std::string> itemsTitleArr_;
    int64_t selectIndex_ = 0;
};
