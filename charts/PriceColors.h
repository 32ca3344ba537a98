#pragma once

#include "platform/graphics/Color.h"

// The colours of prices against a reference price (the previous close): above, below, equal. A price of 0
// (no price) takes the equal colour.
struct PriceColors {
    platform::Color up = platform::Color::blackColor();
    platform::Color under = platform::Color::blackColor();
    platform::Color equal = platform::Color::blackColor();
    double reference = 0;

    platform::Color colorFor(double price) const {
        if (price == 0) return equal;
        const double d = price - reference;
        if (d > 0) return up;
        if (d < 0) return under;
        return equal;
    }
};
