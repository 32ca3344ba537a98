#include "new_shares/Tav_UpxgAlertMiddleCell.h"

#include "platform/ui/Label.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UILabel+NUV_Category.h"

#include <algorithm>

namespace {

std::shared_ptr<platform::ui::Label> rowLabel(platform::TextAlignment alignment) {
    auto label =
        NUV_Category::nuv_createLable(platform::Rect{}, "", alignment,
                                      NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", design_scale::scaled(14)),
                                      std::nullopt, std::nullopt, false);
    UQ_Skin::setUq_textColorCollector(*label, UQ_SkinCollector::colorCollector("FSKLine_FontColor_ZiDuanValue"));
    return label;
}

} // namespace

void Tav_UpxgAlertMiddleCell::initWithStyle(platform::ui::TableViewCellStyle style,
                                            const std::optional<std::string>& reuseIdentifier) {
    TableViewCell::initWithStyle(style, reuseIdentifier);
    setBackgroundColor(platform::Color::clearColor());
    UQ_Skin::setUq_backgroundColorCollector(*contentView(),
                                            UQ_SkinCollector::colorCollector("HangQing_Color_CollectionBackground"));
    nameLa = rowLabel(platform::TextAlignment::Left);
    priceLa = rowLabel(platform::TextAlignment::Right);
    contentView()->addSubview(nameLa);
    contentView()->addSubview(priceLa);
}

void Tav_UpxgAlertMiddleCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const platform::Rect b = contentView()->bounds();
    const double pad = design_scale::scaled(20);
    // The name takes the larger share; both stay inside the 20-point margins, centred on the row.
    const double split = b.size.width * 0.6;
    nameLa->setFrame({pad, 0, std::max(0.0, split - pad), b.size.height});
    priceLa->setFrame({split, 0, std::max(0.0, b.size.width - pad - split), b.size.height});
}
