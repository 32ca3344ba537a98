#pragma once

#include "platform/ui/InterfaceOrientation.h"
#include "shell/NUV_AppOperateGuideViewDelegate.h"
#include "shell/NUV_BaseViewController.h"

#include <memory>

class NUV_AppOperateGuideView;

// The operation guide as the settings screens present it: the guide's pages over the whole screen, the status bar
// hidden while it shows. The guide's last button or any touch on the screen itself dismisses it. Main thread only.
class NUV_MeSysSetSoftAboutViewController : public NUV_BaseViewController, public NUV_AppOperateGuideViewDelegate {
    APP_OBJECT(NUV_MeSysSetSoftAboutViewController, NUV_BaseViewController)

public:
    void createView(const platform::Rect& frame) override;
    // A presentation that turned the screen upright gets a guide of the upright size.
    void viewWillAppear(bool animated) override;
    // Hides the status bar (the base's appearance handling is not run).
    void viewDidAppear(bool animated) override;
    // Shows the status bar again.
    void viewWillDisappear(bool animated) override;
    // The interface turns back to how it stood before the guide turned it upright.
    void viewDidDisappear(bool animated) override;
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;
    void dismissAppOperateGuideView() override;

    const std::shared_ptr<NUV_AppOperateGuideView>& guideView() const { return guideView_; }

protected:
    NUV_MeSysSetSoftAboutViewController() = default;
    // Notes how the interface stands before the guide turns it upright.
    void init() override;

private:
    // The guide over the whole screen, made anew when the screen's size changed since it was made.
    void placeGuide();

    std::shared_ptr<NUV_AppOperateGuideView> guideView_;
    platform::ui::InterfaceOrientation heldAs_ = platform::ui::InterfaceOrientation::Portrait;
};
