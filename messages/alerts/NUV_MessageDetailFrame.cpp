#include "messages/alerts/NUV_MessageDetailFrame.h"

#include "foundation/NSString+NUV_Manage.h"
#include "messages/NUV_MessageContentData.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Screen.h"

#include <cmath>

void NUV_MessageDetailFrame::setMsgData(const std::shared_ptr<NUV_MessageContentData>& message) {
    msgData_ = message;
    const auto screen = platform::ui::Screen::main().bounds().size;
    const double kW = screen.width / 375, kH = screen.height / 667;
    // Heights grow with a taller screen unrounded; margins and the icon take whole points of a wider one. Neither
    // shrinks on a smaller screen.
    const double heightStep = kH < 1 ? kTimeHeight : kH * kTimeHeight;
    const double margin = kW < 1 ? kMargin : std::trunc(kW * kMargin);
    const double icon = kW < 1 ? kIconSize : std::trunc(kW * kIconSize);

    timeFrame = platform::Rect{0, 0, screen.width, heightStep};
    cellHeight = heightStep;
    const double bubbleWidth = screen.width - 2 * margin - heightStep - icon;
    const auto text = NUV_Manage::nuv_stringSize(message ? message->content : std::nullopt,
                                                 platform::Size{bubbleWidth - 2 * kChatInsetX, 1000},
                                                 platform::Font::systemFont(kChatFontSize));
    chatFrame = platform::Rect{kChatInsetX, kChatInsetY, text.width, text.height};
    cellHeight += text.height + 2 * kChatInsetY;
    headFrame = platform::Rect{margin, cellHeight - icon, icon, icon};
    bubbleFrame = platform::Rect{icon + 2 * margin, heightStep + 3, bubbleWidth, text.height + 2 * kChatInsetY};
}
