/*
 * Turns a feedback record into the rectangles of one chat row and the height that row needs. Text
 * is first measured at a wrap width, the bubble sizes add padding to that, and rowFrames stacks
 * date, bubble and picture from top to bottom, feedback first and reply below. rowHeight sums the
 * same pieces, so a change to a gap or padding has to be made in both functions or rows will
 * overlap or leave holes.
 */
#include "me/feedback/FeedbackChatLayout.h"

#include "foundation/NSDate+NUV_Manage.h"
#include "foundation/NSString+NUV_Manage.h"
#include "me/feedback/NUV_FeedbackInfoData.h"
#include "widgets/DesignScale.h"

#include <algorithm>

namespace FeedbackChatLayout {

namespace {

using design_scale::scaled;

constexpr double kMaxTextHeight = 1000;

bool present(const std::optional<std::string>& text) { return text && !text->empty(); }

platform::Size wrapped(const std::string& text, double width, const platform::Font& font) {
    return NUV_Manage::nuv_stringSize(text, platform::Size(width, kMaxTextHeight), font);
}

} // namespace

double wrapWidth() { return design_scale::screenWidth() - scaled(60) - scaled(30) - scaled(5) - 2 * scaled(20); }

double textHeight(const std::string& text, const platform::Font& font) {
    return wrapped(text, wrapWidth(), font).height;
}

double bubbleHeight(const std::string& text, const platform::Font& font) {
    return textHeight(text, font) + 2 * scaled(15);
}

// With scaled(n) equal to n on a 375-point screen, M is 240: a text 100 wide gets a bubble of 155,
// while one measuring 230 or more counts as wrapped and gets the full 285.
double bubbleWidth(const std::string& text, const platform::Font& font) {
    const double M = wrapWidth();
    const double m = wrapped(text, M, font).width;
    if (m < M - 10) return m + scaled(20) + scaled(30) + scaled(5);
    return M + 2 * scaled(20) + scaled(5);
}

// On the same screen the wider wrap is 260, so a text measuring 120 keeps a 120 label and one
// measuring 250 or more gets the whole 260.
double labelWidth(const std::string& text, const platform::Font& font) {
    const double wider = design_scale::screenWidth() - scaled(60) - scaled(30) - scaled(5) - scaled(20);
    const double u = wrapped(text, wider, font).width;
    return u < wider - 10 ? u : wider;
}

RowFrames rowFrames(const NUV_FeedbackInfoData& data, const platform::Font& font) {
    using platform::Rect;
    RowFrames f;
    const double W = design_scale::screenWidth(), P = 2 * scaled(15), picture = scaled(32);
    // Parts of no height are skipped, as an absent date still has a y position that would
    // otherwise push the bottom edge down.
    auto lower = [&f](const Rect& r) {
        if (r.size.height > 0) f.bottom = std::max(f.bottom, r.maxY());
    };
    // The gap above the row depends on the reply's time, and uses up the gap rowHeight adds below
    // the reply. With both dates and both texts at scale 1, the parts end at 10 + 25 + bh + 10 +
    // 25 + bh2, which equals rowHeight's 25 + bh + 10 + 25 + bh2 + 10.
    const double y0 = present(data.REPLY_TIME) ? scaled(10) : 0;
    const double Lq = present(data.FEEDBACK_TIME) ? scaled(25) : 0;
    f.rightTime = Rect(0, y0, W, Lq);
    double next = y0 + Lq + scaled(10);
    if (present(data.FEEDBACK_CONTENT)) {
        const std::string& text = *data.FEEDBACK_CONTENT;
        const double y = y0 + Lq, bw = bubbleWidth(text, font), bh = bubbleHeight(text, font);
        f.rightBubble = Rect(W - scaled(60) - bw, y, bw, bh);
        f.rightContent = Rect(f.rightBubble.origin.x + scaled(20), y + scaled(15), labelWidth(text, font), bh - P);
        // The picture's bottom edge lines up with the bubble's, so a tall bubble grows upwards
        // from it.
        f.rightPicture = Rect(W - picture - scaled(18), y + bh - picture, picture, picture);
        next = y + bh + scaled(10);
    }
    const double Lr = present(data.REPLY_TIME) ? scaled(25) : 0;
    f.leftTime = Rect(0, next, W, Lr);
    if (present(data.REPLY_CONTENT)) {
        const std::string& text = *data.REPLY_CONTENT;
        const double y = next + Lr, bw = bubbleWidth(text, font), bh = bubbleHeight(text, font);
        f.leftBubble = Rect(scaled(60), y, bw, bh);
        f.leftContent = Rect(scaled(60) + scaled(20), y + scaled(15), labelWidth(text, font), bh - P);
        f.leftPicture = Rect(scaled(18), y + bh - picture, picture, picture);
    }
    // The content labels are left out because they lie vertically inside their bubbles.
    for (const Rect& r : {f.rightTime, f.rightBubble, f.rightPicture, f.leftTime, f.leftBubble, f.leftPicture})
        lower(r);
    return f;
}

double rowHeight(const NUV_FeedbackInfoData& data, const platform::Font& font) {
    double height = present(data.FEEDBACK_TIME) ? scaled(25) : scaled(10);
    if (present(data.FEEDBACK_CONTENT)) height += bubbleHeight(*data.FEEDBACK_CONTENT, font) + scaled(10);
    if (present(data.REPLY_TIME)) height += scaled(25);
    if (present(data.REPLY_CONTENT)) height += bubbleHeight(*data.REPLY_CONTENT, font) + scaled(10);
    // A time without its text leaves its line where the sum has no room for it; the row grows rather than draw
    // the date over the next row.
    if (!present(data.REPLY_CONTENT) || !present(data.FEEDBACK_CONTENT))
        height = std::max(height, rowFrames(data, font).bottom);
    return height;
}

std::string dateText(const std::optional<std::string>& time) {
    if (!time) return "";
    return NUV_Manage::nuv_getDateStringWithDate(NUV_Manage::nuv_getDateWithString(*time, "yyyy-MM-dd HH:mm:ss"),
                                                 "yy/MM/dd");
}

} // namespace FeedbackChatLayout
