#include "stock_detail/NUV_StockDetailOperateGuideViewController.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/graphics/Color.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "shell/language/NUV_LanguageManager.h"
#include "stock_detail/NUV_StockDetailOperateGuideViewControllerDelegate.h"

APP_REGISTER_CLASS(NUV_StockDetailOperateGuideViewController);

std::vector<std::string> NUV_StockDetailOperateGuideViewController::guideImageNames() {
    const auto size = platform::ui::Screen::main().bounds().size;
    if (size.width == 320 && size.height == 480)
        return {"stockDetailOpeGuide_Img1_960.png", "stockDetailOpeGuide_Img2_960.png"};
    return {"stockDetailOpeGuide_Img1_1136.png", "stockDetailOpeGuide_Img2_1136.png"};
}

void NUV_StockDetailOperateGuideViewController::createView(const platform::Rect& frame) {
    view()->setBackgroundColor(platform::Color::clearColor());
    if (!bFirstCreateView_) return;
    const platform::Rect bounds{0, 0, frame.size.width, frame.size.height};
    for (const auto& name : guideImageNames()) {
        auto page = NUV_PublicMethod::createImageViewWithImage(bounds, NUV_LanguageManager::imageNamed(name));
        view()->addSubview(page);
        imgViewArray_.push_back(page);
    }
}

void NUV_StockDetailOperateGuideViewController::touchesBegan(const platform::ui::TouchSet&,
                                                             const platform::ui::Event*) {
    if (imgViewArray_.size() >= 2) {
        imgViewArray_.back()->removeFromSuperview();
        imgViewArray_.pop_back();
        return;
    }
    if (auto delegate = operateGuideDelegate.lock()) delegate->StockDetailOperateGuideViewDismiss();
    dismissViewControllerAnimated(true);
}
