#include "quotes/pages/NUV_ZhiShuHeadMenuView.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/graphics/Path.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "quote_protocol/NFloat.h"
#include "skin/CALayer+UQ_Skin.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"

#include "quote.pb.h"

#include <algorithm>
#include <cmath>

namespace ui = platform::ui;

namespace {

// Layouts grow with the screen from 375 × 667 points up and never shrink.

double sw() { return design_scale::widthFactor(); }
double sh() { return design_scale::heightFactor(); }
std::shared_ptr<UQ_SkinCollector> color(const char* key) { return UQ_SkinCollector::colorCollector(key); }

void setFont(const std::shared_ptr<ui::Label>& label, const std::optional<platform::Font>& font) {
    if (label && font) label->setFont(*font);
}

} // namespace

void NUV_ZhiShuHeadMenuView::initWithFrame(const platform::Rect& frame) {
    View::initWithFrame(frame);
    topView_ = ui::View::create();
    upBackView_ = ui::View::create();
    downBackView_ = ui::View::create();
    shadowView_ = ui::View::create();
    contentView_ = ui::View::create();
    for (const auto& view : {topView_, upBackView_, downBackView_, shadowView_, contentView_}) addSubview(view);
    UQ_Skin::setUq_backgroundColorCollector(*this, color("HangQing_ZX_HeadMenu_backgroun_Color"));
    createView();
}

void NUV_ZhiShuHeadMenuView::createView() {
    if (ZhiShuViewNum_ == 0) ZhiShuViewNum_ = 2;
    auto self = sharedAs<NUV_ZhiShuHeadMenuView>();
    for (int64_t i = 0; i < ZhiShuViewNum_; ++i) {
        Tile tile;
        tile.view = ui::View::create();
        tile.view->setTag(kTileTagBase + i);
        auto tap = ui::TapGestureRecognizer::create();
        tap->addTarget(self, &NUV_ZhiShuHeadMenuView::viewClick);
        tile.view->addGestureRecognizer(tap);
        for (auto [label, tag] : {std::pair{&tile.name, kNameTag}, std::pair{&tile.price, kPriceTag},
                                  std::pair{&tile.change, kChangeTag}, std::pair{&tile.percent, kPercentTag}}) {
            *label = NUV_PublicMethod::createLable(platform::Rect{}, "", platform::TextAlignment::Center, std::nullopt,
                                                   std::nullopt, std::nullopt);
            (*label)->setTag(tag);
            tile.view->addSubview(*label);
        }
        tile.divider = ui::View::create();
        tile.divider->setTag(kDividerTag);
        tile.view->addSubview(tile.divider);
        contentView_->addSubview(tile.view);
        tiles_.push_back(std::move(tile));
    }
    if (customLastView_) contentView_->addSubview(customLastView_);
    referView();
}

void NUV_ZhiShuHeadMenuView::rebuild() {
    const auto old = contentView_->subviews();
    for (const auto& view : old) view->removeFromSuperview();
    tiles_.clear();
    createView();
}

void NUV_ZhiShuHeadMenuView::setZhiShuViewNum(int64_t count) {
    ZhiShuViewNum_ = count;
    rebuild();
}

void NUV_ZhiShuHeadMenuView::setCustomLastView(const std::shared_ptr<ui::View>& view) {
    customLastView_ = view;
    rebuild();
}

void NUV_ZhiShuHeadMenuView::setDataSource(const std::vector<Row>& rows) {
    dataSource_ = rows;
    referView();
}

void NUV_ZhiShuHeadMenuView::setNameColor(const std::shared_ptr<UQ_SkinCollector>& value) {
    nameColor_ = value;
    setControlStyle();
}
void NUV_ZhiShuHeadMenuView::setNameFont(const std::optional<platform::Font>& font) {
    nameFont_ = font;
    setControlStyle();
}
void NUV_ZhiShuHeadMenuView::setXjFont(const std::optional<platform::Font>& font) {
    xjFont_ = font;
    setControlStyle();
}
void NUV_ZhiShuHeadMenuView::setZdFont(const std::optional<platform::Font>& font) {
    zdFont_ = font;
    setControlStyle();
}
void NUV_ZhiShuHeadMenuView::setZdfFont(const std::optional<platform::Font>& font) {
    zdfFont_ = font;
    setControlStyle();
}
void NUV_ZhiShuHeadMenuView::setLineColor(const std::shared_ptr<UQ_SkinCollector>& value) {
    lineColor_ = value;
    setControlStyle();
}

std::shared_ptr<ui::View> NUV_ZhiShuHeadMenuView::tileAt(int64_t index) const {
    if (index < 0 || size_t(index) >= tiles_.size()) return nullptr;
    return tiles_[size_t(index)].view;
}

void NUV_ZhiShuHeadMenuView::referView() {
    const double W = frame().size.width;
    const double H = frame().size.height;
    const double g = isTopView ? 10 : 0;
    if (isTopView) topView_->setFrame({0, 0, W, 10});
    topView_->setBackgroundColor(platform::Color::clearColor());
    const double half = (H - g) / 2;
    upBackView_->setFrame({0, g, W, half});
    downBackView_->setFrame({0, g + half, W, half});
    upBackView_->setBackgroundColor(platform::Color::clearColor());
    downBackView_->setBackgroundColor(platform::Color::clearColor());

    contentView_->setFrame({0, g, W, H - g - 14});
    NUV_PublicMethod::setCornerRadius(5, std::nullopt, contentView_);
    UQ_Skin::setUq_backgroundColorCollector(*contentView_, color("HangQing_HS_Cell_background_Color"));

    const double contentHeight = contentView_->frame().size.height;
    shadowView_->setFrame({0, half, W, contentHeight - half + 1});
    shadowView_->setBackgroundColor(platform::Color::clearColor());
    auto mask = ui::ShapeLayer::layer();
    mask->setFrame(shadowView_->bounds());
    mask->setPath(platform::Path::roundedRect(shadowView_->bounds(), 5, platform::RectCornerBottomRight));
    shadowView_->layer()->setMask(mask);
    shadowView_->layer()->setBorderWidth(3);

    const int64_t slots = ZhiShuViewNum_ + (customLastView_ ? 1 : 0);
    const double Q = slots > 0 ? contentView_->frame().size.width / double(slots) : 0;
    const double R = contentHeight;
    const double side = std::floor(10 * sw());
    for (int64_t i = 0; i < ZhiShuViewNum_ && size_t(i) < tiles_.size(); ++i) {
        const Tile& parts = tiles_[size_t(i)];
        const auto& tile = parts.view;
        tile->setFrame({Q * double(i), 0, Q, R});
        tile->setBackgroundColor(platform::Color::clearColor());
        const auto& name = parts.name;
        const auto& price = parts.price;
        const auto& change = parts.change;
        const auto& percent = parts.percent;
        name->setFrame({0, std::floor(15 * sw()), tile->frame().size.width, 18 * sh()});
        // On a tall screen the name's box grows with the height while its top follows the width: the price starts
        // below it instead of touching it.
        price->setFrame({0, std::max((R - 20 * sh()) / 2, name->frame().maxY()), Q, 20 * sh()});
        change->setFrame({side, price->frame().maxY(), Q / 2 - side, 15 * sh()});
        percent->setFrame({Q / 2, price->frame().maxY(), Q / 2 - side, 15 * sh()});
        const auto& divider = parts.divider;
        divider->setFrame({Q - 1, R / 4, 0.5, R / 2});
        UQ_Skin::setUq_backgroundColorCollector(*divider, lineColor_);
        divider->setHidden(i == ZhiShuViewNum_ - 1 && !customLastView_);

        if (i >= static_cast<int64_t>(dataSource_.size()) || !dataSource_[size_t(i)]) continue;
        const auto& row = *dataSource_[size_t(i)];
        const auto priceValue = NFloat::initWithValue(row.nzjcj());
        const auto changeValue = NFloat::initWithValue(row.nzd());
        const auto percentValue = NFloat::initWithValue(row.nzdf());
        const auto riseFall = NUV_PublicMethod::getColorWithValueString(changeValue->toString());
        name->setText(row.stock_name());
        UQ_Skin::setUq_textColorCollector(*name, nameColor_);
        setFont(name, nameFont_);
        price->setText(NUV_PublicMethod::NFLoatToStringWithFormat(row.bsuspended(), priceValue));
        UQ_Skin::setUq_textColorCollector(*price, riseFall);
        setFont(price, xjFont_);
        change->setText(NUV_PublicMethod::stringFormatPrefix(
            NUV_PublicMethod::NFLoatToStringWithFormat(row.bsuspended(), changeValue)));
        UQ_Skin::setUq_textColorCollector(*change, riseFall);
        setFont(change, zdFont_);
        percent->setText(NUV_PublicMethod::stringFormatPrefixAndPercent(percentValue));
        UQ_Skin::setUq_textColorCollector(*percent, riseFall);
        setFont(percent, zdfFont_);
    }
    if (customLastView_) customLastView_->setFrame({Q * double(ZhiShuViewNum_), 0, Q, R});
}

void NUV_ZhiShuHeadMenuView::setControlStyle() {
    for (int64_t i = 0; i < ZhiShuViewNum_ && size_t(i) < tiles_.size(); ++i) {
        const Tile& tile = tiles_[size_t(i)];
        tile.view->setBackgroundColor(platform::Color::clearColor());
        tile.name->setFrame({0, std::floor(15 * sw()), tile.view->frame().size.width, 18 * sh()});
        UQ_Skin::setUq_textColorCollector(*tile.name, nameColor_);
        setFont(tile.name, nameFont_);
        setFont(tile.price, xjFont_);
        setFont(tile.change, zdFont_);
        setFont(tile.percent, zdfFont_);
        UQ_Skin::setUq_backgroundColorCollector(*tile.divider, lineColor_);
    }
    UQ_Skin::setUq_borderColorCollector(*shadowView_->layer(), color("HangQing_InfoBottomLine_Color"));
}

void NUV_ZhiShuHeadMenuView::viewClick(ui::TapGestureRecognizer& tap) {
    auto tile = tap.view();
    if (!tile) return;
    if (auto target = delegate.lock()) target->NUV_ZhiShuHeadMenuViewDidSelected(tile->tag() - kTileTagBase);
}
