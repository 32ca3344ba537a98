#pragma once

#include "account/NUV_RegisterViewControllerDelegate.h"
#include "net/URLDataReceiverDelegate.h"
#include "platform/core/Object.h"
#include "web/NUV_TradeLoginAutoDisappearViewControllerDelegate.h"
#include "widgets/NUV_AlertViewDelegate.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class ViewController;
}
class HOLV_AlertView;
class NUV_newStockTitArr;

// The daily new-share notice over the main screen. The check runs at most once a calendar day: it asks the
// station for the IPO file and marks the day as done before any answer. Shares issued today come up in a list
// pop-up and leave a one-line tip for the home page; the pop-up's right button leads to the subscription page,
// through registration and the trade login where these are missing. Main thread only.
class NUV_MainNewStrockTit : public platform::Object,
                             public URLDataReceiverDelegate,
                             public NUV_AlertViewDelegate,
                             public NUV_RegisterViewControllerDelegate,
                             public NUV_TradeLoginAutoDisappearViewControllerDelegate {
    APP_OBJECT(NUV_MainNewStrockTit, platform::Object)

public:
    // The pop-up's tag, which its callbacks answer to.
    static constexpr int64_t kAlertTag = 1;
    static constexpr const char* kLoginPage = "ptjy/login/login.html";
    static constexpr const char* kSubscriptionPage = "ptjy/xgsg/xgsg.html";

    // The screen the notice shows over and pushes from: the main controller, which keeps this object, so it is
    // held weakly.
    std::weak_ptr<platform::ui::ViewController> baseVC;
    // The latest pop-up.
    std::shared_ptr<HOLV_AlertView> alert;

    void checkNewStrock(const std::shared_ptr<platform::ui::ViewController>& presenting);
    // The pop-up listing the rows, over the main screen.
    void doNUV_newStockTitRes(const std::vector<std::shared_ptr<NUV_newStockTitArr>>& rows);
    // "今日新股：…" for one row or several; nothing for none.
    static std::optional<std::string> getIPOStockTipInfo(const std::vector<std::shared_ptr<NUV_newStockTitArr>>& rows);

    // The road to the subscription page.
    void jumpToTradeView();
    void jumpToNewStrockSG();
    void jumpMethod(const std::shared_ptr<platform::ui::ViewController>& screen);

    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;

    bool respondsToAlertViewOK() const override { return true; }
    void alertViewOK(const std::vector<std::string>& texts, NUV_AlertView& alertView) override;
    void alertViewCancelWithAlertView(NUV_AlertView& alertView) override;

    void registerViewControllerComplete() override;
    void tradeLoginBackWith(bool success) override;

protected:
    NUV_MainNewStrockTit() = default;

private:
    void showRegistViewController();
};
