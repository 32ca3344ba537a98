/*
 * Provides the convenience sizes on top of the virtual layout() and holds the measurer shared by
 * the process. The slot and its mutex are function-local statics, so they exist on first use even
 * during static initialisation.
 */
#include "platform/graphics/TextMeasurer.h"

#include "platform/graphics/AttributedString.h"

#include <mutex>

namespace platform {

namespace {
std::mutex& installMutex() {
    static std::mutex m;
    return m;
}
std::shared_ptr<TextMeasurer>& installed() {
    static std::shared_ptr<TextMeasurer> m;
    return m;
}
} // namespace

Size TextMeasurer::boundingSize(const AttributedString& text, const TextLayoutOptions& options) const {
    return layout(text, options).size;
}

Size TextMeasurer::boundingSize(const std::string& text, const Font& font, Size maxSize) const {
    TextAttributes attributes;
    attributes.font = font;
    TextLayoutOptions options;
    options.maxSize = maxSize;
    return layout(AttributedString(text, attributes), options).size;
}

Size TextMeasurer::singleLineSize(const std::string& text, const Font& font) const {
    TextAttributes attributes;
    attributes.font = font;
    // maxSize stays unlimited, so no width forces a wrap.
    TextLayoutOptions options;
    options.lineBreakMode = LineBreakMode::Clip;
    return layout(AttributedString(text, attributes), options).size;
}

std::shared_ptr<TextMeasurer> TextMeasurer::currentShared() {
    std::lock_guard lock(installMutex());
    auto& m = installed();
    // Created under the lock, so two threads cannot both make one. makePango() must not come back
    // to this slot: the mutex is not recursive. Installing null leads here again on the next use.
    if (!m) m = makePango();
    return m;
}

TextMeasurer& TextMeasurer::current() {
    // The installed measurer stays alive while installed; callers use it within the call that asked for it.
    return *currentShared();
}

void TextMeasurer::install(std::shared_ptr<TextMeasurer> measurer) {
    std::lock_guard lock(installMutex());
    installed() = std::move(measurer);
}

ScopedTextMeasurer::ScopedTextMeasurer(std::shared_ptr<TextMeasurer> measurer) {
    std::lock_guard lock(installMutex());
    // This may be null if nothing was installed yet; putting null back restores lazy creation.
    // Nested scopes must end in reverse order, or an outer measurer is reinstated wrongly.
    previous_ = installed();
    installed() = std::move(measurer);
}

ScopedTextMeasurer::~ScopedTextMeasurer() {
    std::lock_guard lock(installMutex());
    installed() = std::move(previous_);
}

} // namespace platform
