#pragma once

#include "f10/charts/F10ColumnGeometry.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class NUV_F10ZJColumnViewModel;
namespace platform {
class Timer;
}
namespace platform::ui {
class Label;
}

// A column chart of signed capital-flow amounts: columns growing up or down from a zero line in the colour of their
// sign, each amount beside the zero line counting up from 0 while the columns grow, the names under the chart, a
// title above and a legend with a unit along the bottom. The geometry is F10ColumnGeometry's.
class NUV_F10ZJColumnView : public platform::ui::View {
    APP_OBJECT(NUV_F10ZJColumnView, platform::ui::View)
public:
    using Items = std::vector<std::shared_ptr<NUV_F10ZJColumnViewModel>>;
    static constexpr double kGrowDuration = 0.8;
    static constexpr double kCountInterval = 0.05;
    static constexpr double kCountStep = 0.0625;

    const std::optional<Items>& dataArray() const { return dataArray_; }
    void setDataArray(const std::optional<Items>& items);
    void setStrMainTitle(const std::optional<std::string>& title);
    void setStrPositiveTitle(const std::optional<std::string>& title);
    void setStrNegativeTitle(const std::optional<std::string>& title);
    // Shown at the next redraw.
    std::optional<std::string> strUnit;
    std::optional<platform::Color> middLineColor;
    void setPositiveColor(const platform::Color& color);
    void setNegativeColor(const platform::Color& color);
    void setSubColor(const platform::Color& color);
    void setMainTitleFont(const platform::Font& font);
    void setSubTitleFont(const platform::Font& font);

    double fWidthInterval() const { return fWidthInterval_; }
    double fHeightInterval() const { return fHeightInterval_; }
    const std::vector<std::shared_ptr<platform::ui::Label>>& valueArray() const { return valueArray_; }
    const std::shared_ptr<platform::Timer>& valueTimer() const { return valueTimer_; }
    // The count-up timer's step.
    void updateValueString();

    void layoutSubviews() override;
    void drawRect(const platform::Rect& rect) override;

protected:
    NUV_F10ZJColumnView() = default;
    void initWithFrame(const platform::Rect& frame) override;

private:
    void redraw();
    void drawPass();
    std::vector<double> values() const;
    F10ColumnGeometry::LineHeights lineHeights() const;

    std::optional<Items> dataArray_;
    std::optional<std::string> strMainTitle_, strPositiveTitle_, strNegativeTitle_;
    platform::Color positiveColor_ = platform::Color::redColor();
    platform::Color negativeColor_ = platform::Color::greenColor();
    platform::Color subColor_ = platform::Color::whiteColor();
    platform::Font mainTitleFont_ = platform::Font::systemFont(18);
    platform::Font subTitleFont_ = platform::Font::systemFont(12);
    double fWidthInterval_ = 0, fHeightInterval_ = 0;
    std::vector<std::shared_ptr<platform::ui::Label>> valueArray_;
    std::shared_ptr<platform::Timer> valueTimer_;
    double updateFlag_ = 0;
    bool needsDrawPass_ = false;
};
