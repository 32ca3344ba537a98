#include "watchlist/NUV_ZiXuanGuHeadMenuView.h"

#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "skin/UIImageView+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "watchlist/NUV_ZiXuanGuHeadCustomView.h"
#include "watchlist/NUV_ZiXuanGuHeadMenuViewDelegate.h"
#include "widgets/DesignScale.h"

#include <cmath>

using platform::Rect;
namespace ui = platform::ui;

namespace {

constexpr double kSide = 10, kBottomGap = 10, kCornerRadius = 5;
constexpr double kSeparatorWidth = 1, kSeparatorHeight = 40;

std::shared_ptr<ui::Label> makeLabel(platform::TextAlignment alignment) {
    return NUV_PublicMethod::createLable(Rect{}, "", alignment, std::nullopt, std::nullopt, std::nullopt);
}

std::shared_ptr<ui::View> clearView() {
    auto view = ui::View::create();
    view->setBackgroundColor(platform::Color::clearColor());
    return view;
}

void bindBackground(ui::View& view, const char* key) {
    UQ_Skin::setUq_backgroundColorCollector(view, UQ_SkinCollector::colorCollector(key));
}

void style(ui::Label& label, const std::optional<std::string>& text, const std::optional<platform::Color>& color,
           const std::optional<platform::Font>& font) {
    label.setText(text.value_or(""));
    if (color) label.setTextColor(*color);
    if (font) label.setFont(*font);
}

} // namespace

void NUV_ZiXuanGuHeadMenuView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    topBackView_ = View::create();
    bottomBackView_ = View::create();
    contentView_ = View::create();
    addSubview(topBackView_);
    addSubview(bottomBackView_);
    addSubview(contentView_);
    for (auto& column : columns_) {
        column = clearView();
        contentView_->addSubview(column);
    }
    for (size_t i = 0; i < cards_.size(); ++i) {
        Card& card = cards_[i];
        card = {makeLabel(platform::TextAlignment::Center), makeLabel(platform::TextAlignment::Center),
                makeLabel(platform::TextAlignment::Center), makeLabel(platform::TextAlignment::Center)};
        for (const auto& label : {card.name, card.xianJia, card.zd, card.zdf}) columns_[i]->addSubview(label);
        addTap(*columns_[i]);
    }
    const char* const icons[] = {"hangqing_zixuangu_zxxw", "hangqing_zixuangu_wdzc"};
    for (size_t i = 0; i < items_.size(); ++i) {
        Item& item = items_[i];
        item.half = clearView();
        item.title = makeLabel(platform::TextAlignment::Left);
        item.icon = ui::ImageView::create();
        UQ_Skin::setUq_imageCollector(
            *item.icon, UQ_SkinCollector::skinCollectorWithCollectorKey(icons[i], UQ_SkinResolverTypeImage));
        item.half->addSubview(item.title);
        item.half->addSubview(item.icon);
        columns_[2]->addSubview(item.half);
        addTap(*item.half);
    }
    separators_ = {View::create(), View::create()};
    columns_[0]->addSubview(separators_[0]);
    columns_[2]->addSubview(separators_[1]);
}

void NUV_ZiXuanGuHeadMenuView::addTap(ui::View& view) {
    auto tap = ui::TapGestureRecognizer::create();
    tap->addTarget(sharedAs<NUV_ZiXuanGuHeadMenuView>(), &NUV_ZiXuanGuHeadMenuView::viewClick);
    view.addGestureRecognizer(tap);
}

void NUV_ZiXuanGuHeadMenuView::drawRect(const Rect& rect) {
    const double W = rect.size.width, H = rect.size.height;
    topBackView_->setFrame({0, 0, W, H / 2});
    bottomBackView_->setFrame({0, H / 2, W, H / 2});
    bindBackground(*topBackView_, "HangQing_HS_Cell_backgrounTop_Color");
    bindBackground(*bottomBackView_, "HangQing_HS_Cell_backgrounBottom_Color");
    contentView_->setFrame({kSide, 0, W - 2 * kSide, H - kBottomGap});
    bindBackground(*contentView_, "HangQing_HS_Cell_background_Color");
    NUV_PublicMethod::setCornerRadius(kCornerRadius, std::nullopt, contentView_);

    const double c = contentView_->frame().size.width / 3, ch = contentView_->frame().size.height;
    for (size_t i = 0; i < columns_.size(); ++i) columns_[i]->setFrame({c * double(i), 0, c, ch});
    // Centred on its column first, which gives the line its height position.
    const double separatorY = (ch - kSeparatorHeight) / 2;
    separators_[0]->setFrame({c - kSeparatorWidth, separatorY, kSeparatorWidth, kSeparatorHeight});
    separators_[1]->setFrame({0, separatorY, kSeparatorWidth, kSeparatorHeight});
    for (const auto& separator : separators_) bindBackground(*separator, "HangQing_Color_SeparatorLine");

    fillCard(cards_[0], *columns_[0],
             {label_leftName_Color, label_leftXianJia_Color, label_leftName_Font, label_leftXianJia_Font,
              label_leftZD_Font, label_leftZDF_Font, label_leftName_Text, label_leftXianJia_Text, label_leftZD_Text,
              label_leftZDF_Text});
    fillCard(cards_[1], *columns_[1],
             {label_middleName_Color, label_middleXianJia_Color, label_middleName_Font, label_middleXianJia_Font,
              label_middleZD_Font, label_middleZDF_Font, label_middleName_Text, label_middleXianJia_Text,
              label_middleZD_Text, label_middleZDF_Text});

    const char* const titles[] = {"HQ_ZiXuanGu_HeadCustomTopTitle", "HQ_ZiXuanGu_HeadCustomBottomTitle"};
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        item.half->setFrame({0, ch / 2 * double(i), c, ch / 2});
        item.title->setFrame({c / 2 - 10, 20, 50, 10});
        style(*item.title, NUV_LocalizedText(titles[i]), label_leftName_Color, label_leftName_Font);
        NUV_ZiXuanGuHeadCustomView::placeIcon(*item.icon, *item.title);
    }
}

void NUV_ZiXuanGuHeadMenuView::fillCard(const Card& card, const ui::View& column, const CardStyle& s) {
    const double sw = design_scale::widthFactor(), sh = design_scale::heightFactor();
    const double c = column.frame().size.width, side = std::floor(10 * sw);
    card.name->setFrame({0, std::floor(5 * sw), c, 18 * sh});
    card.xianJia->setFrame({0, card.name->frame().maxY() + 2, c, 20 * sh});
    const double below = card.xianJia->frame().maxY();
    card.zd->setFrame({side, below, c / 2 - side, 15 * sh});
    card.zdf->setFrame({c / 2, below, c / 2 - side, 15 * sh});
    style(*card.name, s.nameText, s.nameColor, s.nameFont);
    style(*card.xianJia, s.xianJiaText, s.xianJiaColor, s.xianJiaFont);
    style(*card.zd, s.zdText, s.xianJiaColor, s.zdFont);
    style(*card.zdf, s.zdfText, s.xianJiaColor, s.zdfFont);
}

void NUV_ZiXuanGuHeadMenuView::viewClick(ui::TapGestureRecognizer& tap) {
    const auto view = tap.view();
    int64_t index = 0;
    if (view == columns_[1]) index = 1;
    if (view == items_[0].half) index = 2;
    if (view == items_[1].half) index = 3;
    if (auto d = delegate.lock(); d && d->respondsToDidSelected()) d->NUV_ZiXuanGuHeadMenuViewDidSelected(index);
}
