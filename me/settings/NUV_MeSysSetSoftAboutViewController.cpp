#include "me/settings/NUV_MeSysSetSoftAboutViewController.h"

#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "shell/NUV_AppOperateGuideView.h"

namespace ui = platform::ui;

APP_REGISTER_CLASS(NUV_MeSysSetSoftAboutViewController);

void NUV_MeSysSetSoftAboutViewController::createView(const platform::Rect& frame) {
    NUV_BaseViewController::createView(frame);
    if (guideView_) return;
    guideView_ = NUV_AppOperateGuideView::create(ui::Screen::main().bounds());
    guideView_->delegate = sharedAs<NUV_MeSysSetSoftAboutViewController>();
    view()->addSubview(guideView_);
}

void NUV_MeSysSetSoftAboutViewController::viewDidAppear(bool) { ui::Application::shared()->setStatusBarHidden(true); }

void NUV_MeSysSetSoftAboutViewController::viewWillDisappear(bool animated) {
    NUV_BaseViewController::viewWillDisappear(animated);
    ui::Application::shared()->setStatusBarHidden(false);
}

void NUV_MeSysSetSoftAboutViewController::touchesBegan(const ui::TouchSet&, const ui::Event*) {
    dismissViewControllerAnimated(true);
}

void NUV_MeSysSetSoftAboutViewController::dismissAppOperateGuideView() { dismissViewControllerAnimated(true); }
