#pragma once

#include "platform/graphics/Font.h"
#include "platform/graphics/Geometry.h"

#include <optional>
#include <string>

class NUV_FeedbackInfoData;

// The geometry of the feedback chat's rows, shared by the screen (row heights) and the cell (frames), so the two
// always agree. Lengths are for the 375-point design, scaled; texts are measured wrapped with the font, at most
// 1000 high.
namespace FeedbackChatLayout {

// The widest a bubble's text wraps at: the screen less both margins and both inner paddings.
double wrapWidth();
// h(t): the height of the text wrapped at wrapWidth().
double textHeight(const std::string& text, const platform::Font& font);
// bh(t): the text's height with the bubble's padding above and below.
double bubbleHeight(const std::string& text, const platform::Font& font);
// bw(t): a short text's own width plus the bubble's sides; a text that reaches the wrap width the widest bubble.
double bubbleWidth(const std::string& text, const platform::Font& font);
// lw(t): the content label's width, measured at a slightly wider wrap than the bubble's.
double labelWidth(const std::string& text, const platform::Font& font);
// Where a row puts its parts; the parts a record lacks get empty frames (a missing date keeps its line only
// when the record has that time).
struct RowFrames {
    platform::Rect rightTime, rightBubble, rightContent, rightPicture;
    platform::Rect leftTime, leftBubble, leftContent, leftPicture;
    // The lowest edge of a part that takes room.
    double bottom = 0;
};
RowFrames rowFrames(const NUV_FeedbackInfoData& data, const platform::Font& font);
// The row of a record: its dates and bubbles stacked, with room below each bubble; never less than its parts
// take (a record with a time but without its text).
double rowHeight(const NUV_FeedbackInfoData& data, const platform::Font& font);

// "yyyy-MM-dd HH:mm:ss" shown as "yy/MM/dd"; "" for a time that does not parse.
std::string dateText(const std::optional<std::string>& time);

} // namespace FeedbackChatLayout
