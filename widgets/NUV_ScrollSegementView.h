#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
class ScrollView;
} // namespace platform::ui

// A horizontally scrolling tab bar of fixed-width titled buttons with a short underline under the selected title.
// The choice (a tap, the selected button again included) goes to the click block. Every styling setter restyles
// the whole bar; the bar never scrolls by itself.
//
// Tags: button i is 100 + i, its underline (inside it) 1000.
class NUV_ScrollSegementView : public platform::ui::View {
    APP_OBJECT(NUV_ScrollSegementView, platform::ui::View)

public:
    static constexpr int64_t kButtonTagBase = 100;
    static constexpr int64_t kUnderlineTag = 1000;

    void initWithFrame(const platform::Rect& frame) override;
    void setFrame(const platform::Rect& frame) override;

    const std::shared_ptr<platform::ui::ScrollView>& mainScrollView() const { return mainScrollView_; }
    const std::vector<std::string>& itemArray() const { return itemArray_; }
    // New buttons for the titles.
    void setItemArray(const std::vector<std::string>& items);
    double itemWidth() const { return itemWidth_; }
    void setItemWidth(double width);
    double lineWidth() const { return lineWidth_; }
    void setLineWidth(double width);
    const std::optional<platform::Color>& textNormalColor() const { return textNormalColor_; }
    void setTextNormalColor(const std::optional<platform::Color>& color);
    // The selected title's colour and the underline's.
    const std::optional<platform::Color>& textSelectColor() const { return textSelectColor_; }
    void setTextSelectColor(const std::optional<platform::Color>& color);
    const std::optional<platform::Font>& textFont() const { return textFont_; }
    void setTextFont(const std::optional<platform::Font>& font);
    int64_t selectIndex() const { return selectIndex_; }
    // An index past the last title selects nothing.
    void setSelectIndex(int64_t index);

    std::function<void(int64_t index)> SegementViewClickblock;

    void btnClick(platform::ui::Button& sender);
    void createView();
    void setViewStyleAndFrame();

protected:
    NUV_ScrollSegementView() = default;

private:
    std::shared_ptr<platform::ui::ScrollView> mainScrollView_;
    std::vector<std::string> itemArray_;
    double itemWidth_ = 0;
    double lineWidth_ = 0;
    std::optional<platform::Color> textNormalColor_;
    std::optional<platform::Color> textSelectColor_;
    std::optional<platform::Font> textFont_;
    int64_t selectIndex_ = 0;
};
