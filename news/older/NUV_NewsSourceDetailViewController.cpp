/*
 * Gives the older news item its own text sizes and fills the page after the base has loaded its
 * view, provided there is an item; the base's setSizes runs first, so the values here win.
 */
#include "news/older/NUV_NewsSourceDetailViewController.h"

#include "skin/NUV_Skin.h"

APP_REGISTER_CLASS(NUV_NewsSourceDetailViewController);

NUV_NewsSourceDetailViewController::NUV_NewsSourceDetailViewController() = default;

void NUV_NewsSourceDetailViewController::setSizes() {
    NUV_BaseNewsSourceDetailViewController::setSizes();
    // The midpoint of two skin sizes plus 2: sizes 20 and 22 would give 23.
    fTitleSmallFontSize_ = (NUV_Skin::FontSize("FontSize_10") + NUV_Skin::FontSize("FontSize_11")) / 2 + 2;
    fTimeSmallFontSize_ = NUV_Skin::FontSize("FontSize_8") + 2;
    fTextSmallFontSize_ = NUV_Skin::FontSize("FontSize_9") + 2;
}

void NUV_NewsSourceDetailViewController::viewDidLoad() {
    NUV_BaseNewsSourceDetailViewController::viewDidLoad();
    if (resData) setContentWithZiXunContentRes(resData);
}
