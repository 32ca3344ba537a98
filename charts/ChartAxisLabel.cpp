#include "charts/ChartAxisLabel.h"

#include "foundation/NSString+NUV_Manage.h"
#include "platform/ui/Label.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"

#include <cmath>

namespace chart_axis {

void standOnChartBackground(platform::ui::Label& label, platform::ui::View& chart) {
    const platform::Rect frame = label.frame();
    const platform::Size size = NUV_Manage::nuv_stringSize(label.text(), label.font());
    label.setFrame({frame.minX(), frame.midY() - size.height / 2, std::ceil(size.width) + 2, size.height});
    if (auto background = UQ_Skin::uq_backgroundColorCollector(chart)) {
        // Already bound to the chart's own collector and showing its colour: it follows skin switches by itself.
        if (UQ_Skin::uq_backgroundColorCollector(label) != background ||
            label.backgroundColor() != background->uq_color())
            UQ_Skin::setUq_backgroundColorCollector(label, background);
    } else
        label.setBackgroundColor(chart.backgroundColor());
}

} // namespace chart_axis
