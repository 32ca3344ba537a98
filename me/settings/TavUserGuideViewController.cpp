#include "me/settings/TavUserGuideViewController.h"

#include "foundation/NUV_LocalizedText.h"
#include "me/MeEmptyText.h"

APP_REGISTER_CLASS(TavUserGuideViewController);

void TavUserGuideViewController::viewDidLoad() {
    TavBaseViewController::viewDidLoad();
    setTitle(NUV_LocalizedText("操作指引"));
    // The page has no guide of its own to show: it says so rather than stand blank.
    me_empty_text::add(*view(), kEmptyText);
}
