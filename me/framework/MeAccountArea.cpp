#include "me/framework/MeAccountArea.h"

#include "widgets/DesignScale.h"

#include <algorithm>
#include <cmath>

namespace me_account_area {

namespace {
constexpr double kIconSide = 17;
constexpr double kIconRoom = 27;
} // namespace

bool isTallScreen(double width, double height) {
    return (width == 375 && height == 812) || (width == 812 && height == 375);
}

double height(double width, double height) {
    // Scaled by the short side: on its side the area keeps its upright height and leaves room for the rows.
    const double design = std::min(width, height);
    const double base = design_scale::scaledFor(design, 256) + 44;
    return base + (isTallScreen(width, height) ? 44 : 20);
}

PhoneLine phoneLine(double textWidth, double textHeight) {
    PhoneLine line;
    line.button = platform::Rect(20, 49, textWidth + kIconRoom, textHeight);
    line.label = platform::Rect(0, 0, textWidth + 4, textHeight);
    line.pen = platform::Rect(textWidth + 4, (textHeight - kIconSide) / 2, kIconSide, kIconSide);
    return line;
}

CallButton callButton(double screenWidth, const platform::Rect& managerLine, double numberWidth, double numberHeight) {
    CallButton call;
    const double x = 20 + managerLine.size.width + 10;
    const double width = std::min(numberWidth + kIconRoom, screenWidth - x);
    const double lineHeight = managerLine.size.height;
    call.button = platform::Rect(x, managerLine.origin.y, width, lineHeight);
    call.label = platform::Rect(0, 0, width - kIconRoom, numberHeight);
    call.icon = platform::Rect(width - kIconRoom, (lineHeight - kIconSide) / 2, kIconSide, kIconSide);
    return call;
}

} // namespace me_account_area
