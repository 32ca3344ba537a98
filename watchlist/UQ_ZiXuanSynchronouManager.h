#pragma once

#include "platform/core/Object.h"

#include <cstdint>
#include <string>

class NUV_RequestWithBaseReq;

// Keeps the local watch-list and the user's cloud copy in step. The cloud side is not part of the app yet: every
// operation does nothing, which is what it does for a user who is not signed in.
class UQ_ZiXuanSynchronouManager : public platform::Object {
    APP_OBJECT(UQ_ZiXuanSynchronouManager, platform::Object)
public:
    // Sends the cloud add (true) or delete (false) of one stock with the screen as requester and remembers the
    // change so that a refusal can undo it.
    static void ziXuanSynchronousWithOpeType(bool add, const std::string& stockCode, int64_t marketID,
                                             NUV_RequestWithBaseReq* callBackClass);
    // Undoes the remembered change in the local watch-list.
    static void ziXuanSynchronousFileRestoreToTheLastState();
    // Merges the local and cloud lists after a registration or login, with the screen as requester.
    static void handleRegisterCompleteZiXuanSynWithCallBackClass(NUV_RequestWithBaseReq* callBackClass);

protected:
    UQ_ZiXuanSynchronouManager() = default;
};
