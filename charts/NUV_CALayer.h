#pragma once

#include "platform/ui/Layer.h"

#include <memory>

namespace platform {
class GraphicsContext;
}

class NUV_CALayer;

// What draws a chart layer's contents when the layer asks for them.
class NUV_CALayerDelegate {
public:
    virtual ~NUV_CALayerDelegate() = default;
    virtual void NUV_CALayerDrawLayer(NUV_CALayer& layer, platform::GraphicsContext& context) = 0;
};

// A layer drawn by its chart on demand, on the display pass after setNeedsDisplay, antialiased. Its drawing is
// kept inside its bounds.
class NUV_CALayer : public platform::ui::Layer {
    APP_OBJECT(NUV_CALayer, platform::ui::Layer)
public:
    // The object that draws the layer (weak); named after its role, as the type takes the protocol's name.
    std::weak_ptr<NUV_CALayerDelegate> layerDelegate;

    void drawInContext(platform::GraphicsContext& context) override;

protected:
    NUV_CALayer() = default;
    void init() {}
};
