#pragma once

// Screens and a router for the shell's tests: base screens that record what reaches their hooks, screens bearing the
// class names the base class decides by, and an application delegate that knows the main controller and the window.

#include "net/ReceiverData.h"
#include "platform/core/Bundle.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "shell/AppMainController.h"
#include "shell/BaseViewControllerDelegate.h"
#include "shell/NUV_BaseViewController.h"
#include "shell/TavBaseViewController.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "widgets/NUV_ProgressHUD.h"

#include "support/Labels.h"
#include "support/SourcePaths.h"
#include <memory>
#include <string>
#include <vector>

namespace shelltest {

// What a screen's hooks saw.
struct Record {
    std::vector<bool> builds; // bFirstCreateView_ of each createView
    int autoRefreshes = 0;
    int manualRefreshes = 0;
    int deletes = 0;
    int restores = 0;
    int alertCancels = 0;
    int alertOKs = 0;
    std::vector<std::shared_ptr<ReceiverData>> finished, errors, failures;
};

// The hooks of both base classes, recorded; Base is NUV_BaseViewController or TavBaseViewController.
template <class Base>
class Recording : public Base {
public:
    Record rec;
    // What autoRefresh does besides counting (a poll of its own).
    std::function<void()> onAutoRefresh;

    void createView(const platform::Rect&) override { rec.builds.push_back(this->bFirstCreateView_); }
    void autoRefresh() override {
        ++rec.autoRefreshes;
        if (onAutoRefresh) onAutoRefresh();
    }
    void handMovementRefresh() override {
        ++rec.manualRefreshes;
        Base::handMovementRefresh();
    }
    void handMovementDelete() override { ++rec.deletes; }
    void ziXuanSynchronousFileRestoreToTheLastState() override {
        ++rec.restores;
        Base::ziXuanSynchronousFileRestoreToTheLastState();
    }
    void alertViewCancelWithAlertView(NUV_AlertView&) override { ++rec.alertCancels; }
    void alertViewOK(const std::vector<std::string>&, NUV_AlertView&) override { ++rec.alertOKs; }
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override {
        Base::URLDataReceiverDidFinish(reply);
        rec.finished.push_back(reply);
    }
    void URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) override {
        Base::URLDataReceiverDidFinishButError(reply);
        rec.errors.push_back(reply);
    }
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                             const std::optional<platform::Error>& error) override {
        Base::URLDataReceiverFail(reply, error);
        rec.failures.push_back(reply);
    }

    const std::shared_ptr<NUV_ProgressHUD>& hud() const { return this->ProgressHUK_; }
    void setShowRightRefresh(bool show) { this->bShowRightRefresh_ = show; }
};

class Screen : public Recording<NUV_BaseViewController> {
    APP_OBJECT(Screen, NUV_BaseViewController)
protected:
    Screen() = default;
};

class TavScreen : public Recording<TavBaseViewController> {
    APP_OBJECT(TavScreen, TavBaseViewController)
protected:
    TavScreen() = default;
};

// A screen bearing one of the names the base class decides by.
#define SHELL_TEST_SCREEN(Type, Name)                                                                                  \
    class Type : public Screen {                                                                                       \
        APP_OBJECT(Type, Screen, Name)                                                                                 \
    protected:                                                                                                         \
        Type() = default;                                                                                              \
    };

SHELL_TEST_SCREEN(HangQingScreen, "NUV_HangQingViewController")
SHELL_TEST_SCREEN(StockListScreen, "NUV_HangQingStockListViewController")
SHELL_TEST_SCREEN(SectorListScreen, "NUV_BKInformationViewController")
SHELL_TEST_SCREEN(StockDetailScreen, "NUV_FSKLineVerViewController")
SHELL_TEST_SCREEN(HistoryScreen, "NUV_HistoryStockViewController")
SHELL_TEST_SCREEN(IndicesScreen, "NUV_MarketDPZSViewController")
SHELL_TEST_SCREEN(NewsScreen, "NUV_NewsViewController")
SHELL_TEST_SCREEN(NewsMoreScreen, "NUV_NewsMoreViewController")
SHELL_TEST_SCREEN(MarketScreen, "NUV_MarketViewController")
SHELL_TEST_SCREEN(LandscapeDetailScreen, "NUV_FSKLineHorViewController")
SHELL_TEST_SCREEN(RegisterScreen, "NUV_RegisterViewController")
SHELL_TEST_SCREEN(ZiXuanEditorScreen, "NUV_ZiXuanEditorViewController")
SHELL_TEST_SCREEN(MessageDetailScreen, "UQ_MeMessageDetailViewController")
SHELL_TEST_SCREEN(AlertChatScreen, "NUV_MeMessageDetailViewController")

// A screen of the broker's family bearing a listed name: the name gives it nothing.
class TavStockListScreen : public TavScreen {
    APP_OBJECT(TavStockListScreen, TavScreen, "NUV_HangQingStockListViewController")
protected:
    TavStockListScreen() = default;
};

// Subclasses of listed screens: exact names only, so they get nothing of their parents' names.
class HistorySubScreen : public HistoryScreen {
    APP_OBJECT(HistorySubScreen, HistoryScreen)
protected:
    HistorySubScreen() = default;
};
class RegisterSubScreen : public RegisterScreen {
    APP_OBJECT(RegisterSubScreen, RegisterScreen)
protected:
    RegisterSubScreen() = default;
};

// The main controller as the screens meet it.
class Router : public BaseViewControllerDelegate {
public:
    struct Message {
        platform::Value data;
        int64_t msgID;
        int32_t frameViewType;
    };
    bool responds = true;
    std::vector<Message> messages;
    bool respondsToDispatchData() const override { return responds; }
    void dispatchData(const platform::Value& data, int64_t msgID, int32_t frameViewType) override {
        messages.push_back({data, msgID, frameViewType});
    }
};

// The application delegate: it keeps the window and, once made, the main controller.
class AppDelegate : public platform::ui::ApplicationDelegate, public AppMainController {
public:
    std::shared_ptr<platform::ui::Window> mainWindow;
    std::shared_ptr<Router> router;
    std::shared_ptr<platform::ui::Window> window() const override { return mainWindow; }
    std::shared_ptr<BaseViewControllerDelegate> mainViewController() const override { return router; }
};

// The app's resources and the day skin.
inline void useAppResources() {
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
}

// Whether the image shows the skin image key's picture in the current style (skin images are loaded anew).
inline bool isSkinImage(const std::shared_ptr<platform::Image>& image, const std::string& key) {
    auto skin = UQ_SkinCollector::skinCollectorWithCollectorKey(key, UQ_SkinResolverTypeImage)->uq_image();
    return image && skin && image->size() == skin->size() && image->argb32() == skin->argb32();
}

using testsupport::findLabel;

} // namespace shelltest
