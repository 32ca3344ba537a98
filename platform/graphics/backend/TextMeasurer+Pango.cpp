#include "platform/graphics/backend/PangoTextEngine.h"
#include "platform/graphics/backend/PangoTextLayout.h"

namespace platform {

namespace {

class PangoTextMeasurer : public TextMeasurer {
public:
    FontMetrics metrics(const Font& font) const override { return detail::PangoTextEngine::shared().metrics(font); }

    TextLayout layout(const AttributedString& text, const TextLayoutOptions& options) const override {
        std::lock_guard lock(detail::PangoTextEngine::shared().mutex());
        return detail::sharedTextLayout(text, options)->layout();
    }
};

} // namespace

std::shared_ptr<TextMeasurer> TextMeasurer::makePango() { return std::make_shared<PangoTextMeasurer>(); }

} // namespace platform
