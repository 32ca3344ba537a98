#include "web/UQ_BusinessInfoViewController.h"

#include "platform/ui/Screen.h"
#include "platform/ui/WebView.h"

APP_REGISTER_CLASS(UQ_BusinessInfoViewController);

void UQ_BusinessInfoViewController::createView(const platform::Rect& frame) {
    NUV_BaseWebViewController::createView(frame);
    if (!baseWebView_) return;
    const double height = platform::ui::Screen::main().bounds().size.height - layoutStatusBarHeight() - 44;
    baseWebView_->setFrame(platform::Rect{0, 0, frame.size.width, height});
}
