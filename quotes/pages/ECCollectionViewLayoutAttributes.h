#pragma once

#include "platform/graphics/Color.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"

#include <optional>

// Layout attributes that carry a colour, for the row strips of the market grids.
class ECCollectionViewLayoutAttributes : public platform::ui::CollectionViewLayoutAttributes {
    APP_OBJECT(ECCollectionViewLayoutAttributes, platform::ui::CollectionViewLayoutAttributes)

public:
    std::optional<platform::Color> color;

    // The copy carries the colour too.
    std::shared_ptr<platform::ui::CollectionViewLayoutAttributes> copy() const override;

protected:
    ECCollectionViewLayoutAttributes() = default;
};
