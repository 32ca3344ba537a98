/*
 * Builds and updates a navigation bar title made of a name label, an optional second line and a
 * small market image. init creates the subviews and fixes whether there is a second line;
 * showQuote later rewrites their contents and sets the flags that layoutSubviews reads to place
 * the image. init must come first, because the other two use the title and the image without a
 * null check.
 */
#include "stock_detail/StockTitleView.h"

#include "foundation/NSDate+NUV_Manage.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Text.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/language/NUV_LanguageManager.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <cmath>
#include <cstdlib>

using platform::Rect;
namespace ui = platform::ui;

namespace {

constexpr const char* kDetailColor = "FSKLine_FontColor_NavBarTitleDetail";

platform::Color resolved(const std::string& key) {
    return UQ_SkinCollector::currentColor(key).value_or(platform::Color::clearColor());
}

std::string statusText(int16_t state) { return NUV_PublicMethod::getStockStatusStringWithCode(state, false); }

// The first subtitle's date: month-day of a year-month-day number.
std::string creationDateText(int64_t date) {
    // For example 20240315 loses its first four digits, the year, and the remaining 0315 becomes
    // 03-15. A negative number or one of fewer than four digits gives empty text.
    std::string digits = std::to_string(date);
    if (date < 0 || digits.size() < 4) return "";
    digits = digits.substr(4);
    if (digits.size() >= 2) digits.insert(2, "-");
    return digits;
}

// The first subtitle's time: hour:minute of an HMM or HHMM number.
std::string creationTimeText(int64_t time) {
    std::string digits = std::to_string(time);
    if (time < 0) return "";
    // A lost leading zero is put back before the colon goes in at a fixed place: 930 becomes 0930
    // and then 09:30, while 1500 becomes 15:00 directly. A single digit such as 0 gives empty
    // text.
    if (digits.size() == 2 || digits.size() == 3) digits.insert(0, "0");
    if (digits.size() < 2) return "";
    digits.insert(2, ":");
    return digits;
}

} // namespace

void StockTitleView::init(const std::string& name, const std::string& code, bool connect, int16_t state, int64_t date,
                          int64_t time) {
    const double T = design_scale::ratioScaled(128);
    initWithFrame(Rect{0, 0, T, 44});
    // Two lines of 20 need a higher start than one line does; layoutSubviews measures both lines
    // and the image from this offset.
    top_ = connect ? 5 : 10;
    title_ = ui::Label::create();
    title_->setTag(kTitleLabelTag);
    title_->setText(platform::text::format("%@(%@)", name, code));
    title_->setTextAlignment(platform::TextAlignment::Center);
    title_->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", 18));
    title_->setBackgroundColor(platform::Color::clearColor());
    // The title gets a colour collector from the skin, while the subtitle below gets a colour
    // resolved at this moment, which is why showQuote sets that one again.
    UQ_Skin::setUq_textColorCollector(*title_, UQ_SkinCollector::colorCollector("FSKLine_FontColor_NavBarTitleUp"));
    addSubview(title_);
    if (connect) {
        subtitle_ = ui::Label::create();
        subtitle_->setTag(kSubtitleLabelTag);
        subtitle_->setText(
            platform::text::format("%@  %@  %@", statusText(state), creationDateText(date), creationTimeText(time)));
        subtitle_->setTextAlignment(platform::TextAlignment::Center);
        subtitle_->setFont(platform::Font::systemFont(11));
        subtitle_->setTextColor(resolved(kDetailColor));
        subtitle_->setBackgroundColor(platform::Color::clearColor());
        addSubview(subtitle_);
    }
    // Stays hidden until a quote brings both a time stamp and a mark.
    mark_ = ui::ImageView::create();
    mark_->setTag(kMarkImageTag);
    mark_->setHidden(true);
    addSubview(mark_);
}

void StockTitleView::showQuote(const std::string& name, const std::string& code, int16_t state, int64_t quoteTime,
                               const std::optional<std::string>& mark, bool hongKong) {
    const platform::Font codeFont = NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 14);
    // Sets the whole title at the given scale. Name and code go in as separate runs with their own
    // fonts and colours, and one factor applies to both so that their proportion is kept.
    auto compose = [&](double scale) {
        platform::AttributedString text;
        platform::TextAttributes nameAttributes;
        nameAttributes.font = title_->font().withSize(title_->font().pointSize() * scale);
        nameAttributes.foregroundColor = title_->textColor();
        text.append(name, nameAttributes);
        platform::TextAttributes codeAttributes;
        codeAttributes.font = codeFont.withSize(codeFont.pointSize() * scale);
        codeAttributes.foregroundColor = resolved(kDetailColor);
        text.append(platform::text::format(" (%@)", code), codeAttributes);
        title_->setAttributedText(text);
    };
    compose(1);
    // A long name with its code is wider than the title's width: both shrink alike rather than lose the code.
    const double width = title_->sizeThatFits({}).width;
    // The factor is rounded down to a step of 0.05, since rounding up could overflow again: a text
    // 150 wide in a title of 128 gives 0.853, which becomes 0.85.
    if (width > bounds().size.width) compose(std::floor(bounds().size.width / width * 20) / 20);
    if (subtitle_) subtitle_->setTextColor(resolved(kDetailColor));

    // Seven digits mean a month below ten: 3150930 is padded to 03150930 to suit the fixed-width
    // pattern and is shown as 03-15 09:30.
    std::string dateText = std::to_string(quoteTime);
    if (dateText.size() == 7) dateText.insert(0, "0");
    // No time stamp yet: the subtitle and the mark stay as they are.
    if (dateText.size() == 1) return;
    const std::string shown =
        NUV_Manage::nuv_getDateStringWithDate(NUV_Manage::nuv_getDateWithString(dateText, "MMddHHmm"), "MM-dd HH:mm");
    std::string status = statusText(state);
    // Characters 6 and 7 of the shown text are the hour, as in 03-15 15:04. The length test comes
    // first because substr throws when it starts past the end of a shorter text.
    if (state == 2 && shown.size() >= 8 && std::atoi(shown.substr(6, 2).c_str()) >= 15 && hongKong)
        status = NUV_LocalizedText("HQ_Status_close_aution");
    // Trimming removes the two separating spaces when the status or the time is empty.
    if (subtitle_) subtitle_->setText(platform::text::trimming(platform::text::format("%@  %@", status, shown)));
    mark_->setHidden(true);
    markWidthless_ = !mark || mark->empty();
    if (!markWidthless_) {
        // Any other text that is not empty falls to HQ_Market_R.
        const std::string image = *mark == "HGT" ? "HQ_Market_HGT" : *mark == "SGT" ? "HQ_Market_SGT" : "HQ_Market_R";
        mark_->setImage(NUV_LanguageManager::imageNamed(image));
        mark_->setHidden(false);
        markBesideTitle_ = true;
    }
    setNeedsLayout();
}

void StockTitleView::layoutSubviews() {
    const double s = design_scale::widthFactor();
    const double T = bounds().size.width;
    title_->setFrame({0, top_, T, 20});
    if (subtitle_) {
        subtitle_->setFrame({0, top_ + 20, T, 20});
        // sizeToFit changes the label's width, so its centre is set back under the title's
        // afterwards.
        subtitle_->sizeToFit();
        subtitle_->setCenter({title_->center().x, subtitle_->center().y});
    }
    const Rect t = title_->frame();
    // The image starts to the right of the title, which fills the view's width, so it lies outside
    // the view's own bounds. Truncating keeps its offset and size in whole points. This first
    // position is on the second line.
    Rect markFrame{t.origin.x + t.size.width + std::trunc(5 * s), top_ + 20, std::trunc(15 * s), std::trunc(13 * s)};
    if (markBesideTitle_) {
        // Centres the image on the title line, one point lower. With a factor of 1 and top_ at 5,
        // the height is 10 and y is 5 + 10 - 5 + 1 = 11.
        markFrame.size.height = std::trunc(10 * s);
        markFrame.origin.y =
            t.origin.y + double(int64_t(t.size.height) / 2) - double(int64_t(markFrame.size.height) / 2) + 1;
    }
    if (markWidthless_) markFrame.size.width = 0;
    mark_->setFrame(markFrame);
}
