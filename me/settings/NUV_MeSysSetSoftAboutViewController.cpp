#include "me/settings/NUV_MeSysSetSoftAboutViewController.h"

#include "platform/core/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/InterfaceRotation.h"
#include "platform/ui/Screen.h"
#include "shell/NUV_AppOperateGuideView.h"

namespace ui = platform::ui;

APP_REGISTER_CLASS(NUV_MeSysSetSoftAboutViewController);

void NUV_MeSysSetSoftAboutViewController::init() {
    NUV_BaseViewController::init();
    heldAs_ = ui::Application::shared()->statusBarOrientation();
}

void NUV_MeSysSetSoftAboutViewController::createView(const platform::Rect& frame) {
    NUV_BaseViewController::createView(frame);
    placeGuide();
}

void NUV_MeSysSetSoftAboutViewController::placeGuide() {
    const platform::Rect screen = ui::Screen::main().bounds();
    if (guideView_ && guideView_->frame() == screen) return;
    // Its pages take the size they are made with: a guide made before the screen turned upright is made again.
    if (guideView_) guideView_->removeFromSuperview();
    guideView_ = NUV_AppOperateGuideView::create(screen);
    guideView_->delegate = sharedAs<NUV_MeSysSetSoftAboutViewController>();
    view()->addSubview(guideView_);
}

void NUV_MeSysSetSoftAboutViewController::viewWillAppear(bool animated) {
    NUV_BaseViewController::viewWillAppear(animated);
    placeGuide();
}

void NUV_MeSysSetSoftAboutViewController::viewDidAppear(bool) { ui::Application::shared()->setStatusBarHidden(true); }

void NUV_MeSysSetSoftAboutViewController::viewWillDisappear(bool animated) {
    NUV_BaseViewController::viewWillDisappear(animated);
    ui::Application::shared()->setStatusBarHidden(false);
}

void NUV_MeSysSetSoftAboutViewController::viewDidDisappear(bool animated) {
    NUV_BaseViewController::viewDidDisappear(animated);
    if (ui::Application::shared()->statusBarOrientation() == heldAs_) return;
    // The screens under the guide were laid out as the interface stood: they get that back once the dismissal is
    // over, instead of staying turned for the guide.
    const auto heldAs = heldAs_;
    platform::RunLoop::main().post([heldAs] {
        if (ui::Application::shared()->statusBarOrientation() != heldAs) ui::InterfaceRotation::shared()->turn(heldAs);
    });
}

void NUV_MeSysSetSoftAboutViewController::touchesBegan(const ui::TouchSet&, const ui::Event*) {
    dismissViewControllerAnimated(true);
}

void NUV_MeSysSetSoftAboutViewController::dismissAppOperateGuideView() { dismissViewControllerAnimated(true); }
