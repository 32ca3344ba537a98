#pragma once

namespace platform::ui {
class Label;
class View;
} // namespace platform::ui

namespace chart_axis {

// An axis value inside a chart's plot: as tight as its text around the middle of the frame the layout gave it, on
// the chart's own background, so that the lines, candles and bars under it do not run through its figures.
void standOnChartBackground(platform::ui::Label& label, platform::ui::View& chart);

} // namespace chart_axis
