/*
 * Builds and lays out a table row with a check box, a name and a right-aligned text, and keeps the
 * check box in step with the row's selection. The subviews are made once in initWithStyle;
 * layoutSubviews then places them from the content view's current size, so the frames given at
 * creation are provisional. markChosen changes the table's selection and the cell's own state
 * together, and the cell's part passes through setSelected, which hands it to the check box.
 */
#include "startup/stations/TavSiteInfoCell.h"

#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "skin/NUV_Skin.h"

using platform::Color;
using platform::Rect;

namespace {
constexpr double kMargin = 15;
constexpr double kCheckboxSide = 20;
constexpr double kGap = 12;
constexpr double kConnectWidth = 90;

// The skin's answer can be empty; the fallback then supplies the colour.
Color skinColor(const std::string& key, const Color& fallback) { return NUV_Skin::color(key).value_or(fallback); }
} // namespace

void TavSiteInfoCell::initWithStyle(platform::ui::TableViewCellStyle style,
                                    const std::optional<std::string>& reuseIdentifier) {
    TableViewCell::initWithStyle(style, reuseIdentifier);
    setBackgroundColor(Color::clearColor());
    setSelectionStyle(platform::ui::TableViewCellSelectionStyle::None);

    checkboxButton = platform::ui::Button::create(Rect{0, 0, kCheckboxSide, kCheckboxSide});
    checkboxButton->setBackgroundImage(platform::Image::named(kUnselectedImage), platform::ui::ControlStateNormal);
    checkboxButton->setBackgroundImage(platform::Image::named(kSelectedImage), platform::ui::ControlStateSelected);
    // The row takes the tap: the box only shows the state.
    checkboxButton->setUserInteractionEnabled(false);
    contentView()->addSubview(checkboxButton);

    siteNameLabel = platform::ui::Label::create(Rect{});
    siteNameLabel->setFont(platform::Font::systemFont(15));
    siteNameLabel->setTextColor(skinColor("Gen_Label_Text_level1", Color::blackColor()));
    siteNameLabel->setBackgroundColor(Color::clearColor());
    contentView()->addSubview(siteNameLabel);

    connectInfoLabel = platform::ui::Label::create(Rect{});
    connectInfoLabel->setFont(platform::Font::systemFont(13));
    connectInfoLabel->setTextColor(skinColor("Gen_Label_Text_level3", Color::grayColor()));
    connectInfoLabel->setTextAlignment(platform::TextAlignment::Right);
    connectInfoLabel->setBackgroundColor(Color::clearColor());
    contentView()->addSubview(connectInfoLabel);
}

void TavSiteInfoCell::setSelected(bool selected, bool animated) {
    TableViewCell::setSelected(selected, animated);
    // The test covers a selection change that arrives before initWithStyle has made the check box.
    if (checkboxButton) checkboxButton->setSelected(selected);
}

void TavSiteInfoCell::markChosen(platform::ui::TableView& tableView, platform::ui::TableViewCell& cell,
                                 const platform::IndexPath& indexPath, bool chosen) {
    if (chosen)
        tableView.selectRowAtIndexPath(indexPath, false, platform::ui::TableViewScrollPosition::None);
    else
        tableView.deselectRowAtIndexPath(indexPath, false);
    // The cell is also set directly, so its check box follows without relying on the table to pass
    // the selection on.
    cell.setSelected(chosen, false);
}

void TavSiteInfoCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const Rect bounds = contentView()->bounds();
    const double W = bounds.size.width, H = bounds.size.height;
    checkboxButton->setFrame(Rect{kMargin, (H - kCheckboxSide) / 2, kCheckboxSide, kCheckboxSide});
    // At a content width of 320 the name starts at 15 + 20 + 12 = 47 and the right column at 320 -
    // 15 - 90 = 215.
    const double nameX = kMargin + kCheckboxSide + kGap;
    const double connectX = W - kMargin - kConnectWidth;
    // At width 320 the name gets 215 - 47 - 12 = 156. Below a width of 164 the difference would be
    // negative, so it is held at 0.
    siteNameLabel->setFrame(Rect{nameX, 0, std::max(0.0, connectX - nameX - kGap), H});
    connectInfoLabel->setFrame(Rect{connectX, 0, kConnectWidth, H});
}
