#pragma once

#include "platform/graphics/Color.h"
#include "skin/NUV_Skin.h"

#include <cstdint>
#include <optional>

// The K-line colours of a bar by the sign of its close against its open (NFloatValue::compare: 1, -1 or 0),
// resolved once per drawing: choosing a bar's colour compares the prices as numbers and looks nothing up.
struct CandleColors {
    // The skin type the colours were read in: a chart keeps them until it changes.
    int64_t skinType = NUV_Skin::skinType();
    std::optional<platform::Color> rise = NUV_Skin::color("HangQing_Color_KLineRed");
    std::optional<platform::Color> fall = NUV_Skin::color("HangQing_Color_KLineGreen");
    std::optional<platform::Color> flat = NUV_Skin::color("HangQing_Color_KLineTechWhite");

    const std::optional<platform::Color>& bySign(int64_t sign) const {
        if (sign > 0) return rise;
        if (sign < 0) return fall;
        return flat;
    }
};
