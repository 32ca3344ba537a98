/*
 * Fills one reusable row of the table's fixed half from the models in cellArray. reloadCellData
 * sends each model to a two-line or a one-line layout; both write to the same main label, and each
 * hides the views that only the other one uses. Views are created when first needed and then kept
 * in members, so a null member means not made yet. Frames are computed during the fill from
 * fCellHeight and cellWidth, so these must be set before reloadCellData; only the bottom line is
 * adjusted again at layout time.
 */
#include "quotes/table/NUV_leftListTableCell.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "quotes/table/NUV_ListText.h"
#include "quotes/table/QuoteCellParts.h"
#include "shell/language/NUV_LanguageManager.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"

#include <algorithm>

namespace {

// Every attribute is written on each call, including the fallback font, so a reused label keeps no
// styling of its previous row.
void styleLabel(platform::ui::Label& label, const std::string& text, platform::TextAlignment alignment,
                const std::shared_ptr<UQ_SkinCollector>& color, const std::optional<platform::Font>& font) {
    label.setText(text);
    label.setTextAlignment(alignment);
    UQ_Skin::setUq_textColorCollector(label, color);
    label.setFont(font ? *font : platform::Font::systemFont(17));
}

// Accepts null because a layout may hide a view that the other layout has not created yet.
void hide(const std::shared_ptr<platform::ui::View>& view) {
    if (view) view->setHidden(true);
}

} // namespace

// The match is exact and case-sensitive.
std::optional<std::string> NUV_leftListTableCell::marketTagImageName(const std::string& code) {
    if (code == "HGT") return "HQ_Market_HGT";
    if (code == "SGT") return "HQ_Market_SGT";
    if (code == "R") return "HQ_Market_R";
    return std::nullopt;
}

void NUV_leftListTableCell::reloadCellData() {
    UQ_Skin::setUq_backgroundColorCollector(*this, cellBackColor);
    // The models share one set of views, so with several entries the last non-null one decides
    // what the row shows.
    for (const auto& model : cellArray) {
        if (!model) continue;
        // Equal presence of the two texts selects two lines: a name with a code, or neither of
        // them. Exactly one text selects the one-line layout. Presence is what counts, so an empty
        // string is still a text here.
        if (model->listText.has_value() == model->detailText.has_value())
            reloadTwoLines(*model);
        else
            reloadOneLine(*model);
    }

    quote_cell_parts::showBottomLine(*this, bottomLine_, kBottomLineTag, fCellHeight, noShowBottonLine);
}

void NUV_leftListTableCell::reloadTwoLines(const NUV_ListText& model) {
    const bool textless = !model.listText.has_value();
    const double s = design_scale::widthFactor();
    const double v = design_scale::heightFactor();

    auto main = quote_cell_parts::label(*this, mainLabel_, kMainLabelTag);
    // Without a text the placeholder is given the full row height. Otherwise a 52-point row gives
    // the main label 24 points from y 4, so maxY is 28.
    if (textless)
        main->setFrame({15, 0, frame().size.width - 15, fCellHeight});
    else
        main->setFrame({15, 4, cellWidth - 15, fCellHeight * 6 / 13});
    styleLabel(*main, NUV_PublicMethod::checkStringToTwoHorizontalLine(model.listText), model.listTextAlignment,
               model.listColor, model.listFont);
    const double maxY = main->frame().maxY();

    auto detail = quote_cell_parts::label(*this, detailLabel_, kDetailLabelTag);
    if (model.markNameSting && !model.markNameSting->empty()) {
        // Runs for the first tag and again after removeMarkImage, which resets the member.
        if (!markImage_) {
            markImage_ = NUV_PublicMethod::createImageView(platform::Rect{}, std::nullopt);
            markImage_->setTag(kMarkImageTag);
            contentView()->addSubview(markImage_);
        }
        const auto& mark = markImage_;
        // The tag spans x 10 to 10 + 15 * s and the second line starts 3 points after it: at a
        // width factor of 1, 10 to 25 and then 28. Both start 4 points below the main label.
        mark->setFrame({10, maxY + 4, 15 * s, 10 * v});
        const auto imageName = marketTagImageName(*model.markNameSting);
        // An unknown code sets a null image, which clears the tag of an earlier row while its
        // space stays reserved.
        mark->setImage(imageName ? NUV_LanguageManager::imageNamed(*imageName) : nullptr);
        mark->setHidden(textless);
        detail->setFrame({15 * s + 13, maxY + 4, cellWidth - (15 * s + 13), 10 * v});
    } else {
        // With no tag the second line moves back to the main label's left edge; in a 52-point row
        // it starts at y 29.
        detail->setFrame({15, fCellHeight * 6 / 13 + 5, cellWidth - 15, 12});
        hide(markImage_);
    }
    styleLabel(*detail, NUV_PublicMethod::checkStringToTwoHorizontalLine(model.detailText), model.detailTextAlignment,
               model.detailColor, model.detailFont);
    detail->setHidden(textless);
    // A reused cell shows nothing of an earlier one-line row.
    hide(lineImage_);
}

void NUV_leftListTableCell::reloadOneLine(const NUV_ListText& model) {
    // The proportions follow the row height: at 52 points, top is 15, lineHeight 22 and left 8.
    const double top = fCellHeight * 15 / 52;
    const double lineHeight = fCellHeight - 2 * top;
    const double left = fCellHeight * 2 / 13;

    double imageWidth = 0;
    if (model.markNameSting) {
        if (!lineImage_) {
            lineImage_ = platform::ui::ImageView::create();
            lineImage_->setTag(kLineImageTag);
            contentView()->addSubview(lineImage_);
        }
        const auto& image = lineImage_;
        imageWidth = 1.5 * lineHeight;
        image->setHidden(false);
        image->setFrame({left, top, imageWidth, lineHeight});
        image->setImage(NUV_LanguageManager::imageNamed(*model.markNameSting));
    } else {
        hide(lineImage_);
    }

    auto main = quote_cell_parts::label(*this, mainLabel_, kMainLabelTag);
    // In a 52-point row the image is 33 wide and ends at 41, so the text starts at 12 + 33 = 45;
    // without an image it starts at 12.
    const double x = 1.5 * left + imageWidth;
    main->setFrame({x, top, frame().size.width - x, lineHeight});
    // The one-line text is shown as given, without the "--" placeholder.
    styleLabel(*main, model.listText.value_or(""), model.listTextAlignment, model.listColor, model.listFont);
    // A reused cell shows nothing of an earlier two-line row.
    hide(detailLabel_);
    hide(markImage_);
}

// The view is detached before the member is reset, since the content view would otherwise go on
// showing it. The null member then makes reloadTwoLines build a new one.
void NUV_leftListTableCell::removeMarkImage() {
    if (markImage_) markImage_->removeFromSuperview();
    markImage_.reset();
}

void NUV_leftListTableCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    // The table sizes the cell after it was filled; the line follows the final width and height.
    quote_cell_parts::followBottomLine(*this, bottomLine_);
}

// Reports the stored indexPath, so the owner must update it whenever the cell is reused for
// another row.
void NUV_leftListTableCell::touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) {
    TableViewCell::touchesBegan(touches, event);
    if (auto delegate = leftListTableCellDelegate.lock()) delegate->leftListTableCellTouch(indexPath);
}
