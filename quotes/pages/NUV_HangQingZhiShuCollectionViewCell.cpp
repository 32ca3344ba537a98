/*
 * Builds an index tile and offers two ways to arrange its labels. initWithFrame must come first,
 * since it creates the views that the other methods dereference. layoutSubviews chooses a card or
 * a flat tile from cellType, places lines and bands, and stacks name, price and a split change
 * line, with smaller fonts if the height is short. reloadCollectionViewCell centres the stack in
 * the cell's height and joins change and percent in one label. Both write the same labels, so the
 * one that ran last decides their frames and texts.
 */
#include "quotes/pages/NUV_HangQingZhiShuCollectionViewCell.h"

#include "foundation/NSString+NUV_Manage.h"
#include "foundation/NUV_PublicMethod.h"
#include "platform/graphics/Path.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ShapeLayer.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"

#include <algorithm>

namespace ui = platform::ui;

namespace {

double s(double x) { return design_scale::scaled(x); }

std::shared_ptr<UQ_SkinCollector> color(const char* key) { return UQ_SkinCollector::colorCollector(key); }

std::shared_ptr<ui::Label> makeLabel(platform::TextAlignment alignment) {
    return NUV_PublicMethod::createLable(platform::Rect{}, "", alignment, std::nullopt, std::nullopt, std::nullopt);
}

// Missing texts are turned into empty strings by the callers, which clears what a reused cell
// showed before. A missing font leaves the label's font alone.
void style(ui::Label& label, const std::string& text, const std::shared_ptr<UQ_SkinCollector>& textColor,
           const std::optional<platform::Font>& font) {
    label.setText(text);
    UQ_Skin::setUq_textColorCollector(label, textColor);
    if (font) label.setFont(*font);
}

// Falls back on the label's own font just as the fitted lambda in layoutSubviews does, so that the
// height measured belongs to the font that is drawn.
double lineHeight(const std::optional<platform::Font>& font, const ui::Label& label) {
    return font ? font->lineHeight() : label.font().lineHeight();
}

} // namespace

void NUV_HangQingZhiShuCollectionViewCell::initWithFrame(const platform::Rect& frame) {
    CollectionViewCell::initWithFrame(frame);
    setClipsToBounds(true);
    topBackView_ = ui::View::create();
    bottomBackView_ = ui::View::create();
    tileView_ = ui::View::create();
    // The two bands are added before the tile so that the tile is drawn over them.
    addSubview(topBackView_);
    addSubview(bottomBackView_);
    addSubview(tileView_);
    label_Name_ = makeLabel(platform::TextAlignment::Center);
    label_XianJia_ = makeLabel(platform::TextAlignment::Center);
    label_ZD_ = makeLabel(platform::TextAlignment::Right);
    label_ZDF_ = makeLabel(platform::TextAlignment::Left);
    verticalLine_ = ui::View::create();
    rightLine_ = ui::View::create();
    bottomLine_ = ui::View::create();
    topLine_ = ui::View::create();
    // The casts give the list a single element type, without which it could not be deduced. As
    // children of the tile, these views are placed in its coordinates and cut by its mask.
    for (const auto& view :
         {std::static_pointer_cast<ui::View>(label_Name_), std::static_pointer_cast<ui::View>(label_XianJia_),
          std::static_pointer_cast<ui::View>(label_ZD_), std::static_pointer_cast<ui::View>(label_ZDF_), verticalLine_,
          rightLine_, bottomLine_, topLine_})
        tileView_->addSubview(view);
    // Bound once: the skin applies them again on every switch, so a layout pass has nothing to bind.
    UQ_Skin::setUq_backgroundColorCollector(*verticalLine_, color("HangQing_HS_Cell_Line_Color"));
    UQ_Skin::setUq_backgroundColorCollector(*rightLine_, color("HangQing_HS_Cell_Line_Color"));
    UQ_Skin::setUq_backgroundColorCollector(*bottomLine_, color("HangQing_Color_ListTableSeparator"));
    UQ_Skin::setUq_backgroundColorCollector(*topLine_, color("HangQing_Color_ListTableSeparator"));
    UQ_Skin::setUq_backgroundColorCollector(*tileView_, color("HangQing_HS_Cell_background_Color"));
    UQ_Skin::setUq_backgroundColorCollector(*topBackView_, color("HangQing_HS_TopView_backColor"));
    bottomBackView_->setBackgroundColor(platform::Color::clearColor());
}

void NUV_HangQingZhiShuCollectionViewCell::layoutSubviews() {
    CollectionViewCell::layoutSubviews();
    const double w = frame().size.width;
    const double h = frame().size.height;
    // Visibility is set afresh in each pass because a reused cell may have had another cellType
    // before.
    verticalLine_->setHidden(true);
    rightLine_->setHidden(true);
    bottomLine_->setHidden(false);

    const bool card = cellType >= 0 && cellType <= 2;
    // In a cell 100 high, a card starts at 10 and is 90 high, leaving the top band visible above
    // it.
    tileView_->setFrame(card ? platform::Rect{0, 10, w, h - 10} : platform::Rect{0, 0, w, h});
    if (card) {
        unsigned corners = 0;
        // The middle card keeps corners at 0, so a row of three is rounded only at its outer ends.
        if (cellType == 0) corners = platform::RectCornerTopLeft | platform::RectCornerBottomLeft;
        if (cellType == 2) corners = platform::RectCornerTopRight | platform::RectCornerBottomRight;
        // The card's mask is made again only when its shape changes (a reload lays out every tile).
        const platform::Rect tile = tileView_->bounds();
        // The check for a missing mask covers the first pass, when the remembered bounds and
        // corners are still defaults and could match by chance.
        if (!tileView_->layer()->mask() || tile != maskBounds_ || corners != maskCorners_) {
            auto mask = ui::ShapeLayer::layer();
            mask->setFrame(tile);
            mask->setPath(platform::Path::roundedRect(tile, 5, corners));
            tileView_->layer()->setMask(mask);
            maskBounds_ = tile;
            maskCorners_ = corners;
        }
        // The divider sits on a card's left edge, so the leftmost card goes without it.
        verticalLine_->setHidden(cellType == 0);
    } else {
        rightLine_->setHidden(false);
    }
    const double cw = tileView_->frame().size.width;
    const double ch = tileView_->frame().size.height;

    // Centres the 40-point divider: a tile 90 high puts it at y 25.
    verticalLine_->setFrame({0, (ch - 40) / 2, 0.5, 40});
    rightLine_->setFrame({cw - 0.5, 0, 0.5, ch});
    bottomLine_->setFrame({0, ch - 0.5, cw, 0.5});
    topLine_->setFrame({0, 0, cw, 0.5});
    // The bands are siblings of the tile, so they use the cell's size and not the tile's.
    topBackView_->setFrame({0, 0, w, h / 2});
    bottomBackView_->setFrame({0, h / 2, w, h / 2});

    const double W = bounds().size.width;
    const double e = s(1);
    const double top = s(12);
    const double side = s(15);
    // Three lines in the page's fonts can be taller than a flat tile (the Hong Kong page's 17-point texts): then
    // all of them shrink alike until the change line fits above the tile's bottom instead of being cut off.
    const double nameHeight = lineHeight(nameTextFont, *label_Name_);
    const double priceHeight = lineHeight(xianjiaTextFont, *label_XianJia_);
    const double zdHeight = lineHeight(zdTextFont, *label_ZD_);
    const double lines = nameHeight + priceHeight + zdHeight;
    // The space left is the tile's height less the top margin and the two gaps. At scale 1 a tile
    // 60 high leaves 60 - 12 - 2 = 46; lines totalling 57.5 then give 0.8, and a 17-point font
    // becomes 13.6. The cap at 1 keeps fonts from growing, and the test on lines avoids a division
    // by zero.
    const double fit = lines > 0 ? std::min(1.0, (ch - top - 2 * e) / lines) : 1.0;
    auto fitted = [fit](const std::optional<platform::Font>& font, const ui::Label& label) {
        const platform::Font chosen = font.value_or(label.font());
        return fit < 1 ? chosen.withSize(chosen.pointSize() * fit) : chosen;
    };
    const platform::Font nameFont = fitted(nameTextFont, *label_Name_);
    const platform::Font priceFont = fitted(xianjiaTextFont, *label_XianJia_);
    const platform::Font changeFont = fitted(zdTextFont, *label_ZD_);
    // The percent font shrinks by the same factor though its height is not measured; its label
    // takes the height of the change line.
    const platform::Font percentFont = fitted(zdfTextFont, *label_ZDF_);
    // Unshrunk fonts keep the heights measured above.
    const bool shrunk = fit < 1;
    label_Name_->setFrame({0, top, W, shrunk ? nameFont.lineHeight() : nameHeight});
    style(*label_Name_, name.value_or(""), nameTextColor, nameFont);
    // Each line starts one gap below the one before: at scale 1, a name 20 high ends at 32, the
    // price starts at 33, and a price 21 high puts the change line at 55.
    label_XianJia_->setFrame({0, e + label_Name_->frame().maxY(), W, shrunk ? priceFont.lineHeight() : priceHeight});
    style(*label_XianJia_, xianjia.value_or(""), xianjiaTextColor, priceFont);
    const double y = e + label_XianJia_->frame().maxY();
    const double changeHeight = shrunk ? changeFont.lineHeight() : zdHeight;
    // Change is right-aligned and percent left-aligned, so they meet around the middle with 8
    // points between them. For a tile 120 wide at scale 1, change runs from 15 to 56 and percent
    // from 64 to 109.
    label_ZD_->setFrame({side, y, cw / 2 - side - 4, changeHeight});
    style(*label_ZD_, NUV_PublicMethod::stringFormatPrefix(zd.value_or("")), zdTextColor, changeFont);
    label_ZDF_->setFrame({cw / 2 + 4, y, cw / 2 - side, changeHeight});
    style(*label_ZDF_, zdf.value_or(""), zdfTextColor, percentFont);
}

void NUV_HangQingZhiShuCollectionViewCell::reloadCollectionViewCell() {
    const double w = frame().size.width;
    const double h = frame().size.height;
    const double a = s(1);
    // Sizes come from the properties and not from the labels, so they can be taken before style
    // has run.
    const double hn = NUV_Manage::nuv_stringSize(name, nameTextFont).height;
    const double hp = NUV_Manage::nuv_stringSize(xianjia, xianjiaTextFont).height;
    const double hc = NUV_Manage::nuv_stringSize(zd, zdTextFont).height;
    // The stack has two gaps of a, hence one a is taken off after halving. With h 100, heights 20,
    // 24 and 16 and a 1, top is 20 - 1 = 19 and the stack ends at 81, as far from the bottom as
    // from the top.
    const double top = (h - hn - hp - hc) / 2 - a;
    label_Name_->setFrame({0, top, w, hn});
    style(*label_Name_, name.value_or(""), nameTextColor, nameTextFont);
    label_XianJia_->setFrame({0, top + hn + a, w, hp});
    style(*label_XianJia_, xianjia.value_or(""), xianjiaTextColor, xianjiaTextFont);
    label_ZD_->setFrame({0, top + hn + hp + 2 * a, w, hc});
    // The joined line has one colour and one font, those of the change; the percent's own are not
    // read here.
    style(*label_ZD_, NUV_PublicMethod::stringFormatPrefix(zd.value_or("")) + "   " + zdf.value_or(""), zdTextColor,
          zdTextFont);
}

void NUV_HangQingZhiShuCollectionViewCell::touchesEnded(const ui::TouchSet& touches, const ui::Event* event) {
    CollectionViewCell::touchesEnded(touches, event);
    // The delegate is held only weakly, so a tap after its owner has gone does nothing.
    if (auto target = delegate.lock()) target->NUV_HangQingZhiShuCollectionViewCellDidClick(indexPath);
}
