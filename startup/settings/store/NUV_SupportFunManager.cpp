/*
 * Fills the feature switches in two layers: a base set, then this broker's values assigned over
 * the same fields. A field that neither layer assigns, such as bSupportNewKeyboard, keeps its
 * initialiser from the class. The steps are plain assignments, so running one again also resets
 * run-time flags it covers, such as binitAD.
 */
#include "startup/settings/store/NUV_SupportFunManager.h"

#include "platform/core/LaunchScope.h"

std::shared_ptr<NUV_SupportFunManager> NUV_SupportFunManager::shareInstance() {
    return platform::LaunchScope::shared<NUV_SupportFunManager>();
}

// Each Qs step must follow its default step: kbListTableSeparatorStyle goes from 1 to 0 here, and
// the reverse order would leave it at 1. The support and stock pairs share no field.
void NUV_SupportFunManager::init() {
    initDefaultSupportData();
    initQsSupportData();
    initDefaultStockData();
    initQsStockData();
}

// The framework's values, shared by every broker build.
void NUV_SupportFunManager::initDefaultSupportData() {
    bSupportKeyboardLocalFile = true;
    bSupportKeyBoard = true;
    bSupportKB_GPLXBS = false;
    bSupportKB_AddButtonRound = true;
    kbListTableSeparatorStyle = 1;
    bSupportZXStockAutoSync = true;
    bSupportZXEditGPLXBS = false;
    bSupportFSKLineCashe = true;
    bSupportFSKLineStockInfoSimple = false;
    bSupportFSKLineCFG = false;
    bSupportInfoPush = false;
    bSupportStockWarn = false;
    bSupportNewsSource = true;
    bZiXuanDefaut = true;
    fsKLineSegType = 0;
    bSupportMeTopInfoView = true;
    bServiceHotline = true;
    bNeedInitSiteSpeed = true;
    bNeedTabBarCenterCustom = false;
    bSupportNew_UI = false;
    bSupportHQListZDFColor_OtherCode = false;
    bSupportShowCommentAlert = true;
    bFSKLineOperateGuide = false;
    bSwitchNewNews = false;
    bShowHomeRollNews = false;
    bShowHomeSearchNav = false;
    bSupportZXStockAutoSyncFromCloud = false;
    bSupportSGT = false;
    bSupportYJDX = true;
    bSupportLimitLoginWithVersion = false;
    bHistoryKLineView = true;
    bStockInfoSectionExpand = false;
    is3DesEncode = false;

    binitAD = false;
    // Both address flags start set, and the broker step leaves them so.
    bNeedUpdatePTJYAddress = true;
    bNeedUpdateRZRQAddress = true;
}

// This broker's build on top of the framework's values.
void NUV_SupportFunManager::initQsSupportData() {
    bSupportKB_GPLXBS = true;
    kbListTableSeparatorStyle = 0;
    bSupportZXEditGPLXBS = true;
    bSupportFSKLineCFG = true;
    // Only a starting value: running this step again would overwrite what the push settings screen
    // copied in.
    bSupportInfoPush = true;
    fsKLineSegType = 1;
    // Same value as the base set, as with a few switches below; restating it keeps this build's
    // choice fixed if the base changes.
    bNeedTabBarCenterCustom = false;
    bSupportNew_UI = true;
    bSupportHQListZDFColor_OtherCode = true;
    bFSKLineOperateGuide = true;
    bSwitchNewNews = true;
    bShowHomeRollNews = true;
    bShowHomeSearchNav = true;
    bSupportZXStockAutoSyncFromCloud = false;
    bSupportSGT = true;
    bSupportYJDX = true;
    bSupportLimitLoginWithVersion = true;
    bHistoryKLineView = true;
    bStockInfoSectionExpand = true;
    is3DesEncode = true;

    binitAD = true;
}

void NUV_SupportFunManager::initDefaultStockData() {
    // The broker step does not touch this, so five rows per side stay in force.
    nBuySellRangeCount = 5;
    nFSKLineFQSelectIndex = 0;
}

void NUV_SupportFunManager::initQsStockData() { nFSKLineFQSelectIndex = 0; }
