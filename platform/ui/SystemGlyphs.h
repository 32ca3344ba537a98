#pragma once

#include <memory>

namespace platform {
class Image;
}

// The toolkit's small built-in pictures that cells and controls show in image views, drawn once per screen scale.
namespace platform::ui::SystemGlyphs {

// The grey chevron of a disclosure indicator (8 × 13 points).
std::shared_ptr<Image> disclosureIndicator();
// The blue check mark (14 × 11 points).
std::shared_ptr<Image> checkmark();
// The reorder grip: three grey bars (15 × 10 points).
std::shared_ptr<Image> reorderGrip();

} // namespace platform::ui::SystemGlyphs
