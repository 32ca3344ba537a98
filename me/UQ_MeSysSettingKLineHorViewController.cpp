#include "me/UQ_MeSysSettingKLineHorViewController.h"

#include "me/NUV_MALineSetModel.h"
#include "me/NUV_SystemSetManager.h"
#include "platform/ui/View.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"

void UQ_MeSysSettingKLineHorViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    UQ_Skin::setUq_backgroundColorCollector(*view(), UQ_SkinCollector::colorCollector("HangQing_BackColor_ListTable"));
    settings = NUV_SystemSetManager::getMALineSetArray();
}

void UQ_MeSysSettingKLineHorViewController::doneAction() {
    NUV_SystemSetManager::setMALineSetArray(settings);
    // The block may let the host go; keep it alive until it has run.
    auto block = block_;
    if (block) block();
    view()->removeFromSuperview();
}

void UQ_MeSysSettingKLineHorViewController::backAction() { view()->removeFromSuperview(); }
