#pragma once

#include "platform/core/Object.h"
#include "platform/graphics/Geometry.h"

#include <memory>

class NUV_MessageContentData;

// The layout of one price-alert message in the chat, worked out once from the message and the screen's size: the
// time line on top, the icon at the row's foot on the left and the bubble beside it fitted to the text.
class NUV_MessageDetailFrame : public platform::Object {
    APP_OBJECT(NUV_MessageDetailFrame, platform::Object)
public:
    // The design sizes, for a 375 x 667 screen.
    static constexpr double kTimeHeight = 15;
    static constexpr double kMargin = 10;
    static constexpr double kIconSize = 35;
    static constexpr double kChatFontSize = 13;
    // The text's inset in the bubble: 6 left and right, 5 above and below.
    static constexpr double kChatInsetX = 6;
    static constexpr double kChatInsetY = 5;

    const std::shared_ptr<NUV_MessageContentData>& msgData() const { return msgData_; }
    // Keeps the message and lays it out for the main screen's size at the time of the call.
    void setMsgData(const std::shared_ptr<NUV_MessageContentData>& message);

    platform::Rect timeFrame;
    platform::Rect headFrame;
    platform::Rect bubbleFrame;
    // In the bubble's coordinates.
    platform::Rect chatFrame;
    double cellHeight = 0;

protected:
    NUV_MessageDetailFrame() = default;
    void init() {}

private:
    std::shared_ptr<NUV_MessageContentData> msgData_;
};
