#pragma once

#include "platform/core/Object.h"

#include <cstdint>
#include <string>

class NUV_RequestWithBaseReq;

// Keeps the local watch-list and the user's cloud copy in step. Only a user with a synchronisation identity (the
// feature on and a signed-in identifier) has a cloud copy; for anyone else every operation leaves the cloud alone.
// So far: the upload of one change and its undo. Main thread only.
class UQ_ZiXuanSynchronouManager : public platform::Object {
    APP_OBJECT(UQ_ZiXuanSynchronouManager, platform::Object)
public:
    // The group every cloud call names.
    static constexpr const char* kCloudGroup = "自选";

    // Sends the cloud add (true) or delete (false) of one stock, which the caller has already made in the local
    // store, with the screen as requester, and records it in the settings' ziXuanSynDic ("bAdd", "MarketId",
    // "StockCode", "Group") so that a refusal can undo it. The record holds the last change sent only.
    static void ziXuanSynchronousWithOpeType(bool add, const std::string& stockCode, int64_t marketID,
                                             NUV_RequestWithBaseReq* callBackClass);
    // Undoes the recorded change in the local watch-list: an add is deleted, a delete added back at the newest
    // end. Without a record nothing changes.
    static void ziXuanSynchronousFileRestoreToTheLastState();
    // Merges the local and cloud lists after a registration or login, with the screen as requester.
    static void handleRegisterCompleteZiXuanSynWithCallBackClass(NUV_RequestWithBaseReq* callBackClass);

protected:
    UQ_ZiXuanSynchronouManager() = default;
};
