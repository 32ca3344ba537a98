#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Animation.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NUV_CircleViewModel;
namespace platform::ui {
class Label;
}

// A ring chart of a capital-flow breakdown: the items' segments drawn one after the other along the ring, then a
// leader line and a two-line label beside each, the title in the middle. Each draw pass rotates the caller's list
// so that its smallest adjacent pair opens it, centred on the bottom of the ring. The geometry is
// F10RingGeometry's.
class NUV_F10ZJCircleView : public platform::ui::View, public platform::ui::AnimationDelegate {
    APP_OBJECT(NUV_F10ZJCircleView, platform::ui::View)
public:
    using Items = std::vector<std::shared_ptr<NUV_CircleViewModel>>;
    static constexpr double kSegmentsDuration = 0.6;
    static constexpr double kLabelsDelay = 0.4;

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(const std::optional<std::string>& title);
    const platform::Font& titleFont() const { return titleFont_; }
    void setTitleFont(const platform::Font& font);
    const platform::Color& titleColor() const { return titleColor_; }
    void setTitleColor(const platform::Color& color);
    // Held, not copied: every draw pass reorders this very list.
    const std::shared_ptr<Items>& dataArray() const { return dataArray_; }
    void setDataArray(const std::shared_ptr<Items>& items);
    const platform::Color& backgroundLineColor() const { return backgroundLineColor_; }
    void setBackgroundLineColor(const platform::Color& color);
    void setFrame(const platform::Rect& frame) override;

    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }

    void layoutSubviews() override;
    void drawRect(const platform::Rect& rect) override;
    void animationDidStop(platform::ui::Animation& animation, bool finished) override;

protected:
    NUV_F10ZJCircleView() = default;
    void initWithFrame(const platform::Rect& frame) override;

private:
    void redraw();
    void centreTitle();
    void drawPass();
    void segmentPass();
    void leaderPass();
    void labelPass();
    std::vector<double> values() const;

    std::optional<std::string> title_;
    platform::Font titleFont_ = platform::Font::systemFont(18);
    platform::Color titleColor_ = platform::Color::whiteColor();
    std::shared_ptr<Items> dataArray_;
    platform::Color backgroundLineColor_{0.12, 0.14, 0.14, 1};
    std::shared_ptr<platform::ui::Label> titleLabel_;
    size_t idrawIndex_ = 0;
    bool needsDrawPass_ = false;
};
