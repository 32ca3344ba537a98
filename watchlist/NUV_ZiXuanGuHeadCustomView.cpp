#include "watchlist/NUV_ZiXuanGuHeadCustomView.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "skin/UIImageView+UQ_Skin.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "watchlist/NUV_ZiXuanGuHeadCustomViewDelegate.h"
#include "widgets/DesignScale.h"

#include <algorithm>
#include <cmath>

using platform::Rect;
namespace ui = platform::ui;

namespace {
constexpr double kIconX = 10;
// The design's 10-point title box is shorter than the title font's line: the label takes the font's line height about
// the same centre, so no glyph is cut at its foot.
constexpr double kTitleWidth = 50, kTitleHeight = 10;
// Titles sit this far down their halves on the design width (more on wider screens, never less).
constexpr double kTopTitleY = 20, kBottomTitleY = 10;
} // namespace

void NUV_ZiXuanGuHeadCustomView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    contentView_ = View::create();
    addSubview(contentView_);
    topView_ = makeItem(kTopItemTag, topTitleLabel_, topImageView_, "hangqing_zixuangu_zxxw");
    bottomView_ = makeItem(kBottomItemTag, bottomTitleLabel_, bottomImageView_, "hangqing_zixuangu_wdzc");
    setSubViewFrame();
}

std::shared_ptr<ui::View> NUV_ZiXuanGuHeadCustomView::makeItem(int64_t tag, std::shared_ptr<ui::Label>& title,
                                                               std::shared_ptr<ui::ImageView>& icon,
                                                               const char* imageKey) {
    auto half = View::create();
    half->setTag(tag);
    half->setBackgroundColor(platform::Color::clearColor());
    auto tap = ui::TapGestureRecognizer::create();
    tap->addTarget(sharedAs<NUV_ZiXuanGuHeadCustomView>(), &NUV_ZiXuanGuHeadCustomView::viewClick);
    half->addGestureRecognizer(tap);
    title = NUV_PublicMethod::createLable(Rect{}, "", platform::TextAlignment::Left, std::nullopt, std::nullopt,
                                          std::nullopt);
    UQ_Skin::setUq_textColorCollector(*title, UQ_SkinCollector::colorCollector("HangQing_HS_FontColor_ZhiShu"));
    half->addSubview(title);
    icon = ui::ImageView::create();
    UQ_Skin::setUq_imageCollector(*icon,
                                  UQ_SkinCollector::skinCollectorWithCollectorKey(imageKey, UQ_SkinResolverTypeImage));
    half->addSubview(icon);
    contentView_->addSubview(half);
    return half;
}

void NUV_ZiXuanGuHeadCustomView::setTitleFont(const std::optional<platform::Font>& font) {
    titleFont_ = font;
    setSubViewFrame();
}

void NUV_ZiXuanGuHeadCustomView::setTopTitle(const std::string& title) {
    topTitle_ = title;
    setSubViewFrame();
}

void NUV_ZiXuanGuHeadCustomView::setBottomTitle(const std::string& title) {
    bottomTitle_ = title;
    setSubViewFrame();
}

void NUV_ZiXuanGuHeadCustomView::setTitleColor(const std::shared_ptr<UQ_SkinCollector>& color) {
    titleColor_ = color;
    setSubViewFrame();
}

void NUV_ZiXuanGuHeadCustomView::setContentView_Color(const std::shared_ptr<UQ_SkinCollector>& color) {
    contentView_Color_ = color;
    setSubViewFrame();
}

void NUV_ZiXuanGuHeadCustomView::setFrame(const Rect& frame) {
    View::setFrame(frame);
    setSubViewFrame();
}

void NUV_ZiXuanGuHeadCustomView::layoutSubviews() {
    View::layoutSubviews();
    setSubViewFrame();
}

void NUV_ZiXuanGuHeadCustomView::placeIcon(ui::ImageView& icon, const ui::Label& title) {
    const platform::Size size = icon.image() ? icon.image()->size() : platform::Size{};
    icon.setFrame({0, 0, size.width, size.height});
    icon.setCenter(title.center());
    Rect frame = icon.frame();
    frame.origin.x = kIconX;
    icon.setFrame(frame);
}

void NUV_ZiXuanGuHeadCustomView::setSubViewFrame() {
    // setFrame runs inside the base initialiser, before the subviews exist.
    if (!contentView_) return;
    const double w = bounds().size.width, h = bounds().size.height;
    const double sw = design_scale::widthFactor();
    contentView_->setFrame({0, 0, w, h});
    UQ_Skin::setUq_backgroundColorCollector(*contentView_,
                                            UQ_SkinCollector::colorCollector("HangQing_HS_Cell_background_Color"));
    struct Item {
        ui::View& half;
        ui::Label& title;
        ui::ImageView& icon;
        double y;
        double titleY;
        const std::string& text;
    };
    for (const Item& item :
         {Item{*topView_, *topTitleLabel_, *topImageView_, 0, kTopTitleY, topTitle_},
          Item{*bottomView_, *bottomTitleLabel_, *bottomImageView_, h / 2, kBottomTitleY, bottomTitle_}}) {
        item.half.setFrame({0, item.y, w, h / 2});
        if (titleFont_) item.title.setFont(*titleFont_);
        const double lineHeight = std::max(kTitleHeight, std::ceil(item.title.font().lineHeight()));
        item.title.setFrame(
            {w / 2 - 10, std::floor(item.titleY * sw) - (lineHeight - kTitleHeight) / 2, kTitleWidth, lineHeight});
        item.title.setText(item.text);
        placeIcon(item.icon, item.title);
    }
}

void NUV_ZiXuanGuHeadCustomView::viewClick(ui::TapGestureRecognizer& tap) {
    auto half = tap.view();
    auto d = delegate.lock();
    if (!half || !d) return;
    d->NUV_ZiXuanGuHeadCustomViewDidSelected(half->tag() - kTopItemTag);
}
