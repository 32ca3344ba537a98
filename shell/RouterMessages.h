#pragma once

#include <cstdint>

// The router's words: where a message goes (its frame type) and the message ids the main controller acts on
// itself. Screens send (data, message id, frame type) through their base screen's sendData; the main controller
// dispatches on these names.
namespace router_messages {

// 0 to 5 select a tab and hand the message to its top screen, 6 hands it to the current tab's top screen, 7 and
// above make the main controller act on it itself.
enum FrameType : int32_t {
    kFrameHome = 0,
    kFrameHangQing = 1,
    kFrameTrade = 2,
    kFrameNews = 3,
    kFrameMe = 4,
    kFrameZiXuan = 5,
    kFrameCurrentTab = 6,
    kFrameSelf = 7,
};

// Message ids the main controller acts on (frame types 7 and above).
enum MsgID : int64_t {
    kMsgKeyBoard = 3,
    kMsgHome = 4,
    kMsgHangQing = 5,
    kMsgTrade = 6,
    kMsgNews = 7,
    kMsgMe = 8,
    kMsgZiXuan = 9,
    kMsgKeyBoardDismiss = 12,
    kMsgStockChart = 13,
    kMsgRefreshRestart = 14,
    kMsgRefreshStart = 15,
    kMsgRefreshStop = 16,
    kMsgKeyBoardTrade = 17,
    kMsgStockPicked = 18,
    kMsgKeyBoardTradeGGT = 19,
    kMsgMeRedDot = 23,
    kMsgStockSwitch = 24,
    kMsgMeRedDotClear = 25,
    kMsgPushMessage = 27,
};

} // namespace router_messages
