#include "charts/QuotePanelDivider.h"

#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"

std::shared_ptr<platform::ui::View> makeQuotePanelDivider() {
    auto line = platform::ui::View::create();
    UQ_Skin::setUq_backgroundColorCollector(*line,
                                            UQ_SkinCollector::colorCollector("HangQing_Zixuangu_editBack_color"));
    return line;
}
