#include "shell/NUV_BaseViewController.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"

namespace {
constexpr int64_t kColorResolver = 2;
const char* const kSettingLanguage = "Notification_SettingLanguage";
const char* const kSettingSkin = "Notification_SettingSkin";
} // namespace

NUV_BaseViewController::~NUV_BaseViewController() {
    auto& center = platform::NotificationCenter::defaultCenter();
    const void* self = static_cast<platform::Object*>(this);
    center.removeObserver(self, kSettingLanguage);
    center.removeObserver(self, kSettingSkin);
}

void NUV_BaseViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    setEdgesForExtendedLayout(platform::ui::RectEdgeNone);
    UQ_Skin::setUq_backgroundColorCollector(
        *view(), UQ_SkinCollector::skinCollectorWithCollectorKey("Base_Normal_Background_Color", kColorResolver));

    bFirstCreateView_ = true;
    createView(view()->frame());
    bFirstCreateView_ = false;

    std::weak_ptr<NUV_BaseViewController> weak = sharedAs<NUV_BaseViewController>();
    auto& center = platform::NotificationCenter::defaultCenter();
    for (const char* name : {kSettingLanguage, kSettingSkin})
        center.addObserver(shared_from_this(), name, [weak](const platform::Notification&) {
            if (auto self = weak.lock()) self->createViewAction();
        });
}

void NUV_BaseViewController::createViewAction() { createView(view()->bounds()); }

void NUV_BaseViewController::createView(const platform::Rect&) {}

bool NUV_BaseViewController::isNavItemLeftBack() {
    auto navigation = navigationController();
    const size_t screens = navigation ? navigation->viewControllers().size() : 0;
    return screens != 1;
}

void NUV_BaseViewController::navItemClickBack(platform::Object*) {
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}
