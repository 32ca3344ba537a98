#include "charts/NUV_CALayer.h"

#include "platform/graphics/GraphicsContext.h"

void NUV_CALayer::drawInContext(platform::GraphicsContext& context) {
    context.setShouldAntialias(true);
    if (auto delegate = layerDelegate.lock()) delegate->NUV_CALayerDrawLayer(*this, context);
}
