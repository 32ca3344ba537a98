#pragma once

#include "platform/graphics/Geometry.h"

#include "platform/core/Clock.h"
#include "platform/core/Date.h"

#include <memory>
#include <optional>
#include <string>

class NUV_BaseNewsListCell;

namespace platform {
class Image;
}
namespace platform::ui {
class ImageView;
class Label;
class TableViewCell;
class View;
} // namespace platform::ui

// Layout and picture steps that several news rows share.
namespace news_cell_layout {

// An item's time text "yyyy-MM-dd HH:mm" read (strictly, in the local zone; nothing for another form), and a
// time written "yy/MM/dd HH:mm"; rows are set up while a list scrolls.
std::optional<platform::Date> parseNewsTime(const std::string& text);
// The fields of such a time, read as strictly; its date before the calendar has seen it.
std::optional<platform::DateComponents> newsTimeFields(const std::string& text);
// Which local day the fields' date is: today, yesterday, or another.
enum class NewsDay { Today, Yesterday, Other };
NewsDay newsDayOf(const platform::DateComponents& fields);
std::string shortDateAndTime(const std::optional<platform::Date>& date);
// The label's height for its text wrapped in the width (within its line limit).
double fittedHeight(const platform::ui::Label& label, double width);
// A label at its own one-line size with its right edge at `right` and its bottom at `bottom`.
void placeAtBottomRight(platform::ui::Label& label, double right, double bottom);
// A title filling the container's width at its top, as high as its text needs.
void placeTitleAtTop(platform::ui::Label& title, const platform::ui::View& container);
// Shows the picture at the address (the placeholder, an image of the app's resources, until it has loaded and
// when it fails); an empty address shows the placeholder only.
void setPicture(const std::shared_ptr<platform::ui::ImageView>& view, const std::string& url,
                const std::string& placeholderName);
// The title colour of the plain rows: the skin's read or unread news colour, following skin changes; on a dark
// background (balckGroundMode) the plain grey (read) or white (unread), with no highlight and no background.
void applyTitleColor(platform::ui::TableViewCell& cell, platform::ui::Label& title, bool read, bool balckGroundMode);
// The system red title of an important unread item, otherwise the skin's read or unread news colour.
void applyImportantTitleColor(NUV_BaseNewsListCell& cell);
// The red tag that the picture rows make of the source label.
void styleAsRedTag(platform::ui::Label& label);

} // namespace news_cell_layout
