/*
 * Draws one edge as a thin filled sublayer, placed from the layer's size at the time of the call;
 * nothing here moves it after a resize.
 */
#include "search/keyboard/CALayer+UQ_KeyBoard.h"

#include "platform/ui/Layer.h"

namespace UQ_KeyBoard {

std::shared_ptr<platform::ui::Layer> uq_addBoardPosition(platform::ui::Layer& layer, uint64_t position, double stroke,
                                                         const platform::Color& color) {
    const double w = layer.frame().size.width;
    const double h = layer.frame().size.height;
    platform::Rect line;
    switch (position) {
    // y grows downwards: on a 100 by 40 layer with a stroke of 1, position 0 gives {0, 39, 100,
    // 1}.
    case 0: line = {0, h - stroke, w, stroke}; break;
    case 1: line = {0, 0, w, stroke}; break;
    case 2: line = {w - stroke, 0, stroke, h}; break;
    case 3: line = {0, 0, stroke, h}; break;
    default: break;
    }
    auto sublayer = platform::ui::Layer::layer();
    sublayer->setFrame(line);
    sublayer->setBackgroundColor(color);
    layer.addSublayer(sublayer);
    return sublayer;
}

} // namespace UQ_KeyBoard
