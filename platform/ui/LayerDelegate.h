#pragma once

namespace platform {
class GraphicsContext;
}

namespace platform::ui {

class Layer;

// What a layer asks of the object that draws and lays it out (a chart draws its layers this way). Every method
// is optional.
class LayerDelegate {
public:
    virtual ~LayerDelegate() = default;
    virtual void drawLayer(Layer& /*layer*/, GraphicsContext& /*context*/) {}
    virtual void layoutSublayersOfLayer(Layer& /*layer*/) {}
};

} // namespace platform::ui
