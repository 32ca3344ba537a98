#include "news/cells/NewsCellLayout.h"

#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "news/cells/NUV_BaseNewsListCell.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsNightThemeManager.h"
#include "platform/core/Clock.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView+Loading.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableViewCell.h"
#include "skin/NUV_Skin.h"
#include "skin/UILabel+UQ_Skin.h"

#include <algorithm>

namespace news_cell_layout {

namespace {

// The digits at [from, from + count) as a number; nothing unless all are ASCII digits.
std::optional<int> digits(const std::string& text, size_t from, size_t count) {
    int value = 0;
    for (size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::string twoDigits(int value) { return {char('0' + value / 10 % 10), char('0' + value % 10)}; }

} // namespace

// Read and written by hand: a date formatter per row costs more than the rest of the row's set-up.
std::optional<platform::DateComponents> newsTimeFields(const std::string& text) {
    if (text.size() != 16 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':')
        return std::nullopt;
    auto year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2), hour = digits(text, 11, 2),
         minute = digits(text, 14, 2);
    if (!year || !month || !day || !hour || !minute || *month < 1 || *month > 12 || *day < 1 ||
        *day > platform::Calendar::daysInMonth(*year, *month) || *hour > 23 || *minute > 59)
        return std::nullopt;
    platform::DateComponents fields;
    fields.year = *year;
    fields.month = *month;
    fields.day = *day;
    fields.hour = *hour;
    fields.minute = *minute;
    return fields;
}

std::optional<platform::Date> parseNewsTime(const std::string& text) {
    auto fields = newsTimeFields(text);
    if (!fields) return std::nullopt;
    return platform::Calendar::date(*fields, platform::Clock::localTimeZone());
}

// A valid local time keeps its calendar day through the calendar, so the fields compare with today's as they are.
NewsDay newsDayOf(const platform::DateComponents& fields) {
    const platform::TimeZone zone = platform::Clock::localTimeZone();
    const platform::Date now = platform::Clock::now();
    auto isOn = [&](platform::Date day) {
        auto local = platform::Calendar::components(day, zone);
        return local.year == fields.year && local.month == fields.month && local.day == fields.day;
    };
    if (isOn(now)) return NewsDay::Today;
    if (isOn(now.addingSeconds(-24 * 60 * 60))) return NewsDay::Yesterday;
    return NewsDay::Other;
}

std::string shortDateAndTime(const std::optional<platform::Date>& date) {
    if (!date) return "";
    auto f = platform::Calendar::components(*date, platform::Clock::localTimeZone());
    return twoDigits(f.year) + "/" + twoDigits(f.month) + "/" + twoDigits(f.day) + " " + twoDigits(f.hour) + ":" +
           twoDigits(f.minute);
}

double fittedHeight(const platform::ui::Label& label, double width) {
    return label.sizeThatFits(platform::Size(std::max(0.0, width), 0)).height;
}

void placeAtBottomRight(platform::ui::Label& label, double right, double bottom) {
    platform::Size size = label.sizeThatFits(platform::Size());
    label.setFrame(platform::Rect(right - size.width, bottom - size.height, size.width, size.height));
}

void placeTitleAtTop(platform::ui::Label& title, const platform::ui::View& container) {
    double width = container.bounds().size.width;
    title.setFrame(platform::Rect(0, 0, width, fittedHeight(title, width)));
}

void setPicture(const std::shared_ptr<platform::ui::ImageView>& view, const std::string& url,
                const std::string& placeholderName) {
    // The night skin's placeholder is a dark box, where the day's light one would glare out of the list.
    std::shared_ptr<platform::Image> placeholder;
    if (NUV_Skin::skinType() == 1) placeholder = platform::Image::named(placeholderName + "_night");
    if (!placeholder) placeholder = platform::Image::named(placeholderName);
    if (url.empty()) {
        // A reused row drops the previous item's load and picture.
        platform::ImageViewLoading::cancelCurrentImageLoad(*view);
        view->setImage(placeholder);
        return;
    }
    platform::ImageViewLoading::setImageWithURL(view, url, placeholder);
}

void applyTitleColor(platform::ui::TableViewCell& cell, platform::ui::Label& title, bool read, bool balckGroundMode) {
    if (!balckGroundMode) {
        UQ_Skin::setUq_textColorCollector(title, NUV_NewsNightThemeManager::newsTitleColorWithReadFlag(read));
        return;
    }
    cell.setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);
    UQ_Skin::setUq_textColorCollector(title, nullptr);
    title.setTextColor(NUV_NewsNightThemeManager::fsnewsTitleColorWithReadFlag(read));
    cell.setBackgroundColor(platform::Color::clearColor());
}

void applyImportantTitleColor(NUV_BaseNewsListCell& cell) {
    auto& model = cell.model();
    if (model && model->important == "1" && !model->isReaded) {
        UQ_Skin::setUq_textColorCollector(*cell.titleLabel(), nullptr);
        cell.titleLabel()->setTextColor(platform::Color::redColor());
        return;
    }
    applyTitleColor(cell, *cell.titleLabel(), model && model->isReaded, false);
}

void styleAsRedTag(platform::ui::Label& label) {
    auto red = NUV_HexToUIColor::nuv_colorWithHexString("ef5353");
    label.setTextColor(red);
    label.layer()->setBorderWidth(1);
    label.layer()->setBorderColor(red);
    label.layer()->setCornerRadius(5);
    label.setTextAlignment(platform::TextAlignment::Center);
}

} // namespace news_cell_layout
