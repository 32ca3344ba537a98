/*
 * Pins the values a settings object starts with and how its shared instance lives. The first test
 * compares a newly created object with a table of expected values; the second changes the shared
 * object and then relaunches to see the change vanish.
 */
#include "startup/settings/store/NUV_SupportFunManager.h"

#include "platform/core/AppHome.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(SupportFunManager, SwitchesTakeTheBrokerValueOverTheFrameworkDefault) {
    // Created directly instead of taken from shareInstance(), so changes made to the shared object
    // elsewhere cannot affect the expected values.
    auto s = NUV_SupportFunManager::create();
    // Pairs a value, copied when the table is built, with its expectation. The name is carried
    // along because a bare true or false would not tell which flag differs.
    struct Flag {
        const char* name;
        bool actual;
        bool expected;
    };
    // When a default changes on purpose, its row has to change with it. The flags under the
    // run-time heading are starting states that may change while the program runs, so they hold
    // just for an untouched object.
    const Flag flags[] = {
        {"bSupportKeyboardLocalFile", s->bSupportKeyboardLocalFile, true},
        {"bSupportKeyBoard", s->bSupportKeyBoard, true},
        {"bSupportKB_GPLXBS", s->bSupportKB_GPLXBS, true},
        {"bSupportKB_AddButtonRound", s->bSupportKB_AddButtonRound, true},
        {"bSupportZXStockAutoSync", s->bSupportZXStockAutoSync, true},
        {"bSupportZXEditGPLXBS", s->bSupportZXEditGPLXBS, true},
        {"bSupportFSKLineCashe", s->bSupportFSKLineCashe, true},
        {"bSupportFSKLineStockInfoSimple", s->bSupportFSKLineStockInfoSimple, false},
        {"bSupportFSKLineCFG", s->bSupportFSKLineCFG, true},
        {"bSupportInfoPush", s->bSupportInfoPush, true},
        {"bSupportStockWarn", s->bSupportStockWarn, false},
        {"bSupportNewsSource", s->bSupportNewsSource, true},
        {"bZiXuanDefaut", s->bZiXuanDefaut, true},
        {"bSupportMeTopInfoView", s->bSupportMeTopInfoView, true},
        {"bServiceHotline", s->bServiceHotline, true},
        {"bNeedInitSiteSpeed", s->bNeedInitSiteSpeed, true},
        {"bNeedTabBarCenterCustom", s->bNeedTabBarCenterCustom, false},
        {"bSupportNew_UI", s->bSupportNew_UI, true},
        {"bSupportHQListZDFColor_OtherCode", s->bSupportHQListZDFColor_OtherCode, true},
        {"bSupportShowCommentAlert", s->bSupportShowCommentAlert, true},
        {"bFSKLineOperateGuide", s->bFSKLineOperateGuide, true},
        {"bSwitchNewNews", s->bSwitchNewNews, true},
        {"bShowHomeRollNews", s->bShowHomeRollNews, true},
        {"bShowHomeSearchNav", s->bShowHomeSearchNav, true},
        {"bSupportZXStockAutoSyncFromCloud", s->bSupportZXStockAutoSyncFromCloud, false},
        {"bSupportShownKLineViewMaxAndMinPoint", s->bSupportShownKLineViewMaxAndMinPoint, false},
        {"bSupportNewsReaded", s->bSupportNewsReaded, false},
        {"bSupportRemoveRepeatIndex", s->bSupportRemoveRepeatIndex, false},
        {"bSupportAutomaticCollectionEntrustStock", s->bSupportAutomaticCollectionEntrustStock, false},
        {"bSupportZiXuanFontSwitch", s->bSupportZiXuanFontSwitch, false},
        {"bSupportSGT", s->bSupportSGT, true},
        {"bSupportYJDX", s->bSupportYJDX, true},
        {"bSupportLimitLoginWithVersion", s->bSupportLimitLoginWithVersion, true},
        {"bSupportNewKeyboard", s->bSupportNewKeyboard, false},
        {"bHistoryKLineView", s->bHistoryKLineView, true},
        {"bStockInfoSectionExpand", s->bStockInfoSectionExpand, true},
        {"is3DesEncode", s->is3DesEncode, true},
        // run-time flags
        {"bClickAD", s->bClickAD, false},
        {"binitAD", s->binitAD, true},
        {"binitFinish", s->binitFinish, false},
        {"bAlertViewShow", s->bAlertViewShow, false},
        {"bKeyboardShow", s->bKeyboardShow, false},
        {"bNeedUpdatePTJYAddress", s->bNeedUpdatePTJYAddress, true},
        {"bNeedUpdateRZRQAddress", s->bNeedUpdateRZRQAddress, true},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run names every flag
    // that differs.
    for (const auto& f : flags) EXPECT_EQ(f.actual, f.expected) << f.name;

    EXPECT_EQ(s->kbListTableSeparatorStyle, 0);
    EXPECT_EQ(s->fsKLineSegType, 1);
    EXPECT_EQ(s->nBuySellRangeCount, 5);
    // The selections and the network status start at zero. They can share one loop because a
    // braced list requires its elements to have the same type.
    for (int64_t index :
         {s->nFSKLineSegSelectIndex, s->nMinKLineSegSelectIndex, s->nZiXunSegSelectIndex, s->nF10SegSelectIndex,
          s->nWDMXSegSelectIndex, s->nCFGSegSelectIndex, s->nFSKLineFQSelectIndex, s->netWorkstatus})
        EXPECT_EQ(index, 0);
    EXPECT_EQ(s->ispPhoneXNuvUaIsp, 0);
}

// Writes through one pointer and reads through the other, which shows shared state as well as
// equal addresses.
TEST(SupportFunManager, ShareInstanceIsOneObjectUntilARelaunch) {
    auto a = NUV_SupportFunManager::shareInstance();
    a->bAlertViewShow = true;
    auto b = NUV_SupportFunManager::shareInstance();
    EXPECT_EQ(a.get(), b.get());
    EXPECT_TRUE(b->bAlertViewShow);
    EXPECT_EQ(a->className(), "NUV_SupportFunManager");

    // Nothing is persisted: a relaunch rebuilds every value from code.
    platform::AppHome::setRoot(platform::AppHome::root());
    auto c = NUV_SupportFunManager::shareInstance();
    // The old object is still held by a and b, so its address cannot be reused and the comparison
    // really tells two objects apart.
    EXPECT_NE(a.get(), c.get());
    // The old object was set to true above, so false here shows that the new one did not take over
    // its state.
    EXPECT_FALSE(c->bAlertViewShow);
}

} // namespace
