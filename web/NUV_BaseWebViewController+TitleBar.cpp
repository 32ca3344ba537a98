// The title-bar tools of the web screens: the segmented new-share title, the right buttons, the more menu and the
// share sheet. Until they are built the page commands that ask for them change nothing.
#include "platform/ui/Button.h"
#include "web/NUV_BaseWebViewController.h"

void NUV_BaseWebViewController::setTitleType(int64_t, int64_t) {}

void NUV_BaseWebViewController::createrightBarButtonItemWithType(int64_t) {}

std::shared_ptr<platform::ui::Button> NUV_BaseWebViewController::creatButtonWithType(int64_t) { return nullptr; }

void NUV_BaseWebViewController::rightButtonClick(platform::ui::Button&) {}

void NUV_BaseWebViewController::setBGznhgType(bool on) { bGznhgType_ = on; }

void NUV_BaseWebViewController::setBIsWLTPCX(bool on) { bIsWLTPCX_ = on; }

void NUV_BaseWebViewController::setGznhgButton() {}

void NUV_BaseWebViewController::setBIsWLTPCXButton() {}

void NUV_BaseWebViewController::createSegmentedControlWithIndex(int64_t) {}

void NUV_BaseWebViewController::updateNavMoreViewWith(bool) {}

void NUV_BaseWebViewController::showShareSheet() {}

void NUV_BaseWebViewController::actionSheetClickedButtonAtIndex(platform::ui::ActionSheet&, int64_t) {}
