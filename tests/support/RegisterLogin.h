#pragma once

// A login on the registration screen as its user makes it, against the development station of StationFixture.h:
// the number typed, the code asked for (the station hands it back and it fills the code field), then "登录".

#include "account/NUV_RegisterViewController.h"
#include "net/NUV_ConnectionManager.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/testing/Input.h"
#include "support/RealTimeWait.h"
#include "widgets/NUV_imgLabelTextField.h"

#include <string>

namespace testsupport {

// Runs the main loop until the connection manager has no request in flight (real time: the station answers on its
// own threads).
inline bool waitForAccountReplies() {
    auto manager = NUV_ConnectionManager::connection();
    return platform::RunLoop::main().runUntil([&] { return manager->connectionArray().empty(); }, kRealTimeWait);
}

// True when the login went out and its reply arrived.
inline bool loginOnRegisterScreen(NUV_RegisterViewController& screen, const std::string& phone = "13912345678") {
    namespace drive = platform::ui::drive;
    auto& field = *screen.phoneRow()->textField;
    field.setText("");
    if (!drive::showKeyboard(field) || !drive::typeText(phone)) return false;
    if (!drive::tap(*screen.getCodeButton()) || !waitForAccountReplies()) return false;
    if (!screen.registerButton()->enabled()) return false;
    return drive::tap(*screen.registerButton()) && waitForAccountReplies();
}

} // namespace testsupport
