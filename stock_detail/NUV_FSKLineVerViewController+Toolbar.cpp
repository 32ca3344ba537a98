// The toolbar at the bottom of the detail screen: which buttons the shown stock gets, how they look, and the
// screenshot share. What the buttons do is in +Actions.
#include "stock_detail/NUV_FSKLineVerViewController.h"

#include "platform/core/MethodHooks.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Label.h"
#include "shell/AppMainController.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "stock_detail/NUV_StockInfoToolBar.h"
#include "stock_detail/NUV_ToolBarItem.h"
#include "stock_detail/StockToolBarKind.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"

using platform::Rect;
namespace ui = platform::ui;

namespace {

constexpr double kToolBarHeight = 50;
constexpr uint64_t kImageResolver = 1;
constexpr const char* kDeleteZiXuanTitle = "删自选";

std::shared_ptr<platform::Image> skinImage(const std::string& name) {
    if (name.empty()) return nullptr;
    return UQ_SkinCollector::skinCollectorWithCollectorKey(name, kImageResolver)->uq_image();
}

bool isBuyKind(int64_t tag) { return tag == 1 || tag == 4 || tag == 6; }
bool isSellKind(int64_t tag) { return tag == 2 || tag == 5 || tag == 7; }

} // namespace

std::vector<int64_t> NUV_FSKLineVerViewController::getStockInfoToolBarTagArray() const {
    return ::getStockInfoToolBarTagArray(
        StockToolBarKind{bIndexType_, bIndexType_HGT_, bIndexType_SGT_, bTypeRZRQ_, bRZRQStatus_});
}

std::shared_ptr<NUV_StockInfoToolBar> NUV_FSKLineVerViewController::createToolView() {
    const double W = design_scale::screenWidth(), H = design_scale::screenHeight();
    auto bar = NUV_StockInfoToolBar::create(Rect{
        0, H - kToolBarHeight - 44 - design_scale::topInset() - design_scale::bottomInset(), W + 20, kToolBarHeight});
    bar->delegate = std::static_pointer_cast<NUV_StockInfoToolBarDelegate>(sharedAs<NUV_FSKLineVerViewController>());
    bar->backColor = UQ_SkinCollector::currentColor("NavigationBar_Color_Background");
    bar->titleColor = UQ_SkinCollector::currentColor("HangQing_FontColor_StockInfoToolBar");
    bar->titlefont = NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", bIndexType_ ? 15 : 14);
    bar->bTypeRZRQ = bTypeRZRQ_;

    const auto tags = getStockInfoToolBarTagArray();
    const auto images = NUV_StockInfoToolBar::getStockInfoToolBarImgNameArray(tags);
    const auto titles = NUV_StockInfoToolBar::getStockInfoToolBarTitleArray(tags);
    const double itemWidth = tags.size() < 6 ? W / double(tags.size()) : W / 5;
    bar->maxToolBarItemCount = 5;
    const auto tradeTitleColor = UQ_SkinCollector::currentColor("HangQing_FontColor_StockInfoToolBar_titleColor");
    const auto tradeFont = NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", design_scale::ratioScaled(15));

    std::vector<std::shared_ptr<ui::View>> items;
    for (size_t i = 0; i < tags.size(); ++i) {
        const int64_t tag = tags[i];
        auto item = NUV_ToolBarItem::create(Rect{0, 3, itemWidth, kToolBarHeight});
        if (i < images.size()) item->image = skinImage(images[i]);
        item->title = titles[i];
        item->titleColor = bar->titleColor;
        item->titlefont = bar->titlefont;
        item->setTag(tag);
        if (isBuyKind(tag) || isSellKind(tag)) {
            UQ_Skin::setUq_backgroundColorCollector(
                *item->label,
                UQ_SkinCollector::colorCollector(isBuyKind(tag) ? "HangQing_FontColor_StockInfoToolBar_buy"
                                                                : "HangQing_FontColor_StockInfoToolBar_sell"));
            item->titleColor = tradeTitleColor;
            item->titlefont = tradeFont;
        }
        if (tag == 8) {
            item->selectedImage = skinImage("hangqing_toolBar_DeleteZiXuan");
            item->selectedTitle = std::string(kDeleteZiXuanTitle);
            item->setBSelected(NUV_ZiXuanDataStroe::isZiXuan(sCode_, nMarketId_));
            item->setBImgItemLeftLine(true);
        }
        if (i > 0 && (titles.size() == 2 || titles.size() == 3)) item->setBImgItemLeftLine(true);
        items.push_back(item);
    }
    bar->setItemsData(items);
    return bar;
}

void NUV_FSKLineVerViewController::referToolView() {
    const double height = toolView_ ? toolView_->frame().size.height : kToolBarHeight;
    if (toolView_) toolView_->removeFromSuperview();
    toolView_ = createToolView();
    if (!toolView_) return;
    Rect frame = toolView_->frame();
    frame.size.height = height;
    toolView_->setFrame(frame);
    view()->addSubview(toolView_);
    placeToolView();
    if (mengbanView_ && mengbanView_->superview()) view()->bringSubviewToFront(mengbanView_.get());
}

APP_DECLARE_HOOK_POINT(NUV_FSKLineVerViewController, "shareWithType:");

void NUV_FSKLineVerViewController::shareWithType(int64_t type) {
    auto application = ui::Application::shared();
    auto app = application ? std::dynamic_pointer_cast<AppMainController>(application->delegate()) : nullptr;
    if (app && (type == 1 || type == 2)) app->sendImage(screenImge_, type == 1 ? 0 : 1);
    APP_HOOK_POINT("shareWithType:");
}
