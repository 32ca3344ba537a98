#pragma once

#include "platform/core/Object.h"

#include <cstdint>
#include <memory>

// The app-wide feature switches, and a few run-time flags that several subsystems exchange through it.
// Switch values are fixed in code (framework defaults, then the broker's values on top); nothing is read from
// files or the server and nothing is persisted: every launch rebuilds them. A user choice that must survive
// (the push switch) is stored by its own screen and copied in here. Main thread only.
class NUV_SupportFunManager : public platform::Object {
    APP_OBJECT(NUV_SupportFunManager, platform::Object)
public:
    // The one object of the launch, created and initialised on first use.
    static std::shared_ptr<NUV_SupportFunManager> shareInstance();

    // The steps of init: a later one overwrites an earlier one.
    void initDefaultSupportData();
    void initQsSupportData();
    void initDefaultStockData();
    void initQsStockData();

    // --- Switches ----------------------------------------------------------------------------------------
    bool bSupportKeyboardLocalFile = false;
    bool bSupportKeyBoard = false;          // the global-data update asks for the stock-code list
    bool bSupportKB_GPLXBS = false;         // search results show the stock-type mark
    bool bSupportKB_AddButtonRound = false; // round add-to-watch-list button in search results
    int64_t kbListTableSeparatorStyle = 0;  // 0 none, 1 single line
    bool bSupportZXStockAutoSync = false;   // watch-list cloud synchronisation for a signed-in user
    bool bSupportZXEditGPLXBS = false;      // the watch-list editor shows the stock-type mark
    bool bSupportFSKLineCashe = false;      // time-sharing and K-line data cached on disk
    bool bSupportFSKLineStockInfoSimple = false;
    bool bSupportFSKLineCFG = false; // constituent-stock list of an index
    bool bSupportInfoPush = false;   // push; changed by the push settings screen
    bool bSupportStockWarn = false;
    bool bSupportNewsSource = false; // native news screens (NO: web news)
    bool bZiXuanDefaut = false;      // the init-reply cache fills a default watch-list
    int32_t fsKLineSegType = 0;      // button style of the detail chart's segment control
    bool bSupportMeTopInfoView = false;
    bool bServiceHotline = false;    // hotline button on the home page's navigation bar
    bool bNeedInitSiteSpeed = false; // speed-test the stations at start
    bool bNeedTabBarCenterCustom = false;
    bool bSupportNew_UI = false;
    bool bSupportHQListZDFColor_OtherCode = false;
    bool bSupportShowCommentAlert = false;
    bool bFSKLineOperateGuide = false; // chart operation guide; changed by the stock detail screen
    bool bSwitchNewNews = false;
    bool bShowHomeRollNews = false;
    bool bShowHomeSearchNav = false;
    bool bSupportZXStockAutoSyncFromCloud = false;
    bool bSupportShownKLineViewMaxAndMinPoint = false;
    bool bSupportNewsReaded = false;
    bool bSupportRemoveRepeatIndex = false;
    bool bSupportAutomaticCollectionEntrustStock = false;
    bool bSupportZiXuanFontSwitch = false;
    bool bSupportSGT = false;
    bool bSupportYJDX = false;                  // today's new shares reminder and one-key subscription
    bool bSupportLimitLoginWithVersion = false; // pages may force an app or H5 upgrade
    bool bSupportNewKeyboard = false;
    int64_t nBuySellRangeCount = 0; // rows per side of the bid/ask panel
    bool bHistoryKLineView = false; // panning near the oldest bar asks for earlier K-line data
    bool bStockInfoSectionExpand = false;
    bool is3DesEncode = false; // message-centre requests send the user id 3DES-encrypted

    // --- Run-time flags and shared state -----------------------------------------------------------------
    bool bClickAD = false;       // the launch advert was tapped
    bool binitAD = false;        // launch adverts are considered at all
    bool binitFinish = false;    // launch finished (init-login answer and upgrade decision)
    bool bAlertViewShow = false; // an alert shortcut's alert is on screen
    bool bKeyboardShow = false;
    bool bNeedUpdatePTJYAddress = false; // ordinary trade pages still need the current station addresses
    bool bNeedUpdateRZRQAddress = false; // the same for margin trading
    int64_t nFSKLineSegSelectIndex = 0;  // chart period of the stock detail screens
    int64_t nMinKLineSegSelectIndex = 0; // minute K-line period
    int64_t nZiXunSegSelectIndex = 0;
    int64_t nF10SegSelectIndex = 0;
    int64_t nWDMXSegSelectIndex = 0;   // bid/ask or tick tab
    int64_t nCFGSegSelectIndex = 0;    // constituent-list tab
    int64_t nFSKLineFQSelectIndex = 0; // price adjustment: 0 none, 1 forward, 2 backward
    int64_t netWorkstatus = 0;         // 0 none, 1 cellular, 2 Wi-Fi
    int32_t ispPhoneXNuvUaIsp = 0;     // carrier group: 1 "DX", 2 "YD", 3 "LT", 4 "NW", 0 other

protected:
    NUV_SupportFunManager() = default;
    // Framework defaults, broker values, then the stock-screen defaults.
    void init();
};
