/*
 * Builds and lays out a search result row whose right edge swaps between an add and a remove
 * button. The subviews are created in initWithStyle; reloadCellData fills them from the public
 * properties and has to run again after those change. Both it and layoutSubviews call
 * placeButtons, since the button frames depend on the current images as well as on the row height.
 * A tap flips bAdded, redraws the row and then tells the delegate, in that order.
 */
#include "search/NUV_SearchTabelViewCell.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "search/NUV_SearchTabelViewCellDelegata.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"
#include "widgets/UIButton+NUV_Category.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UILabel+NUV_Category.h"

#include <map>

using platform::Color;
using platform::Rect;
namespace ui = platform::ui;

namespace {

// The mark images by mark text; any other mark keeps an empty slot.
std::shared_ptr<platform::Image> markImage(const std::string& mark) {
    static const std::map<std::string, std::string> kImages = {
        {"R", "HQ_Market_R"}, {"HGT", "HQ_Market_HGT"}, {"SGT", "HQ_Market_SGT"}};
    const auto found = kImages.find(mark);
    return found == kImages.end() ? nullptr : platform::Image::named(found->second);
}

// Gives 0 by 0 for a missing image, so placeButtons collapses a button without one to an empty
// frame.
platform::Size imageSize(const std::shared_ptr<platform::Image>& image) {
    return image ? image->size() : platform::Size{};
}

} // namespace

void NUV_SearchTabelViewCell::initWithStyle(ui::TableViewCellStyle style,
                                            const std::optional<std::string>& reuseIdentifier) {
    TableViewCell::initWithStyle(style, reuseIdentifier);
    UQ_Skin::setUq_backgroundColorCollector(*this, UQ_SkinCollector::colorCollector("News_Color_ListCellBack"));

    nameLabel_ = NUV_Category::nuv_createLable(
        Rect{}, "", platform::TextAlignment::Left, NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 17),
        UQ_SkinCollector::currentColor("HangQing_FontColor_ListTableListName"), Color::clearColor());
    contentView()->addSubview(nameLabel_);

    const platform::Font codeFont = NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 12);
    const auto codeColor = UQ_SkinCollector::currentColor("HangQing_FontColor_ListTableListCode");
    codeLabel_ = NUV_Category::nuv_createLable(Rect{}, "", platform::TextAlignment::Left, codeFont, codeColor,
                                               Color::clearColor());
    contentView()->addSubview(codeLabel_);

    auto self = sharedAs<NUV_SearchTabelViewCell>();
    removeButton_ =
        NUV_Category::nuv_createButton(Rect{}, std::nullopt, std::nullopt, 0, std::nullopt, codeColor, codeFont, self);
    // Only ever visible while the stock is on the watch-list.
    removeButton_->addTarget(self, &NUV_SearchTabelViewCell::deleteZiXuanStock, ui::ControlEventTouchUpInside);
    contentView()->addSubview(removeButton_);

    addButton_ = NUV_Category::nuv_createButton(Rect{}, 0, self, &NUV_SearchTabelViewCell::addButtonClick);
    addButton_->setClipsToBounds(true);
    addButton_->setImage(platform::Image::named("keyboard_add"), ui::ControlStateNormal);
    contentView()->addSubview(addButton_);

    markImageView_ = ui::ImageView::create();
    contentView()->addSubview(markImageView_);

    bottomLine_ = ui::View::create();
    UQ_Skin::setUq_backgroundColorCollector(*bottomLine_, UQ_SkinCollector::colorCollector("HangQing_All_Line_Color"));
    addSubview(bottomLine_);
}

void NUV_SearchTabelViewCell::reloadCellData() {
    using design_scale::scaled;
    nameLabel_->setFrame(Rect{scaled(10), 10, scaled(80), scaled(20)});
    nameLabel_->setText(nameString);

    const bool trade = keyBoardType == 1;
    // Keyboard type 1 hides both buttons; otherwise bAdded decides which one of them shows.
    removeButton_->setHidden(trade || !bAdded);
    addButton_->setHidden(trade || bAdded);
    // Has to be set before placeButtons runs, because the button takes its size from this image.
    removeButton_->setImage(bAdded ? platform::Image::named("keyboard_hasAdd") : nullptr, ui::ControlStateNormal);
    placeButtons();

    const double nameBottom = nameLabel_->frame().maxY();
    if (!stockLXBS || stockLXBS->empty()) {
        markImageView_->setImage(nullptr);
        // The zero-width frame still matters: the code label starts 2 points after its right edge,
        // so without a mark the code moves left into the mark's place. With a mark and a width
        // factor of 1 the code starts at 10 + 15 + 2 = 27.
        markImageView_->setFrame(Rect{scaled(10), nameBottom, 0, 0});
    } else {
        markImageView_->setImage(markImage(*stockLXBS));
        markImageView_->setFrame(
            Rect{10, nameBottom + 5, design_scale::widthFactor() * 15, design_scale::heightFactor() * 10});
    }

    codeLabel_->setFrame(Rect{markImageView_->frame().maxX() + 2, nameBottom + 2, 200, scaled(15)});
    codeLabel_->setText(codeString);
}

void NUV_SearchTabelViewCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const Rect bounds = this->bounds();
    bottomLine_->setFrame(Rect{0, bounds.size.height - 0.5, bounds.size.width, 0.5});
    // The row height may have changed since reloadCellData centred the buttons, so they are
    // centred again for the new bounds.
    placeButtons();
}

void NUV_SearchTabelViewCell::placeButtons() {
    const double width = design_scale::screenWidth(), height = bounds().size.height;
    for (const auto& button : {removeButton_, addButton_}) {
        const platform::Size size = imageSize(button->imageForState(ui::ControlStateNormal));
        // On a 375-point wide screen, a 20 by 20 image in a 44-point row gives x = 375 - 20 - 10 =
        // 345 and y = (44 - 20) / 2 = 12.
        button->setFrame(Rect{width - size.width - 10, (height - size.height) / 2, size.width, size.height});
    }
}

void NUV_SearchTabelViewCell::addButtonClick(ui::Button&) { addZiXuanStock(); }

void NUV_SearchTabelViewCell::buttonAction(ui::Button& sender) {
    if (&sender == addButton_.get()) addButtonClick(sender);
}

void NUV_SearchTabelViewCell::addZiXuanStock() {
    // A row already added stops here, so a repeated tap does not report the same add twice.
    if (bAdded) return;
    bAdded = true;
    reloadCellData();
    // The delegate is held weakly: once the owner is gone the row still changes its look, but
    // nothing is reported.
    if (auto delegate = cellDelegate.lock()) delegate->SearchTabelViewCellClickAdd(indexPath);
}

void NUV_SearchTabelViewCell::deleteZiXuanStock() {
    if (!bAdded) return;
    bAdded = false;
    // Brings the add button back before the delegate hears of the removal, so the delegate finds
    // the row already redrawn.
    reloadCellData();
    if (auto delegate = cellDelegate.lock()) delegate->SearchTabelViewCellClickDelete(indexPath);
}
