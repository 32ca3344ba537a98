/*
 * Runs a web page screen in which page commands reach native code and answers return as script
 * calls. A table adapts the interface's command rows to this screen, and the interface hands its
 * results back through the delegate method, which runs them in the web view. Each appearance sets
 * the navigation bar and then recomputes the web view's frame, so the views made on load must
 * exist by then. Load events drive the progress dialog and the back button's opacity.
 */
#include "web/NUV_WebViewController.h"

#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Text.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WebView.h"
#include "skin/NUV_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "web/NUV_WebInterface.h"
#include "web/PageTheme.h"
#include "widgets/NUV_ProgressView.h"

namespace ui = platform::ui;

APP_REGISTER_CLASS(NUV_WebViewController);

namespace {

// A screen with a notch: its status bar and home indicator take more room (375 × 812 and 414 × 896 points).
bool tall() { return ui::Screen::main().hasNotch(); }

} // namespace

void NUV_WebViewController::viewDidLoad() {
    NUV_BaseWebViewController::viewDidLoad();
    webInterface_ = NUV_WebInterface::create();
    // The interface holds the screen weakly; since the screen owns the interface, a strong link
    // would keep both alive forever.
    webInterface_->delegate = sharedAs<NUV_WebViewController>();

    backButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    // Five points below the status strip that layoutForBar sets: 44 + 5 or 20 + 5.
    backButton_->setFrame({10, tall() ? 49.0 : 25.0, kBackButtonWidth, kBackButtonHeight});
    backButton_->setImage(platform::Image::named("navigationBack"), ui::ControlStateNormal);
    backButton_->sendSubviewToBack(backButton_->imageView().get());
    std::weak_ptr<NUV_WebViewController> weak = sharedAs<NUV_WebViewController>();
    // The screen owns the button and the button owns this handler, so the handler captures the
    // screen weakly to avoid a cycle.
    backButton_->addAction(
        [weak](ui::Control&, const ui::Event*) {
            auto self = weak.lock();
            auto navigation = self ? self->navigationController() : nullptr;
            if (navigation) navigation->popViewControllerAnimated(true);
        },
        ui::ControlEventTouchUpInside);
    statusView_ = ui::View::create();
    UQ_Skin::setUq_backgroundColorCollector(
        *statusView_, UQ_SkinCollector::skinCollectorWithCollectorKey("NavigationBar_Color_Background"));
}

void NUV_WebViewController::viewWillAppear(bool animated) {
    NUV_BaseWebViewController::viewWillAppear(animated);
    auto navigation = navigationController();
    if (navigation) {
        // Read before the bar is changed, because viewWillDisappear puts this value back for the
        // next screen.
        barWasHidden_ = navigation->navigationBarHidden();
        navigation->setNavigationBarHidden(bNavigationBarHide, false);
    }
    // Must follow the bar change, since the layout reads the bar's current state.
    layoutForBar();
}

void NUV_WebViewController::layoutForBar() {
    auto navigation = navigationController();
    const bool hidden = navigation && navigation->navigationBarHidden();
    // A status bar exactly 40 points high is taken as the in-call one, which lowers the height
    // left for the page.
    const bool inCall = ui::Application::shared()->statusBarFrame().size.height == 40;
    const double status = inCall ? (tall() ? 64 : 40) : (tall() ? 44 : 20);
    const double tabBar = tall() ? 83 : 49;
    const double strip = tall() ? 44 : 20;
    const double screenHeight = ui::Screen::main().bounds().size.height;
    auto web = webView();
    if (!web) return;
    platform::Rect frame = web->frame();
    if (hidden) {
        statusView_->setFrame({0, 0, view()->bounds().size.width, strip});
        view()->addSubview(statusView_);
        view()->addSubview(backButton_);
        frame.origin.y = strip;
    } else {
        statusView_->removeFromSuperview();
        backButton_->removeFromSuperview();
    }
    // Example without a notch on a 667-point screen: bar shown, 667 - 20 - 44 - 49 = 554. With the
    // bar hidden its 44 points come back, giving 598 from y = 20 down to 618, where the tab bar
    // begins. A screen pushed without the tab bar gains those 49 points too.
    frame.size.height =
        (hidden ? 44 : 0) + (hidesBottomBarWhenPushed() ? tabBar : 0) + screenHeight - status - 44 - tabBar;
    web->setFrame(frame);
}

void NUV_WebViewController::viewWillDisappear(bool animated) {
    NUV_BaseWebViewController::viewWillDisappear(animated);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(barWasHidden_, false);
}

void NUV_WebViewController::webViewDidStartLoad(ui::WebView& webView) {
    NUV_BaseWebViewController::webViewDidStartLoad(webView);
    // The dialog is attached to the screen's web view, so the finish and failure handlers must
    // pass the same view to remove it.
    NUV_ProgressView::showProgressDialog(std::nullopt, this->webView());
    backButton_->setAlpha(0.5);
}

void NUV_WebViewController::webViewDidFinishLoad(ui::WebView& webView) {
    NUV_BaseWebViewController::webViewDidFinishLoad(webView);
    page_theme::mark(webView);
    NUV_ProgressView::hideAllProgressDialogInView(this->webView());
    backButton_->setAlpha(0);
}

// Leaves the button's opacity alone: after a failed load it stays at the 0.5 set when loading
// began.
void NUV_WebViewController::webViewDidFailLoadWithError(ui::WebView& webView, const platform::Error& error) {
    NUV_BaseWebViewController::webViewDidFailLoadWithError(webView, error);
    NUV_ProgressView::hideAllProgressDialogInView(this->webView());
}

const NUV_BaseWebViewController::PageCommands& NUV_WebViewController::commandTable() const {
    return plainCommandTable();
}

// Built once, on the first call, and shared by all screens; no row stores a screen, each receives
// its target when run.
const NUV_BaseWebViewController::PageCommands& NUV_WebViewController::plainCommandTable() {
    // The native interface's rows, run with this screen's interface, then the base's.
    static const PageCommands table(
        [] {
            std::vector<PageCommands::Row> rows;
            for (const auto& row : NUV_WebInterface::commandTable().rows()) {
                auto handler = row.handler;
                rows.push_back(
                    {row.name, row.arity,
                     [handler](NUV_BaseWebViewController& target, PageCall& call) {
                         // The cast is unchecked, so these rows may run only on this class or a
                         // subclass, and only after viewDidLoad has created the interface.
                         auto& screen = static_cast<NUV_WebViewController&>(target);
                         NUV_WebInterface::Caller caller{*screen.webInterface_, screen.sharedAs<ui::ViewController>()};
                         handler(caller, call);
                     },
                     row.sender, row.unfit});
            }
            return rows;
        }(),
        &baseCommandTable());
    return table;
}

void NUV_WebViewController::NUV_WebInterfaceCallBackMethodName(const std::string& methodName,
                                                               const std::string& paramsJsonStr) {
    // Offline the answer is dropped, not queued, so the page function is not called later.
    if (!NUV_PublicMethod::isNetworkEnable()) {
        webInterface_->showToast(NUV_LocalizedText("nuv_CheckNet_Tins"), "", sharedAs<ui::ViewController>());
        return;
    }
    // The JSON text becomes the argument as it stands: "show" with {"a":1} runs show({"a":1}).
    if (webView()) executeJSCodeInWebview(methodName + "(" + paramsJsonStr + ")");
}
